#pragma once
// Where a level's thumbnail shows its target molecule: one square per atom, as large as fits
// (at most the art's tile of 128), centred on the picture.

#include <vector>

#include "common/level_source.h"

namespace ziblet::tools {

struct TargetPlacement {
    int minCol = 0, minRow = 0;  // the target's top-left offsets
    double size = 0;             // side of one atom's square, in the picture's pixels
    double x = 0, y = 0;         // the picture position of the square at (minCol, minRow)
    // Top-left corner of an atom's square.
    double Left(const LevelTargetAtom& a) const { return x + (a.dcol - minCol) * size; }
    double Top(const LevelTargetAtom& a) const { return y + (a.drow - minRow) * size; }
};

// The placement on a picture of width x height; size 0 for an empty target.
TargetPlacement PlaceTarget(const std::vector<LevelTargetAtom>& target, int width, int height);

}  // namespace ziblet::tools

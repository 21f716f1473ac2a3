#pragma once
// Where a level's thumbnail shows its target molecule: one square per atom, as large as the
// molecule's shape allows, centred on the picture. The spheres are larger in their squares than
// on the board, so that the molecule and its symbols read when the game shrinks the picture.

#include <vector>

#include "common/level_source.h"

namespace ziblet::tools {

// A target sphere's radius, and how far its shadow reaches past it, as shares of its square.
constexpr double kTargetSphere = 0.375;
constexpr double kTargetShadow = 0.0625;

struct TargetPlacement {
    int minCol = 0, minRow = 0;  // the target's top-left offsets
    double size = 0;             // side of one atom's square, in the picture's pixels
    double x = 0, y = 0;         // the picture position of the square at (minCol, minRow)
    double radius = 0;           // of an atom's sphere, in the picture's pixels
    // Top-left corner of an atom's square.
    double Left(const LevelTargetAtom& a) const { return x + (a.dcol - minCol) * size; }
    double Top(const LevelTargetAtom& a) const { return y + (a.drow - minRow) * size; }
};

// The placement on a picture of width x height; size 0 for an empty target.
TargetPlacement PlaceTarget(const std::vector<LevelTargetAtom>& target, int width, int height);

}  // namespace ziblet::tools

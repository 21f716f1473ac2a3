#include "common/target_layout.h"

#include <algorithm>
#include <cmath>

namespace ziblet::tools {

TargetPlacement PlaceTarget(const std::vector<LevelTargetAtom>& target, int width, int height) {
    TargetPlacement p;
    if (target.empty()) return p;
    int maxCol = target[0].dcol, maxRow = target[0].drow;
    p.minCol = maxCol;
    p.minRow = maxRow;
    for (const LevelTargetAtom& a : target) {
        p.minCol = std::min(p.minCol, a.dcol);
        maxCol = std::max(maxCol, a.dcol);
        p.minRow = std::min(p.minRow, a.drow);
        maxRow = std::max(maxRow, a.drow);
    }
    const int cols = maxCol - p.minCol + 1, rows = maxRow - p.minRow + 1;
    // The outer spheres with their shadows reach to a margin of 24 pixels, clear of the panel's
    // frame and its inner shade, across the picture's width or its height.
    constexpr double margin = 24;
    const double reach = 2 * (kTargetSphere + kTargetShadow);
    p.size = std::floor(std::min((width - 2 * margin) / (cols - 1 + reach),
                                 (height - 2 * margin) / (rows - 1 + reach)));
    // On whole pixels, so that the stubs of two neighbours meet without a seam.
    p.x = std::floor((width - cols * p.size) / 2);
    p.y = std::floor((height - rows * p.size) / 2);
    p.radius = p.size * kTargetSphere;
    return p;
}

}  // namespace ziblet::tools

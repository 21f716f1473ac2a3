/*
 * Computes where the props stand and their boxes: at height 1080 the bench is at y = 1016, and the
 * first prop, 96 high, has its box top at 918.08.
 */
#include "common/level_select_props.h"

namespace ziblet::tools {

PropBox StandingProp::Box() const {
    const double margin = 0.02 * size;
    return {x - size / 2 - margin, y - size - margin, x + size / 2 + margin, y + margin};
}

std::vector<StandingProp> LevelSelectGlassware(int height) {
    constexpr double t = 64;
    const double bench = height - t;
    return {{1.6 * t, bench, 1.5 * t}, {3.0 * t, bench, 1.0 * t}};
}

}  // namespace ziblet::tools

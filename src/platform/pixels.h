#pragma once
// A picture in memory, the form images keep and sprites are made from. Not for the game's code.

#include <cstdint>
#include <vector>

namespace plat::detail {

// 0xAARRGGBB, rows top to bottom, not premultiplied.
struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
};

}  // namespace plat::detail

#pragma once
// What changed between two frames of the software backend, found from their lists of draws:
// the rectangles of the frame to draw again and send. Not for the game's code.
//
// A pixel that no unmatched draw may reach meets the same draws in the same order in both
// frames; when the frame also has a draw that covers it whole, its pixels depend on nothing
// else, so that pixel is already right.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace plat::detail {

// One draw as the comparison sees it.
struct DrawMark {
    std::uint64_t key = 0;  // equal for draws that may be the same one
    SDL_Rect bounds{};      // all it may change of the frame, cut to the frame
    bool whole = false;     // drawn whole or not at all: a rectangle that takes part of it takes it all
};

// Rectangles of the frame, overlapping or not, that hold every pixel the draws of `now` may
// leave otherwise than the draws of `before` did; `same(i, j)` tells whether draw i of now is
// draw j of before (their keys are equal). Every whole draw of now is either inside a
// rectangle or clear of all of them. At most kMostRegions rectangles.
inline constexpr std::size_t kMostRegions = 256;
std::vector<SDL_Rect> ChangedRegions(const std::vector<DrawMark>& before, const std::vector<DrawMark>& now,
                                     const std::function<bool(std::size_t, std::size_t)>& same);

// The pixels the rectangles hold, those of overlaps counted once per rectangle.
std::int64_t RegionArea(const std::vector<SDL_Rect>& rects);

}  // namespace plat::detail

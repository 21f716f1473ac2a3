#pragma once
// The glassware that the level select's background stands on its bench, and the boxes the art
// keeps each piece in, so that the tests can see that none comes under the level cells on any
// screen. The background is drawn 1920 wide at its aspect's height; the bench's top lies one
// tile unit (64 pixels) above its bottom edge.

#include <vector>

namespace ziblet::tools {

struct PropBox {
    double left = 0, top = 0, right = 0, bottom = 0;  // in the picture's pixels
};

// A vessel of the given height standing with its foot's middle at (x, y).
struct StandingProp {
    double x = 0, y = 0, size = 0;
    // The box it is drawn in: every vessel is at most as wide as it is high, and its outline
    // reaches a little past its shape.
    PropBox Box() const;
};

// A bottle and a beaker at the bench's left end, low enough to stay below the level cells on
// every screen (the taller bottle also left of them), on a background of the height given.
std::vector<StandingProp> LevelSelectGlassware(int height);

}  // namespace ziblet::tools

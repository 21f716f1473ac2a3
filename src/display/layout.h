#pragma once
// The interface layout: units, button tables, panels and the top bar, the blank sprites that
// the text pictures are painted into, and the art zoomed to the tile size.

#include "state/game.h"

namespace ziblet {

// How a strip is cut into frames (source pixels, at the art's tile of 128) and drawn (in tiles).
struct StripShape {
    int32_t frameWidth, frameHeight;
    int32_t tilesWide, tilesHigh;
};
inline constexpr StripShape kLabTubeShape{768, 1664, 6, 13};
inline constexpr StripShape kBubblingShape{768, 640, 6, 5};
inline constexpr StripShape kLbmShape{768, 1152, 6, 9};
inline constexpr StripShape kConsoleShape{512, 768, 4, 6};
// A level's thumbnail is drawn at (t / 2) * 11 x (t / 2) * 8; at the tile of 128 as it is.
int32_t ThumbnailWidth(int32_t tileSize);
int32_t ThumbnailHeight(int32_t tileSize);

void LayoutUi(Game& g);
void ScaleSpritesToTile(Game& g);
void ApplyTileSizeToMap(Game& g);

}  // namespace ziblet

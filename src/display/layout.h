#pragma once
// The interface layout: units, button tables, panels and the top bar, the blank sprites that
// the text pictures are painted into, and the art zoomed to the tile size.

#include "state/game.h"

namespace ziblet {

void LayoutUi(Game& g);
void ScaleSpritesToTile(Game& g);
void ApplyTileSizeToMap(Game& g);

}  // namespace ziblet

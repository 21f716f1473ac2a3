#pragma once
// The display built again after a settings change of the screen mode or the window size.

#include "state/game.h"

namespace ziblet {

// Closes the screen and opens it anew with GameScreen and Resolution taken from the pending
// settings; every sprite, the layout and every text picture are made again.
void ReopenScreen(Game& g);
void ReloadMapPack(Game& g);
// A level in progress fitted to the new screen: top bar, board origin and piece positions.
void RefreshRunningLevel(Game& g);

}  // namespace ziblet

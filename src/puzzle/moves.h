#pragma once
// Selecting and sliding the pieces.

#include "state/game.h"

namespace ziblet {

// 1 when a piece stands on (x, y).
int IsCellOccupied(const Game& g, int32_t x, int32_t y);
void BeginMove(Game& g, Direction dir);
void CycleSelection(Game& g);
void HandlePlayingClick(Game& g, int32_t mx, int32_t my);
// Draws every piece and advances the sliding one.
void SlideAtom(Game& g);

}  // namespace ziblet

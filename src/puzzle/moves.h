#pragma once
// Selecting and sliding the pieces. The moves change the rule state and say what happened; the
// caller repaints the step counter when a step was counted.

#include "state/game.h"

namespace ziblet {

// 1 when a piece stands on (x, y).
int IsCellOccupied(const Game& g, int32_t x, int32_t y);
// Whether SelectedAtom names a piece of AtomList.
bool HasSelection(const Game& g);
// Starts a slide of the selected piece; true when it started, which counts a step.
bool BeginMove(Game& g, Direction dir);
void CycleSelection(Game& g);
void HandlePlayingClick(Game& g, int32_t mx, int32_t my);
// One frame of the slide, after the pieces are drawn: the piece moves an eighth of a tile on,
// or enters its square. True when it entered one and slides on, which counts a step.
bool AdvanceSlide(Game& g);

}  // namespace ziblet

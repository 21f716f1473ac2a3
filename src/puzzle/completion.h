#pragma once
// The molecule test after a finished slide, the level clock's pauses and the results.

#include "state/game.h"

namespace ziblet {

// 1 when the target molecule stands on the board.
int IsMoleculeComplete(const Game& g);
void CheckLevelComplete(Game& g);
void PauseLevel(Game& g);
void ResumeLevel(Game& g);
// Stars for a number of steps: strictly fewer than a limit earns it.
int8_t StarsForSteps(int32_t steps, int32_t limit3, int32_t limit2, int32_t limit1);

}  // namespace ziblet

#pragma once
// The molecule test after a finished slide, the level clock's pauses and the results.

#include "state/game.h"

namespace ziblet {

// 1 when the target molecule stands on the board.
int IsMoleculeComplete(const Game& g);

// What the test after a finished move found.
enum class LevelResult {
    NotComplete,
    Complete,         // solved, the cell's best result stands
    CompleteNewBest,  // solved with fewer steps than the cell's best (or its first solve)
};
// After a finished slide in Playing: when the molecule stands, records the result in the
// current cell and the Complete* fields and ends the level on LevelComplete. The caller paints
// the cell (on a new best) and the complete panel.
LevelResult RecordLevelComplete(Game& g);
void PauseLevel(Game& g);
void ResumeLevel(Game& g);
// Stars for a number of steps: strictly fewer than a limit earns it.
int8_t StarsForSteps(int32_t steps, int32_t limit3, int32_t limit2, int32_t limit1);

}  // namespace ziblet

#include "puzzle/completion.h"

#include "platform/system.h"

namespace ziblet {

int8_t StarsForSteps(int32_t steps, int32_t limit3, int32_t limit2, int32_t limit1) {
    if (steps < limit3) return 3;
    if (steps < limit2) return 2;
    if (steps < limit1) return 1;
    return 0;
}

int IsMoleculeComplete(const Game&) { return 0; }

void CheckLevelComplete(Game&) {}

void PauseLevel(Game& g) {
    g.PauseStartTime = plat::Millisecs();
    g.GameMenuHover = 0;
    g.CurrentScreen = GameMenu;
}

void ResumeLevel(Game& g) {
    g.LevelStartTime += plat::Millisecs() - g.PauseStartTime;
    g.CurrentScreen = Playing;
}

}  // namespace ziblet

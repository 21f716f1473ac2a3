/*
 * RefreshHud zeroes StepCount before it calls the step, banner and atom renderers, so they run
 * with a count of 0.
 */
#include "puzzle/playing_screen.h"

namespace ziblet {

void DrawPlayingScreen(Game&) {}
void DrawBondConnectors(Game&) {}
void RenderLevelBanner(Game&) {}
void RenderLevelClock(Game&, int64_t) {}
void RenderStepCounter(Game&) {}
void RenderAtomCounter(Game&) {}

void RefreshHud(Game& g) {
    g.StepCount = 0;
    RenderStepCounter(g);
    RenderLevelBanner(g);
    RenderAtomCounter(g);
}

}  // namespace ziblet

/*
 * Runs a level by calling the puzzle code first and then painting what it reports. The three
 * entries choose a level or keep the current one, and all end in StartLevel.
 */
#include "shell/levels.h"

#include "music/music.h"
#include "puzzle/completion.h"
#include "puzzle/level_start.h"
#include "puzzle/moves.h"
#include "screens/playing_screen.h"
#include "screens/screens.h"

namespace ziblet {

void StartLevel(Game& g) {
    SetUpLevel(g);
    RefreshHud(g);
    StartLevelMusic(g);
    StartLevelClock(g);
    // Cleared after the music step has used it, so a restart's request does not reach the next
    // level.
    g.KeepMusic = 0;
}

void StartLevelFromCell(Game& g) {
    if (!ChooseHoveredLevel(g)) return;
    g.GameMenuHover = 0;
    StartLevel(g);
}

void StartNextLevel(Game& g) {
    ChooseNextLevel(g);
    g.GameMenuHover = 0;
    StartLevel(g);
}

void RestartLevel(Game& g) {
    g.GameMenuHover = 0;
    g.KeepMusic = 1;
    StartLevel(g);
    g.KeepMusic = 0;
}

void SlideAtom(Game& g) {
    // Drawn before the advance, so this frame shows the slide's position from before the step.
    DrawPieces(g);
    if (AdvanceSlide(g)) RenderStepCounter(g);
}

void StartMove(Game& g, Direction dir) {
    if (BeginMove(g, dir)) RenderStepCounter(g);
}

void CheckLevelComplete(Game& g) {
    const LevelResult result = RecordLevelComplete(g);
    // The usual result, since the main loop asks on each pass in Playing.
    if (result == LevelResult::NotComplete) return;
    if (result == LevelResult::CompleteNewBest)
        RenderLevelCell(g, static_cast<int8_t>(g.CurrentColumn), static_cast<int8_t>(g.CurrentRow));
    RenderLevelCompletePanel(g, g.CompleteTime, g.CompleteAtomCount, g.CompleteSteps,
                             g.CompleteStars);
}

}  // namespace ziblet

/*
 * Judges a finished slide: when the target molecule stands, the run's steps and time go into the
 * current cell and the Complete fields, and the level ends. RecordLevelComplete takes the
 * MoveFinished flag, runs IsMoleculeComplete and asks StarsForSteps for the stars. The time is the
 * current time less LevelStartTime, so PauseLevel and ResumeLevel have to run as a pair around a
 * pause.
 */
#include "puzzle/completion.h"

#include <string_view>
#include <vector>

#include "platform/system.h"
#include "puzzle/board_rules.h"

namespace ziblet {

// The first limit that fits decides, so limits need to rise: with 10, 15 and 20, 9 steps earn 3
// stars and 10 earn 2.
int8_t StarsForSteps(int32_t steps, int32_t limit3, int32_t limit2, int32_t limit1) {
    if (steps < limit3) return 3;
    if (steps < limit2) return 2;
    if (steps < limit1) return 1;
    return 0;
}

int IsMoleculeComplete(const Game& g) {
    // The views point into the names held by g, so they are valid just while its lists stay
    // unchanged.
    std::vector<PlacedAtom<std::string_view>> pieces;
    pieces.reserve(g.AtomList.size());
    for (const AtomPiece& p : g.AtomList) pieces.push_back({p.Name, p.X, p.Y});
    std::vector<TargetOffset<std::string_view>> target;
    target.reserve(g.TargetList.size());
    for (const TargetAtom& t : g.TargetList) target.push_back({t.Name, t.DX, t.DY});
    return MoleculeComplete(g.BoardWidth, g.BoardHeight, pieces.data(),
                            static_cast<int>(pieces.size()), target.data(),
                            static_cast<int>(target.size()),
                            [&g](int x, int y) { return g.PieceAt(x, y); })
               ? 1
               : 0;
}

LevelResult RecordLevelComplete(Game& g) {
    if (g.CurrentScreen != Playing || g.SlideDirection != Idle || g.MoveFinished != 1)
        return LevelResult::NotComplete;
    // Cleared before the test, so one finished move is judged once, solved or not.
    g.MoveFinished = 0;
    if (!IsMoleculeComplete(g)) return LevelResult::NotComplete;
    LevelCell* cell = g.CurrentCell();
    if (!cell) return LevelResult::NotComplete;
    const int8_t stars =
        StarsForSteps(g.StepCount, cell->StepLimit3, cell->StepLimit2, cell->StepLimit1);
    g.CompleteTime = plat::Millisecs() - g.LevelStartTime;
    LevelResult result = LevelResult::Complete;
    // BestSteps 0 marks a cell without a solve. An equal step count changes nothing, even when
    // this run was faster.
    if (cell->BestSteps == 0 || g.StepCount < cell->BestSteps) {
        cell->BestTime = g.CompleteTime;
        cell->BestSteps = g.StepCount;
        cell->Stars = stars;
        result = LevelResult::CompleteNewBest;
    }
    g.CompleteHover = 0;
    g.CompleteAtomCount = g.AtomCount;
    g.CompleteSteps = g.StepCount;
    g.CompleteStars = stars;
    g.LevelRunning = 0;
    g.CurrentScreen = LevelComplete;
    return result;
}

void PauseLevel(Game& g) {
    g.PauseStartTime = plat::Millisecs();
    g.GameMenuHover = 0;
    g.CurrentScreen = GameMenu;
}

void ResumeLevel(Game& g) {
    // Started at 1000, paused at 5000 and resumed at 9000, the start becomes 5000, so 4000 of play
    // still count.
    g.LevelStartTime += plat::Millisecs() - g.PauseStartTime;
    g.CurrentScreen = Playing;
}

}  // namespace ziblet

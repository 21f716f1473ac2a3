#include "puzzle/completion.h"

#include "platform/system.h"
#include "screens/screens.h"

namespace ziblet {

int8_t StarsForSteps(int32_t steps, int32_t limit3, int32_t limit2, int32_t limit1) {
    if (steps < limit3) return 3;
    if (steps < limit2) return 2;
    if (steps < limit1) return 1;
    return 0;
}

namespace {

// The piece on (x, y), or -1; a square outside the map holds no piece.
int PieceAt(const Game& g, int x, int y) {
    if (x < 0 || y < 0 || x >= g.BoardWidth || y >= g.BoardHeight) return -1;
    return g.BoardGrid[static_cast<size_t>(y) * g.BoardWidth + x];
}

}  // namespace

int IsMoleculeComplete(const Game& g) {
    if (g.TargetList.empty()) return 0;
    const std::string& anchorCode = g.TargetList[0].Name;
    const int last = static_cast<int>(g.TargetList.size()) - 1;
    const int pieceCount = static_cast<int>(g.AtomList.size());
    for (const AtomPiece& anchor : g.AtomList) {
        if (anchor.Name != anchorCode) continue;
        // With a single entry, that entry is both the anchor and the last one.
        for (int k = last == 0 ? 0 : 1; k <= last; ++k) {
            const TargetAtom& entry = g.TargetList[static_cast<size_t>(k)];
            const int at = PieceAt(g, anchor.X + entry.DX, anchor.Y + entry.DY);
            if (at < 0 || at >= pieceCount) break;
            if (g.AtomList[static_cast<size_t>(at)].Name != entry.Name) break;
            if (k == last) return 1;
        }
    }
    return 0;
}

void CheckLevelComplete(Game& g) {
    if (g.CurrentScreen != Playing || g.SlideDirection != Idle || g.MoveFinished != 1) return;
    g.MoveFinished = 0;
    if (!IsMoleculeComplete(g)) return;
    if (g.CurrentColumn < 0 || g.CurrentColumn >= kLevelColumns || g.CurrentRow < 0 ||
        g.CurrentRow >= kLevelRows)
        return;
    LevelCell& cell = g.LevelTable[g.CurrentColumn][g.CurrentRow];
    const int8_t stars =
        StarsForSteps(g.StepCount, cell.StepLimit3, cell.StepLimit2, cell.StepLimit1);
    g.CompleteTime = plat::Millisecs() - g.LevelStartTime;
    if (cell.BestSteps == 0 || g.StepCount < cell.BestSteps) {
        cell.BestTime = g.CompleteTime;
        cell.BestSteps = g.StepCount;
        cell.Stars = stars;
        RenderLevelCell(g, static_cast<int8_t>(g.CurrentColumn), static_cast<int8_t>(g.CurrentRow));
    }
    g.CompleteHover = 0;
    g.CompleteAtomCount = g.AtomCount;
    g.CompleteSteps = g.StepCount;
    g.CompleteStars = stars;
    RenderLevelCompletePanel(g, g.CompleteTime, g.CompleteAtomCount, g.CompleteSteps,
                             g.CompleteStars);
    g.LevelRunning = 0;
    g.CurrentScreen = LevelComplete;
}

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

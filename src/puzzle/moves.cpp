#include "puzzle/moves.h"

namespace ziblet {

int IsCellOccupied(const Game& g, int32_t x, int32_t y) {
    for (const AtomPiece& p : g.AtomList)
        if (p.X == x && p.Y == y) return 1;
    return 0;
}

void BeginMove(Game&, Direction) {}

void CycleSelection(Game& g) {
    if (g.AtomList.empty()) return;
    int idx = g.SelectedAtom;
    if (idx >= 0 && idx < static_cast<int>(g.AtomList.size())) g.AtomList[idx].Selected = 0;
    idx = (idx + 1 >= g.AtomCount || idx + 1 >= static_cast<int>(g.AtomList.size())) ? 0 : idx + 1;
    g.SelectedAtom = static_cast<int8_t>(idx);
    g.AtomList[idx].Selected = 1;
}

void HandlePlayingClick(Game&, int32_t, int32_t) {}

void SlideAtom(Game&) {}

}  // namespace ziblet

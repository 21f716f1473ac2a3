#include "puzzle/moves.h"

#include "maps/map_module.h"
#include "puzzle/board_rules.h"
#include "puzzle/completion.h"

namespace ziblet {

namespace {

constexpr int kWallLayer = 1;

bool OnBoard(const Game& g, int x, int y) { return IsOnMap(g.BoardWidth, g.BoardHeight, x, y); }

// Whether the piece has a square to slide into in that direction: one on the board with no wall
// on layer 1 (a map without that layer has none) and no piece.
bool SlidesOn(const Game& g, const AtomPiece& p, Direction dir) {
    return SlideDistance(g.BoardWidth, g.BoardHeight, p.X, p.Y, dir, [&](int x, int y) {
               return IsTileEmpty(g, g.CurrentMapKey, kWallLayer, x, y) != 0 &&
                      IsCellOccupied(g, x, y) == 0;
           }) > 0;
}

void SetGrid(Game& g, int x, int y, int8_t value) {
    if (OnBoard(g, x, y)) g.BoardGrid[static_cast<size_t>(y) * g.BoardWidth + x] = value;
}

// The sliding piece has reached the square it was entering; true when it slides on.
bool CompleteSquare(Game& g) {
    AtomPiece& p = g.AtomList[static_cast<size_t>(g.SelectedAtom)];
    const int dx = DirectionDx(g.SlideDirection), dy = DirectionDy(g.SlideDirection);
    SetGrid(g, p.X + dx, p.Y + dy, g.SelectedAtom);
    SetGrid(g, p.X, p.Y, -1);
    p.X = static_cast<int8_t>(p.X + dx);
    p.Y = static_cast<int8_t>(p.Y + dy);
    p.PixelX += dx * g.TileSize;
    p.PixelY += dy * g.TileSize;
    g.SlideProgress = g.SlideStep;
    if (SlidesOn(g, p, g.SlideDirection)) {
        ++g.StepCount;
        return true;
    }
    g.SlideDirection = Idle;
    g.MoveFinished = 1;
    return false;
}

}  // namespace

bool HasSelection(const Game& g) {
    return g.SelectedAtom >= 0 && g.SelectedAtom < static_cast<int>(g.AtomList.size());
}

int IsCellOccupied(const Game& g, int32_t x, int32_t y) {
    for (const AtomPiece& p : g.AtomList)
        if (p.X == x && p.Y == y) return 1;
    return 0;
}

bool BeginMove(Game& g, Direction dir) {
    if (g.CurrentScreen != Playing || g.LevelRunning != 1 || g.SlideDirection != Idle) return false;
    if (dir == Idle || !HasSelection(g)) return false;
    const AtomPiece& p = g.AtomList[static_cast<size_t>(g.SelectedAtom)];
    if (!SlidesOn(g, p, dir)) return false;
    g.SlideDirection = dir;
    ++g.StepCount;
    return true;
}

void CycleSelection(Game& g) {
    if (g.LevelRunning != 1 || g.SlideDirection != Idle) return;
    if (g.AtomList.empty()) return;
    int idx = g.SelectedAtom;
    if (idx >= 0 && idx < static_cast<int>(g.AtomList.size())) g.AtomList[idx].Selected = 0;
    idx = (idx + 1 >= g.AtomCount || idx + 1 >= static_cast<int>(g.AtomList.size())) ? 0 : idx + 1;
    g.SelectedAtom = static_cast<int8_t>(idx);
    g.AtomList[idx].Selected = 1;
}

void HandlePlayingClick(Game& g, int32_t mx, int32_t my) {
    if (g.LevelRunning != 1) return;
    const int32_t t = g.TileSize;
    if (g.MenuIconPos.X < mx && mx < g.ScreenWidth && 0 < my && my < t) {
        PauseLevel(g);
        return;
    }
    if (g.SlideDirection != Idle) return;
    for (size_t i = 0; i < g.AtomList.size(); ++i) {
        const AtomPiece& p = g.AtomList[i];
        if (p.PixelX < mx && mx < p.PixelX + t && p.PixelY < my && my < p.PixelY + t)
            g.SelectedAtom = static_cast<int8_t>(i);
    }
    for (AtomPiece& p : g.AtomList) p.Selected = 0;
    if (HasSelection(g)) g.AtomList[static_cast<size_t>(g.SelectedAtom)].Selected = 1;
}

bool AdvanceSlide(Game& g) {
    // A slide whose piece is gone (a list emptied under it) ends here; its frame drew the pieces
    // as still.
    if (g.SlideDirection != Idle && !HasSelection(g)) g.SlideDirection = Idle;
    if (g.SlideDirection == Idle) return false;
    // Every multiple of t/8 is exact, so the piece lands exactly on t.
    if (g.SlideProgress < g.TileSize) {
        g.SlideProgress += g.SlideStep;
        return false;
    }
    return CompleteSquare(g);
}

}  // namespace ziblet

#include "puzzle/moves.h"

#include <cmath>

#include "display/object_ids.h"
#include "maps/map_module.h"
#include "platform/sprites.h"
#include "puzzle/board_rules.h"
#include "puzzle/completion.h"
#include "puzzle/playing_screen.h"

namespace ziblet {

namespace {

constexpr int kWallLayer = 1;

bool OnBoard(const Game& g, int x, int y) { return IsOnMap(g.BoardWidth, g.BoardHeight, x, y); }

// No wall on layer 1 (a map without that layer has none) and no piece. Every square outside
// the map counts as a wall, so no piece ever leaves the board.
bool IsSquareFree(const Game& g, int x, int y) {
    if (!OnBoard(g, x, y)) return false;
    return IsTileEmpty(g, g.CurrentMapKey, kWallLayer, x, y) != 0 && IsCellOccupied(g, x, y) == 0;
}

void SetGrid(Game& g, int x, int y, int8_t value) {
    if (OnBoard(g, x, y)) g.BoardGrid[static_cast<size_t>(y) * g.BoardWidth + x] = value;
}

bool HasSelection(const Game& g) {
    return g.SelectedAtom >= 0 && g.SelectedAtom < static_cast<int>(g.AtomList.size());
}

void DrawPiece(const AtomPiece& p, int x, int y) {
    // A code outside the atom table has no picture; the piece still blocks and counts.
    if (p.Sprite != 0) plat::DrawSprite(p.Sprite, x, y, true);
}

// The sliding piece has reached the square it was entering.
void CompleteSquare(Game& g) {
    AtomPiece& p = g.AtomList[static_cast<size_t>(g.SelectedAtom)];
    const int dx = DirectionDx(g.SlideDirection), dy = DirectionDy(g.SlideDirection);
    SetGrid(g, p.X + dx, p.Y + dy, g.SelectedAtom);
    SetGrid(g, p.X, p.Y, -1);
    p.X = static_cast<int8_t>(p.X + dx);
    p.Y = static_cast<int8_t>(p.Y + dy);
    p.PixelX += dx * g.TileSize;
    p.PixelY += dy * g.TileSize;
    g.SlideProgress = g.SlideStep;
    if (IsSquareFree(g, p.X + dx, p.Y + dy)) {
        ++g.StepCount;
        RenderStepCounter(g);
    } else {
        g.SlideDirection = Idle;
        g.MoveFinished = 1;
    }
}

}  // namespace

int IsCellOccupied(const Game& g, int32_t x, int32_t y) {
    for (const AtomPiece& p : g.AtomList)
        if (p.X == x && p.Y == y) return 1;
    return 0;
}

void BeginMove(Game& g, Direction dir) {
    if (g.CurrentScreen != Playing || g.LevelRunning != 1 || g.SlideDirection != Idle) return;
    if (dir == Idle || !HasSelection(g)) return;
    const AtomPiece& p = g.AtomList[static_cast<size_t>(g.SelectedAtom)];
    if (!IsSquareFree(g, p.X + DirectionDx(dir), p.Y + DirectionDy(dir))) return;
    g.SlideDirection = dir;
    ++g.StepCount;
    RenderStepCounter(g);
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

void SlideAtom(Game& g) {
    if (g.SlideDirection != Idle && !HasSelection(g)) g.SlideDirection = Idle;
    if (g.SlideDirection == Idle) {
        for (const AtomPiece& p : g.AtomList) {
            DrawPiece(p, p.PixelX, p.PixelY);
            if (p.Selected) plat::DrawSprite(Selector, p.PixelX, p.PixelY, true);
        }
        return;
    }
    const int dx = DirectionDx(g.SlideDirection), dy = DirectionDy(g.SlideDirection);
    for (size_t i = 0; i < g.AtomList.size(); ++i) {
        const AtomPiece& p = g.AtomList[i];
        if (static_cast<int>(i) != g.SelectedAtom) {
            DrawPiece(p, p.PixelX, p.PixelY);
            continue;
        }
        // Rounded to the nearest integer, a half to the even one.
        const int x = dx == 0 ? p.PixelX
                              : static_cast<int>(std::nearbyint(p.PixelX + dx * g.SlideProgress));
        const int y = dy == 0 ? p.PixelY
                              : static_cast<int>(std::nearbyint(p.PixelY + dy * g.SlideProgress));
        DrawPiece(p, x, y);
    }
    // Every multiple of t/8 is exact, so the piece lands exactly on t.
    if (g.SlideProgress < g.TileSize) g.SlideProgress += g.SlideStep;
    else CompleteSquare(g);
}

}  // namespace ziblet

#pragma once
// The rules of the board as pure functions: how far a piece slides and whether the target
// molecule stands on the board. The game's moves and molecule check call them (moves.cpp,
// completion.cpp), and so do the solver and the level tests; tests/board_rules_test.cpp asks
// each case of the rules and of the game.
//
// How the game's routines use them:
//   - `BeginMove` starts a slide only when SlideDistance(...) > 0, and a slide goes on past a
//     square while it is still above 0 there: every square entered is a step. The free test is
//     "layer 1 has no tile there and no piece stands there" (`IsTileEmpty`, `IsCellOccupied`).
//   - `IsMoleculeComplete` is MoleculeComplete over `AtomList` (Name, X, Y), `TargetList`
//     (Name, DX, DY) and a lookup of `BoardGrid` (-1 for no piece).
// Squares outside the map count as walls for slides and as empty for the molecule test, so no
// piece ever leaves the map and no anchor near an edge reads outside it.

#include "state/puzzle_state.h"  // Direction, the type of the game's SlideDirection

namespace ziblet {

inline int DirectionDx(Direction d) {
    return d == Direction::Left ? -1 : d == Direction::Right ? 1 : 0;
}
inline int DirectionDy(Direction d) {
    return d == Direction::Up ? -1 : d == Direction::Down ? 1 : 0;
}

inline bool IsOnMap(int width, int height, int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height;
}

// Squares a piece at (x, y) slides in direction d before a wall, a piece or the map's edge
// stops it; 0 means the move does not start. isFree(x, y) is asked only for squares on the
// map and says whether the square has no wall and no piece.
template <class IsFree>
int SlideDistance(int width, int height, int x, int y, Direction d, IsFree&& isFree) {
    const int dx = DirectionDx(d), dy = DirectionDy(d);
    if (dx == 0 && dy == 0) return 0;
    int n = 0;
    for (;;) {
        const int nx = x + dx * (n + 1), ny = y + dy * (n + 1);
        if (!IsOnMap(width, height, nx, ny) || !isFree(nx, ny)) return n;
        ++n;
    }
}

// One piece as the molecule test sees it, and one entry of the target (offsets from the
// anchor, the first entry). Code is anything comparable with ==: the game's texts, or the
// solver's small numbers.
template <class Code>
struct PlacedAtom {
    Code code;
    int x = 0, y = 0;
};

template <class Code>
struct TargetOffset {
    Code code;
    int dx = 0, dy = 0;
};

// 1 when the target stands on the board. Every piece with the first entry's code is tried as
// the anchor, in list order; the entries from the second on must each find a piece of their
// code at anchor + offset. Pieces of one code stand in for one another. A target of one entry
// looks at the anchor's own square plus that entry's offsets. pieceAt(x, y) gives the index of
// the piece on a square of the map, or -1.
template <class Code, class PieceAt>
bool MoleculeComplete(int width, int height, const PlacedAtom<Code>* pieces, int pieceCount,
                      const TargetOffset<Code>* target, int targetCount, PieceAt&& pieceAt) {
    if (targetCount <= 0) return false;
    const int first = targetCount == 1 ? 0 : 1;
    for (int a = 0; a < pieceCount; ++a) {
        if (!(pieces[a].code == target[0].code)) continue;
        for (int k = first; k < targetCount; ++k) {
            const int x = pieces[a].x + target[k].dx, y = pieces[a].y + target[k].dy;
            const int at = IsOnMap(width, height, x, y) ? pieceAt(x, y) : -1;
            if (at < 0 || at >= pieceCount) break;
            if (!(pieces[at].code == target[k].code)) break;
            if (k == targetCount - 1) return true;
        }
    }
    return false;
}

}  // namespace ziblet

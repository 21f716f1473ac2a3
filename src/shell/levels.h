#pragma once
// A level as the shell runs it: the puzzle changes the rule state and says what happened, the
// screens paint it and the music follows, always in the same order.

#include "state/game.h"

namespace ziblet {

// The start sequence for the level at (CurrentColumn, CurrentRow) with CurrentMapKey: the
// puzzle's set-up, the top bar, the game music (kept when KeepMusic is 1), the clock; ends in
// Playing.
void StartLevel(Game& g);

// The entries' own steps around the start sequence; the click sounds are the handlers'.
// A level cell of the level select: only when a cell is hovered (CurrentColumn and CurrentRow
// both 0 or more) and it has a map.
void StartLevelFromCell(Game& g);
// NEXT: the cell after the current one in level order (after level 40 comes level 1).
void StartNextLevel(Game& g);
// RESTART and RETRY: the same level again with the game music going on.
void RestartLevel(Game& g);

// The drawing pass's share of a slide: every piece drawn, then the slide moved on, the step
// counter repainted when a step was counted.
void SlideAtom(Game& g);
// A held move key: the slide starts and its first step is shown.
void StartMove(Game& g, Direction dir);
// After a finished slide: a solved level's result recorded, its cell repainted on a new best,
// the complete panel painted.
void CheckLevelComplete(Game& g);

}  // namespace ziblet

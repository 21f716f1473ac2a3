#pragma once
// Starting a level from its map record: the board origin, the pieces, the target molecule, the
// board grid, the top bar, the lab tube, the music and the clock.

#include <cstdint>
#include <string>

#include "state/game.h"

namespace ziblet {

// The start sequence for the level at (CurrentColumn, CurrentRow) with CurrentMapKey; ends in
// Playing.
void StartLevel(Game& g);
// The board origin that centres the map on the screen, handed to the map module.
void CentreBoard(Game& g);

// The entries' own steps before the start sequence; the click sounds are the handlers'.
// A level cell of the level select: only when a cell is hovered (CurrentColumn and CurrentRow
// both 0 or more) and it has a map.
void StartLevelFromCell(Game& g);
// NEXT: the cell after the current one in level order (after level 40 comes level 1).
void StartNextLevel(Game& g);
// RESTART and RETRY: the same level again with the game music going on.
void RestartLevel(Game& g);

// The sprite of an atom code (20 to 67), 0 for a code outside the table.
int32_t AtomCodeSprite(const std::string& code);
// The lab tube of a level number (LabTubeBlue to LabTubeYellow), 0 outside 1 to 40.
int32_t LabTubeForLevel(int32_t number);

}  // namespace ziblet

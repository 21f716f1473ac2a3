#pragma once
// The puzzle's share of a level start: the board origin, the pieces, the target molecule, the
// board grid and the lab tube, then the running level and its clock. The shell's StartLevel
// (shell/levels.h) paints the top bar and starts the music between the two.

#include <cstdint>
#include <string>

#include "state/game.h"

namespace ziblet {

// The level at (CurrentColumn, CurrentRow) with CurrentMapKey, made from its map record.
void SetUpLevel(Game& g);
// The level runs from now: its clock starts and the screen is Playing.
void StartLevelClock(Game& g);
// The board origin that centres the map on the screen, handed to the map module.
void CentreBoard(Game& g);

// The level of the hovered cell of the level select (CurrentColumn and CurrentRow both 0 or
// more) becomes the current one; false when there is none or it has no map.
bool ChooseHoveredLevel(Game& g);
// NEXT: the cell after the current one in level order (after level 40 comes level 1).
void ChooseNextLevel(Game& g);

// The sprite of an atom code (20 to 67), 0 for a code outside the table.
int32_t AtomCodeSprite(const std::string& code);
// The lab tube of a level number (LabTubeBlue to LabTubeYellow), 0 outside 1 to 40.
int32_t LabTubeForLevel(int32_t number);

}  // namespace ziblet

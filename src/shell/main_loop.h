#pragma once
// The game's one loop: a pass is a frame. The program ends only through ExitProgram.

#include "screens/screens.h"
#include "state/game.h"
#include "state/program_exit.h"

namespace ziblet {

[[noreturn]] void MainLoop(Game& g);
// One pass of the loop; a fatal error met in it ends the program through ExitProgram.
void MainLoopPass(Game& g);
// The pass's drawing step: the one screen of CurrentScreen, into the back buffer.
void DrawCurrentScreen(Game& g);
void PumpWindowEvents(Game& g);
// The current screen's click handler, then what it asked for (a level start, the settings).
void HandleClick(Game& g);
void CarryOut(Game& g, ClickAction action);
void HandleScreenLost(Game& g);
void QuitAndSave(Game& g);
// The final clean-up of every platform service, then the end of the program with that code.
[[noreturn]] void ExitProgram(Game& g, int code);

}  // namespace ziblet

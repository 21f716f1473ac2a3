#pragma once
// The game's one loop: a pass is a frame. The program ends only through ExitProgram.

#include "state/game.h"

namespace ziblet {

inline constexpr int kExitNormal = 0;
// A fatal error (a platform service, the screen, an asset) ends the process with this code.
inline constexpr int kExitFailure = 1;

// Thrown by ExitProgram after the final clean-up; RunGame turns it into the process's exit code.
struct ProgramExit {
    int code;
};

[[noreturn]] void MainLoop(Game& g);
// One pass of the loop.
void MainLoopPass(Game& g);
// The pass's drawing step: the one screen of CurrentScreen, into the back buffer.
void DrawCurrentScreen(Game& g);
void PumpWindowEvents(Game& g);
void HandleClick(Game& g);
void HandleScreenLost(Game& g);
void QuitAndSave(Game& g);
// The final clean-up of every platform service, then the end of the program with that code.
[[noreturn]] void ExitProgram(Game& g, int code);

}  // namespace ziblet

#pragma once
// The start-up sequence, from the platform's set-up to the first pass of the main loop.

#include <string>
#include <vector>

#include "state/game.h"

namespace ziblet {

// Every step before the main loop; a fatal error ends it through ExitProgram.
void StartUp(Game& g);
// The four services the game cannot run without, each logged; a failure is fatal.
void InitSubsystems(Game& g);
[[noreturn]] void ExitWithSubsystemError(Game& g, const std::string& label,
                                         const std::string& suffix);

// The program's entry point: runs the start-up and the main loop; gives the exit code.
int RunGame(int argc, char** argv);

}  // namespace ziblet

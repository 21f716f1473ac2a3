#pragma once
// How the system ends a session under the game: the quit signals and a lost display. Not for the
// game's code.

#include <SDL.h>

namespace plat::detail {

// Takes SIGTERM, SIGINT and SIGHUP as a request to quit (QuitSignalled), each unless the program
// was started with it ignored. Before SDL's events start, so that SDL leaves them to us.
void CatchQuitSignals();
// Forgets a quit signal taken (for the test seam).
void ForgetQuitSignal();
// Where the window is on an X display, has Xlib run the display-lost action when the connection
// breaks, before Xlib ends the program.
void WatchDisplayConnection(SDL_Window* window);

}  // namespace plat::detail

#pragma once
// The window's pointer from a Windows cursor file (.cur), read by our own parser.

#include <string>

#include "platform/cursor_file.h"

namespace plat {

// Loads a cursor file as a colour pointer; gives its number (above 0), or 0 when the file cannot
// be read or the pointer cannot be made (also before the video is set up).
int LoadCursorFile(const std::string& path);
// Makes the cursor the pointer of the game window; 0 gives the system's own pointer.
void SetWindowCursor(int window, int cursor);
// Releases every loaded cursor; to be called before the video system is closed.
void FreeCursors();

}  // namespace plat

#include "platform/input.h"

// Not yet built: every operation reports failure.
namespace plat {

WindowEvent NextWindowEvent() { return {}; }
void ReadKeyboard() {}
bool KeyDown(int) { return false; }
void ReadMouse() {}
int MouseX() { return 0; }
int MouseY() { return 0; }
bool MouseLeftDown() { return false; }
void ReleaseMouse() {}
void CaptureMouse() {}

}  // namespace plat

#pragma once
// Input: window events one at a time, the keyboard snapshot in the game's key numbers (positions
// on the keyboard, whatever its layout) and the mouse.

namespace plat {

// Window events, taken by NextWindowEvent. None means no event is waiting.
enum class WindowEvent : int {
    None = 0,
    Repaint,        // the window must be painted again
    LeftButtonUp,   // the left button was released over the window
    Minimised,
    Restored,       // back from minimised or maximised
    Activated,      // the window got the focus
    Deactivated,    // the window lost the focus
    Close,          // the window or the system asks the program to close
};

// The game's key numbers.
namespace key {
inline constexpr int Escape = 1, Tab = 15, W = 17, A = 30, S = 31, D = 32, M = 50, Space = 57,
                     F2 = 60, Up = 200, Left = 203, Right = 205, Down = 208;
}

// The next waiting window event, or None. Takes the system's events first.
WindowEvent NextWindowEvent();

// Whether SIGTERM, SIGINT or SIGHUP has asked the program to end since the layer was set up. A
// signal the program was started with ignored (as nohup leaves SIGHUP) stays ignored.
bool QuitSignalled();

// Takes the keyboard snapshot. A key that went down since the last snapshot counts as down in
// this one, so a tap shorter than a frame is still seen once.
void ReadKeyboard();
// Whether key n was down in the last snapshot; false for a number that is no key.
bool KeyDown(int n);

// Takes the mouse snapshot. In the windowed modes the position is the pointer's in the window;
// in full screen it is the summed motion, kept inside the screen.
void ReadMouse();
int MouseX();
int MouseY();
// Whether the left button was down in the last snapshot. A press released before the snapshot
// counts as down once: the first time this is asked after it.
bool MouseLeftDown();
// Puts the full-screen mouse at (x, y) of the screen (its summed motion starts there).
void SetMousePosition(int x, int y);
// Gives the mouse back to the system (frees a confinement, shows the system pointer).
void ReleaseMouse();
// Takes the mouse again as the open screen's mode wants it (full screen: relative motion).
void CaptureMouse();

}  // namespace plat

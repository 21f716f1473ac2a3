#pragma once
// The screen: set-up and clean-up of the platform, the window in one of three display modes,
// presentation at a capped frame rate, the back-buffer grab and the message box.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// The display modes, by the preference's numbers.
enum class ScreenMode : int { Fullscreen = 0, Windowed = 1, Borderless = 2 };

// Platform set-up: the libraries under the layer (no window yet). Returns false on failure.
bool SetUp();
// Video and renderer support present with at least one display mode, on a video driver that
// shows the picture to the user (X11, Wayland or the kernel's mode setting).
bool InitSprite();
// The keyboard can be read.
bool InitKeyboard();
// The mouse can be read.
bool InitMouse();
// Final clean-up: releases sprites, images, fonts, the screen and the libraries. Safe to repeat.
void CleanUp();

// What to do when the connection to the display breaks for good (the X server gone): run once,
// from where the loss was met, just before the program ends there; it must not use the screen.
// An empty one does nothing.
void SetDisplayLostAction(std::function<void()> action);

// Desktop size of display `display` (0 = the first); false when there is none.
bool DesktopSize(int display, int& width, int& height);
// Number of displays (starts the video part of the layer when needed); 0 when there is none.
int DisplayCount();

// Opens the screen: Fullscreen is the desktop in full screen (shown at once); Windowed a
// decorated, fixed-size window of w x h centred on the desktop; Borderless a borderless window
// of the desktop size. Windows are created hidden (see ShowScreenWindow). A screen already open
// is closed first. Returns false when nothing could be opened.
bool OpenScreen(ScreenMode mode, int width, int height, const std::string& title);
// Closes the screen and frees every sprite (sprites belong to the screen).
void CloseScreen();
// Whether a screen is open.
bool ScreenOpen();
// Size of the open screen's back buffer; 0 x 0 when none.
int ScreenWidth();
int ScreenHeight();
// Shows and activates the window of the windowed modes; does nothing in full screen.
void ShowScreenWindow();
// Minimises the window.
void MinimiseScreenWindow();
// Whether the game has the screen: in full screen the display is still ours, in the windowed
// modes the window has the focus and is not minimised. False when no screen is open.
bool ScreenActive();

// Caps presentation at `fps` frames per second (0: no cap). Vsync is asked for at open as well.
void SetFrameCap(int fps);
// Bilinear (true) or nearest-pixel (false) filtering for every sprite drawn from now on.
void SetBilinearFiltering(bool on);
// Shows the back buffer, then waits for the frame cap. The back buffer is not cleared.
void Present();

// Copies the rectangle (x, y, w, h) of the back buffer (the frame not yet presented) into sprite
// n, made anew at that size. False when no screen is open or the read fails.
bool GrabScreen(int n, int x, int y, int w, int h);

// A message box with one OK button. Title and body also go to standard error; without a display
// (dummy video driver, no X or Wayland display) only there, so it never waits for nobody.
void ShowMessageBox(const std::string& title, const std::string& body);

}  // namespace plat

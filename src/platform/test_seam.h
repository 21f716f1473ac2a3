#pragma once
// For tests only: feed input to the layer as if it came from the system, run frames without the
// frame-cap wait, make initialisation steps fail, and see the last message box.

#include <string>

#include "platform/input.h"

namespace plat::seam {

// Key n (a game key number) goes down or up.
void InjectKey(int n, bool down);
// The pointer moves to (x, y) in screen pixels, in every mode.
void InjectPointer(int x, int y);
// The mouse moves by (dx, dy): the full-screen kind of motion, summed and kept on the screen.
void InjectPointerMotion(int dx, int dy);
// The left button goes down or up (up also raises LeftButtonUp).
void InjectLeftButton(bool down);
// A window event, with its effect on the screen's active state.
void InjectWindowEvent(WindowEvent event);

// false: Present no longer waits for the frame cap.
void SetFrameWait(bool on);

// The SDL renderer of the open screen ("software", "opengl", ...); "" when none is open.
std::string RendererName();
// Whether the open window's pixels reach the screen through a texture of another renderer
// instead of the window system's own framebuffer.
bool WindowShownThroughTexture();
// Whether an OpenGL renderer string names a rasteriser that runs on the processor, the rule
// by which the screen passes over OpenGL.
bool SoftwareRasteriser(const std::string& glRenderer);

// true: the screen services also start on SDL's dummy and offscreen video drivers, which show
// nothing to anyone and which the game itself refuses. Reset leaves this as it is.
void AllowHeadlessVideo(bool on);

// The first display's desktop size as the layer reports it, for a screen of any shape; 0 x 0
// gives the real one back.
void SetDesktopSize(int width, int height);

enum class InitStep : int { Sprite, Keyboard, Mouse };
// Makes an initialisation step fail (or succeed again).
void FailInit(InitStep step, bool fail);

// The last message box shown, and how many were shown.
struct MessageBoxRecord {
    std::string title, body;
    int count = 0;
};
MessageBoxRecord LastMessageBox();

// What the PNG and sound decoders spent and made since the last reset (also the pictures that
// failed to decode, with 0 bytes).
struct DecodeTally {
    int64_t pictureNanoseconds = 0, soundNanoseconds = 0;
    int64_t pictureBytes = 0, soundBytes = 0;  // decoded: 4 bytes a pixel, 2 a sample
    int pictures = 0, sounds = 0;
};
DecodeTally DecodeTimes();
void ResetDecodeTimes();

// How many times the game asked for its window to be minimised.
int MinimiseCount();

// Undoes everything above and forgets the input state.
void Reset();

}  // namespace plat::seam

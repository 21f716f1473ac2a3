#pragma once
// For tests and benchmarks only, in the testing library (ziblet_testing), never in the game: feed
// input to the layer as if it came from the system, run frames without the frame-cap wait, make
// initialisation steps fail, hold the clock, the random numbers and the sound device, and see
// the screen's pixels and the last message box.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input.h"

namespace plat {

// The whole back buffer as rows top to bottom, 4 bytes a pixel: blue, green, red, alpha.
bool ScreenPixels(std::vector<std::uint8_t>& bgra, int& width, int& height);

}  // namespace plat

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

// The bytes the sprites made when drawn may hold beside those the frame draws (0: the layer's
// own bound), and whether sprite n holds its picture now.
void SetMadeArtBytes(std::uint64_t bytes);
bool SpriteMade(int n);

// What draws the open screen: "software" for the layer's own software backend, else the name
// of the SDL renderer of the texture backend ("opengl", ...); "" when none is open.
std::string RendererName();
// Whether SDL has a renderer for the open window: the software backend must leave the window's
// surface to itself, with no renderer on it (nor one SDL makes to show the surface).
bool WindowHasSdlRenderer();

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
// failed to decode, with 0 bytes); nothing is counted before the first reset.
struct DecodeTally {
    int64_t pictureNanoseconds = 0, soundNanoseconds = 0;
    int64_t pictureBytes = 0, soundBytes = 0;  // decoded: 4 bytes a pixel, 2 a sample
    int pictures = 0, sounds = 0;
};
DecodeTally DecodeTimes();
void ResetDecodeTimes();

// While on, every frame the software backend shows is also drawn again whole from the same draws
// over the frame before, and compared with what the window then shows and what the frame holds.
// Turning it on starts the count afresh.
struct FrameComparison {
    int frames = 0;
    int partial = 0;    // of them, shown by their changed rectangles alone
    int unchanged = 0;  // of those, with nothing to send
    int64_t differing = 0;   // pixels unlike the whole drawing, in the window and in the frame
    int firstDiffering = -1;  // the first frame with any, from 0
};
void CompareFrames(bool on);
FrameComparison ComparedFrames();
// While comparing, what the window shows as the last frame left it, 0xAARRGGBB rows top to
// bottom; false before the first frame.
bool ShownFrame(std::vector<uint32_t>& px, int& width, int& height);

// How many times the game asked for its window to be minimised.
int MinimiseCount();

// Undoes everything above and forgets the input state and a quit signal taken.
void Reset();

// Makes ProgramFolder give this folder (empty: the real one again).
void SetProgramFolder(const std::string& folder);

// Makes every font load from this file instead of fontconfig's choice (empty: fontconfig again).
void SetFontFile(const std::string& file);

// Puts the random generator back to its state at the start of the run.
void ResetRand();

// Millisecs gives `ms` until the clock is moved on or released; ReleaseClock lets the steady
// clock run again.
void SetClock(int64_t ms);
void AdvanceClock(int64_t ms);
void ReleaseClock();

// Makes InitSound fail (or succeed again).
void FailSoundInit(bool fail);
// While held, the device does not mix; MixSound advances every playing channel by that many
// frames (a left and a right sample each) into out, which may be null.
void HoldSoundDevice(bool hold);
void MixSound(int16_t* out, int frames);
// A channel's position in frames, -1 for no such channel.
int64_t SoundPosition(int channel);

}  // namespace plat::seam

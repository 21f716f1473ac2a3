#pragma once
// Shared state of the screen, sprite, image, text and input files. Not for the game's code.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/video.h"

namespace plat::detail {

// A picture in memory: 0xAARRGGBB, rows top to bottom, not premultiplied.
struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
};

// How a sprite's alpha is kept: opaque sprites get alpha 255, keyed ones 0 on pure black.
enum class SpriteKind { Alpha, Opaque, Keyed };

// A sprite's picture already stretched to a displayed size (or turned into the screen's own
// format), for the software renderer, which would otherwise do it again in every frame.
struct StretchedCopy {
    SDL_Rect clip{};
    int w = 0, h = 0;
    bool bilinear = false;
    Uint32 format = 0;
    SDL_Texture* tex = nullptr;
};

struct Sprite {
    SDL_Texture* tex = nullptr;
    std::vector<StretchedCopy> stretched;  // dropped whenever the picture changes
    int w = 0, h = 0;            // the picture
    int dw = 0, dh = 0;          // displayed size
    SDL_Rect clip{};             // source rectangle
    double angle = 0.0;
    SpriteKind kind = SpriteKind::Opaque;
};

struct Font {
    TTF_Font* ttf = nullptr;
    double pixels = 0.0;
};

inline constexpr int kKeyCount = 256;

struct State {
    bool setUp = false, video = false, events = false;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ScreenMode mode = ScreenMode::Windowed;
    bool focused = false, minimised = false;
    bool bilinear = false;
    int frameCap = 0;
    Uint64 nextFrame = 0;

    std::map<int, Sprite> sprites;
    std::map<int, Pixels> images;
    std::map<int, Font> fonts;

    std::deque<WindowEvent> events_queue;
    bool keyHeld[kKeyCount] = {};
    bool keyLatched[kKeyCount] = {};  // went down since the last snapshot
    bool keySnapshot[kKeyCount] = {};
    int pointerX = 0, pointerY = 0;
    bool leftHeld = false, leftLatched = false;
    int mouseX = 0, mouseY = 0;
    bool mouseLeft = false;

    // Test seam.
    bool frameWait = true;
    bool failSprite = false, failKeyboard = false, failMouse = false;
    bool headlessVideo = false;  // kept by seam::Reset
    int desktopWidth = 0, desktopHeight = 0;
    std::string boxTitle, boxBody;
    int boxCount = 0;
    int minimiseCount = 0;
};

State& S();

// Takes the system's events into the layer's input state and window-event queue.
void PumpEvents();
// The same effects as the system's events, for the event pump and the test seam.
void OnKey(int gameKey, bool down);
void OnPointer(int x, int y);
void OnPointerMotion(int dx, int dy);
void OnLeftButton(bool down);
void OnWindowEvent(WindowEvent event);
void ResetInput();

// Blends the colour (r, g, b) with alpha a (0..255) over pixel d.
void BlendOver(std::uint32_t& d, unsigned r, unsigned g, unsigned b, unsigned a);
// Smooth resampling of a whole picture.
Pixels Resample(const Pixels& src, int w, int h);

// Frees every sprite (their textures belong to the renderer).
void FreeAllSprites();
void FreeAllImages();
void FreeAllFonts();
// Makes sprite n from pixels, as `kind`.
bool MakeSprite(int n, const Pixels& pixels, SpriteKind kind);
// Replaces sprite n's pixels at (x, y); what falls outside is cut.
bool UploadToSprite(int n, const Pixels& pixels, int x, int y);

}  // namespace plat::detail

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
#include "platform/pixels.h"
#include "platform/video.h"

namespace plat::detail {

// How a sprite's alpha is kept: opaque sprites get alpha 255, keyed ones 0 on pure black.
enum class SpriteKind { Alpha, Opaque, Keyed };

// A picture the screen draws from. With an accelerated renderer it is a texture; with SDL's
// software renderer it is pixels in memory (0xAARRGGBB, not premultiplied), which the layer
// puts into the window's own pixels itself: plain copies and blends of whole rows, several
// times faster than SDL's blitters.
struct Picture {
    SDL_Texture* tex = nullptr;
    SDL_Surface* surface = nullptr;
    int w = 0, h = 0;
    explicit operator bool() const { return tex != nullptr || surface != nullptr; }
};

// A sprite's clip already stretched to a displayed size, for the software renderer, which
// would otherwise stretch it again in every frame.
struct StretchedCopy {
    SDL_Rect clip{};
    int w = 0, h = 0;
    bool bilinear = false;
    Picture picture;
};

// A sprite's clip at its displayed size turned to `count` angles evenly round the circle, each
// in a picture with a margin of (mx, my) round the displayed rectangle for what the turn brings
// out of it; a blended draw at an angle takes the nearest one instead of turning the picture.
struct Turns {
    int count = 0;
    SDL_Rect clip{};
    int dw = 0, dh = 0;
    bool bilinear = false;
    int mx = 0, my = 0;
    std::vector<Picture> pictures;
};

struct Sprite {
    Picture picture;
    std::vector<StretchedCopy> stretched;  // dropped whenever the picture changes
    Turns turns;                           // likewise
    // Software renderer: every pixel of the picture is this one (shadows, the dimmer), so a
    // draw fills its rectangle, stretched or not, without reading the picture.
    bool uniform = false;
    std::uint32_t colour = 0;
    int w = 0, h = 0;            // the picture
    int dw = 0, dh = 0;          // displayed size
    SDL_Rect clip{};             // source rectangle
    double angle = 0.0;
    SpriteKind kind = SpriteKind::Opaque;
};

// What the screen's renderer is to be, found at the first open of the video subsystem's life:
// an accelerated one, SDL's software one, or the one named in SDL's hint.
enum class RendererKind { Unknown, Accelerated, Software, Named };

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
    RendererKind rendererKind = RendererKind::Unknown;
    bool softwareScreen = false;  // SDL's software renderer: pictures are kept in memory
    int frameCap = 0;
    std::int64_t frameStart = 0;  // monotonic nanoseconds at the first frame of the count, 0: none
    std::int64_t framesCounted = 0;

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

// Makes the window (flags as for SDL_CreateWindow) and its renderer into the state; false, with
// neither left, when one cannot be made.
bool OpenWindowAndRenderer(const std::string& title, int width, int height, Uint32 flags);

// Whether an OpenGL renderer string names a rasteriser that runs on the processor, the rule
// by which the screen passes over OpenGL.
bool SoftwareRasteriser(const std::string& glRenderer);

// A picture of w x h, clear, for the open screen's renderer; false when it cannot be made.
bool NewPicture(Picture& p, int w, int h);
void FreePicture(Picture& p);
// Replaces the rectangle r of the picture with rows of pixels `pitch` pixels apart.
bool WritePicture(Picture& p, const SDL_Rect& r, const std::uint32_t* px, int pitch);
// The whole picture, rows top to bottom.
bool ReadPicture(const Picture& p, std::vector<std::uint32_t>& px);
// Draws the rectangle `from` of the picture into the rectangle `to` of the screen, stretched and
// turned (degrees, clockwise about the centre of `to`) as needed, blended by its alpha or not.
void DrawPicture(const Picture& p, const SDL_Rect& from, const SDL_Rect& to, bool blend,
                 double angle = 0.0);
// Software renderer: the rectangle of the screen filled with one colour, or that colour blended
// over it; false when the layer cannot write the screen's pixels itself.
bool FillOnScreen(const SDL_Rect& to, std::uint32_t colour, bool blend);

// The rectangle of the back buffer (the frame not yet presented) as 0xAARRGGBB, rows top to
// bottom; false when no screen is open or the read fails.
bool ReadBackBuffer(SDL_Rect rect, std::vector<std::uint32_t>& px);

// Frees every sprite (their textures belong to the renderer).
void FreeAllSprites();
void FreeAllImages();
void FreeAllFonts();
// Makes sprite n from pixels, as `kind`.
bool MakeSprite(int n, const Pixels& pixels, SpriteKind kind);
// Replaces sprite n's pixels at (x, y); what falls outside is cut.
bool UploadToSprite(int n, const Pixels& pixels, int x, int y);

}  // namespace plat::detail

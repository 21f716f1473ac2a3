#pragma once
// Shared state of the screen, sprite, image, text and input files. Not for the game's code.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/pixels.h"
#include "platform/screen_backend.h"
#include "platform/sdl_handles.h"
#include "platform/video.h"

namespace plat::detail {

// How a sprite's alpha is kept: opaque sprites get alpha 255, keyed ones 0 on pure black.
enum class SpriteKind { Alpha, Opaque, Keyed };

// A sprite's clip at its displayed size turned to `count` angles evenly round the circle, each
// in a picture with a margin of (mx, my) round the displayed rectangle for what the turn brings
// out of it; a blended draw at an angle takes the nearest one instead of turning the picture.
// They are made at the first draw that takes one, for the clip, size and filtering asked for.
struct Turns {
    int count = 0;
    SDL_Rect clip{};
    int dw = 0, dh = 0;
    bool bilinear = false;
    int mx = 0, my = 0;
    bool made = false;
    std::vector<TurnedPicture> pictures;
};

// A sprite kept as it is drawn (SpriteShown): the frames of fw x fh of its picture of w x h,
// each only as drawn at sw x sh, side by side in its picture.
struct ShownFrames {
    int fw = 0, fh = 0, sw = 0, sh = 0;
    bool on() const { return sw > 0; }
};

struct Sprite {
    Picture picture;             // null while a sprite made when drawn is not made
    Turns turns;                 // dropped whenever the picture changes
    int w = 0, h = 0;            // the picture; 0 x 0 for a fitted one until it is first made
    int dw = 0, dh = 0;          // displayed size
    SDL_Rect clip{};             // source rectangle
    double angle = 0.0;
    SpriteKind kind = SpriteKind::Opaque;
    ShownFrames frames;
    // A sprite made when drawn: the PNG file its picture is made from, at its first draw and
    // again after it let go of it; null for every other sprite.
    std::shared_ptr<const std::vector<std::uint8_t>> png;
    // For one fitted to the screen, what makes its picture of the image decoded from the file.
    std::function<int(int)> fit;
    bool unmakeable = false;   // its file did not decode when it was to be made: it draws nothing
    std::uint64_t drawnIn = 0;  // the frame it was last drawn in (State::frame)
    std::uint64_t bytes = 0;    // its picture's, as last counted
    std::uint64_t art = 0;  // the PNG file and the way it was loaded, while the pixels are its own; 0: none
};

// Which backend draws the screen, found at the first open of the video subsystem's life.
enum class BackendKind { Unknown, Texture, Software };

struct Font {
    FontHandle ttf;
    double pixels = 0.0;
};

inline constexpr int kKeyCount = 256;

// The layer's state. Members go in the reverse order of their declaration: the sprites (whose
// textures belong to the backend) before the backend, the backend before the window.
struct State {
    bool setUp = false, video = false, events = false;

    WindowHandle window;
    std::unique_ptr<ScreenBackend> screen;
    ScreenMode mode = ScreenMode::Windowed;
    bool focused = false, minimised = false;
    bool bilinear = false;
    BackendKind backendKind = BackendKind::Unknown;
    int frameCap = 0;
    std::int64_t frameStart = 0;  // monotonic nanoseconds at the first frame of the count, 0: none
    std::int64_t framesCounted = 0;

    std::map<int, Sprite> sprites;
    std::uint64_t frame = 1;  // the frame being drawn, counted by Present
    // The closed screen's sprites made from PNG files, by the art they hold, for the loading of
    // the next screen to take again; what it has not taken goes at that screen's first frame.
    std::multimap<std::uint64_t, Sprite> keptArt;
    std::map<int, Pixels> images;
    // Image n's PNG file, while its pixels are still that file's as decoded: a display rebuild
    // loads the same files again.
    std::map<int, std::uint64_t> imageArt;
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

// Never destroyed: CleanUp takes it down while SDL still stands, which the end of the program
// does not promise.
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

// Makes the window (flags as for SDL_CreateWindow) and the backend that draws it into the
// state; false, with neither left, when they cannot be made.
bool OpenWindowAndBackend(const std::string& title, int width, int height, Uint32 flags);
// Whether the device folder (/dev) holds a node of a graphics processor. Without one OpenGL can
// only rasterise on the processor, and the screen chooses the software backend without asking.
bool GraphicsDevicePresent(const std::string& devices);
// Whether an OpenGL renderer string names a rasteriser that runs on the processor, the rule
// by which the screen passes over OpenGL.
bool SoftwareRasteriser(const std::string& glRenderer);

// The rectangle of the back buffer (the frame not yet presented) as 0xAARRGGBB, rows top to
// bottom; false when no screen is open or the read fails.
bool ReadBackBuffer(SDL_Rect rect, std::vector<std::uint32_t>& px);

// A key for PNG bytes, their hash mixed with `salt`; never 0.
std::uint64_t ArtKey(const void* data, std::size_t size, std::uint64_t salt);

// Bytes the pictures of the sprites made when drawn may hold together, beyond those drawn in the
// frame being drawn: the art of the screens seen last. About two screens' at 3840 x 2160, which
// holds a player's round of screens at 1920 x 1080.
inline constexpr std::uint64_t kMadeArtBytes = std::uint64_t{80} << 20;

// Makes sprite n from pixels, as `kind`.
bool MakeSprite(int n, const Pixels& pixels, SpriteKind kind);
// Replaces sprite n's pixels at (x, y); what falls outside is cut.
bool UploadToSprite(int n, const Pixels& pixels, int x, int y);

// 0xAARRGGBB pixels as the bytes B, G, R, A of each, in order.
inline void ToBgra(const std::vector<std::uint32_t>& px, std::vector<std::uint8_t>& bgra) {
    bgra.resize(px.size() * 4);
    for (std::size_t i = 0; i < px.size(); ++i) {
        bgra[i * 4 + 0] = static_cast<std::uint8_t>(px[i]);
        bgra[i * 4 + 1] = static_cast<std::uint8_t>(px[i] >> 8);
        bgra[i * 4 + 2] = static_cast<std::uint8_t>(px[i] >> 16);
        bgra[i * 4 + 3] = static_cast<std::uint8_t>(px[i] >> 24);
    }
}

}  // namespace plat::detail

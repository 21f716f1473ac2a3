#pragma once
// What draws the screen: one backend, chosen once when the screen opens (screen_open.cpp).
//   - the texture backend (texture_backend.cpp): an SDL_Renderer with textures, for real GPUs;
//   - the software backend (software_backend.cpp): its frame in the window's own surface, drawn
//     by the layer's own row copies and blends, and by SDL's software renderer on that surface
//     for what is stretched or turned while drawing; no SDL_Renderer on the window.
// The sprite, text and screen code draw through this and never ask which one runs. Not for the
// game's code.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace plat::detail {

// A picture in the form of the backend that made it, and only ever given back to that backend.
class PictureData {
public:
    PictureData(int width, int height) : w(width), h(height) {}
    virtual ~PictureData() = default;
    PictureData(const PictureData&) = delete;
    PictureData& operator=(const PictureData&) = delete;

    const int w, h;
};
using Picture = std::unique_ptr<PictureData>;

// Pixels on the heap as their writer left them: nothing clears them first. Aligned as SDL
// aligns a surface's, so that the row blends' vector loads do not straddle cache lines.
inline constexpr std::align_val_t kPixelAlignment{64};
struct FreePixels {
    void operator()(std::uint32_t* p) const { ::operator delete[](p, kPixelAlignment); }
};
using OwnPixels = std::unique_ptr<std::uint32_t[], FreePixels>;
// Room for count pixels; none when there is no memory for them.
inline OwnPixels NewPixels(std::size_t count) {
    return OwnPixels(static_cast<std::uint32_t*>(
        ::operator new[](count * sizeof(std::uint32_t), kPixelAlignment, std::nothrow)));
}

// One turn of a picture: where it lies in the clear picture of the turn's size. A backend may
// keep only the part that is not clear (none at all when nothing is left).
struct TurnedPicture {
    Picture picture;
    int x = 0, y = 0;
};

class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;

    // "software" for the software backend, else the name of the SDL renderer.
    virtual std::string Name() const = 0;
    // Size of the back buffer.
    virtual int Width() = 0;
    virtual int Height() = 0;
    // Bilinear or nearest-pixel filtering for what is stretched or turned from now on.
    virtual void SetFiltering(bool bilinear) = 0;

    // A picture of w x h, every pixel 0; none when it cannot be made.
    virtual Picture MakePicture(int w, int h) = 0;
    // A picture of w x h from pixels given whole (rows w pixels apart, at least w x h of them),
    // which a backend that keeps its pictures in memory keeps as they are; none when it cannot
    // be made.
    virtual Picture AdoptPicture(OwnPixels px, int w, int h) {
        Picture p = px ? MakePicture(w, h) : nullptr;
        if (p && !WritePicture(*p, SDL_Rect{0, 0, w, h}, px.get(), w)) p.reset();
        return p;
    }
    // Replaces the rectangle r of the picture with rows of pixels `pitch` pixels apart.
    virtual bool WritePicture(PictureData& p, const SDL_Rect& r, const std::uint32_t* px, int pitch) = 0;
    // The whole picture, rows top to bottom.
    virtual bool ReadPicture(const PictureData& p, std::vector<std::uint32_t>& px) = 0;
    // The rectangle `clip` of the picture stretched to place's size and turned to `count` angles
    // evenly round the circle (clockwise, the first unturned), each drawn unblended at `place`
    // into a clear picture of w x h, as this backend turns a picture while drawing it; false,
    // with none kept, when they cannot be made.
    virtual bool Turn(const PictureData& p, const SDL_Rect& clip, const SDL_Rect& place, int w, int h,
                      int count, std::vector<TurnedPicture>& turns) = 0;

    // The frames of a picture of w x h (rows w pixels apart), fw x fh each from its top-left
    // corner, left to right and then down, each as this backend draws it stretched to sw x sh
    // with the filtering in force, side by side in one picture of (w / fw) sw x (h / fh) sh;
    // none when this backend does not keep frames so.
    virtual Picture DrawnFrames(const std::uint32_t* /*px*/, int /*w*/, int /*h*/, int /*fw*/, int /*fh*/,
                                int /*sw*/, int /*sh*/) {
        return nullptr;
    }

    // Draws the rectangle `from` of the picture into the rectangle `to` of the back buffer,
    // stretched and turned (degrees, clockwise about the centre of `to`) as needed, blended by
    // its alpha or not.
    virtual void Draw(const PictureData& p, const SDL_Rect& from, const SDL_Rect& to, bool blend,
                      double angle) = 0;
    // SDL_ttf's picture of a text blended into the back buffer, its top-left corner at (x, y).
    virtual bool DrawText(SDL_Surface* text, int x, int y) = 0;
    // Shows the back buffer, which is not cleared.
    virtual void Present() = 0;
    // The window lost what it showed (exposed, restored): the next Present shows all of it.
    virtual void Exposed() {}
    // The rectangle of the back buffer (the frame not yet presented) as 0xAARRGGBB, rows top to
    // bottom.
    virtual bool ReadPixels(const SDL_Rect& r, std::vector<std::uint32_t>& px) = 0;
};

// The texture backend on the window: none when no renderer can be made, or when the one SDL
// makes draws on the processor (the software backend draws that better).
std::unique_ptr<ScreenBackend> OpenTextureBackend(SDL_Window* window);
// The software backend on the window: none when the window gives no surface.
std::unique_ptr<ScreenBackend> OpenSoftwareBackend(SDL_Window* window);

}  // namespace plat::detail

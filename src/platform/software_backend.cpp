// The software backend: the frame is the window's own surface, shown with
// SDL_UpdateWindowSurface, and no SDL_Renderer is made for the window. Pictures are kept in
// memory (0xAARRGGBB, not premultiplied). What is drawn unstretched and unturned, the layer puts
// into the frame itself: plain copies and blends of whole rows. What is stretched or turned while
// drawing goes through SDL's software renderer made on the frame's surface, the same code that
// SDL's software renderer for a window runs, so every picture is the one it draws.
//
// Every draw into the frame goes through Draw and DrawText, and the frame reaches the window in
// Present alone.

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/pixel_rows.h"
#include "platform/screen_backend.h"
#include "platform/sdl_handles.h"

namespace plat::detail {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Stretched copies kept per picture: every frame of an animated strip.
constexpr std::size_t kStretchedCopies = 16;

// A picture's clip already stretched to a displayed size, which SDL's software renderer would
// otherwise stretch again in every frame.
struct StretchedCopy {
    SDL_Rect clip{};
    int w = 0, h = 0;
    bool bilinear = false;
    SurfaceHandle surface;
};

class MemoryPicture final : public PictureData {
    OwnPixels own_;  // the surface's pixels when they are not SDL's; freed after the surface

public:
    MemoryPicture(int w, int h, SurfaceHandle s, OwnPixels own = nullptr)
        : PictureData(w, h), own_(std::move(own)), surface(std::move(s)) {}

    SurfaceHandle surface;

    // Whether every pixel is the same one (shadows, the dimmer): a draw then fills its
    // rectangle, stretched or not, without reading the picture.
    bool Uniform(std::uint32_t& colour) const {
        if (!uniformKnown_) {
            uniform_ = FindUniform(uniformColour_);
            uniformKnown_ = true;
        }
        colour = uniformColour_;
        return uniform_;
    }

    // The clip stretched to w x h, by the stretch SDL's software renderer does while drawing;
    // null when it cannot be made.
    SDL_Surface* Stretched(const SDL_Rect& clip, int w, int h, bool bilinear) const {
        for (const StretchedCopy& c : stretched_)
            if (c.w == w && c.h == h && c.bilinear == bilinear && SDL_RectEquals(&c.clip, &clip))
                return c.surface.get();
        SurfaceHandle copy(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat));
        if (!copy) return nullptr;
        SDL_Rect from = clip;
        const int failed = bilinear ? SDL_SoftStretchLinear(surface.get(), &from, copy.get(), nullptr)
                                    : SDL_SoftStretch(surface.get(), &from, copy.get(), nullptr);
        if (failed != 0) return nullptr;
        if (stretched_.size() >= kStretchedCopies) stretched_.erase(stretched_.begin());
        stretched_.push_back({clip, w, h, bilinear, std::move(copy)});
        return stretched_.back().surface.get();
    }

    // What was found or made from the pixels goes with them.
    void Changed() {
        uniformKnown_ = false;
        stretched_.clear();
    }

private:
    bool FindUniform(std::uint32_t& colour) const {
        const SDL_Surface* f = surface.get();
        const auto* first = static_cast<const std::uint32_t*>(f->pixels);
        for (int y = 0; y < f->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(f->pixels) + static_cast<std::ptrdiff_t>(y) * f->pitch);
            for (int x = 0; x < f->w; ++x)
                if (row[x] != *first) return false;
        }
        colour = *first;
        return true;
    }

    mutable bool uniformKnown_ = false, uniform_ = false;
    mutable std::uint32_t uniformColour_ = 0;
    mutable std::vector<StretchedCopy> stretched_;
};

const MemoryPicture& Memory(const PictureData& p) { return static_cast<const MemoryPicture&>(p); }

// A picture over pixels of its own, not cleared first: whoever made them wrote every one.
Picture OverPixels(OwnPixels px, int w, int h) {
    if (!px || w <= 0 || h <= 0) return nullptr;
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormatFrom(px.get(), w, h, 32, w * 4, kFormat));
    if (!s) return nullptr;
    return std::make_unique<MemoryPicture>(w, h, std::move(s), std::move(px));
}

// Whether the layer can write a surface's pixels itself: 32 bits in the pictures' order.
bool SameLayout(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

// Whether an opaque copy is one block of memory on both sides: a whole picture as wide as the
// frame, at its left edge. One large copy streams past the caches, which row by row it does
// not: the window's pixels were just read by the window system, from another processor.
bool OneBlock(const SDL_Surface* src, const SDL_Surface* frame, const SDL_Rect& from, const SDL_Rect& to) {
    return SameLayout(frame) && !SDL_MUSTLOCK(frame) && from.x == 0 && from.y == 0 && from.w == src->w &&
           from.h == src->h && to.x == 0 && to.y == 0 && to.w == frame->w && to.h <= frame->h &&
           src->pitch == frame->pitch;
}

// The smallest rectangle of a w x h picture that holds every pixel that is not clear.
SDL_Rect NotClear(const std::vector<std::uint32_t>& px, int w, int h) {
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = &px[static_cast<std::size_t>(y) * w];
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    if (right < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

class SoftwareBackend final : public ScreenBackend {
public:
    explicit SoftwareBackend(SDL_Window* window) : window_(window) {}

    // Whether the window gave a surface to draw on.
    bool Open() { return Frame() != nullptr; }

    std::string Name() const override { return "software"; }
    int Width() override { return Frame() ? frame_->w : 0; }
    int Height() override { return Frame() ? frame_->h : 0; }
    void SetFiltering(bool bilinear) override { bilinear_ = bilinear; }

    Picture MakePicture(int w, int h) override {
        SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat));
        if (!s) return nullptr;
        return std::make_unique<MemoryPicture>(w, h, std::move(s));
    }

    Picture AdoptPicture(OwnPixels px, int w, int h) override { return OverPixels(std::move(px), w, h); }

    bool WritePicture(PictureData& pd, const SDL_Rect& r, const std::uint32_t* px, int pitch) override {
        auto& p = static_cast<MemoryPicture&>(pd);
        p.Changed();
        SDL_Surface* s = p.surface.get();
        for (int y = 0; y < r.h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(r.y + y) * s->pitch +
                            r.x * 4,
                        px + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(r.w) * 4);
        return true;
    }

    bool ReadPicture(const PictureData& pd, std::vector<std::uint32_t>& px) override {
        const SDL_Surface* s = Memory(pd).surface.get();
        px.resize(static_cast<std::size_t>(pd.w) * static_cast<std::size_t>(pd.h));
        for (int y = 0; y < pd.h; ++y)
            std::memcpy(&px[static_cast<std::size_t>(y) * pd.w],
                        static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                        static_cast<std::size_t>(pd.w) * 4);
        return true;
    }

    bool Turn(const PictureData& pd, const SDL_Rect& clip, const SDL_Rect& place, int w, int h, int count,
              std::vector<TurnedPicture>& turns) override {
        const MemoryPicture& p = Memory(pd);
        SDL_Renderer* r = Renderer();
        if (!r) return false;
        // SDL's software renderer stretches first and turns the stretched picture: it is given that.
        const bool zoomed = clip.w != place.w || clip.h != place.h;
        SDL_Surface* copy = zoomed ? p.Stretched(clip, place.w, place.h, bilinear_) : p.surface.get();
        const SDL_Rect from = zoomed ? SDL_Rect{0, 0, place.w, place.h} : clip;
        const TextureHandle source(copy ? SDL_CreateTextureFromSurface(r, copy) : nullptr);
        const TextureHandle target(SDL_CreateTexture(r, kFormat, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!source || !target) return false;
        SDL_SetTextureBlendMode(source.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(source.get(), ScaleMode());
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        bool ok = true;
        for (int k = 0; ok && k < count; ++k) {
            ok = SDL_SetRenderTarget(r, target.get()) == 0;
            if (ok) {
                SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
                SDL_RenderClear(r);
            }
            ok = ok &&
                 SDL_RenderCopyEx(r, source.get(), &from, &place, 360.0 * k / count, nullptr, SDL_FLIP_NONE) == 0 &&
                 SDL_RenderReadPixels(r, nullptr, kFormat, px.data(), w * 4) == 0;
            // Only what is not clear is kept: a clear pixel blends to nothing.
            const SDL_Rect kept = ok ? NotClear(px, w, h) : SDL_Rect{};
            TurnedPicture turned{nullptr, kept.x, kept.y};
            if (ok && kept.w > 0) {
                turned.picture = MakePicture(kept.w, kept.h);
                ok = turned.picture &&
                     WritePicture(*turned.picture, SDL_Rect{0, 0, kept.w, kept.h},
                                  &px[static_cast<std::size_t>(kept.y) * w + kept.x], w);
            }
            SDL_SetRenderTarget(r, nullptr);
            if (ok) turns.push_back(std::move(turned));
        }
        if (!ok) turns.clear();
        return ok;
    }

    Picture DrawnFrames(const std::uint32_t* px, int w, int h, int fw, int fh, int sw, int sh) override {
        const int cols = fw > 0 ? w / fw : 0, rows = fh > 0 ? h / fh : 0;
        if (cols < 1 || rows < 1 || sw <= 0 || sh <= 0) return nullptr;
        const int kw = cols * sw, kh = rows * sh;
        // Every pixel is written by the frame it belongs to.
        OwnPixels kept = NewPixels(static_cast<std::size_t>(kw) * static_cast<std::size_t>(kh));
        if (!kept) return nullptr;
        // The stretch a draw would make (MemoryPicture::Stretched), from a picture of the same
        // layout, straight into the frame's place.
        const SurfaceHandle source(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(px), w, h, 32,
                                                                      w * 4, kFormat));
        if (!source) return nullptr;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                std::uint32_t* at = kept.get() + static_cast<std::size_t>(r) * sh * kw + static_cast<std::size_t>(c) * sw;
                if (fw == sw && fh == sh) {
                    for (int y = 0; y < sh; ++y)
                        std::memcpy(at + static_cast<std::size_t>(y) * kw,
                                    px + (static_cast<std::size_t>(r) * fh + y) * w + static_cast<std::size_t>(c) * fw,
                                    static_cast<std::size_t>(sw) * 4);
                    continue;
                }
                const SurfaceHandle cell(SDL_CreateRGBSurfaceWithFormatFrom(at, sw, sh, 32, kw * 4, kFormat));
                SDL_Rect from{c * fw, r * fh, fw, fh};
                if (!cell || (bilinear_ ? SDL_SoftStretchLinear(source.get(), &from, cell.get(), nullptr)
                                        : SDL_SoftStretch(source.get(), &from, cell.get(), nullptr)) != 0)
                    return nullptr;
            }
        return OverPixels(std::move(kept), kw, kh);
    }

    void Draw(const PictureData& pd, const SDL_Rect& from, const SDL_Rect& to, bool blend, double angle) override {
        const MemoryPicture& p = Memory(pd);
        if (!Frame()) return;
        if (angle == 0.0) {
            std::uint32_t colour = 0;
            if (p.Uniform(colour) && Fill(to, colour, blend)) return;
            if (from.w == to.w && from.h == to.h) {
                Composite(p.surface.get(), from, to, blend);
                return;
            }
            if (SDL_Surface* copy = p.Stretched(from, to.w, to.h, bilinear_)) {
                Composite(copy, SDL_Rect{0, 0, copy->w, copy->h}, to, blend);
                return;
            }
        }
        // Stretched or turned while drawing: through a texture of SDL's software renderer.
        const TextureHandle tex(SDL_CreateTextureFromSurface(renderer_.get(), p.surface.get()));
        if (!tex) return;
        SDL_SetTextureScaleMode(tex.get(), ScaleMode());
        SDL_SetTextureBlendMode(tex.get(), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (angle == 0.0)
            SDL_RenderCopy(renderer_.get(), tex.get(), &from, &to);
        else
            SDL_RenderCopyEx(renderer_.get(), tex.get(), &from, &to, angle, nullptr, SDL_FLIP_NONE);
    }

    bool DrawText(SDL_Surface* text, int x, int y) override {
        SDL_Renderer* r = Renderer();
        const TextureHandle tex(r ? SDL_CreateTextureFromSurface(r, text) : nullptr);
        if (!tex) return false;
        SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
        const SDL_Rect to{x, y, text->w, text->h};
        return SDL_RenderCopy(r, tex.get(), nullptr, &to) == 0;
    }

    void Present() override {
        if (!Frame()) return;
        SDL_RenderFlush(renderer_.get());
        SDL_UpdateWindowSurface(window_);
    }

    bool ReadPixels(const SDL_Rect& r, std::vector<std::uint32_t>& px) override {
        SDL_Renderer* renderer = Renderer();
        if (!renderer) return false;
        px.assign(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h), 0);
        return SDL_RenderReadPixels(renderer, &r, kFormat, px.data(), r.w * 4) == 0;
    }

private:
    // The window's surface, and SDL's software renderer on it, made anew whenever the window
    // gives a new surface (after a change of size); null when it gives none.
    SDL_Surface* Frame() {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (s != frame_ || (s && (s->w != frameW_ || s->h != frameH_))) {
            renderer_.reset();
            frame_ = s;
            frameW_ = s ? s->w : 0;
            frameH_ = s ? s->h : 0;
            if (s) renderer_.reset(SDL_CreateSoftwareRenderer(s));
        }
        return renderer_ ? frame_ : nullptr;
    }

    SDL_Renderer* Renderer() { return Frame() ? renderer_.get() : nullptr; }

    SDL_ScaleMode ScaleMode() const { return bilinear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest; }

    // The rows of `to` cut to the frame, each given to `row` with its first pixel's offset into
    // `to`; false when the layer cannot write the frame's pixels itself.
    template <typename Row>
    bool ForFrameRows(SDL_Rect to, Row row) {
        SDL_Surface* frame = frame_;
        if (!SameLayout(frame)) return false;
        SDL_RenderFlush(renderer_.get());  // what SDL itself has still to draw goes first
        const int left = std::max(0, -to.x), top = std::max(0, -to.y);
        const int w = std::min(to.w, frame->w - to.x) - left;
        const int h = std::min(to.h, frame->h - to.y) - top;
        if (w <= 0 || h <= 0) return true;
        if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return true;
        auto* line = static_cast<std::uint8_t*>(frame->pixels) +
                     static_cast<std::ptrdiff_t>(to.y + top) * frame->pitch + (to.x + left) * 4;
        for (int y = 0; y < h; ++y, line += frame->pitch)
            row(reinterpret_cast<std::uint32_t*>(line), left, top + y, w);
        if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
        return true;
    }

    // The rectangle filled with one colour, or that colour blended over it.
    bool Fill(const SDL_Rect& to, std::uint32_t colour, bool blend) {
        return ForFrameRows(to, [&](std::uint32_t* d, int, int, int n) {
            if (blend)
                BlendColourRow(d, colour, n);
            else
                std::fill(d, d + n, colour);
        });
    }

    // A picture in memory drawn unstretched at (to.x, to.y).
    void Composite(SDL_Surface* src, SDL_Rect from, SDL_Rect to, bool blend) {
        SDL_Surface* frame = frame_;
        if (!blend && OneBlock(src, frame, from, to)) {
            SDL_RenderFlush(renderer_.get());
            StreamCopy(frame->pixels, src->pixels, static_cast<std::size_t>(src->pitch) * src->h);
            return;
        }
        const bool done = ForFrameRows(to, [&](std::uint32_t* d, int x, int y, int n) {
            const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                                    static_cast<std::ptrdiff_t>(from.y + y) * src->pitch) +
                            from.x + x;
            if (blend)
                BlendRow(d, s, n);
            else
                std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
        });
        if (done) return;
        SDL_SetSurfaceBlendMode(src, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_BlitSurface(src, &from, frame, &to);
    }

    SDL_Window* window_;
    SDL_Surface* frame_ = nullptr;
    int frameW_ = 0, frameH_ = 0;
    RendererHandle renderer_;  // SDL's software renderer on the frame's surface, not the window
    bool bilinear_ = false;
};

}  // namespace

std::unique_ptr<ScreenBackend> OpenSoftwareBackend(SDL_Window* window) {
    auto backend = std::make_unique<SoftwareBackend>(window);
    if (!backend->Open()) return nullptr;
    return backend;
}

}  // namespace plat::detail

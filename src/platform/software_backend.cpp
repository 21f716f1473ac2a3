// The software backend: the frame is the window's own surface, shown with
// SDL_UpdateWindowSurface, and no SDL_Renderer is made for the window. Pictures are kept in
// memory (0xAARRGGBB, not premultiplied). What is drawn unstretched and unturned, the layer puts
// into the frame itself: plain copies and blends of whole rows. What is stretched or turned while
// drawing goes through SDL's software renderer made on the frame's surface, the same code that
// SDL's software renderer for a window runs, so every picture is the one it draws.
//
// Draws are kept in a list and made at Present, which compares the list with the last frame's
// and draws again only the rectangles where the two differ, and sends only those to the window.
// What a frame can be found from alone (a draw covers it whole) and what was drawn before
// (the last frame's pictures, unchanged since: each write gives a picture a new version) are
// all it takes. Anything that must see the frame as drawn so far (a read of it, a write to or
// the end of a picture still to be drawn) first draws what is listed into the frame as it is,
// and the rest of that frame is drawn at once and shown whole.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/frame_changes.h"
#include "platform/hooks.h"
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

class SoftwareBackend;

// Versions of pictures, never given twice: a draw of the same version draws the same pixels.
std::uint64_t NewVersion() {
    static std::uint64_t last = 0;
    return ++last;
}

class MemoryPicture final : public PictureData {
public:
    MemoryPicture(int w, int h, SurfaceHandle s, OwnPixels px = nullptr)
        : PictureData(w, h), own(std::move(px)), surface(std::move(s)) {}
    ~MemoryPicture() override;

    OwnPixels own;  // the surface's pixels when they are not SDL's; freed after the surface
    SurfaceHandle surface;
    std::uint64_t version = NewVersion();
    mutable int listed = 0;  // draws of the frame not yet made that read it
    // The backend whose frame lists those draws: a picture outlives the backend that made it
    // when a rebuild takes its art back.
    mutable SoftwareBackend* lister = nullptr;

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

    // Whether every pixel's alpha is full: drawn blended, it hides all beneath it.
    bool Opaque() const {
        if (!opaqueKnown_) {
            opaque_ = FindOpaque();
            opaqueKnown_ = true;
        }
        return opaque_;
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
        uniformKnown_ = opaqueKnown_ = false;
        stretched_.clear();
        version = NewVersion();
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

    bool FindOpaque() const {
        const SDL_Surface* f = surface.get();
        for (int y = 0; y < f->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(f->pixels) + static_cast<std::ptrdiff_t>(y) * f->pitch);
            for (int x = 0; x < f->w; ++x)
                if (row[x] >> 24 != 0xFF) return false;
        }
        return true;
    }

    mutable bool uniformKnown_ = false, uniform_ = false;
    mutable bool opaqueKnown_ = false, opaque_ = false;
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

// One draw of a frame, kept until the next frame is compared with it.
struct DrawOp {
    const MemoryPicture* picture = nullptr;  // null for a text; not read once the frame is made
    std::uint64_t version = 0;
    SDL_Rect from{}, to{};
    bool blend = false, bilinear = false;
    double angle = 0.0;
    SurfaceHandle text;  // a text's own copy
    DrawMark mark;
};

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t KeyOf(const DrawOp& op) {
    std::uint64_t h = Mix(op.version, static_cast<std::uint64_t>(op.blend) | std::uint64_t{op.bilinear} << 1);
    for (const SDL_Rect* r : {&op.from, &op.to})
        h = Mix(Mix(h, static_cast<std::uint32_t>(r->x) | std::uint64_t(static_cast<std::uint32_t>(r->y)) << 32),
                static_cast<std::uint32_t>(r->w) | std::uint64_t(static_cast<std::uint32_t>(r->h)) << 32);
    std::uint64_t angle = 0;
    std::memcpy(&angle, &op.angle, sizeof angle);
    h = Mix(h, angle);
    if (const SDL_Surface* t = op.text.get())
        for (int y = 0; y < t->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(t->pixels) + static_cast<std::ptrdiff_t>(y) * t->pitch;
            for (int x = 0; x + 8 <= t->w * 4; x += 8) {
                std::uint64_t v = 0;
                std::memcpy(&v, row + x, 8);
                h = Mix(h, v);
            }
            if (t->w % 2) {
                std::uint32_t v = 0;
                std::memcpy(&v, row + (t->w - 1) * 4, 4);
                h = Mix(h, v);
            }
        }
    return h;
}

bool SameText(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b) return a == b;
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const std::uint8_t*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch,
                        static_cast<const std::uint8_t*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

bool SameDraw(const DrawOp& a, const DrawOp& b) {
    return a.version == b.version && SDL_RectEquals(&a.from, &b.from) && SDL_RectEquals(&a.to, &b.to) &&
           a.blend == b.blend && a.bilinear == b.bilinear && a.angle == b.angle && SameText(a.text.get(), b.text.get());
}

// Pixels a turn drawn by SDL's software renderer may reach beyond the turned rectangle.
constexpr int kTurnReach = 3;

// All that a picture drawn into `to` turned about its centre may reach.
SDL_Rect TurnedBounds(const SDL_Rect& to) {
    const double half = 0.5 * std::sqrt(double(to.w) * to.w + double(to.h) * to.h);
    const double cx = to.x + 0.5 * to.w, cy = to.y + 0.5 * to.h;
    const int left = static_cast<int>(std::floor(cx - half)) - kTurnReach;
    const int top = static_cast<int>(std::floor(cy - half)) - kTurnReach;
    const int right = static_cast<int>(std::ceil(cx + half)) + kTurnReach;
    const int bottom = static_cast<int>(std::ceil(cy + half)) + kTurnReach;
    return SDL_Rect{left, top, right - left, bottom - top};
}

// Above this share of the frame, a change is drawn and sent whole: cutting it costs more.
constexpr double kWholeShare = 0.5;
// Above this many rectangles, the frame is sent whole: each is a request to the window system.
constexpr std::size_t kMostSent = 32;

class SoftwareBackend final : public ScreenBackend {
public:
    explicit SoftwareBackend(SDL_Window* window) : window_(window) {}
    ~SoftwareBackend() override { Forget(); }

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
        if (p.listed > 0) Retire(p, false);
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
        DrawOp op;
        op.picture = &p;
        op.version = p.version;
        op.from = from;
        op.to = to;
        op.blend = blend;
        op.bilinear = bilinear_;
        op.angle = angle;
        op.mark.bounds = angle == 0.0 ? to : TurnedBounds(to);
        // Only the layer's own rows can be cut to a rectangle exactly as they fall whole.
        std::uint32_t colour = 0;
        op.mark.whole = angle != 0.0 || (!p.Uniform(colour) && (from.w != to.w || from.h != to.h) &&
                                         !p.Stretched(from, to.w, to.h, bilinear_));
        List(std::move(op));
    }

    bool DrawText(SDL_Surface* text, int x, int y) override {
        if (!Renderer()) return false;
        DrawOp op;
        op.text.reset(SDL_DuplicateSurface(text));
        if (!op.text) return false;
        op.to = SDL_Rect{x, y, text->w, text->h};
        op.blend = true;
        op.mark.bounds = op.to;
        op.mark.whole = true;
        List(std::move(op));
        return true;
    }

    void Present() override {
        if (!Frame()) return;
        const bool checking = TheHooks().frameShown != nullptr;
        std::vector<SDL_Rect> rects;
        bool whole = true;
        if (!atOnce_) {
            if (CanCompare()) {
                std::vector<DrawMark> was, is;
                for (const DrawOp& op : last_) was.push_back(op.mark);
                for (const DrawOp& op : listed_) is.push_back(op.mark);
                rects = ChangedRegions(was, is, [&](std::size_t i, std::size_t j) {
                    return SameDraw(listed_[i], last_[j]);
                });
                whole = double(RegionArea(rects)) > kWholeShare * frame_->w * frame_->h;
            }
            MakeFrame(whole, rects);
        }
        SDL_RenderFlush(renderer_.get());
        if (whole || rects.size() > kMostSent)
            SDL_UpdateWindowSurface(window_);
        else if (!rects.empty())
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        if (checking) Check(whole || rects.size() > kMostSent ? nullptr : &rects);
        for (const DrawOp& op : listed_)
            if (op.picture && !atOnce_) --op.picture->listed;
        retired_.clear();
        last_ = std::move(listed_);
        listed_.clear();
        lastHeld_ = true;
        atOnce_ = false;
        exposed_ = false;
    }

    void Exposed() override { exposed_ = true; }

    bool ReadPixels(const SDL_Rect& r, std::vector<std::uint32_t>& px) override {
        SDL_Renderer* renderer = Renderer();
        if (!renderer) return false;
        DrawListed();
        px.assign(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h), 0);
        return SDL_RenderReadPixels(renderer, &r, kFormat, px.data(), r.w * 4) == 0;
    }

    // The listed draws made into the frame as it is, and the rest of the frame drawn at once.
    void DrawListed() {
        if (atOnce_ || listed_.empty()) return;
        atOnce_ = true;
        for (DrawOp& op : listed_) {
            Make(op, nullptr);
            if (op.picture) --op.picture->listed;
        }
        retired_.clear();
    }

    // The draws listed of a picture about to be written or to go keep its pixels as they are:
    // they take a copy of it (its own surface, when it goes), held until the frame is made.
    void Retire(MemoryPicture& p, bool going) {
        SurfaceHandle pixels(going ? p.surface.release() : SDL_DuplicateSurface(p.surface.get()));
        if (!pixels) {
            DrawListed();
            return;
        }
        auto& kept = *retired_.emplace_back(std::make_unique<MemoryPicture>(p.w, p.h, std::move(pixels)));
        if (going) kept.own = std::move(p.own);  // the surface taken may be over them
        kept.version = p.version;
        kept.lister = this;
        for (DrawOp& op : listed_)
            if (op.picture == &p) {
                op.picture = &kept;
                ++kept.listed;
            }
        p.listed = 0;
    }

private:
    // The window's surface, and SDL's software renderer on it, made anew whenever the window
    // gives a new surface (after a change of size); null when it gives none.
    SDL_Surface* Frame() {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (s != frame_ || (s && (s->w != frameW_ || s->h != frameH_))) {
            Forget();  // what was drawn went with the old surface
            before_.clear();
            renderer_.reset();
            frame_ = s;
            frameW_ = s ? s->w : 0;
            frameH_ = s ? s->h : 0;
            if (s) renderer_.reset(SDL_CreateSoftwareRenderer(s));
        }
        return renderer_ ? frame_ : nullptr;
    }

    SDL_Renderer* Renderer() { return Frame() ? renderer_.get() : nullptr; }

    // The draw listed: made at once when the frame is drawn at once.
    void List(DrawOp op) {
        op.mark.key = KeyOf(op);
        SDL_Rect cut{};
        const SDL_Rect all{0, 0, frame_->w, frame_->h};
        if (!SDL_IntersectRect(&op.mark.bounds, &all, &cut)) cut = SDL_Rect{0, 0, 0, 0};
        op.mark.bounds = cut;
        if (atOnce_)
            Make(op, nullptr);
        else if (op.picture) {
            ++op.picture->listed;
            op.picture->lister = this;
        }
        listed_.push_back(std::move(op));
    }

    // Whether the layer writes the frame's pixels itself.
    bool Writable() const { return SameLayout(frame_) && !SDL_MUSTLOCK(frame_); }

    // The listed draws made: all of them, or only within the rectangles; the draws settled
    // beneath are taken from their picture instead.
    void MakeFrame(bool whole, const std::vector<SDL_Rect>& rects) {
        const std::size_t from = Writable() ? SettledCount() : 0;
        if (from == 0 && !whole && Settle()) return;
        if (whole) {
            if (from > 0) CopySettled(SDL_Rect{0, 0, frame_->w, frame_->h});
            for (std::size_t i = from; i < listed_.size(); ++i) Make(listed_[i], nullptr);
            return;
        }
        for (const SDL_Rect& r : rects) {
            if (from > 0) CopySettled(r);
            for (std::size_t i = from; i < listed_.size(); ++i) {
                const DrawOp& op = listed_[i];
                if (SDL_HasIntersection(&op.mark.bounds, &r)) Make(op, op.mark.whole ? nullptr : &r);
            }
        }
    }

    void CopySettled(const SDL_Rect& r) {
        SDL_RenderFlush(renderer_.get());
        const SDL_Surface* from = settled_.get();
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(frame_->pixels) + static_cast<std::ptrdiff_t>(y) * frame_->pitch + r.x * 4,
                        static_cast<const std::uint8_t*>(from->pixels) + static_cast<std::ptrdiff_t>(y) * from->pitch + r.x * 4,
                        static_cast<std::size_t>(r.w) * 4);
    }

    // Listed draws made into the settled picture instead of the frame, within the rectangles
    // (all of it with none).
    void MakeSettled(std::size_t count, const std::vector<SDL_Rect>* rects) {
        SDL_Surface* frame = frame_;
        frame_ = settled_.get();
        if (!rects)
            for (std::size_t i = 0; i < count; ++i) Make(listed_[i], nullptr);
        else
            for (const SDL_Rect& r : *rects)
                for (std::size_t i = 0; i < count; ++i)
                    if (SDL_HasIntersection(&listed_[i].mark.bounds, &r)) Make(listed_[i], &r);
        frame_ = frame;
    }

    static bool SettlesBeneath(const DrawOp& op) { return op.picture && !op.mark.whole; }

    void KeepSettled(std::size_t i) {
        const DrawOp& op = listed_[i];
        DrawOp& kept = settledFrom_[i];
        kept.version = op.version;
        kept.from = op.from;
        kept.to = op.to;
        kept.blend = op.blend;
        kept.bilinear = op.bilinear;
        kept.angle = op.angle;
        kept.mark = op.mark;
    }

    // How many of the first listed draws the settled picture holds, brought up to them where
    // some changed (an animation beneath a dimmer); none when they changed too much, and then
    // the picture goes.
    std::size_t SettledCount() {
        const std::size_t n = settledFrom_.size();
        bool fits = n > 0 && n <= listed_.size();
        std::vector<SDL_Rect> changed;
        std::int64_t area = 0;
        for (std::size_t i = 0; fits && i < n; ++i) {
            const DrawOp& op = listed_[i];
            if (SameDraw(op, settledFrom_[i])) continue;
            fits = SettlesBeneath(op);
            for (const SDL_Rect* r : {&op.mark.bounds, static_cast<const SDL_Rect*>(&settledFrom_[i].mark.bounds)})
                if (r->w > 0 && r->h > 0) {
                    changed.push_back(*r);
                    area += std::int64_t{r->w} * r->h;
                }
        }
        if (fits && area * 2 > std::int64_t{frame_->w} * frame_->h) fits = false;
        if (!fits) {
            settledFrom_.clear();
            settled_.reset();
            return 0;
        }
        if (!changed.empty()) {
            MakeSettled(n, &changed);
            for (std::size_t i = 0; i < n; ++i) KeepSettled(i);
        }
        return n;
    }

    // When the draws that stayed the same since the last frame start with a cover and at least
    // one more draw over most of the frame (a dimmer), the picture of what they leave is kept
    // and the frame made whole from it; false when they do not.
    bool Settle() {
        const std::int64_t most = std::int64_t{frame_->w} * frame_->h / 2;
        const SDL_Rect all{0, 0, frame_->w, frame_->h};
        std::size_t k = 0, large = 0;
        bool covered = false;
        while (k < listed_.size() && k < last_.size() && SettlesBeneath(listed_[k]) && SameDraw(listed_[k], last_[k])) {
            const DrawOp& op = listed_[k];
            if (std::int64_t{op.mark.bounds.w} * op.mark.bounds.h >= most) ++large;
            covered = covered || (op.angle == 0.0 && !op.blend && SDL_RectEquals(&op.mark.bounds, &all));
            ++k;
        }
        while (k > 0 && std::int64_t{listed_[k - 1].mark.bounds.w} * listed_[k - 1].mark.bounds.h < most) --k;
        if (!covered || large < 2 || k == 0) return false;
        settled_.reset(SDL_CreateRGBSurfaceWithFormat(0, frame_->w, frame_->h, 32, kFormat));
        if (!settled_) return false;
        MakeSettled(k, nullptr);
        settledFrom_.resize(k);
        for (std::size_t i = 0; i < k; ++i) KeepSettled(i);
        CopySettled(all);
        for (std::size_t i = k; i < listed_.size(); ++i) Make(listed_[i], nullptr);
        return true;
    }

    // Whether the frame can be drawn in part: the last frame's draws are what the frame holds,
    // the window shows it, and a draw covers the whole frame, so nothing before it shows.
    bool CanCompare() const {
        if (!lastHeld_ || exposed_ || !Writable()) return false;
        const SDL_Rect all{0, 0, frame_->w, frame_->h};
        for (const DrawOp& op : listed_) {
            if (op.angle != 0.0 || !op.picture) continue;
            SDL_Rect cut{};
            if (!SDL_IntersectRect(&op.to, &all, &cut) || !SDL_RectEquals(&cut, &all)) continue;
            const bool unstretched = op.from.w == op.to.w && op.from.h == op.to.h;
            if (!op.blend || (unstretched && op.picture->Opaque())) return true;
        }
        return false;
    }

    // Nothing listed or held any more.
    void Forget() {
        for (const DrawOp& op : listed_)
            if (op.picture && !atOnce_) --op.picture->listed;
        retired_.clear();
        listed_.clear();
        last_.clear();
        settled_.reset();
        settledFrom_.clear();
        lastHeld_ = false;
        atOnce_ = false;
    }

    // A listed draw made into the frame, only within `clip` when one is given.
    void Make(const DrawOp& op, const SDL_Rect* clip) {
        if (!op.picture) {
            const TextureHandle tex(SDL_CreateTextureFromSurface(renderer_.get(), op.text.get()));
            if (!tex) return;
            SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer_.get(), tex.get(), nullptr, &op.to);
            return;
        }
        const MemoryPicture& p = *op.picture;
        if (op.angle == 0.0) {
            std::uint32_t colour = 0;
            if (p.Uniform(colour) && Fill(op.to, clip, colour, op.blend)) return;
            if (op.from.w == op.to.w && op.from.h == op.to.h) {
                Composite(p.surface.get(), op.from, op.to, clip, op.blend);
                return;
            }
            if (SDL_Surface* copy = p.Stretched(op.from, op.to.w, op.to.h, op.bilinear)) {
                Composite(copy, SDL_Rect{0, 0, copy->w, copy->h}, op.to, clip, op.blend);
                return;
            }
        }
        // Stretched or turned while drawing: through a texture of SDL's software renderer.
        const TextureHandle tex(SDL_CreateTextureFromSurface(renderer_.get(), p.surface.get()));
        if (!tex) return;
        SDL_SetTextureScaleMode(tex.get(), op.bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(tex.get(), op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (clip) SDL_RenderSetClipRect(renderer_.get(), clip);
        if (op.angle == 0.0)
            SDL_RenderCopy(renderer_.get(), tex.get(), &op.from, &op.to);
        else
            SDL_RenderCopyEx(renderer_.get(), tex.get(), &op.from, &op.to, op.angle, nullptr, SDL_FLIP_NONE);
        if (clip) SDL_RenderSetClipRect(renderer_.get(), nullptr);
    }

    // The frame's pixels, rows top to bottom, or put back.
    void ReadFrame(std::vector<std::uint32_t>& px) const {
        px.resize(static_cast<std::size_t>(frame_->w) * frame_->h);
        for (int y = 0; y < frame_->h; ++y)
            std::memcpy(&px[static_cast<std::size_t>(y) * frame_->w],
                        static_cast<const std::uint8_t*>(frame_->pixels) + static_cast<std::ptrdiff_t>(y) * frame_->pitch,
                        static_cast<std::size_t>(frame_->w) * 4);
    }
    void WriteFrame(const std::vector<std::uint32_t>& px) {
        for (int y = 0; y < frame_->h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(frame_->pixels) + static_cast<std::ptrdiff_t>(y) * frame_->pitch,
                        &px[static_cast<std::size_t>(y) * frame_->w], static_cast<std::size_t>(frame_->w) * 4);
    }

    // For the test's hook: what the window now shows (the rectangles sent, or all) kept, the
    // frame drawn again whole over the frame before, and both compared with that.
    void Check(const std::vector<SDL_Rect>* sent) {
        std::vector<std::uint32_t> drawn;
        ReadFrame(drawn);
        const std::size_t w = static_cast<std::size_t>(frame_->w);
        if (!sent || shown_.size() != drawn.size()) {
            shown_ = drawn;
        } else {
            for (const SDL_Rect& r : *sent)
                for (int y = r.y; y < r.y + r.h; ++y)
                    std::copy_n(&drawn[y * w + static_cast<std::size_t>(r.x)], r.w,
                                &shown_[y * w + static_cast<std::size_t>(r.x)]);
        }
        std::int64_t differing = 0;
        if (before_.size() == drawn.size()) {
            WriteFrame(before_);
            for (const DrawOp& op : listed_) Make(op, nullptr);
            SDL_RenderFlush(renderer_.get());
            std::vector<std::uint32_t> full;
            ReadFrame(full);
            for (std::size_t i = 0; i < full.size(); ++i)
                differing += (full[i] != shown_[i]) + (full[i] != drawn[i]);
        }
        ReadFrame(before_);
        TheHooks().frameShown(sent ? static_cast<int>(sent->size()) : -1, differing, shown_.data(), frame_->w,
                              frame_->h);
    }

    SDL_ScaleMode ScaleMode() const { return bilinear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest; }

    // The rows of `to` cut to the frame and to `clip` when one is given, each given to `row`
    // with its first pixel's offset into `to`; false when the layer cannot write the frame's
    // pixels itself.
    template <typename Row>
    bool ForFrameRows(SDL_Rect to, const SDL_Rect* clip, Row row) {
        SDL_Surface* frame = frame_;
        if (!SameLayout(frame)) return false;
        SDL_RenderFlush(renderer_.get());  // what SDL itself has still to draw goes first
        SDL_Rect limit{0, 0, frame->w, frame->h};
        if (clip && !SDL_IntersectRect(clip, &limit, &limit)) return true;
        const int left = std::max(0, limit.x - to.x), top = std::max(0, limit.y - to.y);
        const int w = std::min(to.w, limit.x + limit.w - to.x) - left;
        const int h = std::min(to.h, limit.y + limit.h - to.y) - top;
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
    bool Fill(const SDL_Rect& to, const SDL_Rect* clip, std::uint32_t colour, bool blend) {
        return ForFrameRows(to, clip, [&](std::uint32_t* d, int, int, int n) {
            if (blend)
                BlendColourRow(d, colour, n);
            else
                std::fill(d, d + n, colour);
        });
    }

    // A picture in memory drawn unstretched at (to.x, to.y).
    void Composite(SDL_Surface* src, SDL_Rect from, SDL_Rect to, const SDL_Rect* clip, bool blend) {
        SDL_Surface* frame = frame_;
        if (!blend && !clip && OneBlock(src, frame, from, to)) {
            SDL_RenderFlush(renderer_.get());
            StreamCopy(frame->pixels, src->pixels, static_cast<std::size_t>(src->pitch) * src->h);
            return;
        }
        const bool done = ForFrameRows(to, clip, [&](std::uint32_t* d, int x, int y, int n) {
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
    std::vector<DrawOp> listed_;  // this frame's draws
    std::vector<DrawOp> last_;    // the last frame's, their pictures never read
    bool lastHeld_ = false;       // the frame holds the last frame's draws, as the window shows it
    bool atOnce_ = false;         // this frame is drawn as it comes, and shown whole
    bool exposed_ = false;        // the window lost what it showed
    std::vector<std::uint32_t> shown_;   // for the test's hook: what the window shows,
    std::vector<std::uint32_t> before_;  // and what the frame held when it was shown
    std::vector<std::unique_ptr<MemoryPicture>> retired_;  // pictures as some listed draws drew them
    // The frame as the first draws of a frame leave it, while they stay the same (what lies
    // under a dimmer): a changed rectangle starts from it instead of drawing them again.
    SurfaceHandle settled_;
    std::vector<DrawOp> settledFrom_;  // those draws, their pictures never read
};

MemoryPicture::~MemoryPicture() {
    if (listed > 0 && lister) lister->Retire(*this, true);
}

}  // namespace

std::unique_ptr<ScreenBackend> OpenSoftwareBackend(SDL_Window* window) {
    auto backend = std::make_unique<SoftwareBackend>(window);
    if (!backend->Open()) return nullptr;
    return backend;
}

}  // namespace plat::detail

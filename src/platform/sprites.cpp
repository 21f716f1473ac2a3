#include "platform/sprites.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "platform/png_decode.h"
#include "platform/video_internal.h"

namespace plat {

using detail::Pixels;
using detail::S;
using detail::Sprite;
using detail::SpriteKind;

namespace detail {

static std::uint32_t AsKind(std::uint32_t p, SpriteKind kind) {
    switch (kind) {
        case SpriteKind::Alpha: return p;
        case SpriteKind::Opaque: return p | 0xFF000000u;
        case SpriteKind::Keyed: return (p & 0x00FFFFFFu) == 0 ? 0u : (p | 0xFF000000u);
    }
    return p;
}

static void DropStretched(Sprite& sp) {
    for (StretchedCopy& c : sp.stretched) SDL_DestroyTexture(c.tex);
    sp.stretched.clear();
}

// Pixels converted at a time for the kinds whose alpha changes on the way: few enough to stay
// in the cache.
constexpr int kBandPixels = 16384;

// Uploads the rectangle r of the texture, its row j from from + j * pitch (pitch 0: every row
// the same), with the alpha the sprite's kind keeps.
static bool UploadRows(Sprite& sp, const SDL_Rect& r, const std::uint32_t* from, std::size_t pitch) {
    DropStretched(sp);
    // Alpha sprites take the pixels as they are: straight from the picture, no copy.
    if (sp.kind == SpriteKind::Alpha && pitch != 0)
        return SDL_UpdateTexture(sp.tex, &r, from, static_cast<int>(pitch * 4)) == 0;
    const int rowsPerBand = std::min(r.h, std::max(1, kBandPixels / r.w));
    std::vector<std::uint32_t> band(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(rowsPerBand));
    for (int y0 = 0; y0 < r.h; y0 += rowsPerBand) {
        const int rows = std::min(rowsPerBand, r.h - y0);
        if (pitch != 0 || y0 == 0)
            for (int j = 0; j < rows; ++j) {
                const std::uint32_t* row = from + static_cast<std::size_t>(y0 + j) * pitch;
                std::uint32_t* to = &band[static_cast<std::size_t>(j) * r.w];
                for (int i = 0; i < r.w; ++i) to[i] = AsKind(row[i], sp.kind);
            }
        const SDL_Rect part{r.x, r.y + y0, r.w, rows};
        if (SDL_UpdateTexture(sp.tex, &part, band.data(), r.w * 4) != 0) return false;
    }
    return true;
}

// Uploads w x h pixels into the rectangle of the texture at (x, y); what falls outside is cut.
static bool Upload(Sprite& sp, const std::uint32_t* px, int w, int h, int x, int y) {
    SDL_Rect target{0, 0, sp.w, sp.h}, want{x, y, w, h}, r;
    if (!SDL_IntersectRect(&target, &want, &r)) {
        DropStretched(sp);
        return true;
    }
    return UploadRows(sp, r, &px[static_cast<std::size_t>(r.y - y) * w + (r.x - x)], static_cast<std::size_t>(w));
}

// Makes sprite n of w x h as `kind` from rows as UploadRows takes them.
static bool MakeSprite(int n, int w, int h, SpriteKind kind, const std::uint32_t* from, std::size_t pitch) {
    auto& s = S();
    FreeSprite(n);
    if (n < 0 || !s.renderer || w <= 0 || h <= 0) return false;
    SDL_Texture* tex = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) return false;
    SDL_SetTextureScaleMode(tex, s.bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    Sprite sp;
    sp.tex = tex;
    sp.w = sp.dw = w;
    sp.h = sp.dh = h;
    sp.clip = SDL_Rect{0, 0, w, h};
    sp.kind = kind;
    if (!UploadRows(sp, sp.clip, from, pitch)) {
        SDL_DestroyTexture(tex);
        return false;
    }
    s.sprites[n] = sp;
    return true;
}

bool MakeSprite(int n, const Pixels& p, SpriteKind kind) {
    return MakeSprite(n, p.w, p.h, kind, p.px.data(), static_cast<std::size_t>(p.w));
}

bool UploadToSprite(int n, const Pixels& p, int x, int y) {
    auto it = S().sprites.find(n);
    if (it == S().sprites.end()) return false;
    return Upload(it->second, p.px.data(), p.w, p.h, x, y);
}

void FreeAllSprites() {
    for (auto& [n, sp] : S().sprites) {
        DropStretched(sp);
        SDL_DestroyTexture(sp.tex);
    }
    S().sprites.clear();
}

}  // namespace detail

static Sprite* Find(int n) {
    auto it = S().sprites.find(n);
    return it == S().sprites.end() ? nullptr : &it->second;
}

int NewSpriteNumber() {
    int n = kFirstRunTimeSprite;
    while (S().sprites.count(n)) ++n;
    return n;
}

bool SpriteExists(int n) { return Find(n) != nullptr; }

bool CreateSprite(int n, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const std::vector<std::uint32_t> black(static_cast<std::size_t>(width), 0xFF000000u);
    return detail::MakeSprite(n, width, height, SpriteKind::Opaque, black.data(), 0);
}

namespace {

// Where a sprite's picture lies between its decoding and its upload. The room of a large
// picture is kept for the large ones that follow while they fit (the strips come one after
// another), so that they reuse memory already touched; a small picture's room, and with it
// the large one, is given back after its upload, so nothing stays held after the loading.
class PictureScratch {
public:
    std::uint32_t* Room(std::size_t count) {
        if (count > size_ || count < kKept) {
            px_.reset();
            size_ = 0;
            px_.reset(new (std::nothrow) std::uint32_t[count]);
            if (px_) size_ = count;
        }
        return px_.get();
    }
    // After the upload.
    void Done() {
        if (size_ < kKept) {
            px_.reset();
            size_ = 0;
        }
    }

private:
    static constexpr std::size_t kKept = std::size_t(1) << 20;  // pixels
    std::unique_ptr<std::uint32_t[]> px_;
    std::size_t size_ = 0;
};

}  // namespace

bool LoadSpritePng(int n, const void* data, std::size_t size, SpriteAlpha alpha) {
    static PictureScratch scratch;
    FreeSprite(n);
    std::uint32_t* px = nullptr;
    int w = 0, h = 0;
    const bool ok =
        detail::DecodePng(data, size, [&](std::size_t count) { return px = scratch.Room(count); }, w, h) &&
        detail::MakeSprite(n, w, h,
                           alpha == SpriteAlpha::BlackTransparent ? SpriteKind::Keyed : SpriteKind::Alpha,
                           px, static_cast<std::size_t>(w));
    scratch.Done();
    return ok;
}

bool CopySprite(int from, int to) {
    Sprite* src = Find(from);
    if (!src || to < 0) return false;
    if (from == to) return true;
    std::vector<std::uint8_t> bgra;
    Pixels p;
    if (!SpritePixels(from, bgra, p.w, p.h)) return false;
    p.px.resize(bgra.size() / 4);
    for (std::size_t i = 0; i < p.px.size(); ++i)
        p.px[i] = std::uint32_t(bgra[i * 4]) | std::uint32_t(bgra[i * 4 + 1]) << 8 |
                  std::uint32_t(bgra[i * 4 + 2]) << 16 | std::uint32_t(bgra[i * 4 + 3]) << 24;
    return detail::MakeSprite(to, p, src->kind);
}

void FreeSprite(int n) {
    auto it = S().sprites.find(n);
    if (it == S().sprites.end()) return;
    detail::DropStretched(it->second);
    SDL_DestroyTexture(it->second.tex);
    S().sprites.erase(it);
}

int SpriteWidth(int n) { return Find(n) ? Find(n)->w : 0; }
int SpriteHeight(int n) { return Find(n) ? Find(n)->h : 0; }
int SpriteDisplayWidth(int n) { return Find(n) ? Find(n)->dw : 0; }
int SpriteDisplayHeight(int n) { return Find(n) ? Find(n)->dh : 0; }

void ZoomSprite(int n, int width, int height) {
    if (Sprite* sp = Find(n)) {
        sp->dw = width;
        sp->dh = height;
    }
}

void ClipSprite(int n, int x, int y, int width, int height) {
    Sprite* sp = Find(n);
    if (!sp) return;
    SDL_Rect whole{0, 0, sp->w, sp->h}, want{x, y, width, height}, r{0, 0, 0, 0};
    SDL_IntersectRect(&whole, &want, &r);
    sp->clip = r;
}

void RotateSprite(int n, double degrees) {
    if (Sprite* sp = Find(n)) sp->angle = std::fmod(sp->angle + degrees, 360.0);
}

double SpriteAngle(int n) { return Find(n) ? Find(n)->angle : 0.0; }

namespace {

constexpr std::size_t kStretchedCopies = 16;  // per sprite: every frame of an animated strip
// Opaque sprites at least this large are kept in the screen's format as well: a copy between
// equal formats is a plain memory copy, a conversion costs several times more.
constexpr int kLargeOpaque = 256 * 256;

bool SoftwareRenderer(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The screen's format when it is 32-bit without alpha (so it differs from the sprites'), else 0.
Uint32 OpaqueScreenFormat() {
    const Uint32 f = S().window ? SDL_GetWindowPixelFormat(S().window) : 0;
    if (f == SDL_PIXELFORMAT_UNKNOWN || SDL_BYTESPERPIXEL(f) != 4 || SDL_ISPIXELFORMAT_ALPHA(f))
        return 0;
    return f;
}

// The sprite's clip stretched to its displayed size once, by the same stretch the renderer
// would do while drawing, with its alpha (ARGB) or in the screen's format; nullptr when it
// cannot be made.
SDL_Texture* Stretched(SDL_Renderer* r, Sprite& sp, Uint32 format) {
    const bool bilinear = S().bilinear;
    for (const detail::StretchedCopy& c : sp.stretched)
        if (c.w == sp.dw && c.h == sp.dh && c.bilinear == bilinear && c.format == format &&
            SDL_RectEquals(&c.clip, &sp.clip))
            return c.tex;
    SDL_Texture* tex = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, sp.dw, sp.dh);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(sp.tex, SDL_BLENDMODE_NONE);
    const bool ok = SDL_SetRenderTarget(r, tex) == 0 &&
                    SDL_RenderCopy(r, sp.tex, &sp.clip, nullptr) == 0;
    SDL_SetRenderTarget(r, nullptr);
    if (!ok) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    if (sp.stretched.size() >= kStretchedCopies) {
        SDL_DestroyTexture(sp.stretched.front().tex);
        sp.stretched.erase(sp.stretched.begin());
    }
    sp.stretched.push_back({sp.clip, sp.dw, sp.dh, bilinear, format, tex});
    return tex;
}

}  // namespace

void DrawSprite(int n, int x, int y, bool blended) {
    Sprite* sp = Find(n);
    auto* r = S().renderer;
    if (!sp || !r || sp->dw <= 0 || sp->dh <= 0 || sp->clip.w <= 0 || sp->clip.h <= 0) return;
    // A keyed sprite is all opaque but for its black, so blending it is drawing it opaque.
    const bool blend = sp->kind == SpriteKind::Keyed || (blended && sp->kind == SpriteKind::Alpha);
    SDL_SetRenderTarget(r, nullptr);
    SDL_Rect dst{x, y, sp->dw, sp->dh};
    const bool zoomed = sp->clip.w != sp->dw || sp->clip.h != sp->dh;
    const Uint32 screen = blend || sp->dw * sp->dh < kLargeOpaque ? 0 : OpaqueScreenFormat();
    if (sp->angle == 0.0 && (zoomed || screen != 0) && SoftwareRenderer(r)) {
        if (SDL_Texture* tex = Stretched(r, *sp, screen != 0 ? screen : Uint32{SDL_PIXELFORMAT_ARGB8888})) {
            SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderCopy(r, tex, nullptr, &dst);
            return;
        }
    }
    SDL_SetTextureBlendMode(sp->tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (sp->angle == 0.0)
        SDL_RenderCopy(r, sp->tex, &sp->clip, &dst);
    else
        SDL_RenderCopyEx(r, sp->tex, &sp->clip, &dst, sp->angle, nullptr, SDL_FLIP_NONE);
}

bool SpritePixels(int n, std::vector<std::uint8_t>& bgra, int& width, int& height) {
    Sprite* sp = Find(n);
    auto* r = S().renderer;
    width = height = 0;
    if (!sp || !r) return false;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(sp->w) * static_cast<std::size_t>(sp->h));
    if (SDL_SetRenderTarget(r, sp->tex) != 0) return false;
    const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                                         sp->w * 4) == 0;
    SDL_SetRenderTarget(r, nullptr);
    if (!ok) return false;
    width = sp->w;
    height = sp->h;
    bgra.resize(px.size() * 4);
    for (std::size_t i = 0; i < px.size(); ++i) {
        bgra[i * 4 + 0] = static_cast<std::uint8_t>(px[i]);
        bgra[i * 4 + 1] = static_cast<std::uint8_t>(px[i] >> 8);
        bgra[i * 4 + 2] = static_cast<std::uint8_t>(px[i] >> 16);
        bgra[i * 4 + 3] = static_cast<std::uint8_t>(px[i] >> 24);
    }
    return true;
}

}  // namespace plat

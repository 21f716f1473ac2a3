// Pictures the screen draws from, and for SDL's software renderer the drawing itself: a picture
// in memory copied or blended row by row into the window's own pixels.

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/video_internal.h"

namespace plat::detail {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Eight pixels at a time: the compiler's vectors, built for AVX2 where the processor has it.
using Lanes = std::uint32_t __attribute__((vector_size(32)));

// SDL's arithmetic for blending 0xAARRGGBB over the same layout, so the pictures are the ones
// SDL's own blitter draws; the alpha that lands in the screen's unused byte is SDL's too. The
// vectors go by reference: by value, eight lanes would change the calling convention between
// the AVX2 build and the plain one, which clang refuses. `out` may be `dst`.
template <typename T>
[[gnu::always_inline]] inline void Blend(const T& src, const T& dst, T& out) {
    const T a = src >> 24;
    T rb = dst & 0xFF00FF, g = dst & 0xFF00;
    rb = (rb + (((src & 0xFF00FF) - rb) * a >> 8)) & 0xFF00FF;
    g = (g + (((src & 0xFF00) - g) * a >> 8)) & 0xFF00;
    out = rb | g | (a + ((dst >> 24) * (a ^ 0xFF) >> 8)) << 24;
}

__attribute__((target_clones("avx2", "default")))
void BlendRow(std::uint32_t* d, const std::uint32_t* s, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Lanes src;
        std::memcpy(&src, s + i, sizeof src);
        const Lanes a = src >> 24;
        // Runs of clear or opaque pixels (most of a sprite's edges and middle) skip the sums
        // and, when clear, the screen's pixels too.
        std::uint32_t any = 0, all = 1;
        for (int k = 0; k < 8; ++k) {
            any |= a[k];
            all &= a[k] == 0xFF;
        }
        if (any == 0) continue;
        if (all) {
            std::memcpy(d + i, &src, sizeof src);
            continue;
        }
        Lanes dst;
        std::memcpy(&dst, d + i, sizeof dst);
        Lanes out;
        Blend(src, dst, out);
        out = a == 0 ? dst : out;
        out = a == 0xFF ? src : out;
        std::memcpy(d + i, &out, sizeof out);
    }
    for (; i < n; ++i) {
        const std::uint32_t a = s[i] >> 24;
        if (a == 0xFF)
            d[i] = s[i];
        else if (a != 0)
            Blend(s[i], d[i], d[i]);
    }
}

// One colour blended over a row.
__attribute__((target_clones("avx2", "default")))
void BlendColourRow(std::uint32_t* d, std::uint32_t colour, int n) {
    const std::uint32_t a = colour >> 24;
    if (a == 0) return;
    if (a == 0xFF) {
        std::fill(d, d + n, colour);
        return;
    }
    int i = 0;
    const Lanes src = Lanes{} + colour;
    for (; i + 8 <= n; i += 8) {
        Lanes dst;
        std::memcpy(&dst, d + i, sizeof dst);
        Lanes out;
        Blend(src, dst, out);
        std::memcpy(d + i, &out, sizeof out);
    }
    for (; i < n; ++i) Blend(colour, d[i], d[i]);
}

// Whether the layer can write the screen's pixels itself: 32 bits in the pictures' order.
bool SameLayout(const SDL_Surface* screen) {
    const SDL_PixelFormat* f = screen->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

// Into the screen's own pixels: the rows of `to` cut to the screen, each given to `row` with
// its first pixel's offset into `to`; false when the layer cannot write them itself.
template <typename Row>
bool ForScreenRows(SDL_Rect to, Row row) {
    auto& s = S();
    SDL_Surface* screen = s.window ? SDL_GetWindowSurface(s.window) : nullptr;
    if (!screen || !SameLayout(screen)) return false;
    SDL_RenderFlush(s.renderer);  // what SDL itself has still to draw goes first
    const int left = std::max(0, -to.x), top = std::max(0, -to.y);
    const int w = std::min(to.w, screen->w - to.x) - left;
    const int h = std::min(to.h, screen->h - to.y) - top;
    if (w <= 0 || h <= 0) return true;
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return true;
    auto* line = static_cast<std::uint8_t*>(screen->pixels) +
                 static_cast<std::ptrdiff_t>(to.y + top) * screen->pitch + (to.x + left) * 4;
    for (int y = 0; y < h; ++y, line += screen->pitch)
        row(reinterpret_cast<std::uint32_t*>(line), left, top + y, w);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    return true;
}

// A large copy into the window's pixels, stored past the caches: the window system has just
// read them from another processor, and ordinary stores would first fetch every line back.
void StreamCopy(void* to, const void* from, std::size_t bytes) {
#ifdef __SSE2__
    auto* d = static_cast<std::uint8_t*>(to);
    const auto* s = static_cast<const std::uint8_t*>(from);
    while (bytes > 0 && reinterpret_cast<std::uintptr_t>(d) % 16 != 0) {
        *d++ = *s++;
        --bytes;
    }
    for (; bytes >= 64; bytes -= 64, d += 64, s += 64)
        for (int k = 0; k < 64; k += 16)
            _mm_stream_si128(reinterpret_cast<__m128i*>(d + k),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k)));
    _mm_sfence();
    std::memcpy(d, s, bytes);
#else
    std::memcpy(to, from, bytes);
#endif
}

// Whether an opaque copy is one block of memory on both sides: a whole picture as wide as the
// screen, at its left edge. One large copy streams past the caches, which row by row it does
// not: the window's pixels were just read by the window system, from another processor.
bool OneBlock(const SDL_Surface* src, const SDL_Surface* screen, const SDL_Rect& from, const SDL_Rect& to) {
    return SameLayout(screen) && !SDL_MUSTLOCK(screen) && from.x == 0 && from.y == 0 &&
           from.w == src->w && from.h == src->h && to.x == 0 && to.y == 0 && to.w == screen->w &&
           to.h <= screen->h && src->pitch == screen->pitch;
}

// A picture in memory drawn unstretched at (to.x, to.y).
void Composite(SDL_Surface* src, SDL_Rect from, SDL_Rect to, bool blend) {
    SDL_Surface* screen = S().window ? SDL_GetWindowSurface(S().window) : nullptr;
    if (!blend && screen && OneBlock(src, screen, from, to)) {
        SDL_RenderFlush(S().renderer);
        StreamCopy(screen->pixels, src->pixels, static_cast<std::size_t>(src->pitch) * src->h);
        return;
    }
    const bool done = ForScreenRows(to, [&](std::uint32_t* d, int x, int y, int n) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(
                            static_cast<const std::uint8_t*>(src->pixels) +
                            static_cast<std::ptrdiff_t>(from.y + y) * src->pitch) + from.x + x;
        if (blend)
            BlendRow(d, s, n);
        else
            std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
    });
    if (done || !screen) return;
    SDL_SetSurfaceBlendMode(src, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, &from, screen, &to);
}

}  // namespace

bool NewPicture(Picture& p, int w, int h) {
    auto& s = S();
    FreePicture(p);
    if (!s.renderer || w <= 0 || h <= 0) return false;
    if (s.softwareScreen) {
        p.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat);
    } else {
        p.tex = SDL_CreateTexture(s.renderer, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        if (p.tex) {
            SDL_SetTextureScaleMode(p.tex, s.bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            // Target textures start undefined: clear, as a picture in memory starts.
            SDL_SetRenderTarget(s.renderer, p.tex);
            SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
            SDL_RenderClear(s.renderer);
            SDL_SetRenderTarget(s.renderer, nullptr);
        }
    }
    if (!p) return false;
    p.w = w;
    p.h = h;
    return true;
}

void FreePicture(Picture& p) {
    if (p.tex) SDL_DestroyTexture(p.tex);
    if (p.surface) SDL_FreeSurface(p.surface);
    p = Picture{};
}

bool WritePicture(Picture& p, const SDL_Rect& r, const std::uint32_t* px, int pitch) {
    if (p.tex) return SDL_UpdateTexture(p.tex, &r, px, pitch * 4) == 0;
    if (!p.surface) return false;
    for (int y = 0; y < r.h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(p.surface->pixels) +
                        static_cast<std::ptrdiff_t>(r.y + y) * p.surface->pitch + r.x * 4,
                    px + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(r.w) * 4);
    return true;
}

bool ReadPicture(const Picture& p, std::vector<std::uint32_t>& px) {
    px.resize(static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h));
    if (p.surface) {
        for (int y = 0; y < p.h; ++y)
            std::memcpy(&px[static_cast<std::size_t>(y) * p.w],
                        static_cast<const std::uint8_t*>(p.surface->pixels) +
                            static_cast<std::ptrdiff_t>(y) * p.surface->pitch,
                        static_cast<std::size_t>(p.w) * 4);
        return true;
    }
    auto* r = S().renderer;
    if (!p.tex || !r || SDL_SetRenderTarget(r, p.tex) != 0) return false;
    const bool ok = SDL_RenderReadPixels(r, nullptr, kFormat, px.data(), p.w * 4) == 0;
    SDL_SetRenderTarget(r, nullptr);
    return ok;
}

bool FillOnScreen(const SDL_Rect& to, std::uint32_t colour, bool blend) {
    return ForScreenRows(to, [&](std::uint32_t* d, int, int, int n) {
        if (blend)
            BlendColourRow(d, colour, n);
        else
            std::fill(d, d + n, colour);
    });
}

void DrawPicture(const Picture& p, const SDL_Rect& from, const SDL_Rect& to, bool blend, double angle) {
    auto* r = S().renderer;
    if (!r || !p) return;
    SDL_SetRenderTarget(r, nullptr);
    if (p.surface && angle == 0.0 && from.w == to.w && from.h == to.h) {
        Composite(p.surface, from, to, blend);
        return;
    }
    // Stretched or turned while drawing: through a texture of SDL's own (the software renderer
    // makes one for the draw).
    SDL_Texture* tex = p.tex;
    if (!tex) {
        tex = SDL_CreateTextureFromSurface(r, p.surface);
        if (!tex) return;
        SDL_SetTextureScaleMode(tex, S().bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (angle == 0.0)
        SDL_RenderCopy(r, tex, &from, &to);
    else
        SDL_RenderCopyEx(r, tex, &from, &to, angle, nullptr, SDL_FLIP_NONE);
    if (tex != p.tex) SDL_DestroyTexture(tex);
}

}  // namespace plat::detail

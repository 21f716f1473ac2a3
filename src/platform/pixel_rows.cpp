#include "platform/pixel_rows.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace plat::detail {

namespace {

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

}  // namespace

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

// Ordinary stores would first fetch every line of the target back into the caches.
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

}  // namespace plat::detail

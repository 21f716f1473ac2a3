/*
 * Two separate jobs share the Pixels type: turning PNG bytes into packed pixels, and resizing such
 * pixels. The resize works out weights for columns and for rows on their own, squeezes or
 * stretches each source row to the new width, then combines those rows into the new height.
 * Colours stay multiplied by alpha through both passes and are divided by it only when the result
 * is packed. Nothing is kept between calls.
 */
#pragma once
// How pictures were decoded and resampled before the quick paths: libpng into RGBA bytes, then
// a second pass into 0xAARRGGBB; and the floating-point resampler with one tap list a pixel
// and every row resampled across kept at once. The tests hold the new code to these; the
// picture benchmark times both.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/video_internal.h"

namespace ziblet::reference {

using plat::detail::Pixels;

inline bool DecodePng(const void* data, std::size_t size, Pixels& out) {
    if (!data || size == 0) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) return false;
    // 2^26 is 67,108,864 pixels, 8192 x 8192 for example. The size is known from the header alone,
    // so a larger picture is refused before four bytes a pixel are allocated for it.
    constexpr std::size_t kMaxPixels = std::size_t(1) << 26;
    if (img.width == 0 || img.height == 0 ||
        std::size_t(img.width) * std::size_t(img.height) > kMaxPixels) {
        png_image_free(&img);
        return false;
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it. libpng then converts grey, palette and 16-bit files to
    // 8-bit RGBA.
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    out.w = static_cast<int>(img.width);
    out.h = static_cast<int>(img.height);
    out.px.resize(std::size_t(out.w) * std::size_t(out.h));
    for (std::size_t i = 0; i < out.px.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        out.px[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 |
                    std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]);
    }
    return true;
}

struct Tap {
    int first = 0;
    std::vector<float> w;
};

// Needs dst above zero; Resample checks that first.
inline std::vector<Tap> Taps(int src, int dst) {
    std::vector<Tap> taps(static_cast<std::size_t>(dst));
    const double scale = double(src) / dst;
    for (int i = 0; i < dst; ++i) {
        Tap& t = taps[static_cast<std::size_t>(i)];
        if (dst < src) {
            // Shrinking weighs each source pixel by how much of it the new pixel covers. From 5 to
            // 2 the scale is 2.5: pixel 0 covers 0 to 2.5 and takes 0.4, 0.4, 0.2; pixel 1 starts
            // at source 2 with 0.2, 0.4, 0.4.
            const double lo = i * scale, hi = (i + 1) * scale;
            t.first = static_cast<int>(lo);
            const int last = std::min(src - 1, static_cast<int>(std::ceil(hi)) - 1);
            for (int k = t.first; k <= last; ++k)
                t.w.push_back(static_cast<float>((std::min(hi, k + 1.0) - std::max(lo, double(k))) / scale));
        } else {
            // Enlarging blends the two nearest pixel centres. From 2 to 4, u is -0.25 (held at 0),
            // 0.25, 0.75 and 1.25; the second pixel takes 0.75 and 0.25, and the last is held to
            // source 1 alone, so no tap reads past the end.
            double u = (i + 0.5) * scale - 0.5;
            if (u < 0) u = 0;
            int k = static_cast<int>(u);
            double f = u - k;
            if (k >= src - 1) {
                k = src - 1;
                f = 0;
            }
            t.first = k;
            t.w.push_back(static_cast<float>(1 - f));
            if (f > 0) t.w.push_back(static_cast<float>(f));
        }
    }
    return taps;
}

inline Pixels Resample(const Pixels& src, int w, int h) {
    Pixels out;
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return out;
    if (w == src.w && h == src.h) return src;
    const auto tx = Taps(src.w, w), ty = Taps(src.h, h);
    std::vector<float> mid(std::size_t(w) * std::size_t(src.h) * 4);
    std::vector<float> row(std::size_t(src.w) * 4);
    for (int y = 0; y < src.h; ++y) {
        for (int x = 0; x < src.w; ++x) {
            const std::uint32_t p = src.px[std::size_t(y) * src.w + x];
            const float a = (p >> 24) / 255.0f;
            float* r = &row[std::size_t(x) * 4];
            r[0] = ((p >> 16) & 0xFF) * a;
            r[1] = ((p >> 8) & 0xFF) * a;
            r[2] = (p & 0xFF) * a;
            r[3] = a;
        }
        for (int x = 0; x < w; ++x) {
            const Tap& t = tx[std::size_t(x)];
            float acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < t.w.size(); ++k)
                for (int c = 0; c < 4; ++c) acc[c] += t.w[k] * row[(std::size_t(t.first) + k) * 4 + c];
            std::memcpy(&mid[(std::size_t(y) * w + x) * 4], acc, sizeof acc);
        }
    }
    out.w = w;
    out.h = h;
    out.px.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const Tap& t = ty[std::size_t(y)];
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < t.w.size(); ++k) {
                const float* m = &mid[((std::size_t(t.first) + k) * w + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += t.w[k] * m[c];
            }
            const float a = std::clamp(acc[3], 0.0f, 1.0f);
            auto chan = [&](float v) {
                // Dividing by alpha undoes the earlier multiplication, and zero alpha gives colour
                // 0 instead of a division by zero. Opaque red averaged with a clear pixel sums to
                // 127.5 at alpha 0.5, which comes out as 0x80FF0000, still full red.
                return a > 0 ? static_cast<std::uint32_t>(std::clamp(std::lround(v / a), 0L, 255L)) : 0u;
            };
            out.px[std::size_t(y) * w + x] = static_cast<std::uint32_t>(std::lround(a * 255)) << 24 |
                                             chan(acc[0]) << 16 | chan(acc[1]) << 8 | chan(acc[2]);
        }
    }
    return out;
}

}  // namespace ziblet::reference

#include "platform/images.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/png_decode.h"
#include "platform/video_internal.h"

namespace plat {

using detail::Pixels;
using detail::S;

namespace detail {

void BlendOver(std::uint32_t& d, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a == 0) return;
    const unsigned da = d >> 24;
    if (a >= 255 || da == 0) {
        d = std::uint32_t(std::min(a, 255u)) << 24 | r << 16 | g << 8 | b;
        return;
    }
    const float sa = a / 255.0f, dA = da / 255.0f * (1.0f - sa);
    const float oa = sa + dA;
    auto mix = [&](unsigned s, unsigned dc) {
        return static_cast<std::uint32_t>(std::lround((s * sa + dc * dA) / oa));
    };
    d = static_cast<std::uint32_t>(std::lround(oa * 255.0f)) << 24 |
        mix(r, (d >> 16) & 0xFF) << 16 | mix(g, (d >> 8) & 0xFF) << 8 | mix(b, d & 0xFF);
}

namespace {

// The source pixels and weights of every target pixel along one axis: the covered area when
// shrinking, linear between the two nearest pixel centres when growing. Target pixel i takes
// count[i] weights from weight[start[i]] for the source pixels from first[i] on.
struct Taps {
    std::vector<int> first, count, start;
    std::vector<float> weight;
    int most = 0;  // the largest count
};

Taps MakeTaps(int src, int dst) {
    Taps t;
    t.first.resize(static_cast<std::size_t>(dst));
    t.count.resize(static_cast<std::size_t>(dst));
    t.start.resize(static_cast<std::size_t>(dst));
    const double scale = double(src) / dst;
    for (int i = 0; i < dst; ++i) {
        const auto at = static_cast<std::size_t>(i);
        t.start[at] = static_cast<int>(t.weight.size());
        if (dst < src) {
            const double lo = i * scale, hi = (i + 1) * scale;
            t.first[at] = static_cast<int>(lo);
            const int last = std::min(src - 1, static_cast<int>(std::ceil(hi)) - 1);
            for (int k = t.first[at]; k <= last; ++k)
                t.weight.push_back(static_cast<float>((std::min(hi, k + 1.0) - std::max(lo, double(k))) / scale));
        } else {
            double u = (i + 0.5) * scale - 0.5;
            if (u < 0) u = 0;
            int k = static_cast<int>(u);
            double f = u - k;
            if (k >= src - 1) {
                k = src - 1;
                f = 0;
            }
            t.first[at] = k;
            t.weight.push_back(static_cast<float>(1 - f));
            if (f > 0) t.weight.push_back(static_cast<float>(f));
        }
        t.count[at] = static_cast<int>(t.weight.size()) - t.start[at];
        t.most = std::max(t.most, t.count[at]);
    }
    return t;
}

// Four channels side by side: premultiplied red, green, blue and alpha from 0 to 1.
typedef float Channels __attribute__((vector_size(16)));
typedef std::int32_t Whole __attribute__((vector_size(16)));

// The pixel of premultiplied channels: each colour divided by the alpha, and every channel
// rounded to the nearest whole number, halves away from zero, as lround does (the values are
// never negative), then kept to 255.
std::uint32_t Unpremultiply(Channels acc) {
    const float a = std::clamp(acc[3], 0.0f, 1.0f);
    if (!(a > 0)) return 0;
    const Channels v = Channels{acc[2], acc[1], acc[0], a * 255} / Channels{a, a, a, 1.0f};
    const Whole down = __builtin_convertvector(v, Whole);
    // v minus its whole part is exact: the fraction decides the rounding.
    Whole r = down - ((v - __builtin_convertvector(down, Channels)) >= 0.5f);
#if defined(__SSE2__)
    // Packed with saturation, which also keeps them to 255: bytes B, G, R, A.
    const __m128i packed = _mm_packs_epi32(__m128i(r), __m128i(r));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
#else
    const Whole over = r > 255;
    r = (r & ~over) | (255 & over);
    return static_cast<std::uint32_t>(r[3]) << 24 | static_cast<std::uint32_t>(r[2]) << 16 |
           static_cast<std::uint32_t>(r[1]) << 8 | static_cast<std::uint32_t>(r[0]);
#endif
}

// One source row premultiplied (so that transparent pixels lend no colour to their neighbours)
// and resampled across.
void ResampleRow(const std::uint32_t* src, int srcWidth, const Taps& tx, Channels* line,
                 Channels* out) {
    for (int x = 0; x < srcWidth; ++x) {
        const std::uint32_t p = src[x];
        const float a = (p >> 24) / 255.0f;
        line[x] = Channels{((p >> 16) & 0xFF) * a, ((p >> 8) & 0xFF) * a, (p & 0xFF) * a, a};
    }
    const std::size_t w = tx.first.size();
    for (std::size_t x = 0; x < w; ++x) {
        const Channels* from = line + tx.first[x];
        const float* weight = &tx.weight[static_cast<std::size_t>(tx.start[x])];
        Channels acc = {0, 0, 0, 0};
        for (int k = 0; k < tx.count[x]; ++k) acc += weight[k] * from[k];
        out[x] = acc;
    }
}

}  // namespace

Pixels Resample(const Pixels& src, int w, int h) {
    Pixels out;
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return out;
    if (w == src.w && h == src.h) return src;
    const Taps tx = MakeTaps(src.w, w), ty = MakeTaps(src.h, h);
    // The rows resampled across, kept only while a target row still reads them: source row r
    // lives in slot r % slots, and every target row reads at most ty.most rows in a run.
    const auto width = static_cast<std::size_t>(w);
    const auto slots = static_cast<std::size_t>(ty.most);
    std::vector<Channels> across(slots * width), line(static_cast<std::size_t>(src.w)), down(width);
    std::vector<int> held(slots, -1);
    std::vector<const Channels*> rows(slots);
    out.w = w;
    out.h = h;
    out.px.resize(width * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto at = static_cast<std::size_t>(y);
        const int n = ty.count[at];
        for (int k = 0; k < n; ++k) {
            const int r = ty.first[at] + k;
            const std::size_t slot = static_cast<std::size_t>(r) % slots;
            Channels* row = &across[slot * width];
            if (held[slot] != r) {
                ResampleRow(&src.px[static_cast<std::size_t>(r) * static_cast<std::size_t>(src.w)],
                            src.w, tx, line.data(), row);
                held[slot] = r;
            }
            rows[static_cast<std::size_t>(k)] = row;
        }
        const float* weight = &ty.weight[static_cast<std::size_t>(ty.start[at])];
        // Tap by tap over the whole row: the same sums in the same order as pixel by pixel.
        for (std::size_t x = 0; x < width; ++x) down[x] = weight[0] * rows[0][x];
        for (int k = 1; k < n; ++k) {
            const Channels* row = rows[static_cast<std::size_t>(k)];
            for (std::size_t x = 0; x < width; ++x) down[x] += weight[k] * row[x];
        }
        std::uint32_t* target = &out.px[at * width];
        for (std::size_t x = 0; x < width; ++x) target[x] = Unpremultiply(down[x]);
    }
    return out;
}

}  // namespace detail

static Pixels* Find(int n) {
    auto it = S().images.find(n);
    return it == S().images.end() ? nullptr : &it->second;
}

// Image n, to be changed: its pixels are no longer its file's.
static Pixels* Changing(int n) {
    S().imageArt.erase(n);
    return Find(n);
}

static std::uint32_t Pack(Colour c) {
    return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

int NewImageNumber() {
    int n = kFirstRunTimeImage;
    while (S().images.count(n)) ++n;
    return n;
}

bool ImageExists(int n) { return Find(n) != nullptr; }

bool CreateImage(int n, int width, int height, Colour fill) {
    FreeImage(n);
    if (n < 0 || width <= 0 || height <= 0) return false;
    Pixels p;
    p.w = width;
    p.h = height;
    p.px.assign(std::size_t(width) * std::size_t(height), Pack(fill));
    S().images[n] = std::move(p);
    return true;
}

bool LoadImagePng(int n, const void* data, std::size_t size) {
    auto& s = S();
    const std::uint64_t art = detail::ArtKey(data, size, 0);
    // Holding that file's pixels already, as a rebuild finds it: kept.
    if (const auto it = s.imageArt.find(n); it != s.imageArt.end() && it->second == art && Find(n)) return true;
    FreeImage(n);
    Pixels p;
    if (n < 0 || !detail::DecodePng(data, size, p)) return false;
    s.images[n] = std::move(p);
    s.imageArt[n] = art;
    return true;
}

void FreeImage(int n) {
    S().images.erase(n);
    S().imageArt.erase(n);
}

int ImageWidth(int n) { return Find(n) ? Find(n)->w : 0; }
int ImageHeight(int n) { return Find(n) ? Find(n)->h : 0; }

std::uint32_t ImagePixel(int n, int x, int y) {
    const Pixels* p = Find(n);
    if (!p || x < 0 || y < 0 || x >= p->w || y >= p->h) return 0;
    return p->px[std::size_t(y) * p->w + x];
}

void FillImageBox(int n, int x, int y, int width, int height, Colour colour) {
    Pixels* p = Changing(n);
    if (!p) return;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(p->w, x + std::max(0, width)), y1 = std::min(p->h, y + std::max(0, height));
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            std::uint32_t& d = p->px[std::size_t(j) * p->w + i];
            if (colour.a == 255)
                d = Pack(colour);
            else
                detail::BlendOver(d, colour.r, colour.g, colour.b, colour.a);
        }
}

bool DrawImage(int from, int to, int x, int y, int width, int height, bool blended) {
    const Pixels* src = Find(from);
    Pixels* dst = Find(to);
    if (!src || !dst) return false;
    S().imageArt.erase(to);
    // A copy: the source may be the target, or resampled.
    const Pixels pic = (width > 0 && height > 0) ? detail::Resample(*src, width, height) : *src;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst->w, x + pic.w), y1 = std::min(dst->h, y + pic.h);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            const std::uint32_t s = pic.px[std::size_t(j - y) * pic.w + (i - x)];
            std::uint32_t& d = dst->px[std::size_t(j) * dst->w + i];
            if (blended)
                detail::BlendOver(d, (s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF, s >> 24);
            else
                d = s;
        }
    return true;
}

bool DrawImageToSprite(int n, int sprite, int x, int y) {
    const Pixels* p = Find(n);
    if (!p) return false;
    return detail::UploadToSprite(sprite, *p, x, y);
}

bool ResampleImage(int n, int width, int height) {
    Pixels* p = Changing(n);
    if (!p || width <= 0 || height <= 0) return false;
    *p = detail::Resample(*p, width, height);
    return true;
}

}  // namespace plat

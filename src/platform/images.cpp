#include "platform/images.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

struct Tap {
    int first = 0;
    std::vector<float> w;
};

// The source pixels and weights of each target pixel along one axis: the covered area when
// shrinking, linear between the two nearest pixel centres when growing.
std::vector<Tap> Taps(int src, int dst) {
    std::vector<Tap> taps(static_cast<std::size_t>(dst));
    const double scale = double(src) / dst;
    for (int i = 0; i < dst; ++i) {
        Tap& t = taps[static_cast<std::size_t>(i)];
        if (dst < src) {
            const double lo = i * scale, hi = (i + 1) * scale;
            t.first = static_cast<int>(lo);
            const int last = std::min(src - 1, static_cast<int>(std::ceil(hi)) - 1);
            for (int k = t.first; k <= last; ++k)
                t.w.push_back(static_cast<float>((std::min(hi, k + 1.0) - std::max(lo, double(k))) / scale));
        } else {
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

}  // namespace

Pixels Resample(const Pixels& src, int w, int h) {
    Pixels out;
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return out;
    if (w == src.w && h == src.h) return src;
    const auto tx = Taps(src.w, w), ty = Taps(src.h, h);
    // Premultiplied, so that transparent pixels lend no colour to their neighbours.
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
                return a > 0 ? static_cast<std::uint32_t>(std::clamp(std::lround(v / a), 0L, 255L)) : 0u;
            };
            out.px[std::size_t(y) * w + x] = static_cast<std::uint32_t>(std::lround(a * 255)) << 24 |
                                             chan(acc[0]) << 16 | chan(acc[1]) << 8 | chan(acc[2]);
        }
    }
    return out;
}

void FreeAllImages() { S().images.clear(); }

}  // namespace detail

static Pixels* Find(int n) {
    auto it = S().images.find(n);
    return it == S().images.end() ? nullptr : &it->second;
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
    FreeImage(n);
    Pixels p;
    if (n < 0 || !detail::DecodePng(data, size, p)) return false;
    S().images[n] = std::move(p);
    return true;
}

void FreeImage(int n) { S().images.erase(n); }

int ImageWidth(int n) { return Find(n) ? Find(n)->w : 0; }
int ImageHeight(int n) { return Find(n) ? Find(n)->h : 0; }

std::uint32_t ImagePixel(int n, int x, int y) {
    const Pixels* p = Find(n);
    if (!p || x < 0 || y < 0 || x >= p->w || y >= p->h) return 0;
    return p->px[std::size_t(y) * p->w + x];
}

void FillImageBox(int n, int x, int y, int width, int height, Colour colour) {
    Pixels* p = Find(n);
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
    Pixels* p = Find(n);
    if (!p || width <= 0 || height <= 0) return false;
    *p = detail::Resample(*p, width, height);
    return true;
}

}  // namespace plat

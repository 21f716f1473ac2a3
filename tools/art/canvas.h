#pragma once
// Drawing helpers shared by every picture of the art generator: surfaces, colours, shapes,
// soft blur for glows and shadows, a seeded random generator, and the PNG writer.

#include <cairo.h>

#include <cstdint>
#include <string>

namespace ziblet::art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double k);  // k = 0 gives a, 1 gives b
Rgb Lighter(Rgb c, double k);     // towards white
Rgb Darker(Rgb c, double k);      // towards black

// The interface colours the game paints its own pictures with.
constexpr Rgb kButton = {91 / 255.0, 200 / 255.0, 208 / 255.0};
constexpr Rgb kHover = {1.0, 125 / 255.0, 2 / 255.0};
constexpr Rgb kDeep = Hex(0x0e2436);
constexpr Rgb kTeal = Hex(0x1d4f6b);

void SetRgb(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0);

// A picture being drawn. Owns its surface and context.
struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0, height = 0;

    Canvas(int w, int h, cairo_format_t format = CAIRO_FORMAT_ARGB32);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

// Shapes (paths only; the caller fills or strokes).
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation = 0);

// Blurs an ARGB32 (or A8) surface in place: three box passes, close to a Gaussian of the radius.
void Blur(cairo_surface_t* s, int radius);

// Paints the current path as a soft shadow or glow: the path filled in the colour on a scratch
// surface, blurred, then laid over the picture at the offset.
void SoftFill(cairo_t* cr, int w, int h, Rgb colour, double alpha, int radius, double dx = 0,
              double dy = 0);

// A glowing disc: radial gradient from the colour to transparent.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha);

// A glass bubble: thin rim, faint body, a small highlight.
void Bubble(cairo_t* cr, double cx, double cy, double r, double alpha = 1.0);

// Text with the game's bold face through Cairo's own text API, centred on (cx, cy) by its ink.
void TextPathCentred(cairo_t* cr, const std::string& text, double size, double cx, double cy);
void SelectBold(cairo_t* cr, double size);

// Seeded, repeatable random numbers (the pictures must not change from build to build).
struct Random {
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next();
    double Unit();                      // [0, 1)
    double Range(double lo, double hi);  // [lo, hi)
};

// Writes the surface as a PNG: 8-bit RGBA (alpha surfaces) or 8-bit RGB (opaque ones).
// Gives false on a write failure.
bool WritePng(cairo_surface_t* s, const std::string& path, bool alpha, int level = 9);

}  // namespace ziblet::art

/*
 * Drawing helpers on top of cairo, ending in a PNG writer. A canvas pairs an image surface with a
 * context. Some helpers only append to the context's current path, leaving the caller to fill or
 * stroke it, while others paint at once and leave their own source set. Soft fills turn the
 * current path into a coverage mask, blur it with repeated box averages and paint through it.
 * Saving converts cairo's premultiplied pixels to straight colour and passes them row by row to
 * libpng. The random generator depends only on its own state, so equal starting states give equal
 * sequences.
 */
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ziblet::art {

// Linear blend per channel: k = 0 gives a and k = 1 gives b. For example, 0.2 mixed towards 1 with
// k = 0.25 gives 0.4. k is not clamped, so values outside 0 to 1 extrapolate.
Rgb Mix(Rgb a, Rgb b, double k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k};
}
Rgb Lighter(Rgb c, double k) { return Mix(c, {1, 1, 1}, k); }
Rgb Darker(Rgb c, double k) { return Mix(c, {0, 0, 0}, k); }

void SetRgb(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void AddStop(cairo_pattern_t* p, double at, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

Canvas::Canvas(int w, int h, cairo_format_t format) : width(w), height(h) {
    surface = cairo_image_surface_create(format, w, h);
    // The context takes its own reference to the surface, so the destructor has two objects to
    // release.
    cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_font_options_t* fo = cairo_font_options_create();
    // No hinting: the same outlines on every machine, at every size.
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    // With metric hinting off, advances keep their fractional size, so text widths scale smoothly
    // with the font size.
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Capping the radius at half the shorter side keeps opposite corners from overlapping. With w
    // = 100, h = 20 and r = 30 the radius becomes 10, which gives a pill shape.
    r = std::min({r, w / 2, h / 2});
    // Drops the current point, so no line is drawn from an earlier shape to the first arc. The
    // straight sides come from cairo itself, which joins each arc to the end of the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, alternating outer and inner. The quarter turn subtracted
        // here makes the first tip point straight up when rotation is 0, since y grows downwards;
        // rotation is in radians.
        const double a = rotation - M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

namespace {

// One box pass along rows (step 1) or columns (step = stride in pixels) of 4-byte pixels.
void BoxPass(uint8_t* data, int count, int length, int lineStep, int pixelStep, int channels,
             int radius, std::vector<int>& buf) {
    const int win = 2 * radius + 1;
    buf.resize(static_cast<size_t>(length) * channels);
    for (int line = 0; line < count; ++line) {
        uint8_t* base = data + static_cast<size_t>(line) * lineStep;
        for (int c = 0; c < channels; ++c) {
            int sum = 0;
            // The first window is centred on pixel 0. Positions outside the line repeat its end
            // pixel, so the edges do not darken.
            for (int i = -radius; i <= radius; ++i) {
                const int k = std::clamp(i, 0, length - 1);
                sum += base[static_cast<size_t>(k) * pixelStep + c];
            }
            for (int i = 0; i < length; ++i) {
                // Raw sums go to the buffer because the source pixels must stay unchanged while
                // the window slides over them; writing averages in place would feed blurred values
                // back into later sums.
                buf[static_cast<size_t>(i) * channels + c] = sum;
                const int add = std::min(i + radius + 1, length - 1);
                const int sub = std::max(i - radius, 0);
                sum += base[static_cast<size_t>(add) * pixelStep + c] -
                       base[static_cast<size_t>(sub) * pixelStep + c];
            }
            for (int i = 0; i < length; ++i)
                base[static_cast<size_t>(i) * pixelStep + c] =
                    static_cast<uint8_t>((buf[static_cast<size_t>(i) * channels + c] + win / 2) / win);
        }
    }
}

}  // namespace

void Blur(cairo_surface_t* s, int radius) {
    if (radius < 1) return;
    // Finishes pending cairo drawing before the bytes are touched directly; the matching
    // mark_dirty at the end tells cairo that they changed.
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const bool a8 = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8;
    const int px = a8 ? 1 : 4;
    // Each pass uses half the requested radius, but three passes add up: radius 8 gives r = 4 and
    // spreads a pixel by up to 12. Repeated box averages come close to a Gaussian.
    const int r = std::max(1, radius / 2);
    std::vector<int> buf;
    for (int pass = 0; pass < 3; ++pass) {
        // Rows first, then columns: the second call swaps the two steps, so a "line" is a column
        // and neighbouring pixels lie one stride apart.
        BoxPass(data, h, w, stride, px, px, r, buf);
        BoxPass(data, w, h, px, stride, px, r, buf);
    }
    cairo_surface_mark_dirty(s);
}

void SoftFill(cairo_t* cr, int w, int h, Rgb colour, double alpha, int radius, double dx,
              double dy) {
    // Takes over the caller's current path, which is gone from the context afterwards. The copy is
    // in user coordinates, so the mask context needs the same matrix before the path is appended.
    // w and h are the mask size in device pixels.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_new_path(cr);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc = cairo_create(mask);
    cairo_set_matrix(mc, &m);
    cairo_append_path(mc, path);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    Blur(mask, radius);
    cairo_save(cr);
    // The mask is already in device pixels, so the matrix must not apply a second time. This also
    // makes dx and dy offsets in device pixels, whatever scale the caller has set.
    cairo_identity_matrix(cr);
    SetRgb(cr, colour, alpha);
    cairo_mask_surface(cr, mask, dx, dy);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
    cairo_path_destroy(path);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    AddStop(p, 0, colour, alpha);
    AddStop(p, 0.35, colour, alpha * 0.55);
    AddStop(p, 0.7, colour, alpha * 0.15);
    // Opacity reaches zero exactly at the rim of the filled circle, so no hard edge shows. With
    // alpha = 0.8 the stops run 0.8, 0.44, 0.12, 0.
    AddStop(p, 1, colour, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Bubble(cairo_t* cr, double cx, double cy, double r, double alpha) {
    // The inner circle sits up and to the left, which shifts the bright spot off centre. The body
    // is faint in between and brighter again at the rim.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(body, 0, 1, 1, 1, 0.28 * alpha);
    cairo_pattern_add_color_stop_rgba(body, 0.7, 1, 1, 1, 0.06 * alpha);
    cairo_pattern_add_color_stop_rgba(body, 1, 1, 1, 1, 0.30 * alpha);
    cairo_set_source(cr, body);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // The rim scales with the bubble but stays at least one unit wide: r = 5 gives 1, r = 50 gives
    // 6.
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55 * alpha);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85 * alpha);
    cairo_arc(cr, cx - r * 0.38, cy - r * 0.38, r * 0.22, 0, 2 * M_PI);
    cairo_fill(cr);
}

void SelectBold(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

// Centres the inked box of the text rather than its advance width, so the baseline shifts with the
// letters used. With width 40, x_bearing 2 and cx = 100 the origin is 78 and the ink spans 80 to
// 120. The font must be set before measuring. Only a path is added.
void TextPathCentred(cairo_t* cr, const std::string& text, double size, double cx, double cy) {
    SelectBold(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
}

uint64_t Random::Next() {
    // splitmix64
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result is
// at least 0 and below 1.
double Random::Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
double Random::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

namespace {

// Gives the see-through pixels next to a picture's edge the colour of their drawn neighbours
// (keeping them see-through), so a smooth zoom does not pull a dark fringe in from them.
void BleedEdges(std::vector<uint8_t>& px, int w, int h, int passes) {
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    // Marks pixels that hold real colour, meaning any with non-zero alpha.
    for (size_t i = 0; i < known.size(); ++i) known[i] = px[i * 4 + 3] != 0;
    std::vector<size_t> filled;
    for (int pass = 0; pass < passes; ++pass) {
        filled.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (known[i]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t j = static_cast<size_t>(ny) * w + nx;
                        if (!known[j]) continue;
                        r += px[j * 4];
                        g += px[j * 4 + 1];
                        b += px[j * 4 + 2];
                        ++n;
                    }
                if (n == 0) continue;
                px[i * 4] = static_cast<uint8_t>(r / n);
                px[i * 4 + 1] = static_cast<uint8_t>(g / n);
                px[i * 4 + 2] = static_cast<uint8_t>(b / n);
                // Newly coloured pixels are marked known only after the whole scan. Marking them
                // at once would let colour run on in scan direction; this way each pass grows the
                // border by one pixel on every side.
                filled.push_back(i);
            }
        for (size_t i : filled) known[i] = 1;
    }
}

}  // namespace

bool WritePng(cairo_surface_t* s, const std::string& path, bool alpha, int level) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    const bool a8 = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8;

    // Straight (not premultiplied) RGBA of the whole picture.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = data + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            uint8_t r = 0, g = 0, b = 0, a;
            if (a8) {
                a = src[x];
            } else {
                uint32_t p;
                // cairo stores a pixel as a 32-bit word in native byte order, so the shifts below
                // pick the channels correctly on either endianness.
                std::memcpy(&p, src + 4 * x, 4);
                a = static_cast<uint8_t>(p >> 24);
                r = static_cast<uint8_t>(p >> 16);
                g = static_cast<uint8_t>(p >> 8);
                b = static_cast<uint8_t>(p);
                // Undoes premultiplication with rounding: a stored 64 at alpha 128 becomes 128.
                // Alpha 0 would divide by zero and 255 needs no change. Without an alpha channel
                // the premultiplied colour is kept, which equals the picture over black.
                if (alpha && a != 0 && a != 255) {
                    r = static_cast<uint8_t>(std::min(255, (r * 255 + a / 2) / a));
                    g = static_cast<uint8_t>(std::min(255, (g * 255 + a / 2) / a));
                    b = static_cast<uint8_t>(std::min(255, (b * 255 + a / 2) / a));
                }
                if (!alpha) a = 255;
            }
            uint8_t* d = px.data() + (static_cast<size_t>(y) * w + x) * 4;
            d[0] = r;
            d[1] = g;
            d[2] = b;
            d[3] = a;
        }
    }
    // Must run after the conversion, since it averages straight colours. An A8 surface has black
    // in every pixel, so there is nothing to spread.
    if (alpha && !a8) BleedEdges(px, w, h, 2);

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    const int channels = alpha ? 4 : 3;
    std::vector<uint8_t> row(static_cast<size_t>(w) * channels);
    // libpng reports errors by jumping back here. The pixel and row vectors are created before
    // this point, so the jump skips no destructor and they are freed on return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = px.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) row[static_cast<size_t>(x) * channels + c] = src[x * 4 + c];
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered data, so a write that fails this late, for example on a full
    // disk, still gives false.
    return std::fclose(f) == 0;
}

}  // namespace ziblet::art

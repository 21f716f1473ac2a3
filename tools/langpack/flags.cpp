/*
 * Draws the flag for one of four language codes on a Cairo image surface and hands it back as PNG
 * bytes. DrawFlagPng checks the code, clips to a rounded outline, lets UnionFlag or Stripes paint
 * the pattern, lays the sheen and edges of Finish over it, and encodes the surface through
 * AppendBytes. The helpers share only the cairo_t, so the clip, line settings and source that one
 * leaves behind are what the next one meets. The outline has to be clipped before any painting,
 * since it is what keeps the corners transparent.
 */
#include "flags.h"

#include <cairo.h>

#include <cmath>

namespace langpack {

namespace {

struct Rgb {
    double r, g, b;
};

// Splits 0xRRGGBB into shares of 1 as Cairo wants them: 0xC8102E gives 200/255, 16/255 and 46/255.
Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

void SetColour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Each stripe runs half a pixel into the next, which is then painted over it. Horizontal stripes
// meet at 26.67 pixels, inside a pixel row; without the overlap that row would be covered only in
// part by both and show a see-through seam.
void Stripes(cairo_t* cr, const Rgb (&colours)[3], bool vertical) {
    for (int i = 0; i < 3; ++i) {
        SetColour(cr, colours[i]);
        if (vertical) {
            cairo_rectangle(cr, kFlagWidth * i / 3.0, 0, kFlagWidth / 3.0 + 0.5, kFlagHeight);
        } else {
            cairo_rectangle(cr, 0, kFlagHeight * i / 3.0, kFlagWidth, kFlagHeight / 3.0 + 0.5);
        }
        cairo_fill(cr);
    }
}

// The Union flag in its 60 x 30 design units stretched to the picture, with the stripe widths
// taken in pixels so the diagonals keep an even width.
void UnionFlag(cairo_t* cr) {
    // The scales differ because the picture is 3:2 and the design 2:1: sx is 120 / 60 = 2 and sy
    // is 80 / 30 = 2.67 pixels.
    const double sx = kFlagWidth / 60.0;
    const double sy = kFlagHeight / 30.0;
    const double unit = kFlagHeight / 30.0;
    const Rgb blue = Hex(0x012169), red = Hex(0xC8102E), white = {1, 1, 1};
    SetColour(cr, blue);
    cairo_paint(cr);

    // A stroke uses up the path, so both diagonals are laid down afresh for each colour.
    const auto diagonals = [&] {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 60 * sx, 30 * sy);
        cairo_move_to(cr, 60 * sx, 0);
        cairo_line_to(cr, 0, 30 * sy);
    };
    // Square caps carry the strokes past the picture's corners; ends cut off at the corner points
    // would leave blue wedges there.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    diagonals();
    SetColour(cr, white);
    cairo_set_line_width(cr, 6 * unit);
    cairo_stroke(cr);

    // The red diagonals are counterchanged: each quarter keeps only one side of its stripe.
    cairo_save(cr);
    // Four triangles from the centre, each covering the half of its quarter on one side of the
    // diagonal, so only that half of the red stripe gets through.
    const double cx = 30 * sx, cy = 15 * sy, w = 60 * sx, h = 30 * sy;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, w, cy);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, 0, cy);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, 0);
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
    // A clip can only shrink the one in force, here the rounded outline. The save and restore
    // around this part bring the outline back for the cross.
    cairo_clip(cr);
    diagonals();
    SetColour(cr, red);
    cairo_set_line_width(cr, 4 * unit);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    const auto cross = [&] {
        cairo_move_to(cr, cx, 0);
        cairo_line_to(cr, cx, h);
        cairo_move_to(cr, 0, cy);
        cairo_line_to(cr, w, cy);
    };
    // White goes first at 10 units, then red at 6 on the same lines, which leaves a white border
    // of 2 units (5.3 pixels) on each side.
    cross();
    SetColour(cr, white);
    cairo_set_line_width(cr, 10 * unit);
    cairo_stroke(cr);
    cross();
    SetColour(cr, red);
    cairo_set_line_width(cr, 6 * unit);
    cairo_stroke(cr);
}

// Leaves a closed path for the caller to clip or stroke. Cairo joins each arc to the one before
// with a straight line, which makes the sides; the new sub-path keeps the first arc from being
// joined to an older point.
void RoundedBox(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A soft sheen from the top left and a little shade towards the bottom, then a thin edge.
void Finish(cairo_t* cr) {
    cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, kFlagWidth * 0.35, kFlagHeight);
    cairo_pattern_add_color_stop_rgba(light, 0.0, 1, 1, 1, 0.30);
    cairo_pattern_add_color_stop_rgba(light, 0.45, 1, 1, 1, 0.06);
    cairo_pattern_add_color_stop_rgba(light, 0.55, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(light, 1.0, 0, 0, 0, 0.22);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);

    // A gentle fold across the middle, as cloth catches the light.
    cairo_pattern_t* fold = cairo_pattern_create_linear(0, 0, kFlagWidth, 0);
    cairo_pattern_add_color_stop_rgba(fold, 0.0, 0, 0, 0, 0.00);
    cairo_pattern_add_color_stop_rgba(fold, 0.30, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(fold, 0.55, 0, 0, 0, 0.08);
    cairo_pattern_add_color_stop_rgba(fold, 0.80, 1, 1, 1, 0.08);
    cairo_pattern_add_color_stop_rgba(fold, 1.0, 0, 0, 0, 0.06);
    cairo_set_source(cr, fold);
    cairo_paint(cr);
    cairo_pattern_destroy(fold);

    RoundedBox(cr, 0.75, 0.75, kFlagWidth - 1.5, kFlagHeight - 1.5, 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    RoundedBox(cr, 2.0, 2.0, kFlagWidth - 4.0, kFlagHeight - 4.0, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// Cairo hands over the PNG in pieces, so each call adds to the end of the vector passed as
// closure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool DrawFlagPng(const std::string& code, std::vector<unsigned char>& png) {
    // An unknown code leaves png untouched. The last branch below takes hu_HU without testing for
    // it, so a new code needs its own branch as well as a place here.
    const bool known = code == "en_GB" || code == "de_DE" || code == "fr_FR" || code == "hu_HU";
    if (!known) return false;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFlagWidth, kFlagHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);

    // Everything is painted inside the rounded outline; the corners stay transparent.
    RoundedBox(cr, 0, 0, kFlagWidth, kFlagHeight, 6.75);
    cairo_clip(cr);
    if (code == "en_GB") {
        UnionFlag(cr);
    } else if (code == "de_DE") {
        Stripes(cr, {Hex(0x000000), Hex(0xDD0000), Hex(0xFFCE00)}, false);
    } else if (code == "fr_FR") {
        Stripes(cr, {Hex(0x002654), {1, 1, 1}, Hex(0xED2939)}, true);
    } else {
        Stripes(cr, {Hex(0xCE2939), {1, 1, 1}, Hex(0x477050)}, false);
    }
    Finish(cr);

    cairo_destroy(cr);
    // AppendBytes only adds, so bytes from the caller's earlier use must go first.
    png.clear();
    const bool ok = cairo_surface_write_to_png_stream(surface, AppendBytes, &png) ==
                    CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace langpack

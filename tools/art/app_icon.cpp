#include "app_icon.h"

#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace ziblet::art {

namespace {

// A dark tile lit from behind the molecule, ringed in the buttons' colour.
void Tile(cairo_t* cr, double s) {
    const double m = s * 0.04, r = s * 0.2;
    RoundedRect(cr, m, m + s * 0.015, s - 2 * m, s - 2 * m, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    RoundedRect(cr, m, m, s - 2 * m, s - 2 * m, r);
    cairo_pattern_t* ground = cairo_pattern_create_radial(s * 0.5, s * 0.45, 0, s * 0.5, s * 0.5, s * 0.62);
    AddStop(ground, 0, Mix(kTeal, kButton, 0.55));
    AddStop(ground, 0.55, kTeal);
    AddStop(ground, 1, kDeep);
    cairo_set_source(cr, ground);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);
    const double line = std::max(1.5, s * 0.03);
    RoundedRect(cr, m + line / 2, m + line / 2, s - 2 * m - line, s - 2 * m - line, r - line / 2);
    SetRgb(cr, kButton);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

}  // namespace

bool WriteAppIcon(const tools::AtomTable& atoms, int size, const std::string& path) {
    // Bent water: the oxygen below, a hydrogen up either side, bonded on the diagonals.
    const tools::AtomKind* left = atoms.Find("H7");
    const tools::AtomKind* oxygen = atoms.Find("O10");
    const tools::AtomKind* right = atoms.Find("H8");
    if (!left || !oxygen || !right) return false;

    Canvas cv(size, size);
    cairo_t* cr = cv.cr;
    const double s = size;
    Tile(cr, s);

    // The atoms stand closer than on the board, so that they are as large as the tile allows;
    // far enough apart that each sphere covers the end of its neighbour's bond.
    const double t = s * 0.42;       // one atom's art square
    const double d = t * 0.68;       // from the oxygen to a hydrogen, across and up
    const double cx = s / 2, cy = s / 2 + (d - 0.05 * t) / 2;  // the oxygen's centre
    const double thick = std::clamp(64.0 / t, 1.0, 1.6);  // bonds that still read when small
    Glow(cr, cx, cy - d / 2, s * 0.42, Hex(0xffffff), 0.18);
    DrawAtom(cr, *left, cx - d - t / 2, cy - d - t / 2, t, thick);
    DrawAtom(cr, *right, cx + d - t / 2, cy - d - t / 2, t, thick);
    DrawAtom(cr, *oxygen, cx - t / 2, cy - t / 2, t, thick);
    return WritePng(cv.surface, path, true);
}

}  // namespace ziblet::art

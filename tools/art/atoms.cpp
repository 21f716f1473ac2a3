// The atom pieces, the diagonal bond connectors and the level thumbnails.

#include <algorithm>
#include <cmath>

#include "common/element_look.h"
#include "common/target_layout.h"
#include "pictures.h"

namespace ziblet::art {

namespace {

// Bonds are dark rods, so that they stand out from the light floor and from every sphere; the
// bars of a double or triple bond are as wide and as far apart as it takes to stay separate
// when the game shrinks the 128-pixel art to a 34-pixel tile.
constexpr double kSingleWidth = 15;
constexpr double kDoubleWidth = 11, kDoubleGap = 10;
constexpr double kTripleWidth = 9, kTripleGap = 9;
constexpr double kStubReach = 76;  // how far a lone diagonal stub reaches from the centre

struct ElementLook {
    Rgb body;
    Rgb text;
};

ElementLook LookOf(const std::string& element) {
    const tools::ElementLook look = tools::LookOfElement(element);
    return {Hex(look.body), Hex(look.text)};
}

// One dark rod (a bond) from (x0, y0) to (x1, y1); light falls from the top left.
void Bar(cairo_t* cr, double x0, double y0, double x1, double y1, double width, bool roundEnd) {
    double dx = x1 - x0, dy = y1 - y0;
    const double len = std::hypot(dx, dy);
    dx /= len;
    dy /= len;
    // The normal always points down (or right), so bars that meet at a tile edge shade alike.
    double nx = -dy, ny = dx;
    if (ny < 0 || (ny == 0 && nx < 0)) {
        nx = -nx;
        ny = -ny;
    }
    const double h = width / 2;
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    cairo_pattern_t* p =
        cairo_pattern_create_linear(mx - nx * h, my - ny * h, mx + nx * h, my + ny * h);
    AddStop(p, 0, Hex(0x151c22));
    AddStop(p, 0.26, Hex(0x303b46));
    AddStop(p, 0.5, Hex(0x182027));
    AddStop(p, 1, Hex(0x07090c));
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, roundEnd ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    // A narrow glint along the lit side: polish at full size, too thin to lighten a small tile.
    const double gx = -nx * width * 0.24, gy = -ny * width * 0.24;
    SetRgb(cr, Hex(0x8496a6), 0.45);
    cairo_set_line_width(cr, width * 0.12);
    cairo_move_to(cr, x0 + gx, y0 + gy);
    cairo_line_to(cr, x1 + gx, y1 + gy);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Parallel bars for a bond of the order, from the centre out of the tile; `thick` widens bars
// and gaps for art that is drawn smaller than a tile but must read as well.
void OrthogonalBond(cairo_t* cr, int dx, int dy, int order, double thick) {
    const double c = kTile / 2.0;
    const double ex = c + dx * c, ey = c + dy * c;
    const double w = thick * (order == 1 ? kSingleWidth : order == 2 ? kDoubleWidth : kTripleWidth);
    const double gap = thick * (order == 2 ? kDoubleGap : kTripleGap);
    for (int i = 0; i < order; ++i) {
        const double off = (i - (order - 1) / 2.0) * (w + gap);
        const double ox = dy != 0 ? off : 0, oy = dx != 0 ? off : 0;
        Bar(cr, c + ox, c + oy, ex + ox, ey + oy, w, false);
    }
}

void Sphere(cairo_t* cr, const std::string& element, const SphereShape& shape) {
    const ElementLook look = LookOf(element);
    const double c = kTile / 2.0, r = shape.radius;
    // Soft shadow on the floor of the tile.
    cairo_pattern_t* sh = cairo_pattern_create_radial(c + 4, c + 7, r * 0.6, c + 4, c + 7, r + 8);
    cairo_pattern_add_color_stop_rgba(sh, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0);
    cairo_set_source(cr, sh);
    cairo_arc(cr, c + 4, c + 7, r + 8, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(sh);

    cairo_pattern_t* body = cairo_pattern_create_radial(c - r * 0.38, c - r * 0.42, r * 0.05, c, c, r);
    AddStop(body, 0, Lighter(look.body, 0.6));
    AddStop(body, 0.5, look.body);
    AddStop(body, 1, Darker(look.body, 0.4));
    cairo_set_source(cr, body);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);

    // Light bounced back from below, inside the sphere.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* bounce = cairo_pattern_create_radial(c + r * 0.45, c + r * 0.6, 0, c + r * 0.45, c + r * 0.6, r * 0.7);
    AddStop(bounce, 0, Lighter(look.body, 0.5), 0.35);
    AddStop(bounce, 1, Lighter(look.body, 0.5), 0);
    cairo_set_source(cr, bounce);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bounce);
    cairo_restore(cr);

    SetRgb(cr, Darker(look.body, 0.65), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    // Highlight of the light source.
    cairo_save(cr);
    cairo_translate(cr, c - r * shape.glossLeft, c - r * shape.glossUp);
    cairo_rotate(cr, -0.55);
    cairo_scale(cr, r * shape.glossWide, r * shape.glossHigh);
    cairo_pattern_t* gloss = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    cairo_set_source(cr, gloss);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);

    // The element symbol.
    const double size = element.size() > 1 ? shape.symbolTwo : shape.symbol;
    const bool darkText = look.text.r < 0.5;
    TextPathCentred(cr, element, size, c + 1.5, c + 2.5);
    cairo_set_source_rgba(cr, 0, 0, 0, darkText ? 0.12 : 0.45);
    cairo_fill(cr);
    TextPathCentred(cr, element, size, c, c + 1);
    SetRgb(cr, look.text);
    cairo_fill(cr);
}

}  // namespace

void DrawAtom(cairo_t* cr, const tools::AtomKind& kind, double x, double y, double size, double thick,
              const SphereShape& shape) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / kTile, size / kTile);
    const double c = kTile / 2.0;
    for (const tools::AtomBond& b : kind.bonds) {
        if (b.dx != 0 && b.dy != 0) {
            // A short peg towards the corner; the connector picture covers it when bonded.
            const double k = kStubReach / std::sqrt(2.0);
            Bar(cr, c, c, c + b.dx * k, c + b.dy * k, thick * kSingleWidth, true);
        } else {
            OrthogonalBond(cr, b.dx, b.dy, b.order, thick);
        }
    }
    Sphere(cr, kind.element, shape);
    cairo_restore(cr);
}

void DrawConnector(cairo_t* cr, bool left, double x, double y, double size, double thick,
                   double radius) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / (2 * kTile), size / (2 * kTile));
    // Sphere centres at the middles of two diagonal quadrants of the 2 x 2 square.
    const double ax = left ? 192 : 64, ay = 64;
    const double bx = left ? 64 : 192, by = 192;
    const double d = std::hypot(bx - ax, by - ay);
    const double ux = (bx - ax) / d, uy = (by - ay) / d;
    const double from = radius - 1.0, to = d - radius + 1.0;
    Bar(cr, ax + ux * from, ay + uy * from, ax + ux * to, ay + uy * to, thick * kSingleWidth, false);
    cairo_restore(cr);
}

bool WriteAtom(const tools::AtomKind& kind, const std::string& path) {
    Canvas cv(kTile, kTile);
    DrawAtom(cv.cr, kind, 0, 0, kTile);
    return WritePng(cv.surface, path, true);
}

bool WriteConnector(bool left, const std::string& path) {
    Canvas cv(2 * kTile, 2 * kTile);
    DrawConnector(cv.cr, left, 0, 0, 2 * kTile);
    return WritePng(cv.surface, path, true);
}

namespace {

// A backlit viewer: the target shows on a light ground like the board's floor, so its bonds
// read the same way.
void ThumbnailPanel(cairo_t* cr, int w, int h) {
    const double m = 10, r = 40;
    // Drop shadow.
    RoundedRect(cr, m + 4, m + 8, w - 2 * m - 4, h - 2 * m - 8, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, m, 0, h - m);
    AddStop(p, 0, Hex(0xe4edf2));
    AddStop(p, 1, Hex(0xc9d8e1));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // Faint squared paper inside the panel, and the light brightest in its middle.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, kTeal.r, kTeal.g, kTeal.b, 0.09);
    for (int x = 32; x < w; x += 32) {
        cairo_move_to(cr, x + 0.0, 0);
        cairo_line_to(cr, x + 0.0, h);
    }
    for (int y = 32; y < h; y += 32) {
        cairo_move_to(cr, 0, y + 0.0);
        cairo_line_to(cr, w, y + 0.0);
    }
    cairo_stroke(cr);
    Glow(cr, w / 2.0, h / 2.0, w * 0.55, Hex(0xffffff), 0.35);
    // The glass's edge falls off into a soft inner shade.
    RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    cairo_set_source_rgba(cr, kDeep.r, kDeep.g, kDeep.b, 0.18);
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    RoundedRect(cr, m + 3, m + 3, w - 2 * m - 6, h - 2 * m - 6, r - 3);
    SetRgb(cr, kButton);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

}  // namespace

bool WriteThumbnail(const tools::AtomTable& atoms, const tools::LevelSource* level, int number,
                    const std::string& path) {
    const int w = 11 * kTile / 2, h = 8 * kTile / 2;  // 704 x 512
    Canvas cv(w, h);
    cairo_t* cr = cv.cr;
    ThumbnailPanel(cr, w, h);
    if (level && !level->target.empty()) {
        const tools::TargetPlacement place = tools::PlaceTarget(level->target, w, h);
        const double s = place.size;
        // Atoms drawn smaller than a tile keep their bonds about as wide as the board's.
        const double thick = std::clamp(kTile / s, 1.0, 1.35);
        auto at = [&](const tools::LevelTargetAtom& a) {
            return std::pair<double, double>{place.Left(a), place.Top(a)};
        };
        for (const tools::LevelTargetAtom& a : level->target)
            if (const tools::AtomKind* k = atoms.Find(a.code)) {
                auto [x, y] = at(a);
                DrawAtom(cr, *k, x, y, s, thick, kThumbnailSphere);
            }
        // Diagonal bonds, drawn over the atoms as the board draws them.
        for (const tools::LevelTargetAtom& a : level->target) {
            const tools::AtomKind* k = atoms.Find(a.code);
            if (!k) continue;
            for (const tools::LevelTargetAtom& b : level->target) {
                if (b.drow != a.drow + 1 || std::abs(b.dcol - a.dcol) != 1) continue;
                const tools::AtomKind* kb = atoms.Find(b.code);
                const int dx = b.dcol - a.dcol;
                if (!kb || !k->HasBond(dx, 1) || !kb->HasBond(-dx, -1)) continue;
                auto [x, y] = at(a);
                DrawConnector(cr, dx < 0, dx < 0 ? x - s : x, y, 2 * s, thick,
                              kThumbnailSphere.radius);
            }
        }
    } else {
        const std::string text = std::to_string(number);
        TextPathCentred(cr, text, 220, w / 2.0 + 4, h / 2.0 + 6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
        TextPathCentred(cr, text, 220, w / 2.0, h / 2.0);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, h / 2.0 - 90, 0, h / 2.0 + 90);
        AddStop(p, 0, kTeal);
        AddStop(p, 1, kDeep);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    return WritePng(cv.surface, path, true);
}

}  // namespace ziblet::art

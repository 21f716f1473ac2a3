// The screen backgrounds: the studio splash, the title, the level select and the playing
// screen, each drawn for one aspect ratio. They are drawn 1920 wide, so one tile unit is 64
// pixels here, and the game's decorations (placed in tile units from the screen's edges) land
// on the shelves and the bench drawn for them.

#include <cmath>
#include <iterator>
#include <vector>

#include "common/level_select_props.h"
#include "pictures.h"

namespace ziblet::art {

namespace {

// The width of 1920 is 30 of these units. It does not follow the width passed in, so positions
// given in units only fit pictures drawn 1920 wide.
constexpr double kUnit = 64;  // the tile unit at 1920 wide

// ---- the lab wall --------------------------------------------------------------------------

void HexPattern(cairo_t* cr, int w, int h, double size, double alpha) {
    // Hexagons standing on a point: centres lie sqrt(3) * size apart along a row and 1.5 * size
    // between rows. Size 56 gives about 97 and 84 pixels.
    const double dx = size * std::sqrt(3.0), dy = size * 1.5;
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, kButton.r, kButton.g, kButton.b, alpha);
    // Rows and columns start at -1 so that cut-off cells fill the top and left edges. In C++ -1 %
    // 2 is -1, so the test must be for "not 0" to shift that row as well.
    for (int row = -1; row * dy < h + size; ++row) {
        const double off = (row % 2 != 0) ? dx / 2 : 0;
        for (int col = -1; col * dx < w + dx; ++col) {
            const double cx = col * dx + off, cy = row * dy;
            for (int k = 0; k < 6; ++k) {
                const double a = M_PI / 6 + k * M_PI / 3;
                const double x = cx + size * std::cos(a), y = cy + size * std::sin(a);
                if (k == 0) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
        }
    }
    // One stroke for the whole grid: neighbours trace their shared edge twice, and separate
    // strokes would make those edges more opaque than the outer ones.
    cairo_stroke(cr);
}

// Paints the whole canvas, so it has to come before everything else on a screen. The layers build
// up in order: an opaque gradient, the light, the hexagons, then the dark corners over all three.
void Wall(cairo_t* cr, int w, int h, double lightX, double lightY, double lightR) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(g, 0, kDeep);
    AddStop(g, 1, kTeal);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_pattern_t* light = cairo_pattern_create_radial(lightX, lightY, 0, lightX, lightY, lightR);
    AddStop(light, 0, Hex(0x3a8aa6), 0.45);
    AddStop(light, 0.5, Hex(0x2a6f8c), 0.18);
    AddStop(light, 1, Hex(0x2a6f8c), 0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    HexPattern(cr, w, h, 56, 0.045);
    // Darker corners.
    const double r = std::hypot(w / 2.0, h / 2.0);
    // Clear out to 55% of the half diagonal, then darker up to the corners. At 1920 x 1080 the
    // half diagonal is about 1101 pixels, so the shade begins about 606 pixels from the middle.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2.0, h / 2.0, r * 0.55, w / 2.0, h / 2.0, r);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.02, 0.05, 0.08, 0.55);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

// A faint ball-and-stick molecule drawn into the wall.
void GhostMolecule(cairo_t* cr, double cx, double cy, double scale, double rotation, int kind,
                   double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotation);
    // From here on one unit is a bond length, and line widths scale too: 0.16 at scale 70 is about
    // 11 pixels.
    cairo_scale(cr, scale, scale);
    std::vector<std::pair<double, double>> atoms;
    std::vector<std::pair<int, int>> bonds;
    if (kind == 0) {  // a ring of six with three arms
        for (int k = 0; k < 6; ++k)
            atoms.push_back({std::cos(k * M_PI / 3), std::sin(k * M_PI / 3)});
        for (int k = 0; k < 6; ++k) bonds.push_back({k, (k + 1) % 6});
        // The arms grow from ring atoms 0, 2 and 4 and become atoms 6, 7 and 8. The bond is added
        // after its atom, so size() - 1 is the new atom's index.
        for (int k = 0; k < 6; k += 2) {
            atoms.push_back({1.9 * std::cos(k * M_PI / 3), 1.9 * std::sin(k * M_PI / 3)});
            bonds.push_back({k, static_cast<int>(atoms.size()) - 1});
        }
    } else {  // a bent chain
        double x = -2, y = 0;
        for (int k = 0; k < 5; ++k) {
            atoms.push_back({x, y});
            if (k > 0) bonds.push_back({k - 1, k});
            x += 1;
            // Sets the height of the next atom, so the chain runs (-2, 0), (-1, 0.6), (0, 0), (1,
            // 0.6), (2, 0).
            y = (k % 2 == 0) ? 0.6 : 0;
        }
        // Atom 5, a side arm on the middle atom. y grows downwards, so it points up before the
        // rotation.
        atoms.push_back({0, -1.1});
        bonds.push_back({2, 5});
    }
    cairo_set_line_width(cr, 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    for (auto [a, b] : bonds) {
        cairo_move_to(cr, atoms[a].first, atoms[a].second);
        cairo_line_to(cr, atoms[b].first, atoms[b].second);
    }
    cairo_stroke(cr);
    // The bonds must be stroked by now, or the first arc would be joined to their path. Each disc
    // is laid over the bond ends, which show through a little brighter: two layers of 0.06 cover
    // about 0.12.
    for (auto [x, y] : atoms) {
        cairo_arc(cr, x, y, 0.3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A rectangle in pixels. The default is a single point at the origin, so it holds only what lies
// within the margin of the top left corner on both axes.
struct Area {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The margin widens the box on all four sides; with a bubble's radius as margin, a bubble that
    // only touches the box from outside is let through.
    bool Holds(double x, double y, double margin) const {
        return x > x0 - margin && x < x1 + margin && y > y0 - margin && y < y1 + margin;
    }
};

// Bubbles drifting in the air, kept off the area given (a title, say).
void AirBubbles(cairo_t* cr, int w, int h, int seed, int count, double y0, double y1, Area keepClear = {}) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        // All four numbers are drawn before the area is tested, so a skipped bubble uses up its
        // share and the later ones stay where they are when keepClear changes. The separate
        // declarations also fix the order of the draws, which function arguments would not.
        const double x = rnd.Range(0, w), y = rnd.Range(y0, std::min<double>(y1, h));
        const double r = rnd.Range(5, 26), a = rnd.Range(0.25, 0.55);
        // Skipped bubbles are not replaced, so count is an upper limit.
        if (keepClear.Holds(x, y, r)) continue;
        Bubble(cr, x, y, r, a);
    }
}

// The lab bench along the bottom; its top edge is the line the decorations stand on.
void Bench(cairo_t* cr, int w, int h, double top) {
    // A shadow on the wall, 30 pixels high, that darkens towards the bench.
    cairo_rectangle(cr, 0, top - 30, w, 30);
    cairo_pattern_t* sh = cairo_pattern_create_linear(0, top - 30, 0, top);
    cairo_pattern_add_color_stop_rgba(sh, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0.25);
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    cairo_pattern_destroy(sh);
    cairo_rectangle(cr, 0, top, w, 14);
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, top, 0, top + 14);
    AddStop(edge, 0, Hex(0x9fd9de));
    AddStop(edge, 1, Hex(0x4e9aa6));
    cairo_set_source(cr, edge);
    cairo_fill(cr);
    cairo_pattern_destroy(edge);
    // The front takes what is left below the 14-pixel edge, so top must lie more than 14 above h.
    // The callers pass h - 64, which leaves 50 pixels.
    cairo_rectangle(cr, 0, top + 14, w, h - top - 14);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, top + 14, 0, h);
    AddStop(face, 0, Hex(0x1b4257));
    AddStop(face, 1, Hex(0x0b1c28));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // A thin shadow under the edge, drawn after the front, which would otherwise cover it.
    cairo_rectangle(cr, 0, top + 14, w, 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
}

// A wall shelf whose top surface lies at y.
void Shelf(cairo_t* cr, double x, double y, double w) {
    // Two triangular brackets, each 20 wide and set in 40 from its end of the shelf. They start at
    // y + 12, inside the 16-pixel board, and the board is drawn later to hide their tops.
    for (double bx : {x + 40, x + w - 60}) {
        cairo_move_to(cr, bx, y + 12);
        cairo_line_to(cr, bx + 20, y + 12);
        cairo_line_to(cr, bx + 20, y + 70);
        cairo_close_path(cr);
        SetRgb(cr, Hex(0x33505f));
        cairo_fill(cr);
    }
    RoundedRect(cr, x + 6, y + 16, w, 14, 4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, 16, 4);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + 16);
    AddStop(p, 0, Hex(0xa9d6dc));
    AddStop(p, 0.3, Hex(0x6ea9b4));
    AddStop(p, 1, Hex(0x2f5f70));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

enum class Vessel { Flask, Beaker, RoundFlask, Bottle };

// Glassware standing on y, centred on x.
void Glassware(cairo_t* cr, Vessel kind, double x, double y, double size, Rgb liquid, double fill) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The outlines below are in units of the vessel's height: the mouth is at y = -1, the base at
    // 0 and x = 0 is the middle. Line widths scale with size as well.
    cairo_scale(cr, size, size);
    // The outline is copied as a whole further down, so no leftover path may be in it.
    cairo_new_path(cr);
    switch (kind) {
    case Vessel::Flask:
        cairo_move_to(cr, -0.12, -1.0);
        cairo_line_to(cr, -0.12, -0.62);
        cairo_line_to(cr, -0.46, -0.05);
        cairo_curve_to(cr, -0.5, 0, -0.46, 0, -0.42, 0);
        cairo_line_to(cr, 0.42, 0);
        cairo_curve_to(cr, 0.46, 0, 0.5, 0, 0.46, -0.05);
        cairo_line_to(cr, 0.12, -0.62);
        cairo_line_to(cr, 0.12, -1.0);
        cairo_close_path(cr);
        break;
    case Vessel::Beaker:
        cairo_move_to(cr, -0.36, -0.82);
        cairo_line_to(cr, -0.32, -0.04);
        cairo_curve_to(cr, -0.32, 0, -0.3, 0, -0.28, 0);
        cairo_line_to(cr, 0.28, 0);
        cairo_curve_to(cr, 0.3, 0, 0.32, 0, 0.32, -0.04);
        cairo_line_to(cr, 0.36, -0.82);
        cairo_close_path(cr);
        break;
    case Vessel::RoundFlask:
        cairo_move_to(cr, -0.1, -1.0);
        cairo_line_to(cr, -0.1, -0.68);
        // Goes the long way round, down one side of the ball and up the other. The angle 0.29
        // makes it meet the neck: 0.35 * sin(0.29) is about 0.10, the neck's half width.
        cairo_arc_negative(cr, 0, -0.34, 0.35, -M_PI / 2 - 0.29, -M_PI / 2 + 0.29);
        cairo_line_to(cr, 0.1, -1.0);
        cairo_close_path(cr);
        break;
    case Vessel::Bottle:
        cairo_move_to(cr, -0.1, -1.0);
        cairo_line_to(cr, -0.1, -0.82);
        cairo_curve_to(cr, -0.3, -0.78, -0.3, -0.7, -0.3, -0.62);
        cairo_line_to(cr, -0.3, 0);
        cairo_line_to(cr, 0.3, 0);
        cairo_line_to(cr, 0.3, -0.62);
        cairo_curve_to(cr, 0.3, -0.7, 0.3, -0.78, 0.1, -0.82);
        cairo_line_to(cr, 0.1, -1.0);
        cairo_close_path(cr);
        break;
    }
    // Filling and clipping both use up the path, and the shape is needed three times: for the
    // glass, the clip and the outline. The copy must be appended under the same transform and
    // freed at the end.
    cairo_path_t* shape = cairo_copy_path(cr);
    cairo_set_source_rgba(cr, 0.8, 0.93, 1, 0.12);
    cairo_fill(cr);
    // Liquid up to the fill height.
    cairo_save(cr);
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    // fill is a share of the full height including the neck, so 0.35 puts the surface at y =
    // -0.35.
    const double top = -fill;
    // Larger than any vessel on purpose; the clip cuts the liquid to the shape of the glass.
    cairo_rectangle(cr, -1, top, 2, 1 + fill);
    cairo_pattern_t* lp = cairo_pattern_create_linear(-0.5, 0, 0.5, 0);
    AddStop(lp, 0, Darker(liquid, 0.3), 0.9);
    AddStop(lp, 0.35, Lighter(liquid, 0.3), 0.9);
    AddStop(lp, 1, Darker(liquid, 0.4), 0.9);
    cairo_set_source(cr, lp);
    cairo_fill(cr);
    cairo_pattern_destroy(lp);
    // A lighter line that marks the surface of the liquid.
    cairo_rectangle(cr, -1, top, 2, 0.03);
    SetRgb(cr, Lighter(liquid, 0.6), 0.9);
    cairo_fill(cr);
    cairo_rectangle(cr, -0.5, -1, 0.18, 1);
    cairo_pattern_t* hi = cairo_pattern_create_linear(-0.5, 0, -0.2, 0);
    cairo_pattern_add_color_stop_rgba(hi, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(hi, 0.5, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(hi, 1, 1, 1, 1, 0);
    cairo_set_source(cr, hi);
    cairo_fill(cr);
    cairo_pattern_destroy(hi);
    cairo_restore(cr);
    // Stroked after the clip is lifted, since the clip would cut away the outer half of the line.
    // That half reaches 0.015 * size beyond the shape, also below the base.
    cairo_append_path(cr, shape);
    cairo_set_source_rgba(cr, 0.85, 0.96, 1, 0.7);
    cairo_set_line_width(cr, 0.03);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_path_destroy(shape);
    cairo_restore(cr);
}

// A rail 22 pixels high with a 10-pixel shadow under it. The callers draw it after the wall and
// the bubbles, so that the shadow falls on both.
void CeilingRail(cairo_t* cr, int w) {
    cairo_rectangle(cr, 0, 0, w, 22);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 22);
    AddStop(p, 0, Hex(0x0a1822));
    AddStop(p, 0.6, Hex(0x4b7688));
    AddStop(p, 1, Hex(0x1a3442));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 0, 22, w, 10);
    cairo_pattern_t* s = cairo_pattern_create_linear(0, 22, 0, 32);
    cairo_pattern_add_color_stop_rgba(s, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(s, 1, 0, 0, 0, 0);
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
}

// A chart of the elements on the wall: the table's familiar shape in coloured blocks.
void ElementPoster(cairo_t* cr, double x, double y, double w) {
    // 18 columns and 7 rows with a 12-pixel margin all round; the height follows from the width. A
    // width of 332.8 gives cells of about 17.2 and a height of about 144.
    const double cell = (w - 24) / 18, h = cell * 7 + 24;
    RoundedRect(cr, x + 5, y + 7, w, h, 8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h, 8);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(p, 0, Hex(0x1f4d63));
    AddStop(p, 1, Hex(0x163a4c));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetRgb(cr, Hex(0x8fd3da), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const Rgb blocks[4] = {Hex(0xe86a5c), Hex(0x5bc8d0), Hex(0xffc857), Hex(0x9b8cff)};
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 18; ++col) {
            // Row 0 has only its two end cells, rows 1 and 2 have columns 0-1 and 12-17, and the
            // rows from 3 on are full.
            bool there = row >= 3 || col == 0 || col == 17;
            if (row == 1 || row == 2) there = col <= 1 || col >= 12;
            if (!there) continue;
            // Colours go by column: 0-1, 2-11, 12-16 and 17.
            const int block = col <= 1 ? 0 : col <= 11 ? 1 : col <= 16 ? 2 : 3;
            // Each block is inset by 1 pixel on every side, which leaves gaps of 2 between
            // neighbours.
            RoundedRect(cr, x + 12 + col * cell + 1, y + 12 + row * cell + 1, cell - 2, cell - 2, 2);
            SetRgb(cr, blocks[block], 0.75);
            cairo_fill(cr);
        }
}

void WallClock(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx + 4, cy + 6, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* rim = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    AddStop(rim, 0, Hex(0xd9eef1));
    AddStop(rim, 0.5, Hex(0x6aa9b5));
    AddStop(rim, 1, Hex(0x2c5868));
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    // The face covers 86% of the radius; what stays visible around it is the rim.
    cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * M_PI);
    cairo_pattern_t* face = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r);
    AddStop(face, 0, Hex(0xf4f8fa));
    AddStop(face, 1, Hex(0xc9d7de));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    cairo_pattern_destroy(rim);
    SetRgb(cr, Hex(0x2a3b48));
    // The round cap stays set on the context after the clock is done, so open lines stroked later
    // get it too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // The marks at 12, 3, 6 and 9 begin nearer the centre and so are longer.
        const double r0 = i % 3 == 0 ? r * 0.62 : r * 0.7;
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.78 * std::cos(a), cy + r * 0.78 * std::sin(a));
    }
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    // Ten past ten.
    const double hour = -M_PI / 2 - M_PI / 3 + (10.0 / 60) * (M_PI / 6), minute = -M_PI / 2 + M_PI / 3;
    // Angles run clockwise from three o'clock, because y grows downwards. The minute hand is at
    // -90 + 60 = -30 degrees; the hour hand is at -90 - 60 + 5 = -145, the 5 being a sixth of the
    // way from ten to eleven.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.42 * std::cos(hour), cy + r * 0.42 * std::sin(hour));
    cairo_set_line_width(cr, r * 0.09);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.64 * std::cos(minute), cy + r * 0.64 * std::sin(minute));
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
    // Drawn last, so that the hub covers the ends of both hands.
    cairo_arc(cr, cx, cy, r * 0.07, 0, 2 * M_PI);
    SetRgb(cr, kHover);
    cairo_fill(cr);
}

// ---- the game's name -----------------------------------------------------------------------

void TitleLettering(cairo_t* cr, int w, int h, double cx, double cy, double maxWidth) {
    // The literal is split because "b" is a hex digit and would be read as part of the escape
    // \xb1.
    const char* name = "Z\xc4\xb1" "blet";  // a dotless i: its dot is an atom
    double size = 300;
    SelectBold(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, name, &e);
    // Only ever shrinks: a name measured at 1000 wide with 845 allowed goes from size 300 to about
    // 253. The extents are then taken again, since everything below is placed by them.
    size *= std::min(1.0, maxWidth / e.width);
    SelectBold(cr, size);
    cairo_text_extents(cr, name, &e);
    // Centres the visible ink, not the advance box: the ink starts x_bearing after the pen
    // position, so that is taken off again. The next line does the same for the height.
    const double x = cx - e.width / 2 - e.x_bearing;
    const double y = cy - e.height / 2 - e.y_bearing;
    cairo_text_extents_t z, dotless;
    cairo_text_extents(cr, "Z", &z);
    cairo_text_extents(cr, "\xc4\xb1", &dotless);
    // The middle of the i's stem: the pen position after the Z, plus the i's left bearing, plus
    // half its ink width.
    const double stemX = x + z.x_advance + dotless.x_bearing + dotless.width / 2;
    const double dotY = y - size * 0.66;
    const double dotR = size * 0.085;

    // Builds the whole name with its round dot, moved by (dx, dy), so that shadow, outline and
    // extrusion all include the dot.
    auto path = [&](double dx, double dy) {
        cairo_move_to(cr, x + dx, y + dy);
        cairo_text_path(cr, name);
        // Without a new sub-path, cairo would draw a line from the end of the text to the start of
        // the circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, stemX + dx, dotY + dy, dotR, 0, 2 * M_PI);
    };
    // Soft shadow.
    path(10, 22);
    SoftFill(cr, w, h, Hex(0x000000), 0.55, 28);
    // Outline and a solid extrusion below.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Works from the lowest copy upwards. Every outline is stroked before the first side is
    // filled, because a later outline would paint over the sides. The line is centred on the
    // letter's edge, so 11 of its 22 pixels show outside.
    for (int d = 16; d >= 0; d -= 2) {
        path(0, d);
        SetRgb(cr, Hex(0x0b1e2c));
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
    }
    // Seven copies, from 14 down to 2 pixels below the face, each partly covered by the next one
    // up; together they look like a solid side.
    for (int d = 14; d >= 2; d -= 2) {
        path(0, d);
        SetRgb(cr, Mix(Hex(0x1f7f8c), Hex(0x145663), d / 14.0));
        cairo_fill(cr);
    }
    // Face of the letters.
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, name);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y + e.y_bearing, 0, y);
    AddStop(face, 0, Hex(0xffffff));
    AddStop(face, 0.45, Hex(0xc9f4f7));
    AddStop(face, 1, kButton);
    cairo_set_source(cr, face);
    // Keeps the path, which becomes the clip for the gloss. It holds the letters only; the dot is
    // painted separately at the end.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    // Gloss across the upper half of the letters.
    cairo_save(cr);
    cairo_clip(cr);
    // The shape reaches past the letters at the top and sides and relies on the clip. Only its
    // wavy lower edge shows, roughly 40 to 50% down the ink.
    cairo_move_to(cr, x - 20, y + e.y_bearing - 10);
    cairo_line_to(cr, x + e.width + 40, y + e.y_bearing - 10);
    cairo_line_to(cr, x + e.width + 40, y + e.y_bearing + e.height * 0.38);
    cairo_curve_to(cr, cx + e.width * 0.2, y + e.y_bearing + e.height * 0.52, cx - e.width * 0.2,
                   y + e.y_bearing + e.height * 0.40, x - 20, y + e.y_bearing + e.height * 0.50);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);

    // The atom over the i: an oxygen-red sphere with its orbit.
    const Rgb red = Hex(0xe23b3f);
    cairo_pattern_t* s = cairo_pattern_create_radial(stemX - dotR * 0.4, dotY - dotR * 0.45, dotR * 0.05, stemX, dotY, dotR);
    AddStop(s, 0, Lighter(red, 0.6));
    AddStop(s, 0.45, red);
    AddStop(s, 1, Darker(red, 0.5));
    cairo_set_source(cr, s);
    // Same centre and radius as the dot in the path above, so the sphere lands exactly on its
    // outline and extrusion.
    cairo_arc(cr, stemX, dotY, dotR, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    cairo_save(cr);
    cairo_translate(cr, stemX - dotR * 0.35, dotY - dotR * 0.42);
    cairo_scale(cr, dotR * 0.42, dotR * 0.26);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The scale is undone before the fill, but the path is not part of the state that save and
    // restore handle: it stays the ellipse that was built under the scale.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
}

void DrawTitle(cairo_t* cr, int w, int h) {
    const double t = kUnit;
    // The lettering stays above the panels that open over the title (credits, quit, settings),
    // which reach up to about 0.37 of the height.
    const double titleY = h * 0.20;
    Wall(cr, w, h, w / 2.0, h * 0.25, w * 0.55);
    GhostMolecule(cr, w * 0.82, h * 0.22, 70, 0.3, 0, 0.06);
    GhostMolecule(cr, w * 0.62, h * 0.58, 52, -0.5, 1, 0.05);
    GhostMolecule(cr, w * 0.30, h * 0.62, 46, 0.9, 0, 0.05);
    // The area kept clear surrounds the lettering. At 1920 x 1080 it runs from about x = 461 to
    // 1459 and y = 26 to 366.
    AirBubbles(cr, w, h, 11, 30, h * 0.05, h * 0.9, {w * 0.24, titleY - 190, w * 0.76, titleY + 150});
    CeilingRail(cr, w);
    Glow(cr, w / 2.0, titleY, w * 0.30, Hex(0x5bc8d0), 0.22);
    TitleLettering(cr, w, h, w / 2.0, titleY, w * 0.44);

    // Shelves for the two test tubes the game lays on them, with a little glassware.
    const double rightY = h - 2 * t, leftY = h - 4 * t;
    // The vessels stand near the two ends of each shelf, leaving the middle free for a tube. Each
    // shelf is drawn after its glassware, so that the board hides the part of the outline that
    // hangs below the base.
    Glassware(cr, Vessel::Flask, w - 6.3 * t, rightY, 1.8 * t, Hex(0x7cf27c), 0.35);
    Glassware(cr, Vessel::Bottle, w - 1.4 * t, rightY, 1.5 * t, Hex(0xffc928), 0.5);
    Shelf(cr, w - 7.5 * t, rightY, 7.0 * t);
    Glassware(cr, Vessel::RoundFlask, 2.9 * t, leftY, 1.9 * t, Hex(0x2f9bff), 0.45);
    Glassware(cr, Vessel::Beaker, 9.3 * t, leftY, 1.3 * t, Hex(0xe23b3f), 0.45);
    Shelf(cr, 1.8 * t, leftY, 8.6 * t);
    // The floor.
    cairo_rectangle(cr, 0, h - 0.5 * t, w, 0.5 * t);
    // Starts fully transparent, so the floor fades in without a visible edge.
    cairo_pattern_t* fl = cairo_pattern_create_linear(0, h - 0.5 * t, 0, h);
    cairo_pattern_add_color_stop_rgba(fl, 0, 0.03, 0.08, 0.12, 0);
    cairo_pattern_add_color_stop_rgba(fl, 1, 0.03, 0.08, 0.12, 0.6);
    cairo_set_source(cr, fl);
    cairo_fill(cr);
    cairo_pattern_destroy(fl);
}

// ---- the studio's splash -------------------------------------------------------------------

// One bracken frond from its foot, curving to the right, with clean pointed leaflets that
// shrink towards a curled tip: the studio's mark.
void Frond(cairo_t* cr, double x, double y, double height) {
    // The stem as a cubic curve from the foot (u = 0) to the tip (u = 1).
    const double p0x = x, p0y = y, p1x = x - height * 0.05, p1y = y - height * 0.45;
    const double p2x = x + height * 0.12, p2y = y - height * 0.9, p3x = x + height * 0.42, p3y = y - height;
    // Gives the point on the curve at u and the direction of travel there, taken from the
    // derivative. The leaflets lean from that direction and the curl continues it.
    auto stem = [&](double u, double& px, double& py, double& ang) {
        const double v = 1 - u;
        px = v * v * v * p0x + 3 * v * v * u * p1x + 3 * v * u * u * p2x + u * u * u * p3x;
        py = v * v * v * p0y + 3 * v * v * u * p1y + 3 * v * u * u * p2y + u * u * u * p3y;
        const double dx = 3 * v * v * (p1x - p0x) + 6 * v * u * (p2x - p1x) + 3 * u * u * (p3x - p2x);
        const double dy = 3 * v * v * (p1y - p0y) + 6 * v * u * (p2y - p1y) + 3 * u * u * (p3y - p2y);
        ang = std::atan2(dy, dx);
    };
    // Adds one closed leaflet to the path: out along one side to the tip and back along the
    // mirrored side. wid places the control points, so the real half width is less, about 0.64 *
    // wid at the midpoint.
    auto leaf = [&](double bx, double by, double a, double len, double wid) {
        const double dx = std::cos(a), dy = std::sin(a), nx = -dy, ny = dx;
        const double tx = bx + dx * len, ty = by + dy * len;
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + dx * len * 0.25 + nx * wid, by + dy * len * 0.25 + ny * wid,
                       bx + dx * len * 0.75 + nx * wid * 0.7, by + dy * len * 0.75 + ny * wid * 0.7, tx, ty);
        cairo_curve_to(cr, bx + dx * len * 0.75 - nx * wid * 0.7, by + dy * len * 0.75 - ny * wid * 0.7,
                       bx + dx * len * 0.25 - nx * wid, by + dy * len * 0.25 - ny * wid, bx, by);
        cairo_close_path(cr);
    };
    const int pairs = 9;
    struct Leaflet {
        double bx, by, a, len, wid;
    };
    std::vector<Leaflet> leaflets;
    for (int i = 0; i < pairs; ++i)
        for (int side : {-1, 1}) {
            // The leaflets alternate: those of side 1 sit half a step further along. u runs from
            // 0.16 to about 0.86, which leaves the stem bare at the foot and before the curl.
            const double u = 0.16 + 0.74 * (i + (side > 0 ? 0.5 : 0)) / pairs;
            double px, py, ang;
            stem(u, px, py, ang);
            // Shrinks towards the tip, from about 0.35 of the height at the first leaflet to 0.12
            // at the last. The 0.05 keeps the last ones from vanishing.
            const double len = height * (0.34 * std::pow(1 - u, 0.8) + 0.05);
            // Leans 0.95 radians, about 54 degrees, off the stem to either side.
            leaflets.push_back({px, py, ang + side * 0.95, len, len * 0.2});
        }
    for (const Leaflet& l : leaflets) {
        leaf(l.bx, l.by, l.a, l.len, l.wid);
        cairo_pattern_t* g = cairo_pattern_create_linear(l.bx, l.by, l.bx + std::cos(l.a) * l.len,
                                                         l.by + std::sin(l.a) * l.len);
        AddStop(g, 0, Hex(0x2f8a4f));
        AddStop(g, 0.6, Hex(0x6cc868));
        AddStop(g, 1, Hex(0xb8ee8c));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_move_to(cr, l.bx, l.by);
        cairo_line_to(cr, l.bx + std::cos(l.a) * l.len * 0.8, l.by + std::sin(l.a) * l.len * 0.8);
        cairo_set_source_rgba(cr, 0.85, 1, 0.8, 0.45);
        cairo_set_line_width(cr, height * 0.008);
        cairo_stroke(cr);
    }
    // Stem, thinning to the curl.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A stroke has one width, so the stem is made of 30 short pieces that narrow from 0.03 to
    // about 0.013 of the height; round caps close the joints. It stops at u = 0.95, where the curl
    // takes over.
    for (int i = 0; i < 30; ++i) {
        double ax, ay, bx, by, ang;
        stem(i / 30.0 * 0.95, ax, ay, ang);
        stem((i + 1) / 30.0 * 0.95, bx, by, ang);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
        SetRgb(cr, Hex(0x2a7a45));
        cairo_set_line_width(cr, height * (0.03 - 0.018 * i / 30.0));
        cairo_stroke(cr);
    }
    double tx, ty, ta;
    stem(0.95, tx, ty, ta);
    const double r0 = height * 0.05;
    // The curl's centre lies r0 to the side of the stem's end, at right angles to it. Starting at
    // ta - pi/2 puts the first point exactly on that end, and the curl sets off in the stem's
    // direction.
    const double ccx = tx + std::cos(ta + M_PI / 2) * r0, ccy = ty + std::sin(ta + M_PI / 2) * r0;
    const double start = ta - M_PI / 2;
    for (int i = 0; i <= 48; ++i) {
        const double a = start + i * (M_PI * 1.7 / 48);
        // The radius falls to 45% over a turn of 1.7 pi, about 306 degrees, which makes a spiral
        // that does not close.
        const double rr = r0 * (1 - 0.55 * i / 48.0);
        const double px = ccx + rr * std::cos(a), py = ccy + rr * std::sin(a);
        if (i == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    }
    SetRgb(cr, Hex(0x6cc868));
    cairo_set_line_width(cr, height * 0.016);
    cairo_stroke(cr);
}

void DrawSplash(cairo_t* cr, int w, int h) {
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h * 0.42, 0, w / 2.0, h * 0.42, w * 0.7);
    AddStop(g, 0, Hex(0x1d4f6b));
    AddStop(g, 0.55, Hex(0x0e2436));
    AddStop(g, 1, Hex(0x07141e));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);

    // The badge radius is the measure for everything below, text included, so the group scales as
    // one. At 1920 x 1080 it is 216.
    const double cx = w / 2.0, cy = h * 0.40, badge = std::min(w, h) * 0.2;
    // Badge: a ring in the interface colour with the frond inside.
    Glow(cr, cx, cy, badge * 1.8, Hex(0x5bc8d0), 0.18);
    cairo_arc(cr, cx, cy, badge, 0, 2 * M_PI);
    cairo_pattern_t* disc = cairo_pattern_create_radial(cx - badge * 0.3, cy - badge * 0.4, 0, cx, cy, badge);
    AddStop(disc, 0, Hex(0x235f7c));
    AddStop(disc, 1, Hex(0x0f2b3e));
    cairo_set_source(cr, disc);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(disc);
    SetRgb(cr, kButton);
    cairo_set_line_width(cr, badge * 0.06);
    cairo_stroke(cr);
    // Also contains the round line cap that Frond sets, so the thin rules at the end are not
    // affected.
    cairo_save(cr);
    // The ring's line is 0.06 * badge wide and centred on the radius, so its inner edge is at
    // 0.97. Clipping there keeps leaflets off the ring.
    cairo_arc(cr, cx, cy, badge * 0.97, 0, 2 * M_PI);
    cairo_clip(cr);
    Frond(cr, cx - badge * 0.16, cy + badge * 0.92, badge * 1.55);
    cairo_restore(cr);

    const double nameSize = badge * 0.52;
    TextPathCentred(cr, "Brackenfall", nameSize, cx + 4, cy + badge * 1.62 + 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    TextPathCentred(cr, "Brackenfall", nameSize, cx, cy + badge * 1.62);
    cairo_pattern_t* tg = cairo_pattern_create_linear(0, cy + badge * 1.4, 0, cy + badge * 1.85);
    AddStop(tg, 0, Hex(0xffffff));
    AddStop(tg, 1, Hex(0xbfeff2));
    cairo_set_source(cr, tg);
    cairo_fill(cr);
    cairo_pattern_destroy(tg);
    // "GAME STUDIO", spaced out under the name.
    const char* sub = "GAME STUDIO";
    const double subSize = nameSize * 0.34;
    SelectBold(cr, subSize);
    const double spacing = subSize * 0.45;
    double total = 0;
    // The first pass only measures, since the line can't be centred before its width is known.
    // Each letter is set alone, which works byte by byte only while sub is plain ASCII. The gap is
    // left out after the last letter.
    for (const char* p = sub; *p; ++p) {
        const char s[2] = {*p, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        total += e.x_advance + (p[1] ? spacing : 0);
    }
    double x = cx - total / 2;
    const double y = cy + badge * 2.05;
    SetRgb(cr, kButton);
    for (const char* p = sub; *p; ++p) {
        const char s[2] = {*p, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        // The same font and advances as in the measuring pass, or the line would drift off centre.
        // The extra spacing added after the last letter has no effect, as x isn't read again.
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, s);
        x += e.x_advance + spacing;
    }
    // Thin rules either side of the studio line.
    cairo_set_line_width(cr, 3);
    // Each rule runs from 0.12 to 0.5 of the badge radius outside the text, and is raised from the
    // baseline to about the middle of the capitals.
    cairo_move_to(cr, cx - total / 2 - badge * 0.5, y - subSize * 0.36);
    cairo_line_to(cr, cx - total / 2 - badge * 0.12, y - subSize * 0.36);
    cairo_move_to(cr, cx + total / 2 + badge * 0.12, y - subSize * 0.36);
    cairo_line_to(cr, cx + total / 2 + badge * 0.5, y - subSize * 0.36);
    cairo_stroke(cr);
}

// ---- level select and playing screen -------------------------------------------------------

void DrawLevelSelect(cairo_t* cr, int w, int h) {
    const double t = kUnit;
    Wall(cr, w, h, w / 2.0, h * 0.5, w * 0.6);
    GhostMolecule(cr, w * 0.12, h * 0.55, 60, 0.2, 0, 0.05);
    GhostMolecule(cr, w * 0.88, h * 0.42, 56, -0.7, 1, 0.05);
    GhostMolecule(cr, w * 0.5, h * 0.22, 48, 0.5, 1, 0.04);
    // Centres stay 96 pixels above the bottom and radii stay below 26, so bubbles end above the
    // bench, whose top is at 64.
    AirBubbles(cr, w, h, 23, 22, h * 0.2, h - 1.5 * t);
    CeilingRail(cr, w);
    Bench(cr, w, h, h - t);
    // A bottle and a beaker at the bench's left end, each inside the box the tests know it by.
    const std::vector<tools::StandingProp> glass = tools::LevelSelectGlassware(h);
    const struct {
        Vessel kind;
        Rgb liquid;
        double fill;
    } looks[] = {{Vessel::Bottle, Hex(0x2f9bff), 0.55}, {Vessel::Beaker, Hex(0xffc928), 0.5}};
    // Stops at the shorter list: a further prop from LevelSelectGlassware isn't drawn until it
    // gets an entry in looks.
    for (size_t i = 0; i < glass.size() && i < std::size(looks); ++i) {
        const tools::PropBox box = glass[i].Box();
        cairo_save(cr);
        // Holds the drawing to the box, including the half of the outline that lies outside the
        // glass.
        cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
        cairo_clip(cr);
        Glassware(cr, looks[i].kind, glass[i].x, glass[i].y, glass[i].size, looks[i].liquid,
                  looks[i].fill);
        cairo_restore(cr);
    }
}

void DrawInGame(cairo_t* cr, int w, int h) {
    const double t = kUnit;
    Wall(cr, w, h, w / 2.0, h * 0.5, w * 0.5);
    GhostMolecule(cr, w * 0.77, h * 0.2, 40, 0.4, 1, 0.04);
    AirBubbles(cr, w, h, 37, 14, h * 0.15, h - 1.5 * t);
    Bench(cr, w, h, h - t);
    // A shelf above the level's picture on the left.
    const double shelfY = std::max(3.2 * t, h / 2.0 - 3 * t - 0.4 * t);
    // Shelf height worked through: at 1080 it is 540 - 3.4 * 64 = 322.4. On a low screen the limit
    // of 3.2 units from the top takes over. The board comes last, as on the title.
    Glassware(cr, Vessel::Flask, 1.4 * t, shelfY, 1.5 * t, Hex(0xa9e38e), 0.4);
    Glassware(cr, Vessel::RoundFlask, 3.1 * t, shelfY, 1.6 * t, Hex(0xff7bb8), 0.45);
    Glassware(cr, Vessel::Bottle, 4.8 * t, shelfY, 1.3 * t, Hex(0x2f9bff), 0.6);
    Shelf(cr, 0.4 * t, shelfY, 5.6 * t);
    // Taller screens leave wall free above the shelf and above the lab tube.
    const double clockTop = 1.2 * t, clockBottom = shelfY - 1.75 * t;
    // The lower limit is 1.75 units above the shelf, clear of the tallest vessel at 1.6. At 1080
    // there are about 134 pixels, over the 102 needed, so the clock appears with a radius of about
    // 57.
    if (clockBottom - clockTop >= 1.6 * t) {
        const double r = std::min(1.3 * t, (clockBottom - clockTop) / 2 - 0.15 * t);
        WallClock(cr, 3.2 * t, (clockTop + clockBottom) / 2, r);
    }
    const double posterTop = 1.6 * t, posterBottom = h - 14 * t - 0.4 * t;
    // At 1080 only 56 pixels are free and 166 are needed, so there is no poster; at 1200 there are
    // 176 and it appears. The poster itself is about 144 high, so it fits whenever it is drawn.
    if (posterBottom - posterTop >= 2.6 * t) ElementPoster(cr, w - 5.8 * t, posterTop, 5.2 * t);
    // Small glassware on the bench between the console and the board.
    Glassware(cr, Vessel::Beaker, 6.2 * t, h - t, 1.0 * t, Hex(0xffc928), 0.5);
}

}  // namespace

// Width is expected to be 1920, to match kUnit, while height varies with the aspect ratio.
bool WriteBackground(Scene scene, int width, int height, const std::string& path) {
    // No alpha channel is needed: each scene begins by painting the whole canvas with an opaque
    // gradient.
    Canvas cv(width, height, CAIRO_FORMAT_RGB24);
    switch (scene) {
    case Scene::Title: DrawTitle(cv.cr, width, height); break;
    case Scene::Splash: DrawSplash(cv.cr, width, height); break;
    case Scene::LevelSelect: DrawLevelSelect(cv.cr, width, height); break;
    case Scene::InGame: DrawInGame(cv.cr, width, height); break;
    }
    return WritePng(cv.surface, path, false, 6);
}

}  // namespace ziblet::art

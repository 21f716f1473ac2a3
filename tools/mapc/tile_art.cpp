#include "tile_art.h"

#include <cairo.h>

#include <cmath>

namespace ziblet::mapc {

namespace {

constexpr double kS = kTileArtSize;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

constexpr Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// The lab palette.
constexpr Rgb kDeep = Hex(0x0e2436), kDeepMid = Hex(0x163a52);
constexpr Rgb kTeal{91 / 255.0, 200 / 255.0, 208 / 255.0};
constexpr Rgb kOrange{255 / 255.0, 125 / 255.0, 2 / 255.0};
constexpr Rgb kFloorLight = Hex(0xcbd7df), kFloorDark = Hex(0xb7c6d0), kSeam = Hex(0x98aab7),
              kFloorShine = Hex(0xdde6ec);
constexpr Rgb kSteelFace = Hex(0x386582), kSteelLight = Hex(0x7aa6c1),
              kSteelDark = Hex(0x1b3d54);

void Set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> Finish(cairo_surface_t* surface, cairo_t* cr) {
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<uint8_t> png;
    cairo_surface_write_to_png_stream(surface, AppendBytes, &png);
    cairo_surface_destroy(surface);
    return png;
}

// A fixed speckle so the floor reads as a material, the same in every build.
void Speckle(cairo_t* cr, unsigned seed) {
    unsigned s = seed;
    auto next = [&s] {
        s = s * 1103515245u + 12345u;
        return ((s >> 8) & 0xFFFF) / 65535.0;
    };
    for (int i = 0; i < 260; ++i) {
        const double x = next() * kS, y = next() * kS, a = 0.025 + next() * 0.035;
        Set(cr, next() < 0.5 ? kFloorShine : kSeam, a);
        cairo_rectangle(cr, std::floor(x), std::floor(y), 1, 1);
        cairo_fill(cr);
    }
}

// A soft shadow along one edge, darkest at the edge.
void EdgeShadow(cairo_t* cr, double x0, double y0, double x1, double y1, double depth, bool vertical) {
    cairo_pattern_t* p = vertical ? cairo_pattern_create_linear(x0, 0, x0 + depth, 0)
                                  : cairo_pattern_create_linear(0, y0, 0, y0 + depth);
    cairo_pattern_add_color_stop_rgba(p, 0.0, kDeep.r, kDeep.g, kDeep.b, 0.42);
    cairo_pattern_add_color_stop_rgba(p, 0.45, kDeep.r, kDeep.g, kDeep.b, 0.16);
    cairo_pattern_add_color_stop_rgba(p, 1.0, kDeep.r, kDeep.g, kDeep.b, 0.0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

std::vector<uint8_t> DrawFloorTile(int shadow) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTileArtSize, kTileArtSize);
    cairo_t* cr = cairo_create(surface);

    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, kS, kS);
    cairo_pattern_add_color_stop_rgb(base, 0, kFloorLight.r, kFloorLight.g, kFloorLight.b);
    cairo_pattern_add_color_stop_rgb(base, 1, kFloorDark.r, kFloorDark.g, kFloorDark.b);
    cairo_set_source(cr, base);
    cairo_paint(cr);
    cairo_pattern_destroy(base);
    Speckle(cr, 0x5eed);

    // A faint inset plate in the middle of the tile.
    Set(cr, kSeam, 0.22);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 14.5, 14.5, kS - 29, kS - 29);
    cairo_stroke(cr);
    Set(cr, kFloorShine, 0.35);
    cairo_move_to(cr, 15.5, kS - 14.5);
    cairo_line_to(cr, 15.5, 15.5);
    cairo_line_to(cr, kS - 14.5, 15.5);
    cairo_stroke(cr);

    // Seams: one pixel on every edge, so two tiles meet in a two-pixel joint, lit from the top left.
    Set(cr, kSeam, 0.9);
    cairo_rectangle(cr, 0, 0, kS, 1);
    cairo_rectangle(cr, 0, 0, 1, kS);
    cairo_fill(cr);
    Set(cr, kSeam, 0.65);
    cairo_rectangle(cr, 0, kS - 1, kS, 1);
    cairo_rectangle(cr, kS - 1, 0, 1, kS);
    cairo_fill(cr);
    Set(cr, kFloorShine, 0.7);
    cairo_rectangle(cr, 1, 1, kS - 2, 1);
    cairo_rectangle(cr, 1, 1, 1, kS - 2);
    cairo_fill(cr);

    // Corner screws of the plate.
    for (double cx : {8.0, kS - 8.0})
        for (double cy : {8.0, kS - 8.0}) {
            Set(cr, kSeam, 0.55);
            cairo_arc(cr, cx, cy, 2.2, 0, 2 * kPi);
            cairo_fill(cr);
            Set(cr, kFloorShine, 0.8);
            cairo_arc(cr, cx - 0.6, cy - 0.6, 1.0, 0, 2 * kPi);
            cairo_fill(cr);
        }

    const double depth = 26;
    if (shadow & kUp) EdgeShadow(cr, 0, 0, kS, depth, depth, false);
    if (shadow & kLeft) EdgeShadow(cr, 0, 0, depth, kS, depth, true);
    if ((shadow & kUpLeft) && !(shadow & (kUp | kLeft))) {
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, depth);
        cairo_pattern_add_color_stop_rgba(p, 0.0, kDeep.r, kDeep.g, kDeep.b, 0.38);
        cairo_pattern_add_color_stop_rgba(p, 1.0, kDeep.r, kDeep.g, kDeep.b, 0.0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, 0, depth, depth);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    return Finish(surface, cr);
}

std::vector<uint8_t> DrawWallTile(int joins, int corners) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTileArtSize, kTileArtSize);
    cairo_t* cr = cairo_create(surface);
    const bool up = !(joins & kUp), right = !(joins & kRight), down = !(joins & kDown),
               left = !(joins & kLeft);  // exposed sides

    // One flat steel tone, so a run of panels shows no banding from tile to tile.
    Set(cr, kSteelFace);
    cairo_paint(cr);

    // Brushed-metal streaks, continuous across joined tiles.
    for (int i = 0; i < 16; ++i) {
        const double y = 4 + i * 8 + ((i * 5) % 3);
        Set(cr, kSteelLight, 0.05 + 0.03 * (i % 3));
        cairo_rectangle(cr, 0, y, kS, 1);
        cairo_fill(cr);
    }

    // The panel's face ends where the wall ends: a bevel, lit from the top left.
    const double bevel = 9;
    auto band = [&](double x, double y, double w, double h, double fx0, double fy0, double fx1,
                    double fy1, Rgb c, double a) {
        cairo_pattern_t* p = cairo_pattern_create_linear(fx0, fy0, fx1, fy1);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    if (up) band(0, 0, kS, bevel, 0, 0, 0, bevel, kSteelLight, 0.9);
    if (left) band(0, 0, bevel, kS, 0, 0, bevel, 0, kSteelLight, 0.7);
    if (down) band(0, kS - bevel, kS, bevel, 0, kS, 0, kS - bevel, kSteelDark, 0.95);
    if (right) band(kS - bevel, 0, bevel, kS, kS, 0, kS - bevel, 0, kSteelDark, 0.85);

    // Dark rim on the outer edge of every exposed side.
    Set(cr, kDeepMid, 1.0);
    if (up) cairo_rectangle(cr, 0, 0, kS, 2);
    if (down) cairo_rectangle(cr, 0, kS - 3, kS, 3);
    if (left) cairo_rectangle(cr, 0, 0, 2, kS);
    if (right) cairo_rectangle(cr, kS - 3, 0, 3, kS);
    cairo_fill(cr);

    // A teal light strip set into the face along each exposed side, meeting at the corners.
    const double inset = 16;
    const double x0 = left ? inset : 0, x1 = right ? kS - inset : kS;
    const double y0 = up ? inset : 0, y1 = down ? kS - inset : kS;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    for (int pass = 0; pass < 2; ++pass) {
        // A wide soft glow first, then the bright core.
        Set(cr, kTeal, pass == 0 ? 0.18 : 0.9);
        cairo_set_line_width(cr, pass == 0 ? 7 : 2);
        if (up) {
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y0);
        }
        if (down) {
            cairo_move_to(cr, x0, y1);
            cairo_line_to(cr, x1, y1);
        }
        if (left) {
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x0, y1);
        }
        if (right) {
            cairo_move_to(cr, x1, y0);
            cairo_line_to(cr, x1, y1);
        }
        // Round an inner corner the strip turns through the corner of this tile.
        const double e = kS - inset;
        if (corners & kCornerUpRight) {
            cairo_move_to(cr, e, 0);
            cairo_line_to(cr, e, inset);
            cairo_line_to(cr, kS, inset);
        }
        if (corners & kCornerDownRight) {
            cairo_move_to(cr, e, kS);
            cairo_line_to(cr, e, e);
            cairo_line_to(cr, kS, e);
        }
        if (corners & kCornerDownLeft) {
            cairo_move_to(cr, inset, kS);
            cairo_line_to(cr, inset, e);
            cairo_line_to(cr, 0, e);
        }
        if (corners & kCornerUpLeft) {
            cairo_move_to(cr, inset, 0);
            cairo_line_to(cr, inset, inset);
            cairo_line_to(cr, 0, inset);
        }
        cairo_stroke(cr);
    }
    // The rims of the two neighbours meet in the corner point.
    Set(cr, kDeepMid, 1.0);
    if (corners & kCornerUpRight) cairo_rectangle(cr, kS - 3, 0, 3, 2);
    if (corners & kCornerDownRight) cairo_rectangle(cr, kS - 3, kS - 3, 3, 3);
    if (corners & kCornerDownLeft) cairo_rectangle(cr, 0, kS - 3, 2, 3);
    if (corners & kCornerUpLeft) cairo_rectangle(cr, 0, 0, 2, 2);
    cairo_fill(cr);

    // Rivets where two exposed sides meet.
    auto rivet = [&](double cx, double cy) {
        Set(cr, kSteelDark, 0.9);
        cairo_arc(cr, cx + 0.8, cy + 0.8, 3.2, 0, 2 * kPi);
        cairo_fill(cr);
        Set(cr, kSteelLight, 1.0);
        cairo_arc(cr, cx, cy, 2.6, 0, 2 * kPi);
        cairo_fill(cr);
    };
    const double r = 27;
    if (up && left) rivet(r, r);
    if (up && right) rivet(kS - r, r);
    if (down && left) rivet(r, kS - r);
    if (down && right) rivet(kS - r, kS - r);

    // A free-standing pillar or the end of a run carries an orange status light.
    const int exposed = up + right + down + left;
    if (exposed >= 3) {
        double cx = kS / 2, cy = kS / 2;
        if (!up) cy = kS / 2 + 14;
        if (!down) cy = kS / 2 - 14;
        if (!left) cx = kS / 2 + 14;
        if (!right) cx = kS / 2 - 14;
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 16);
        cairo_pattern_add_color_stop_rgba(glow, 0, kOrange.r, kOrange.g, kOrange.b, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1, kOrange.r, kOrange.g, kOrange.b, 0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, cx, cy, 16, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        Set(cr, kSteelDark, 1.0);
        cairo_arc(cr, cx, cy, 6.5, 0, 2 * kPi);
        cairo_fill(cr);
        Set(cr, kOrange, 1.0);
        cairo_arc(cr, cx, cy, 4.5, 0, 2 * kPi);
        cairo_fill(cr);
        Set(cr, Hex(0xffd29a), 0.9);
        cairo_arc(cr, cx - 1.3, cy - 1.3, 1.6, 0, 2 * kPi);
        cairo_fill(cr);
    }
    return Finish(surface, cr);
}

std::vector<uint8_t> DrawVentStrip() {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTileArtSize * kVentFrames, kTileArtSize);
    cairo_t* cr = cairo_create(surface);
    // A grille set flush into the floor plate, in the floor's own greys: a detail of the floor,
    // not a thing on it. Under its slots a faint draft of light drifts across, one slot after
    // the other, a whole plate's width over the strip, so it loops.
    const double x0 = 26, size = kS - 2 * x0, r = 4;
    const double slotX = x0 + 9, slotW = size - 18, slotH = 5, pitch = 11;
    const int slots = 6;
    const double slotY = x0 + (size - (slots - 1) * pitch - slotH) / 2;
    auto plate = [&] {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x0 + size - r, x0 + r, r, -kPi / 2, 0);
        cairo_arc(cr, x0 + size - r, x0 + size - r, r, 0, kPi / 2);
        cairo_arc(cr, x0 + r, x0 + size - r, r, kPi / 2, kPi);
        cairo_arc(cr, x0 + r, x0 + r, r, kPi, 3 * kPi / 2);
        cairo_close_path(cr);
    };
    auto slotPaths = [&] {
        for (int i = 0; i < slots; ++i) {
            const double y = slotY + i * pitch, h = slotH / 2;
            cairo_new_sub_path(cr);
            cairo_arc(cr, slotX + slotW - h, y + h, h, -kPi / 2, kPi / 2);
            cairo_arc(cr, slotX + h, y + h, h, kPi / 2, 3 * kPi / 2);
            cairo_close_path(cr);
        }
    };
    for (int f = 0; f < kVentFrames; ++f) {
        cairo_save(cr);
        cairo_translate(cr, f * kS, 0);
        cairo_rectangle(cr, 0, 0, kS, kS);
        cairo_clip(cr);

        // The plate, a shade darker than the floor, sunk by a hair: shade on its top and left
        // rim, light on its bottom and right.
        plate();
        Set(cr, kFloorDark, 0.55);
        cairo_fill(cr);
        cairo_set_line_width(cr, 2);
        Set(cr, kSeam, 0.7);
        cairo_move_to(cr, x0 + 1, x0 + size - r);
        cairo_line_to(cr, x0 + 1, x0 + 1);
        cairo_line_to(cr, x0 + size - r, x0 + 1);
        cairo_stroke(cr);
        Set(cr, kFloorShine, 0.9);
        cairo_move_to(cr, x0 + size - 1, x0 + r);
        cairo_line_to(cr, x0 + size - 1, x0 + size - 1);
        cairo_line_to(cr, x0 + r, x0 + size - 1);
        cairo_stroke(cr);
        // Screws in two corners.
        for (double c : {x0 + 5.0, x0 + size - 5.0}) {
            Set(cr, kSeam, 0.6);
            cairo_arc(cr, c, c, 1.8, 0, 2 * kPi);
            cairo_fill(cr);
        }

        // The slots: dim, with their lower lip catching the light.
        slotPaths();
        Set(cr, kSeam, 0.85);
        cairo_fill(cr);
        cairo_save(cr);
        slotPaths();
        cairo_clip(cr);
        for (int i = 0; i < slots; ++i) {
            // The draft: a soft band of light, a little later in each lower slot.
            const double travel = size + 40;
            double cx = slotX - 20 + std::fmod(travel * f / kVentFrames + i * 9.0, travel);
            for (double at : {cx - travel, cx, cx + travel}) {
                cairo_pattern_t* band = cairo_pattern_create_linear(at - 20, 0, at + 20, 0);
                cairo_pattern_add_color_stop_rgba(band, 0, kFloorShine.r, kFloorShine.g, kFloorShine.b, 0);
                cairo_pattern_add_color_stop_rgba(band, 0.5, kFloorShine.r, kFloorShine.g, kFloorShine.b, 0.55);
                cairo_pattern_add_color_stop_rgba(band, 1, kFloorShine.r, kFloorShine.g, kFloorShine.b, 0);
                cairo_set_source(cr, band);
                cairo_rectangle(cr, at - 20, slotY + i * pitch, 40, slotH);
                cairo_fill(cr);
                cairo_pattern_destroy(band);
            }
        }
        cairo_restore(cr);
        Set(cr, kFloorShine, 0.8);
        cairo_set_line_width(cr, 1);
        for (int i = 0; i < slots; ++i) {
            const double y = slotY + i * pitch + slotH + 0.5;
            cairo_move_to(cr, slotX + 2, y);
            cairo_line_to(cr, slotX + slotW - 2, y);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    return Finish(surface, cr);
}

}  // namespace ziblet::mapc

// Still props and interface pieces: test tubes, hanging cables, stars and their overlays, the
// shadow, the pointer and its cursor file, and the top-bar icons.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pictures.h"

namespace ziblet::art {

// ---- test tubes ----------------------------------------------------------------------------

bool WriteTestTube(Rgb liquid, int seed, const std::string& path) {
    const int w = 3 * kTile, h = kTile;  // 384 x 128
    Canvas cv(w, h);
    cairo_t* cr = cv.cr;
    // The seed feeds nothing but the bubbles, so tubes with different seeds share the same glass,
    // cradles and cork.
    Random rnd(seed);
    // The tube lies on its side: cy is its axis, r its radius, x0 the corked end and x1 the tip of
    // the round end. The glass thus spans y 50 to 110, and its straight part stops at x1 - r =
    // 322, where the half circle begins.
    const double cy = 80, r = 30, x0 = 58, x1 = 352;

    // Shadow on the shelf under it.
    cairo_save(cr);
    // The shadow is a unit circle stretched by the matrix to a half width of 157 and a half height
    // of 6, so it ends at y 128, the bottom edge of the picture.
    cairo_translate(cr, (x0 + x1) / 2 + 6, 122);
    cairo_scale(cr, (x1 - x0) / 2 + 10, 6);
    cairo_pattern_t* sh = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(sh, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0);
    // cairo ties a pattern to the user space in force when it becomes the source. Setting it while
    // the scale is on makes the unit gradient fade out exactly at the ellipse's edge.
    cairo_set_source(cr, sh);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the source, so the pattern can be released before or
    // after the drawing that uses it.
    cairo_pattern_destroy(sh);
    cairo_restore(cr);

    // Two wooden cradles, hollowed to the tube's round.
    for (double cx : {120.0, 292.0}) {
        cairo_pattern_t* wood = cairo_pattern_create_linear(cx - 18, 0, cx + 18, 0);
        AddStop(wood, 0, Hex(0x9a6236));
        AddStop(wood, 0.4, Hex(0xc98b55));
        AddStop(wood, 1, Hex(0x7a4a27));
        cairo_set_source(cr, wood);
        // The hollow is an arc of radius r + 2 = 32 about the tube's axis, which leaves 2 pixels
        // below the glass. The angle a, measured from straight down, is where that circle lies 22
        // to the side: asin(22 / 32), about 0.76, so the cradle's sides end at y 80 + 32 * cos(a),
        // about 103.
        const double half = 22, a = std::asin(half / (r + 2));
        cairo_move_to(cr, cx - half, 127);
        cairo_line_to(cr, cx - half, cy + (r + 2) * std::cos(a));
        // With y pointing down, pi / 2 is straight down. The negative direction runs from the left
        // side through the lowest point to the right; cairo_arc would go the long way over the
        // top.
        cairo_arc_negative(cr, cx, cy, r + 2, M_PI / 2 + a, M_PI / 2 - a);
        cairo_line_to(cr, cx + half, 127);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(wood);
    }

    // Filling, clipping and stroking all consume the current path, so the outline is built anew
    // for the glass body, the liquid's clip and the rim.
    auto tubePath = [&]() {
        cairo_move_to(cr, x0, cy - r);
        cairo_line_to(cr, x1 - r, cy - r);
        cairo_arc(cr, x1 - r, cy, r, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, x0, cy + r);
        cairo_close_path(cr);
    };
    // Glass body.
    tubePath();
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgba(glass, 0, 0.85, 0.95, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(glass, 0.5, 0.8, 0.92, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(glass, 1, 0.85, 0.95, 1, 0.30);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);

    // The liquid lies along the bottom of the tube.
    cairo_save(cr);
    tubePath();
    cairo_clip(cr);
    const double level = cy - r * 0.15;
    // The rectangle runs on to x 366, past the tip of the tube at 352, and its corners are square;
    // the clip set just before trims it to the round end.
    cairo_rectangle(cr, x0 + 14, level, x1 - x0, cy + r - level);
    cairo_pattern_t* liq = cairo_pattern_create_linear(0, level, 0, cy + r);
    AddStop(liq, 0, Lighter(liquid, 0.35));
    AddStop(liq, 0.5, liquid);
    AddStop(liq, 1, Darker(liquid, 0.35));
    cairo_set_source(cr, liq);
    cairo_fill(cr);
    cairo_pattern_destroy(liq);
    SetRgb(cr, Lighter(liquid, 0.7), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x0 + 14, level + 1);
    cairo_line_to(cr, x1, level + 1);
    cairo_stroke(cr);
    // Centres keep 8 pixels from the surface and from the bottom of the glass while the size stays
    // at 5 or less, so neither edge cuts a bubble. They stop at x 322, before the glass starts to
    // curve.
    for (int i = 0; i < 7; ++i)
        Bubble(cr, rnd.Range(x0 + 40, x1 - 30), rnd.Range(level + 8, cy + r - 8), rnd.Range(2.5, 5), 0.9);
    cairo_restore(cr);

    // Rim and highlights of the glass.
    tubePath();
    // The clip has been lifted by now. With it still on, the inner half of this line would be all
    // that shows.
    cairo_set_source_rgba(cr, 0.9, 0.97, 1, 0.75);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, x0 + 30, cy - r + 8);
    cairo_line_to(cr, x1 - r - 6, cy - r + 8);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x0 + 40, cy + r - 7);
    cairo_line_to(cr, x1 - r - 20, cy + r - 7);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);

    // Lip of the tube and its cork.
    RoundedRect(cr, x0 - 6, cy - r - 5, 12, 2 * r + 10, 5);
    // The lip covers x 52 to 64 and so hides the flat end of the outline at x0 = 58.
    cairo_set_source_rgba(cr, 0.9, 0.97, 1, 0.6);
    cairo_fill(cr);
    cairo_pattern_t* cork = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    AddStop(cork, 0, Hex(0xd9a36b));
    AddStop(cork, 0.35, Hex(0xe8bd8a));
    AddStop(cork, 1, Hex(0x94602f));
    // The cork reaches in to x0 + 14, the same x at which the liquid starts, so no gap shows
    // between them. It is 52 high inside the tube and 64 at its outer edge, which gives the taper.
    cairo_move_to(cr, x0 + 14, cy - r + 4);
    cairo_line_to(cr, x0 - 26, cy - r - 2);
    cairo_curve_to(cr, x0 - 34, cy - r + 10, x0 - 34, cy + r - 10, x0 - 26, cy + r + 2);
    cairo_line_to(cr, x0 + 14, cy + r - 4);
    cairo_close_path(cr);
    cairo_set_source(cr, cork);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(cork);
    SetRgb(cr, Hex(0x6e4420), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return WritePng(cv.surface, path, true);
}

// ---- hanging cables ------------------------------------------------------------------------

namespace {

// A rubber cable along the current path: dark body, a lighter core and a thin highlight.
void CableStroke(cairo_t* cr, Rgb colour, double width) {
    // The caller lays the path and this function uses it up. Since the first stroke consumes it, a
    // copy is kept for the two strokes that follow, and that copy must be freed at the end.
    cairo_path_t* p = cairo_copy_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetRgb(cr, Darker(colour, 0.55));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_save(cr);
    // The path is appended again after each move, so it shifts up with the matrix, and the two
    // moves add up. For width 20 the core is 12.4 wide and 2.4 higher, the highlight 3.6 wide and
    // 5.2 higher; both stay within the 10 pixels of dark body above the centre line.
    cairo_translate(cr, 0, -width * 0.12);
    cairo_append_path(cr, p);
    SetRgb(cr, colour);
    cairo_set_line_width(cr, width * 0.62);
    cairo_stroke(cr);
    cairo_translate(cr, 0, -width * 0.14);
    cairo_append_path(cr, p);
    SetRgb(cr, Lighter(colour, 0.55), 0.8);
    cairo_set_line_width(cr, width * 0.18);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_path_destroy(p);
}

// x is the middle of the clamp but y is its top edge, so a clamp at y 0 hangs from the top of the
// picture.
void Clamp(cairo_t* cr, double x, double y, double w, double h) {
    RoundedRect(cr, x - w / 2, y, w, h, 5);
    cairo_pattern_t* m = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    AddStop(m, 0, Hex(0x5d6b78));
    AddStop(m, 0.35, Hex(0xdfe6ec));
    AddStop(m, 1, Hex(0x46525d));
    cairo_set_source(cr, m);
    cairo_fill(cr);
    cairo_pattern_destroy(m);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_rectangle(cr, x - w / 2, y + h - 4, w, 4);
    cairo_fill(cr);
}

}  // namespace

bool WriteHangingCable1(const std::string& path) {
    const int w = 7 * kTile, h = 3 * kTile;  // 896 x 384
    Canvas cv(w, h);
    cairo_t* cr = cv.cr;
    cairo_move_to(cr, 70, 10);
    // A curve sags three quarters of the way to its control points: halfway along, y is (10 + 3 *
    // 330 + 3 * 360 + 10) / 8, about 261. That is the depth to check against the height of 384
    // when a control point moves.
    cairo_curve_to(cr, 120, 330, 520, 360, 860, 10);
    CableStroke(cr, Hex(0x3a9aa3), 16);
    cairo_move_to(cr, 70, 10);
    cairo_curve_to(cr, 110, 250, 360, 270, 440, 10);
    CableStroke(cr, Hex(0x2d3b49), 20);
    cairo_move_to(cr, 440, 10);
    cairo_curve_to(cr, 500, 210, 760, 230, 860, 10);
    CableStroke(cr, Hex(0xe07a2a), 18);
    // A cable tie where the two lower cables cross.
    Clamp(cr, 70, 0, 44, 30);
    // Clamps go on after the cables, because they hide the cable ends: the ends sit at y 10 and
    // the clamps reach down to y 28 or 30.
    Clamp(cr, 440, 0, 40, 28);
    Clamp(cr, 860, 0, 44, 30);
    return WritePng(cv.surface, path, true);
}

bool WriteHangingCable2(const std::string& path) {
    const int w = 4 * kTile, h = 6 * kTile;  // 512 x 768
    Canvas cv(w, h);
    cairo_t* cr = cv.cr;
    // The lamp's parts are placed from lx and top, so the lamp moves as one piece when these
    // change.
    const double lx = 200, top = 470;  // the lamp's shade top
    // A loose cable from the left edge up to the lamp's hook.
    cairo_move_to(cr, 0, 150);
    cairo_curve_to(cr, 140, 230, 330, 160, 360, 10);
    CableStroke(cr, Hex(0x2d3b49), 14);
    // The lamp's own cable, hanging straight with a slight sway.
    cairo_move_to(cr, lx + 6, 0);
    // The cable stops at top - 20, just inside the collar drawn later from top - 24, which covers
    // its round end.
    cairo_curve_to(cr, lx + 20, 200, lx - 12, 380, lx, top - 20);
    CableStroke(cr, Hex(0x44535f), 12);
    Clamp(cr, lx + 6, 0, 40, 28);
    Clamp(cr, 360, 0, 36, 26);

    // Warm glow around the bulb.
    Glow(cr, lx, top + 120, 175, Hex(0xffd98a), 0.45);
    // Shade: a metal cone in the interface colour.
    cairo_move_to(cr, lx - 26, top - 24);
    cairo_line_to(cr, lx + 26, top - 24);
    cairo_line_to(cr, lx + 34, top + 4);
    cairo_line_to(cr, lx - 34, top + 4);
    cairo_close_path(cr);
    SetRgb(cr, Hex(0x2f3d4a));
    cairo_fill(cr);
    // The bulb below the shade.
    cairo_pattern_t* bulb = cairo_pattern_create_radial(lx, top + 100, 4, lx, top + 100, 44);
    AddStop(bulb, 0, Hex(0xffffff));
    AddStop(bulb, 0.5, Hex(0xfff1c2));
    AddStop(bulb, 1, Hex(0xffc45a));
    cairo_set_source(cr, bulb);
    // The bulb is a whole circle from y 530 to 610, but the shade drawn next covers it down to y
    // 570 and the rim a little further, so what remains in view is its lower part. Drawing it
    // later would put it in front of the shade.
    cairo_arc(cr, lx, top + 100, 40, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(bulb);
    cairo_move_to(cr, lx - 12, top);
    cairo_curve_to(cr, lx - 120, top + 20, lx - 132, top + 92, lx - 130, top + 100);
    cairo_line_to(cr, lx + 130, top + 100);
    cairo_curve_to(cr, lx + 132, top + 92, lx + 120, top + 20, lx + 12, top);
    cairo_close_path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(lx - 130, 0, lx + 130, 0);
    AddStop(shade, 0, Darker(kButton, 0.45));
    AddStop(shade, 0.32, Lighter(kButton, 0.35));
    AddStop(shade, 0.6, kButton);
    AddStop(shade, 1, Darker(kButton, 0.55));
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // Inner rim lit by the bulb.
    cairo_save(cr);
    cairo_translate(cr, lx, top + 100);
    cairo_scale(cr, 130, 14);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring the state brings back the matrix but keeps the path. The ellipse stays as built,
    // while the gradient below is given in picture coordinates: top + 86 to top + 114 is the
    // ellipse's full height of 14 either way.
    cairo_restore(cr);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, top + 86, 0, top + 114);
    AddStop(rim, 0, Hex(0xfff3d0));
    AddStop(rim, 1, Hex(0xc98d3a));
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    cairo_save(cr);
    cairo_translate(cr, lx, top + 104);
    cairo_scale(cr, 50, 14);
    // Angles 0 to pi give the lower half, as y points down: a bright cap from y 574 to 588 that
    // laps over the rim's lower edge at 584 and joins it to the bulb.
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
    SetRgb(cr, Hex(0xffffff), 0.95);
    cairo_fill(cr);
    return WritePng(cv.surface, path, true);
}

// ---- stars ---------------------------------------------------------------------------------

namespace {

// Layers go from back to front: glow, shadow, body, outline, gloss. Each multiplies its own
// opacity by alpha, so a new layer has to do the same or it would stand out on a faded star.
void DrawStar(cairo_t* cr, double cx, double cy, double r, bool earned, double alpha) {
    const double inner = r * 0.47;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (earned) Glow(cr, cx, cy, r * 1.25, Hex(0xffe066), 0.45 * alpha);
    Star(cr, cx + r * 0.05, cy + r * 0.09, r, inner);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25 * alpha);
    cairo_fill(cr);
    Star(cr, cx, cy, r, inner);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx, cy - r, cx, cy + r);
    if (earned) {
        AddStop(p, 0, Hex(0xfff6b0), alpha);
        AddStop(p, 0.45, Hex(0xffc928), alpha);
        AddStop(p, 1, Hex(0xf08c00), alpha);
    } else {
        AddStop(p, 0, Hex(0xffffff), alpha);
        AddStop(p, 0.5, Hex(0xe6eef3), alpha);
        AddStop(p, 1, Hex(0xb9c8d2), alpha);
    }
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetRgb(cr, earned ? Hex(0xb55d00) : Hex(0x7f93a2), 0.9 * alpha);
    // The floor of 1.5 takes over for r below about 21. The radii drawn here, 32, 40 and 52, give
    // 2.24, 2.8 and 3.64.
    cairo_set_line_width(cr, std::max(1.5, r * 0.07));
    cairo_stroke(cr);
    // Gloss on the upper half.
    cairo_save(cr);
    // The gloss is clipped to a star of 0.86 the size, which keeps it off the outline, and its
    // rectangle ends just above the centre.
    Star(cr, cx, cy, r * 0.86, inner * 0.86);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, r * 0.92);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r, 0, cy - r * 0.1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05 * alpha);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace

bool WriteStar(bool earned, const std::string& path) {
    Canvas cv(kTile, kTile);
    DrawStar(cv.cr, 64, 67, 52, earned, 1.0);
    return WritePng(cv.surface, path, true);
}

bool WriteStarOverlay(int stars, const std::string& path) {
    Canvas cv(2 * kTile, 2 * kTile);
    // Left with one star or more, right with two or more, the larger middle one with three,
    // as the level-complete panel lights them.
    const bool lit[3] = {stars >= 1, stars >= 3, stars >= 2};
    // The arrays run left, middle, right. Two stars therefore light entries 0 and 2 and leave the
    // middle one dim; a count above 3 looks the same as 3.
    const double xs[3] = {62, 128, 194}, ys[3] = {134, 122, 134}, rs[3] = {32, 40, 32};
    // The middle star is drawn last so that it lies on top where its circle, from x 88, meets the
    // left star's, which reaches x 94; the right side mirrors this.
    for (int i : {0, 2, 1})
        DrawStar(cv.cr, xs[i], ys[i], rs[i], lit[i], lit[i] ? 1.0 : 0.45);
    return WritePng(cv.surface, path, true);
}

// ---- shadow --------------------------------------------------------------------------------

bool WriteShadow(const std::string& path) {
    // Zoomed to whole screens (the dimmer), buttons, panels and a thin separator: one even tone.
    Canvas cv(64, 64);
    cairo_set_source_rgba(cv.cr, 0, 0, 0, 0.5);
    cairo_paint(cv.cr);
    return WritePng(cv.surface, path, true);
}

// ---- pointer -------------------------------------------------------------------------------

void DrawPointerArrow(cairo_t* cr) {
    // The points are absolute pixels, not scaled to kPointerSize. With the shadow's offset and
    // half its line width the drawing reaches about x 21 and y 31, so the picture must be at least
    // that large.
    auto arrow = [&](double dx, double dy) {
        cairo_move_to(cr, 1.2 + dx, 1.2 + dy);
        cairo_line_to(cr, 1.2 + dx, 24.5 + dy);
        cairo_line_to(cr, 7.0 + dx, 19.6 + dy);
        cairo_line_to(cr, 10.8 + dx, 28.2 + dy);
        cairo_line_to(cr, 14.6 + dx, 26.6 + dy);
        cairo_line_to(cr, 10.9 + dx, 18.2 + dy);
        cairo_line_to(cr, 18.2 + dx, 18.2 + dy);
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    arrow(1.6, 1.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_set_line_width(cr, 2.4);
    // Stroking before filling widens the shadow by 1.2 on every side, so it still shows past the
    // arrow's own outline.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    arrow(0, 0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 12, 28);
    AddStop(p, 0, Hex(0xffffff));
    AddStop(p, 1, Hex(0xd4eef1));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetRgb(cr, kDeep);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // A thin accent along the left edge in the interface colour.
    cairo_move_to(cr, 3.4, 6.5);
    // At x 3.4 and 1.4 wide the accent starts at x 2.7, clear of the dark outline, whose inner
    // edge is at 2.0.
    cairo_line_to(cr, 3.4, 19.5);
    SetRgb(cr, kButton);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

bool WritePointer(const std::string& path) {
    Canvas cv(kPointerSize, kPointerSize);
    DrawPointerArrow(cv.cr);
    return WritePng(cv.surface, path, true);
}

namespace {

// Bytes go out low one first, as the cursor format wants, whatever the machine's own order: Put32
// of 300 appends 44, 1, 0, 0.
void Put16(std::vector<uint8_t>& b, unsigned v) {
    b.push_back(v & 255);
    b.push_back((v >> 8) & 255);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 255);
}

}  // namespace

// The file is built whole in memory and then written: 6 bytes of directory, 16 of entry, a 40-byte
// bitmap header, the colour rows and the mask rows. It uses the same arrow as WritePointer, so
// both pointers look alike.
bool WriteCursorFile(const std::string& path) {
    const int n = kPointerSize;
    Canvas cv(n, n);
    DrawPointerArrow(cv.cr);
    cairo_surface_flush(cv.surface);
    const uint8_t* data = cairo_image_surface_get_data(cv.surface);
    const int stride = cairo_image_surface_get_stride(cv.surface);

    // Mask rows hold one bit per pixel and are padded to whole 32-bit words: 32 pixels take 4
    // bytes, 33 take 8.
    const int maskStride = ((n + 31) / 32) * 4;
    const uint32_t imageBytes = 40 + n * n * 4 + maskStride * n;
    std::vector<uint8_t> b;
    // Icon directory: reserved, type 2 (cursor), one image.
    Put16(b, 0);
    Put16(b, 2);
    Put16(b, 1);
    // Its entry: size, colours, reserved, hot spot (0, 0), bytes, offset.
    b.push_back(static_cast<uint8_t>(n));
    // Width and height have one byte each, so n can be at most 256, which is stored as 0 and read
    // as 256 by the format.
    b.push_back(static_cast<uint8_t>(n));
    b.push_back(0);
    b.push_back(0);
    Put16(b, 0);
    Put16(b, 0);
    Put32(b, imageBytes);
    // The image starts right after the directory and its single entry: 6 + 16 = 22. A second entry
    // would move it by 16.
    Put32(b, 22);
    // Bitmap header: the height counts the colour rows and the mask rows.
    Put32(b, 40);
    Put32(b, n);
    // A positive height also means that rows are stored from the bottom up, which is why the pixel
    // loop counts y down.
    Put32(b, 2 * n);
    Put16(b, 1);
    Put16(b, 32);
    Put32(b, 0);
    Put32(b, n * n * 4 + maskStride * n);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    // A mask bit of 0 marks a pixel to be drawn and 1 marks a see-through one, so the mask starts
    // out as all drawn.
    std::vector<uint8_t> mask(static_cast<size_t>(maskStride) * n, 0);
    for (int y = n - 1; y >= 0; --y) {  // rows bottom up
        for (int x = 0; x < n; ++x) {
            uint32_t p;
            std::memcpy(&p, data + static_cast<size_t>(y) * stride + 4 * x, 4);
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, bl = p & 255;
            if (a) {
                // cairo stores colours already multiplied by alpha, while the cursor wants them
                // plain. Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 +
                // 64) / 128 = 128. Pixels with alpha 0 skip this, which avoids dividing by zero.
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                bl = std::min(255u, (bl * 255 + a / 2) / a);
            }
            b.push_back(static_cast<uint8_t>(bl));
            b.push_back(static_cast<uint8_t>(g));
            b.push_back(static_cast<uint8_t>(r));
            b.push_back(static_cast<uint8_t>(a));
            // Mask rows follow the same bottom-up order, and the leftmost pixel is the highest
            // bit: x 10 sets 0x20 in byte 1 of its row.
            if (a == 0) mask[static_cast<size_t>(n - 1 - y) * maskStride + x / 8] |= 0x80 >> (x % 8);
        }
    }
    b.insert(b.end(), mask.begin(), mask.end());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // The file is closed even after a short write, and a failing close counts as failure too,
    // since buffered bytes may reach the disk only then. A partly written file is left in place.
    return std::fclose(f) == 0 && ok;
}

// ---- top-bar icons -------------------------------------------------------------------------

namespace {

// The shape is drawn in whatever colour and position the caller has set, and must not set a colour
// itself: WriteIcon runs it for the shadow, for the white icon and twice more on the mask.
void IconShape(cairo_t* cr, Icon icon) {
    const double c = 64;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (icon) {
    case Icon::Time: {
        cairo_set_line_width(cr, 9);
        cairo_arc(cr, c, c + 6, 36, 0, 2 * M_PI);
        cairo_stroke(cr);
        RoundedRect(cr, c - 10, 14, 20, 12, 3);
        cairo_fill(cr);
        cairo_move_to(cr, c + 30, 30);
        cairo_line_to(cr, c + 37, 23);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 7);
        cairo_move_to(cr, c, c + 6);
        cairo_line_to(cr, c, c - 16);
        cairo_move_to(cr, c, c + 6);
        cairo_line_to(cr, c + 15, c + 14);
        cairo_stroke(cr);
        cairo_arc(cr, c, c + 6, 5.5, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    }
    case Icon::Steps: {
        // Two shoe prints, one a step ahead of the other.
        auto foot = [&](double x, double y, double angle) {
            // The outer save holds the foot's place and lean, the inner ones the stretch of each
            // ellipse. The sole ends 19 below the foot's centre and the heel starts at 20, which
            // leaves a thin gap between them.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, angle);
            cairo_save(cr);
            cairo_scale(cr, 12, 19);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_fill(cr);
            cairo_save(cr);
            cairo_translate(cr, 0, 29);
            cairo_scale(cr, 9.5, 9);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_fill(cr);
            cairo_restore(cr);
        };
        foot(44, 52, -0.22);
        foot(84, 34, 0.22);
        break;
    }
    case Icon::Menu:
    // Both menu icons share the same bars; the lit tile behind the active one comes from
    // WriteIcon.
    case Icon::MenuActive: {
        cairo_set_line_width(cr, 12);
        for (double y : {38.0, 64.0, 90.0}) {
            cairo_move_to(cr, 32, y);
            cairo_line_to(cr, 96, y);
        }
        cairo_stroke(cr);
        break;
    }
    case Icon::Atoms: {
        cairo_set_line_width(cr, 6);
        for (int i = 0; i < 3; ++i) {
            // Three turns of 60 degrees are enough, because an ellipse looks the same after 180.
            // The scale is undone before the stroke, so the line stays 6 wide all round instead of
            // being stretched with the ellipse.
            cairo_save(cr);
            cairo_translate(cr, c, c);
            cairo_rotate(cr, i * M_PI / 3);
            cairo_scale(cr, 46, 17);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_stroke(cr);
        }
        cairo_arc(cr, c, c, 10, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    }
    case Icon::Levels: {
        // Squares of 22 at a pitch of 27 leave gaps of 5, and the last ends at 102, so the margin
        // is 26 on both sides of the 128-pixel icon.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) RoundedRect(cr, 26 + k * 27, 26 + r * 27, 22, 22, 5);
        cairo_fill(cr);
        break;
    }
    }
}

}  // namespace

bool WriteIcon(Icon icon, const std::string& path) {
    // The game shows these without alpha, black as the see-through colour, on the bar colour.
    // So the edges are smoothed against the bar colour, and every pixel the shape leaves
    // untouched becomes pure black.
    Canvas cv(kTile, kTile, CAIRO_FORMAT_RGB24);
    // The colour picture has no alpha to tell drawn pixels from bare ones, so this second canvas
    // records coverage. Whatever is drawn on the first must be drawn here at the same place, or it
    // is blacked out below.
    Canvas mask(kTile, kTile, CAIRO_FORMAT_A8);
    SetRgb(cv.cr, kButton);
    cairo_paint(cv.cr);
    const bool active = icon == Icon::MenuActive;
    if (active) {
        RoundedRect(cv.cr, 8, 8, 112, 112, 22);
        SetRgb(cv.cr, kHover);
        cairo_fill(cv.cr);
        RoundedRect(mask.cr, 8, 8, 112, 112, 22);
        cairo_fill(mask.cr);
    }
    // A faint shadow first, so the white reads on the light bar.
    cairo_save(cv.cr);
    cairo_translate(cv.cr, 2, 3);
    SetRgb(cv.cr, Darker(active ? kHover : kButton, 0.25));
    IconShape(cv.cr, icon);
    cairo_restore(cv.cr);
    SetRgb(cv.cr, Hex(0xffffff));
    IconShape(cv.cr, icon);
    cairo_save(mask.cr);
    // This repeats the shadow's offset of 2, 3; the two must stay equal or part of the shadow
    // would be lost. The mask's colour needs no setting, as cairo starts with opaque black and
    // this format keeps just the alpha.
    cairo_translate(mask.cr, 2, 3);
    IconShape(mask.cr, icon);
    cairo_restore(mask.cr);
    IconShape(mask.cr, icon);

    // Pending drawing must be finished before the pixels are read directly.
    cairo_surface_flush(cv.surface);
    cairo_surface_flush(mask.surface);
    uint8_t* px = cairo_image_surface_get_data(cv.surface);
    const uint8_t* m = cairo_image_surface_get_data(mask.surface);
    const int ps = cairo_image_surface_get_stride(cv.surface);
    const int ms = cairo_image_surface_get_stride(mask.surface);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            // The stride counts bytes, so the row is found on the byte pointer before the cast to
            // whole pixels.
            uint32_t* p = reinterpret_cast<uint32_t*>(px + static_cast<size_t>(y) * ps) + x;
            // Just a coverage of exactly 0 turns black. An edge pixel with the faintest coverage
            // keeps its blend with the bar colour and so melts into the bar.
            if (m[static_cast<size_t>(y) * ms + x] == 0) *p = 0xff000000u;
            else if ((*p & 0xffffffu) == 0) *p = 0xff010101u;  // never see-through inside
        }
    // Tells cairo that the pixels were changed behind its back, so that it does not rely on
    // anything it kept from before.
    cairo_surface_mark_dirty(cv.surface);
    return WritePng(cv.surface, path, false);
}

}  // namespace ziblet::art

// The animated decorations: frame strips with their frames side by side, left to right. Every
// motion is periodic over the strip's frames, so the loop has no seam.

#include <algorithm>
#include <cmath>
#include <vector>

#include "pictures.h"

namespace ziblet::art {

namespace {

// Wraps a phase into 0 up to 1, also for negative values, as it rounds down: 1.3 gives 0.3 and
// -0.25 gives 0.75.
double Frac(double v) { return v - std::floor(v); }

// Brushed metal, lit from the left.
cairo_pattern_t* Metal(double x0, double x1) {
    // The gradient runs across x alone, so the y values do not matter. The caller owns the
    // returned pattern and must destroy it.
    cairo_pattern_t* m = cairo_pattern_create_linear(x0, 0, x1, 0);
    AddStop(m, 0, Hex(0x3e4a56));
    AddStop(m, 0.18, Hex(0xb9c6d0));
    AddStop(m, 0.32, Hex(0xe9eff3));
    AddStop(m, 0.62, Hex(0x8996a2));
    AddStop(m, 1, Hex(0x33404b));
    return m;
}

// The gradient is stretched over the part's own width, so a thin rod and a wide cap show the same
// bands of light. The outline is centred on the edge and adds 1 pixel outside it.
void FillMetal(cairo_t* cr, double x, double y, double w, double h, double r) {
    RoundedRect(cr, x, y, w, h, r);
    cairo_pattern_t* m = Metal(x, x + w);
    cairo_set_source(cr, m);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(m);
    cairo_set_source_rgba(cr, 0.08, 0.12, 0.16, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A cylinder of liquid between x0 and x1, shaded round, brighter by glow (0 to 1).
cairo_pattern_t* LiquidShade(Rgb c, double x0, double x1, double glow) {
    // Glow changes the lit middle and leaves the dark edges alone: the lightening goes from 0.25
    // at glow 0 to 0.45 at glow 1. The caller destroys the pattern.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    const Rgb lit = Lighter(c, 0.25 + 0.2 * glow);
    AddStop(p, 0, Darker(c, 0.45), 0.95);
    AddStop(p, 0.3, lit, 0.95);
    AddStop(p, 0.55, Mix(c, lit, 0.5), 0.95);
    AddStop(p, 1, Darker(c, 0.5), 0.95);
    return p;
}

// Glass over a shape: a faint body, edge lines and highlight streaks.
void GlassStreaks(cairo_t* cr, double x0, double x1, double y0, double y1) {
    // Closely set stops make the streaks: the opacity peaks at 0.16 of the width, falls to nothing
    // at 0.8 and rises again to the right edge. It fills a plain rectangle, so a caller with a
    // round shape has to clip first, as BubblingFrame does.
    const double w = x1 - x0;
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.30);
    cairo_pattern_add_color_stop_rgba(g, 0.08, 1, 1, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(g, 0.16, 1, 1, 1, 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0.24, 1, 1, 1, 0.06);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.9, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.35);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x0, y0, w, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// One bubble, fixed for the whole strip. A frame does not move it but works out its place from
// these values and the frame's time, so frames do not depend on one another.
struct Rising {
    double x, r, phase, wobble;
    // Rises per loop. It has to be a whole number, so that phase + t * speed comes back to the
    // same fraction when the loop restarts. BubblingFrame uses it; the lab tube gives every bubble
    // one rise per loop.
    int speed;
    double y;  // 0 to 1: where along its path the bubble's short rise starts
};

// Called once per strip, before the frames are drawn, so that all frames see the same bubbles.
std::vector<Rising> MakeRising(Random& rnd, int count, double x0, double x1, double r0, double r1) {
    std::vector<Rising> v;
    // Values in a braced list are worked out from left to right, so a seed gives the same bubbles
    // each time. A draw added or moved here changes every bubble after it. The speed is 1 for a
    // draw below 0.5 and 2 from there up to 1.
    for (int i = 0; i < count; ++i)
        v.push_back({rnd.Range(x0, x1), rnd.Range(r0, r1), rnd.Unit(), rnd.Range(4, 12),
                     1 + static_cast<int>(rnd.Unit() * 2), rnd.Unit()});
    return v;
}

// ---- lab tube ------------------------------------------------------------------------------

void LabTubeFrame(cairo_t* cr, Rgb liquid, const std::vector<Rising>& bubbles, int f, int frames) {
    // t runs from 0 to 0.9 over ten frames. A t of 1 would look the same as frame 0 and is left
    // out, so the loop has no doubled frame.
    const double t = static_cast<double>(f) / frames;
    // Swings between 0 and 1 once per loop, starting at 0.5; with ten frames it peaks at about
    // 0.98 in frames 2 and 3. The liquid, the gauge and the lamp all follow it and so pulse
    // together.
    const double glow = 0.5 + 0.5 * std::sin(2 * M_PI * t);
    // The column is 300 wide about x 384, the middle of the frame. The liquid starts at surface,
    // 194 below the top of the glass.
    const double x0 = 234, x1 = 534, top = 236, bottom = 1452, surface = 430;

    // Pipe from the top cap up and away to the right.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // One path is stroked three times, from wide and dark to narrow and bright, which makes the
    // pipe look round. It starts at y 180, behind the small cap drawn later, and runs out at the
    // frame's right edge.
    cairo_move_to(cr, 384, 180);
    cairo_line_to(cr, 384, 130);
    cairo_curve_to(cr, 384, 60, 430, 40, 520, 40);
    cairo_line_to(cr, 768, 40);
    cairo_set_line_width(cr, 46);
    SetRgb(cr, Hex(0x3b4855));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 30);
    SetRgb(cr, Hex(0x8e9ba7));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 8);
    SetRgb(cr, Hex(0xdfe7ed));
    cairo_stroke(cr);
    FillMetal(cr, 600, 12, 28, 56, 6);

    // Retort stand: rod and clamps.
    FillMetal(cr, 628, 300, 22, 1230, 8);
    // These heights appear again for the rings in front of the glass. The bands here are drawn
    // before the liquid and the glass, so they lie behind them; the two lists must stay the same
    // for the clamps to look whole.
    for (double cy : {560.0, 1160.0}) {
        FillMetal(cr, 520, cy - 12, 122, 24, 8);
        FillMetal(cr, x0 - 14, cy - 22, x1 - x0 + 28, 44, 12);
    }

    // Glow behind the tube, breathing with the liquid.
    Glow(cr, 384, 900, 420, Lighter(liquid, 0.2), 0.10 + 0.10 * glow);

    // Liquid.
    cairo_rectangle(cr, x0 + 6, surface, x1 - x0 - 12, bottom - surface);
    cairo_pattern_t* lp = LiquidShade(liquid, x0, x1, glow);
    cairo_set_source(cr, lp);
    cairo_fill(cr);
    cairo_pattern_destroy(lp);
    // The light at the bottom that makes it glow.
    cairo_save(cr);
    // The fill used up the rectangle, so it is laid again as a clip that keeps the light and the
    // bubbles inside the liquid.
    cairo_rectangle(cr, x0 + 6, surface, x1 - x0 - 12, bottom - surface);
    cairo_clip(cr);
    Glow(cr, 384, bottom, 360, Lighter(liquid, 0.6), 0.35 + 0.3 * glow);
    // Each bubble rises a short way per loop and fades in and out at its ends; with many of
    // them the column looks like one steady stream, and no frame step jumps far.
    const double rise = 240;
    for (const Rising& b : bubbles) {
        // Adding the time to the bubble's own phase puts each at a different point of its rise;
        // the wrap from 1 to 0 is where it starts again.
        const double p = Frac(b.phase + t);
        // b.y chooses where the rise of 240 begins. At b.y = 0 the bubble goes from y 1422 to
        // 1182, at b.y = 1 from 700 to 460, still 30 below the surface. With ten frames a bubble
        // moves 24 pixels per frame.
        const double y = bottom - 30 - b.y * (bottom - surface - 60 - rise) - p * rise;
        // The sway makes one full turn per rise, so x is the same at p = 0 and p = 1 and does not
        // jump at the wrap.
        const double x = b.x + b.wobble * std::sin(2 * M_PI * (p + b.phase));
        // The fade takes the first and last quarter of the rise: p = 0.1 gives 0.4. It is 0 at
        // both ends, which hides the jump back to the start.
        const double fade = std::min({1.0, p * 4, (1 - p) * 4});
        Bubble(cr, x, y, b.r, fade);
    }
    cairo_restore(cr);
    // Surface with its meniscus.
    cairo_save(cr);
    // The ellipse is 144 either way and stops at the liquid's sides. It is drawn after the clip is
    // lifted, because its upper half lies above the liquid.
    cairo_translate(cr, 384, surface);
    cairo_scale(cr, (x1 - x0) / 2 - 6, 14);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetRgb(cr, Lighter(liquid, 0.45 + 0.2 * glow));
    cairo_fill(cr);

    // Glass column.
    cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
    // The glass goes over the liquid and its bubbles, so that the tint and the streaks fall on
    // them as well.
    cairo_set_source_rgba(cr, 0.75, 0.9, 1, 0.10);
    cairo_fill(cr);
    GlassStreaks(cr, x0, x1, top, bottom);
    cairo_set_source_rgba(cr, 0.85, 0.96, 1, 0.7);
    cairo_set_line_width(cr, 4);
    // The lines sit 2 pixels in, half their width of 4, so their outer edges are flush with the
    // column.
    cairo_move_to(cr, x0 + 2, top);
    cairo_line_to(cr, x0 + 2, bottom);
    cairo_move_to(cr, x1 - 2, top);
    cairo_line_to(cr, x1 - 2, bottom);
    cairo_stroke(cr);
    // Graduation marks.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 3);
    // Twelve marks from y 520 to 1356, long and short by turns, beginning with a long one at i =
    // 0.
    for (int i = 0; i < 12; ++i) {
        const double y = 520 + i * 76;
        cairo_move_to(cr, x0 + 16, y);
        cairo_line_to(cr, x0 + (i % 2 ? 40 : 60), y);
    }
    cairo_stroke(cr);

    // Clamp rings in front of the glass.
    for (double cy : {560.0, 1160.0}) FillMetal(cr, x0 - 14, cy - 10, x1 - x0 + 28, 20, 8);

    // Caps and base.
    FillMetal(cr, x0 - 26, top - 64, x1 - x0 + 52, 72, 14);
    // Covers the lower end of the pipe, which stops at y 180 within this cap's 160 to 184.
    FillMetal(cr, 330, 160, 108, 24, 6);
    // The collar from y 1442 to 1512 hides the flat bottom of the glass at 1452 and runs just
    // under the base, which is drawn over it.
    FillMetal(cr, x0 - 30, bottom - 10, x1 - x0 + 60, 70, 12);
    RoundedRect(cr, 96, 1510, 576, 150, 26);
    cairo_pattern_t* base = cairo_pattern_create_linear(0, 1510, 0, 1660);
    AddStop(base, 0, Hex(0x55636f));
    AddStop(base, 0.15, Hex(0x9eacb8));
    AddStop(base, 0.4, Hex(0x5c6a77));
    AddStop(base, 1, Hex(0x2a343e));
    cairo_set_source(cr, base);
    cairo_fill(cr);
    cairo_pattern_destroy(base);
    // A gauge and a lamp on the base.
    cairo_arc(cr, 220, 1585, 44, 0, 2 * M_PI);
    SetRgb(cr, Hex(0x1d2731));
    cairo_fill(cr);
    cairo_arc(cr, 220, 1585, 36, 0, 2 * M_PI);
    SetRgb(cr, Hex(0xeef4f6));
    cairo_fill(cr);
    // Negative angles point up, as y grows downwards. The needle goes from -2.4, up and left, to
    // -1.0, up and right, and returns with the glow, so it ends the loop where it began.
    const double needle = -2.4 + 1.4 * glow;
    cairo_move_to(cr, 220, 1585);
    cairo_line_to(cr, 220 + 30 * std::cos(needle), 1585 + 30 * std::sin(needle));
    SetRgb(cr, Hex(0xe23b3f));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Glow(cr, 548, 1585, 46, Lighter(liquid, 0.4), 0.3 + 0.6 * glow);
    cairo_arc(cr, 548, 1585, 16, 0, 2 * M_PI);
    SetRgb(cr, Mix(Darker(liquid, 0.4), Lighter(liquid, 0.6), glow));
    cairo_fill(cr);
    cairo_arc(cr, 543, 1580, 5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    for (double x : {330.0, 370.0, 410.0, 450.0}) {
        RoundedRect(cr, x - 12, 1568, 24, 34, 6);
        SetRgb(cr, Hex(0x1d2731));
        cairo_fill(cr);
    }
}

// ---- bubbling flask ------------------------------------------------------------------------

// The level select stands this picture at its right end, 6 x 5 tiles wide and high, and its
// level cells come down over all of it but the bench below them and a narrow column at the
// right; a 4:3 screen's cells reach furthest. Everything is drawn inside that free ground: the
// bench (from y 500 down), the column (from x 688, below y 383) and its outer edge (from x 744).
void BubblingGround(cairo_t* cr) {
    // The three rectangles form one path and overlap. They are all laid in the same direction, so
    // under cairo's default winding rule the clip is their union. A clip can just be narrowed, so
    // the caller must save the state before and restore it after.
    cairo_rectangle(cr, 0, 500, 768, 140);
    cairo_rectangle(cr, 688, 383, 80, 257);
    cairo_rectangle(cr, 744, 0, 24, 640);
    cairo_clip(cr);
}

void BubblingFrame(cairo_t* cr, Rgb liquid, const std::vector<Rising>& inside, int f, int frames) {
    // A small round flask boils on a hot plate in the corner, its neck held by a clamp on a
    // stand whose rod rises at the picture's right edge.
    const double t = static_cast<double>(f) / frames;
    // Drives the hot plate, its lamp and the liquid's brightness, one pulse per loop.
    const double glow = 0.5 + 0.5 * std::sin(2 * M_PI * t);
    // The ball spans x 674 to 762 and y 490 to 578. Above the bench line at y 500 it reaches at
    // most sqrt(44 * 44 - 34 * 34), about 28, to each side, so x 690, just inside the column that
    // starts at 688. A larger flask, or one further left or higher, would lose a piece to the
    // clip.
    const double cx = 718, cy = 534, r = 44, neckTop = 404, neckW = 26, level = 522;
    cairo_save(cr);
    BubblingGround(cr);

    // The stand: its rod behind everything, down to the bench behind the hot plate.
    FillMetal(cr, 748, 196, 16, 420, 6);
    FillMetal(cr, 744, 186, 24, 16, 5);

    // Hot plate.
    Glow(cr, cx, 582, 82, Lighter(liquid, 0.2), 0.12 + 0.14 * glow);
    RoundedRect(cr, 632, 588, 134, 52, 9);
    cairo_pattern_t* m = cairo_pattern_create_linear(0, 588, 0, 640);
    AddStop(m, 0, Hex(0xc7d2da));
    AddStop(m, 0.3, Hex(0x8795a1));
    AddStop(m, 1, Hex(0x3a4650));
    cairo_set_source(cr, m);
    cairo_fill(cr);
    cairo_pattern_destroy(m);
    // The glowing top begins at y 579, one below the flask's lowest point at 578, so the flask
    // seems to stand on it.
    RoundedRect(cr, 642, 579, 114, 12, 5);
    SetRgb(cr, Mix(Hex(0xb8461c), Hex(0xff8a3a), glow));
    cairo_fill(cr);
    cairo_arc(cr, 660, 616, 10, 0, 2 * M_PI);
    SetRgb(cr, Hex(0x1d2731));
    cairo_fill(cr);
    cairo_move_to(cr, 660, 616);
    cairo_line_to(cr, 660 + 7 * std::cos(-2.2 + 0.3 * glow), 616 + 7 * std::sin(-2.2 + 0.3 * glow));
    SetRgb(cr, Hex(0xdfe7ed));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 744, 614, 5, 0, 2 * M_PI);
    SetRgb(cr, Mix(Hex(0x8a2a10), Hex(0xffb060), glow));
    cairo_fill(cr);

    // The flask.
    auto flask = [&]() {
        // The neck meets the ball where the ball is 13 to the side of its axis: asin(13 / 44) is
        // about 0.30, and the sides end at y 534 - 44 * cos(a), about 492.
        const double a = std::asin((neckW / 2) / r);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - neckW / 2, neckTop);
        cairo_line_to(cr, cx - neckW / 2, cy - r * std::cos(a));
        // The negative direction goes from the left of the neck down round the bottom and up to
        // its right. cairo_arc would take the short way and close the ball across the neck.
        cairo_arc_negative(cr, cx, cy, r, -M_PI / 2 - a, -M_PI / 2 + a);
        cairo_line_to(cr, cx + neckW / 2, neckTop);
        cairo_close_path(cr);
    };
    flask();
    cairo_set_source_rgba(cr, 0.75, 0.9, 1, 0.12);
    cairo_fill(cr);
    cairo_save(cr);
    flask();
    // This clip narrows the one from BubblingGround. It trims the liquid's rectangle, the bubbles,
    // the waves and the streaks to the glass.
    cairo_clip(cr);
    cairo_rectangle(cr, cx - r, level, 2 * r, cy + r - level);
    cairo_pattern_t* lp = cairo_pattern_create_radial(cx - 12, cy + 4, 4, cx, cy, r);
    AddStop(lp, 0, Lighter(liquid, 0.35 + 0.2 * glow), 0.95);
    AddStop(lp, 0.7, liquid, 0.95);
    AddStop(lp, 1, Darker(liquid, 0.45), 0.95);
    cairo_set_source(cr, lp);
    cairo_fill(cr);
    cairo_pattern_destroy(lp);
    for (const Rising& b : inside) {
        // Speed is 1 or 2 whole rises per loop, so every bubble is back at its first position when
        // the strip restarts.
        const double p = Frac(b.phase + t * b.speed);
        // The rise goes from y 572, 6 above the bottom of the glass, to 524, 2 below the surface.
        const double y = cy + r - 6 - p * (cy + r - level - 8);
        // The bubbles were made for x 290 to 478 round 384. Here that range shrinks to about 38
        // either side of the flask's axis, and the sway to half. The sway makes two full turns per
        // rise, so it closes at the wrap.
        const double x = cx + (b.x - 384) * 0.4 +
                         0.5 * b.wobble * std::sin(2 * M_PI * (p * 2 + b.phase));
        // A bubble grows from 0.7 to 1.2 of its size on the way up and fades over the last sixth:
        // p = 0.9 gives 0.6. It is gone when it wraps back to the bottom.
        Bubble(cr, x, y, b.r * (0.7 + 0.5 * p), std::min(1.0, (1 - p) * 6));
    }
    cairo_move_to(cr, cx - r, level);
    for (int i = 0; i <= 16; ++i) {
        const double x = cx - r + i * (2 * r / 16);
        // i / 4 puts four waves across the flask, 22 pixels each and 2 high. The waves travel two
        // whole lengths per loop, and a fraction there would make the surface jump at the restart.
        cairo_line_to(cr, x, level + 2 * std::sin(2 * M_PI * (i / 4.0 + t * 2)));
    }
    cairo_line_to(cr, cx + r, level + 6);
    cairo_line_to(cr, cx - r, level + 6);
    cairo_close_path(cr);
    SetRgb(cr, Lighter(liquid, 0.5), 0.9);
    cairo_fill(cr);
    // Has to come before the restore, since the streaks fill the whole rectangle round the flask
    // and the clip cuts them to its shape.
    GlassStreaks(cr, cx - r, cx + r, neckTop, cy + r);
    cairo_restore(cr);
    flask();
    cairo_set_source_rgba(cr, 0.85, 0.96, 1, 0.75);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRect(cr, cx - neckW / 2 - 5, neckTop - 7, neckW + 10, 11, 4);
    cairo_set_source_rgba(cr, 0.85, 0.96, 1, 0.65);
    cairo_fill(cr);
    cairo_arc(cr, cx - 20, cy - 14, 12, M_PI * 1.05, M_PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);

    // The clamp: a boss on the rod, an arm to the neck and its two jaws round the glass.
    FillMetal(cr, 728, 436, 28, 10, 4);
    // The jaws end at x 706 and begin at x 730, so each laps 1 pixel over the neck's edges at 705
    // and 731 and seems to grip it.
    FillMetal(cr, cx - neckW / 2 - 9, 426, 10, 30, 4);
    FillMetal(cr, cx + neckW / 2 - 1, 426, 10, 30, 4);
    // The boss comes last so that it covers the right end of the arm and the rod behind it.
    FillMetal(cr, 744, 428, 24, 26, 6);
    cairo_restore(cr);
}

// ---- lbm: the hanging glass globe ----------------------------------------------------------

void LbmFrame(cairo_t* cr, Rgb liquid, int f, int frames) {
    const double t = static_cast<double>(f) / frames;
    // A cosine, so this strip starts at full brightness in frame 0 and is darkest in frame 3 of 6.
    const double glow = 0.5 + 0.5 * std::cos(2 * M_PI * t);
    const double cx = 384, cy = 720, r = 268;

    // Hanging rods and the top cap.
    for (double x : {330.0, 438.0}) FillMetal(cr, x - 9, 0, 18, 380, 6);
    // Each y makes one pair of crossed braces, 60 high, between the two rods. All four lines are
    // collected first and stroked together.
    for (double y : {60.0, 220.0}) {
        cairo_move_to(cr, 330, y + 60);
        cairo_line_to(cr, 438, y);
        cairo_move_to(cr, 330, y);
        cairo_line_to(cr, 438, y + 60);
    }
    cairo_set_line_width(cr, 6);
    SetRgb(cr, Hex(0x56636f));
    cairo_stroke(cr);

    Glow(cr, cx, cy + 40, 384, Lighter(liquid, 0.3), 0.16 + 0.14 * glow);

    auto globe = [&]() {
        // An arc is joined by a line to any current point, so leftovers of an earlier path have to
        // be dropped first.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    };
    globe();
    cairo_set_source_rgba(cr, 0.75, 0.9, 1, 0.10);
    cairo_fill(cr);

    // Liquid fills the lower part; blobs of a lighter tone drift round in it.
    cairo_save(cr);
    globe();
    cairo_clip(cr);
    // The surface lies about 94 above the globe's centre, at y 626. The rectangle below is taller
    // than needed and relies on the clip to end at the glass.
    const double level = cy - r * 0.35;
    cairo_rectangle(cr, cx - r, level, 2 * r, 2 * r);
    cairo_pattern_t* lp = cairo_pattern_create_radial(cx - 60, cy + 20, 20, cx, cy, r);
    AddStop(lp, 0, Lighter(liquid, 0.3 + 0.15 * glow), 0.95);
    AddStop(lp, 0.65, liquid, 0.95);
    AddStop(lp, 1, Darker(liquid, 0.5), 0.95);
    cairo_set_source(cr, lp);
    cairo_fill(cr);
    cairo_pattern_destroy(lp);
    // ax and ay give the middle of the blob's orbit from the globe's centre, rx and ry its half
    // width and half height, and phase the point of the orbit where it starts, as a part of a
    // turn.
    struct Blob {
        double ax, ay, rx, ry, size, phase;
    };
    const Blob blobs[] = {
        {-70, 80, 30, 45, 62, 0.0},  {80, 60, 25, 50, 52, 0.35},
        {0, 160, 50, 22, 70, 0.6},   {-120, 150, 18, 30, 40, 0.15},
        {130, 170, 22, 28, 36, 0.8},
    };
    for (const Blob& b : blobs) {
        // Every blob makes one turn per loop. None comes near the surface: the second one gets
        // highest, its middle at y 730 and its edge no higher than about 672, against 626 for the
        // surface.
        const double a = 2 * M_PI * (t + b.phase);
        const double x = cx + b.ax + b.rx * std::cos(a);
        const double y = cy + b.ay + b.ry * std::sin(a);
        // The size swells twice per turn by 12 percent, so 62 varies between about 55 and 69.
        const double s = b.size * (1 + 0.12 * std::sin(a * 2));
        cairo_pattern_t* bp = cairo_pattern_create_radial(x - s * 0.3, y - s * 0.3, s * 0.1, x, y, s);
        AddStop(bp, 0, Lighter(liquid, 0.85), 0.95);
        AddStop(bp, 0.6, Lighter(liquid, 0.45), 0.9);
        // Opacity falls to 0 at the rim, so blobs melt into the liquid and into each other without
        // an edge.
        AddStop(bp, 1, Lighter(liquid, 0.25), 0.0);
        cairo_set_source(cr, bp);
        cairo_arc(cr, x, y, s, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(bp);
    }
    // Surface.
    cairo_save(cr);
    cairo_translate(cr, cx, level);
    // Half the width of the globe at the height of the surface, by Pythagoras: sqrt(268 * 268 -
    // 93.8 * 93.8), about 251. It makes the ellipse end at the glass. The level must stay within r
    // of the centre, or the root would be of a negative number.
    const double half = std::sqrt(r * r - (cy - level) * (cy - level));
    cairo_scale(cr, half, 16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetRgb(cr, Lighter(liquid, 0.55), 0.9);
    cairo_fill(cr);
    // Glass reflections.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.75, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.28);
    cairo_set_source(cr, g);
    // Paint covers everything the clip allows. Here that is the globe, so it must come before the
    // restore or the white would spread over the whole frame.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // With y pointing down, angles between pi and 1.5 pi lie at the upper left. The next arc is a
    // short dash just right of the top, and the last, faint one is at the lower right.
    cairo_arc(cr, cx, cy, r - 40, M_PI * 1.08, M_PI * 1.42);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_set_line_width(cr, 18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r - 40, M_PI * 1.5, M_PI * 1.56);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r - 30, M_PI * 0.15, M_PI * 0.35);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    globe();
    cairo_set_source_rgba(cr, 0.85, 0.96, 1, 0.75);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);

    // Top collar and bottom tap.
    FillMetal(cr, cx - 110, cy - r - 40, 220, 60, 16);
    // This neck and the collar before it go on after the glass and hide the top of its outline.
    FillMetal(cr, cx - 70, cy - r - 70, 140, 34, 10);
    FillMetal(cr, cx - 60, cy + r - 16, 120, 44, 12);
    FillMetal(cr, cx - 18, cy + r + 24, 36, 56, 6);
    // A drop forms at the tap and falls once per loop.
    const double drop = t < 0.5 ? 0 : (t - 0.5) * 2;
    // The square makes the fall speed up. In six frames the drop hangs still in frames 0 to 3, is
    // about 8 lower in frame 4 and 31 lower in frame 5; then frame 0 shows a new one at the tap.
    const double dy = cy + r + 86 + drop * drop * 70;
    // While hanging, the drop grows from 7 to 12 over the first half of the loop, and it keeps
    // that size as it falls.
    const double ds = 7 + 5 * (t < 0.5 ? t * 2 : 1);
    // Two mirrored curves from a point 1.8 sizes above the middle to a round bottom 1 size below
    // it.
    cairo_move_to(cr, cx, dy - ds * 1.8);
    cairo_curve_to(cr, cx + ds, dy - ds * 0.5, cx + ds, dy + ds, cx, dy + ds);
    cairo_curve_to(cr, cx - ds, dy + ds, cx - ds, dy - ds * 0.5, cx, dy - ds * 1.8);
    SetRgb(cr, Lighter(liquid, 0.3), 0.95);
    cairo_fill(cr);
}

// ---- console -------------------------------------------------------------------------------

void ConsoleFrame(cairo_t* cr, int f, int frames) {
    const double t = static_cast<double>(f) / frames;
    // Cabinet.
    cairo_move_to(cr, 40, 760);
    cairo_line_to(cr, 40, 250);
    cairo_line_to(cr, 90, 130);
    cairo_line_to(cr, 422, 130);
    cairo_line_to(cr, 472, 250);
    cairo_line_to(cr, 472, 760);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(40, 0, 472, 0);
    AddStop(body, 0, Hex(0x2f5d76));
    AddStop(body, 0.25, Hex(0x4f8aa6));
    AddStop(body, 0.7, Hex(0x356b86));
    AddStop(body, 1, Hex(0x1f3e52));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    SetRgb(cr, Hex(0x10222f), 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Slanted top catches the light.
    cairo_move_to(cr, 40, 250);
    cairo_line_to(cr, 90, 130);
    cairo_line_to(cr, 422, 130);
    cairo_line_to(cr, 472, 250);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
    cairo_fill(cr);
    // Antenna with a blinking tip.
    cairo_move_to(cr, 400, 130);
    cairo_line_to(cr, 430, 30);
    SetRgb(cr, Hex(0x9aa8b4));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // In a strip of three frames the tip is lit in frames 0 and 2 and dark in frame 1.
    const bool tip = f % 2 == 0;
    if (tip) Glow(cr, 430, 28, 34, kHover, 0.6);
    cairo_arc(cr, 430, 28, 9, 0, 2 * M_PI);
    SetRgb(cr, tip ? Lighter(kHover, 0.3) : Darker(kHover, 0.45));
    cairo_fill(cr);

    // Screen with a trace.
    RoundedRect(cr, 78, 160, 356, 190, 16);
    SetRgb(cr, Hex(0x0b1a24));
    cairo_fill(cr);
    RoundedRect(cr, 88, 170, 336, 170, 10);
    cairo_pattern_t* scr = cairo_pattern_create_radial(256, 255, 20, 256, 255, 200);
    AddStop(scr, 0, Hex(0x154a4e));
    AddStop(scr, 1, Hex(0x0a2428));
    cairo_set_source(cr, scr);
    cairo_fill(cr);
    cairo_pattern_destroy(scr);
    cairo_save(cr);
    RoundedRect(cr, 88, 170, 336, 170, 10);
    // Keeps the grid, the wide soft trace and the sheen within the rounded screen.
    cairo_clip(cr);
    cairo_set_source_rgba(cr, kButton.r, kButton.g, kButton.b, 0.18);
    cairo_set_line_width(cr, 2);
    // The screen is 336 by 170, so lines every 56 and every 42.5 divide it into six columns and
    // four rows.
    for (int i = 1; i < 6; ++i) {
        cairo_move_to(cr, 88 + i * 56, 170);
        cairo_line_to(cr, 88 + i * 56, 340);
    }
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, 88, 170 + i * 42.5);
        cairo_line_to(cr, 424, 170 + i * 42.5);
    }
    cairo_stroke(cr);
    // The same trace is drawn twice, first wide and faint as a halo, then narrow and bright. The
    // stroke uses up the path, so each pass builds it again.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i <= 84; ++i) {
            const double x = 88 + i * 4;
            const double u = i / 84.0;
            // Two waves cross the screen while their height swells between 0.2 and 1. At most the
            // trace is 48 from the middle, y 207 to 303, well within the screen. t enters both
            // sines as one whole turn, so the trace closes over the loop.
            const double y = 255 - 48 * std::sin(2 * M_PI * (u * 2 - t)) * (0.6 + 0.4 * std::sin(2 * M_PI * (u + t)));
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        if (pass == 0) {
            cairo_set_source_rgba(cr, 0.5, 1, 0.9, 0.25);
            cairo_set_line_width(cr, 12);
        } else {
            cairo_set_source_rgba(cr, 0.75, 1, 0.95, 1);
            cairo_set_line_width(cr, 4);
        }
        cairo_stroke(cr);
    }
    // Screen glass.
    cairo_pattern_t* sg = cairo_pattern_create_linear(0, 170, 0, 260);
    cairo_pattern_add_color_stop_rgba(sg, 0, 1, 1, 1, 0.14);
    cairo_pattern_add_color_stop_rgba(sg, 1, 1, 1, 1, 0);
    cairo_set_source(cr, sg);
    cairo_paint(cr);
    cairo_pattern_destroy(sg);
    cairo_restore(cr);

    // Rows of lamps: each frame lights a different pattern.
    static const char* kPatterns[3][3] = {
        {"101101", "010011", "110100"},
        {"011010", "101101", "001011"},
        {"110011", "100110", "011101"},
    };
    // One colour per row, from top to bottom.
    const Rgb colours[3] = {Hex(0x7cf27c), kHover, Hex(0xffe066)};
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 6; ++k) {
            const double x = 106 + k * 60, y = 400 + row * 46;
            // The pattern is picked by frame, then row, then lamp. In frame 1 the top row reads
            // 011010, so lamps 1, 2 and 4 are lit, counting from 0. Each string needs six
            // characters, one for every lamp.
            const bool on = kPatterns[f % 3][row][k] == '1';
            const Rgb c = colours[row];
            RoundedRect(cr, x - 20, y - 14, 40, 28, 8);
            SetRgb(cr, Hex(0x10222f));
            cairo_fill(cr);
            if (on) Glow(cr, x, y, 32, c, 0.45);
            RoundedRect(cr, x - 15, y - 9, 30, 18, 6);
            SetRgb(cr, on ? Lighter(c, 0.25) : Darker(c, 0.65));
            cairo_fill(cr);
            if (on) {
                RoundedRect(cr, x - 11, y - 7, 14, 5, 2.5);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
                cairo_fill(cr);
            }
        }
    // Two dials.
    for (int k = 0; k < 2; ++k) {
        const double x = 150 + k * 212, y = 600;
        cairo_arc(cr, x + 4, y + 6, 52, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        cairo_arc(cr, x, y, 52, 0, 2 * M_PI);
        cairo_pattern_t* dm = cairo_pattern_create_radial(x - 18, y - 18, 4, x, y, 52);
        AddStop(dm, 0, Hex(0xf2f6f9));
        AddStop(dm, 0.7, Hex(0x9aa8b4));
        AddStop(dm, 1, Hex(0x56636f));
        cairo_set_source(cr, dm);
        cairo_fill(cr);
        cairo_pattern_destroy(dm);
        // Straight up is -pi / 2. The left dial rests 0.6 to the right of it and the right one 0.9
        // to the left. Both sway by 0.25, half a loop apart, so when one turns clockwise the other
        // turns back.
        const double a = -M_PI / 2 + (k == 0 ? 0.6 : -0.9) + 0.25 * std::sin(2 * M_PI * (t + k * 0.5));
        cairo_move_to(cr, x + 14 * std::cos(a), y + 14 * std::sin(a));
        cairo_line_to(cr, x + 42 * std::cos(a), y + 42 * std::sin(a));
        SetRgb(cr, Hex(0x1d2731));
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        for (int i = 0; i < 9; ++i) {
            // Nine ticks in eight steps cover 270 degrees, from the lower left over the top to the
            // lower right, and leave the bottom open.
            const double ta = M_PI * 0.75 + i * (M_PI * 1.5 / 8);
            cairo_move_to(cr, x + 60 * std::cos(ta), y + 60 * std::sin(ta));
            cairo_line_to(cr, x + 68 * std::cos(ta), y + 68 * std::sin(ta));
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Vent slots and feet.
    for (int i = 0; i < 5; ++i) {
        RoundedRect(cr, 96 + i * 68, 690, 48, 10, 5);
        SetRgb(cr, Hex(0x10222f), 0.8);
        cairo_fill(cr);
    }
    FillMetal(cr, 50, 740, 70, 28, 6);
    FillMetal(cr, 392, 740, 70, 28, 6);
}

// ---- selector ------------------------------------------------------------------------------

void SelectorFrame(cairo_t* cr, int f) {
    // Indexed by the frame with no wrap, so f must be 0 to 3 and the strip must have exactly four
    // frames. The values rise and fall evenly, and frame 3 leads back to frame 0.
    const double pulse[4] = {0.55, 0.8, 1.0, 0.8};
    // The inset is smallest when the pulse is strongest, so the brackets move outwards as they
    // brighten.
    const double inset[4] = {7, 5, 3, 5};
    const double p = pulse[f], in = inset[f];
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A soft ring round the sphere.
    cairo_arc(cr, 64, 64, kAtomRadius + 8, 0, 2 * M_PI);
    SetRgb(cr, kHover, 0.25 * p);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_arc(cr, 64, 64, kAtomRadius + 8, 0, 2 * M_PI);
    SetRgb(cr, Lighter(kHover, 0.4), 0.55 * p);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Corner brackets.
    const double a = in, b = 128 - in, len = 30;
    // Each bracket is its own three-point line, 30 long on both sides of the corner. The path is
    // rebuilt for each of the three strokes: a wide soft glow, the solid colour and a light core.
    auto corners = [&]() {
        cairo_move_to(cr, a, a + len);
        cairo_line_to(cr, a, a);
        cairo_line_to(cr, a + len, a);
        cairo_move_to(cr, b - len, a);
        cairo_line_to(cr, b, a);
        cairo_line_to(cr, b, a + len);
        cairo_move_to(cr, b, b - len);
        cairo_line_to(cr, b, b);
        cairo_line_to(cr, b - len, b);
        cairo_move_to(cr, a + len, b);
        cairo_line_to(cr, a, b);
        cairo_line_to(cr, a, b - len);
    };
    corners();
    SetRgb(cr, kHover, 0.35 * p);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    corners();
    SetRgb(cr, kHover);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    corners();
    SetRgb(cr, Lighter(kHover, 0.6), 0.5 + 0.5 * p);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Lays the frames side by side on one canvas. The draw callback gets the context and the frame
// number and works in coordinates that start at 0, 0 for every frame.
template <typename DrawFrame>
bool WriteStrip(int fw, int fh, int frames, const std::string& path, DrawFrame draw) {
    Canvas cv(fw * frames, fh);
    for (int f = 0; f < frames; ++f) {
        cairo_save(cv.cr);
        // The clip is set in strip coordinates before the origin moves. It stops glows and wide
        // lines from spilling into the next frame, where they would flash up at the wrong time.
        cairo_rectangle(cv.cr, f * fw, 0, fw, fh);
        cairo_clip(cv.cr);
        cairo_translate(cv.cr, f * fw, 0);
        draw(cv.cr, f);
        // Undoes the clip, the move and any line cap or width the frame has set, so every frame
        // starts from the same state.
        cairo_restore(cv.cr);
    }
    return WritePng(cv.surface, path, true, 6);
}

}  // namespace

bool WriteLabTube(Rgb liquid, int seed, const std::string& path) {
    Random rnd(seed);
    // x 270 to 498 leaves room for a sway of 12 and a size of 15: bubbles stay within 243 to 525,
    // inside the liquid's 240 to 528.
    const std::vector<Rising> bubbles = MakeRising(rnd, 56, 270, 498, 5, 15);
    // The frame count stands here twice, for the strip and for the drawing. The two must agree, or
    // t would not cover exactly one loop.
    return WriteStrip(768, 1664, 10, path,
                      [&](cairo_t* cr, int f) { LabTubeFrame(cr, liquid, bubbles, f, 10); });
}

bool WriteBubbling(Rgb liquid, int seed, const std::string& path) {
    Random rnd(seed);
    // The x range is centred on 384 because BubblingFrame subtracts that before scaling it down to
    // the flask.
    const std::vector<Rising> inside = MakeRising(rnd, 16, 290, 478, 2.5, 6.5);
    return WriteStrip(768, 640, 10, path, [&](cairo_t* cr, int f) {
        BubblingFrame(cr, liquid, inside, f, 10);
    });
}

// The globe has no random parts, its blobs being a fixed table, so the seed changes nothing.
bool WriteLbm(Rgb liquid, int /*seed*/, const std::string& path) {
    return WriteStrip(768, 1152, 6, path, [&](cairo_t* cr, int f) { LbmFrame(cr, liquid, f, 6); });
}

bool WriteConsole(const std::string& path) {
    return WriteStrip(512, 768, 3, path, [&](cairo_t* cr, int f) { ConsoleFrame(cr, f, 3); });
}

// The four frames match the four-entry tables in SelectorFrame; a longer strip would read past
// their ends.
bool WriteSelector(const std::string& path) {
    return WriteStrip(128, 128, 4, path, [&](cairo_t* cr, int f) { SelectorFrame(cr, f); });
}

}  // namespace ziblet::art

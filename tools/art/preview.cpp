/*
 * Composes mock-ups of the game's screens, and some inspection sheets, out of picture files read
 * from a folder, and saves each as a PNG. WritePreviews makes one picture cache and hands it to
 * every page function together with the context of a fresh canvas. The page functions place
 * pictures through Put, which scales a whole picture or one frame of a strip into a rectangle, and
 * lay plain boxes and text between them. Later drawing covers earlier drawing, so the order of
 * calls within a page is its stacking order.
 */
#include "preview.h"

#include <cstdio>
#include <map>

#include "canvas.h"
#include "common/atom_table.h"

namespace ziblet::art {

namespace {

// The page size and the side of a board square in pixels. A square is half the art's tile of 128,
// so a strip frame of 768 by 1152 is shown as 6 by 9 squares. The page is 30 squares wide but
// 16.875 high, which is why things standing at the bottom are measured up from H.
constexpr int W = 1920, H = 1080, T = 64;

// Cache and owner of the loaded surfaces: callers borrow the pointers and must not destroy them.
// Pass it by reference, since a copy would hold the same pointers and its destructor would release
// them a second time.
struct Pictures {
    std::string dir;
    std::map<std::string, cairo_surface_t*> loaded;
    ~Pictures() {
        for (auto& [name, s] : loaded) cairo_surface_destroy(s);
    }
    cairo_surface_t* Get(const std::string& name) {
        auto it = loaded.find(name);
        if (it != loaded.end()) return it->second;
        // Cairo gives back a surface in an error state, not null, when the file cannot be read.
        // That surface is cached as well, so the message appears once for each name.
        cairo_surface_t* s = cairo_image_surface_create_from_png((dir + "/" + name).c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) std::fprintf(stderr, "preview: no %s\n", name.c_str());
        loaded[name] = s;
        return s;
    }
    // A picture without alpha whose black is see-through, as the game shows the icons.
    cairo_surface_t* Keyed(const std::string& name) {
        // The prefix lets the see-through copy live in the same map as the plain picture without
        // replacing it.
        const std::string key = "keyed:" + name;
        auto it = loaded.find(key);
        if (it != loaded.end()) return it->second;
        cairo_surface_t* src = Get(name);
        const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
        // The copy is needed for its alpha channel, and it leaves the cached original as it was
        // for those who call Get.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Cairo must finish its pending drawing before the pixels are touched directly, and must
        // be told afterwards, with mark_dirty, that they changed.
        cairo_surface_flush(s);
        uint8_t* d = cairo_image_surface_get_data(s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The stride counts bytes, so the row offset is added before the cast; `x` then
                // counts whole pixels of four bytes.
                uint32_t* p = reinterpret_cast<uint32_t*>(d + y * cairo_image_surface_get_stride(s)) + x;
                // The mask ignores the alpha byte, so opaque black, 0xff000000, becomes fully
                // transparent. Just exact black is removed: 0xff010101 stays. The whole pixel is
                // cleared because ARGB32 holds premultiplied colours.
                if ((*p & 0xffffff) == 0) *p = 0;
            }
        cairo_surface_mark_dirty(s);
        loaded[key] = s;
        return s;
    }
};

// Draws the source rectangle (sx, sy, sw, sh) of a picture into (x, y, w, h).
void Put(cairo_t* cr, cairo_surface_t* s, double x, double y, double w, double h, double sx = 0,
         double sy = 0, double sw = -1, double sh = -1) {
    // A negative source size stands for the full width or height of the picture.
    if (sw < 0) sw = cairo_image_surface_get_width(s);
    if (sh < 0) sh = cairo_image_surface_get_height(s);
    cairo_save(cr);
    // The clip is set in page units, before the scaling. Without it the paint would also show the
    // neighbouring frames of a strip beside the target.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / sw, h / sh);
    // The offset is in source pixels, since the scale is already in force. For the selector frame
    // at sx = 256, 128 wide, drawn into 64 pixels, the scale is 0.5 and the shift of -256 brings
    // that frame's left edge to x.
    cairo_set_source_surface(cr, s, -sx, -sy);
    // The filter belongs to the pattern that the line above has just created, so it has to be set
    // after it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Fits the picture to the page's width and keeps its proportions, so a 1920 by 1080 background
// fills the page exactly.
void Background(cairo_t* cr, Pictures& pics, const std::string& name) {
    cairo_surface_t* s = pics.Get(name);
    const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    Put(cr, s, 0, 0, W, h * W / w);
}

// The size and the centre are in the units of the current transformation, so text drawn inside a
// scaled cell shrinks or grows with it.
void Text(cairo_t* cr, const std::string& text, double size, double cx, double cy) {
    TextPathCentred(cr, text, size, cx, cy);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// `y` is the top edge of the button at rest; across the page it is centred. The rest size is 480
// by 54. With `hover` the box grows by g = 13 to 493 by 67 and moves 6 pixels left and up, which
// keeps it about centred on the same spot. The text size comes from the rest height and does not
// grow.
void Button(cairo_t* cr, Pictures& pics, const std::string& text, int y, bool hover) {
    const int bw = W / 4, bh = H / 20, g = bh / 4;
    int x = W / 2 - bw / 2, w = bw, h = bh;
    if (hover) {
        x -= g / 2;
        y -= g / 2;
        w += g;
        h += g;
    }
    // Comes before the box, which then covers all of it but the strip of 4 pixels at the right and
    // bottom.
    Put(cr, pics.Get("shadow.png"), x + 4, y + 4, w, h);
    cairo_rectangle(cr, x, y, w, h);
    SetRgb(cr, hover ? kHover : kButton);
    cairo_fill(cr);
    Text(cr, text, bh / 2.0, x + w / 2.0, y + h / 2.0);
}

bool Save(cairo_surface_t* s, const std::string& path) {
    return cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Menu(cairo_t* cr, Pictures& pics) {
    Background(cr, pics, "title_16x9.png");
    Put(cr, pics.Get("lbm_blue.png"), T, 0, 6 * T, 9 * T, 0, 0, 768, 1152);
    Put(cr, pics.Get("testtube_pink.png"), W - 5 * T, H - 3 * T, 3 * T, T);
    Put(cr, pics.Get("testtube_orange.png"), 5 * T, H - 5 * T, 3 * T, T);
    const int bh = H / 20;
    // The tops lie one and a half button heights apart: 729, 810, 891 and 972.
    Button(cr, pics, "START", H - 6 * bh - bh / 2, false);
    Button(cr, pics, "SETTINGS", H - 5 * bh, true);
    Button(cr, pics, "CREDITS", H - 3 * bh - bh / 2, false);
    Button(cr, pics, "QUIT", H - 2 * bh, false);
    // Falls on the SETTINGS button, the one drawn as hovered, and is drawn last to lie over it.
    Put(cr, pics.Get("pointer.png"), 1010, 825, 32, 32);
}

void Levels(cairo_t* cr, Pictures& pics) {
    Background(cr, pics, "levelselect_16x9.png");
    const int bh = H / 20, g = bh / 4;
    cairo_rectangle(cr, 0, T / 2, W, H / 8);
    SetRgb(cr, kButton);
    cairo_fill(cr);
    Text(cr, "SELECT A LEVEL", bh * 0.9, W / 2.0, T / 2 + H / 16.0);
    Put(cr, pics.Get("shadow.png"), 0, T / 2 + H / 8, W, 4);
    Put(cr, pics.Get("hanging_cable_1.png"), T, 0, 7 * T, 3 * T);
    Put(cr, pics.Get("hanging_cable_2.png"), 0, 0, 4 * T, 6 * T);
    Put(cr, pics.Get("bubbling_green.png"), W - 8 * T, H - 6 * T, 6 * T, 5 * T, 0, 0, 768, 640);
    const int C = 2 * T, G = bh / 2;
    // Half the width of ten cells and nine gaps is taken off the middle: 960 - 640 - 108 - 13 =
    // 199, which leaves 198 pixels at the right. The fourth row ends three button heights above
    // the bottom edge.
    const int x0 = W / 2 - 5 * C - 4 * G - G / 2, y0 = H - 3 * bh - 4 * C - 3 * G;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 10; ++c) {
            // Levels count from 1 along the rows, so the hovered 14 is the fourth cell of the
            // second row.
            const int n = r * 10 + c + 1;
            const bool hover = n == 14;
            int x = x0 + c * (C + G), y = y0 + r * (C + G), s = C;
            if (hover) {
                x -= g / 2;
                y -= g / 2;
                s += g;
            }
            Put(cr, pics.Get("shadow.png"), x + 4, y + 4, s, s);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // Inside the cell everything is laid out on a square of 256 units, so the hovered
            // cell, 141 pixels instead of 128, enlarges its text as well.
            cairo_scale(cr, s / 256.0, s / 256.0);
            cairo_rectangle(cr, 0, 0, 256, 256);
            SetRgb(cr, kButton);
            cairo_fill(cr);
            Text(cr, std::to_string(n), 42, 128, 36);
            // Sample results for the first twelve levels, fixed so that the page repeats: levels 1
            // to 4 show 3, 2, 1 and 0 stars. The later levels show the overlay for 0 and no second
            // number.
            const int stars = n <= 12 ? (n * 7) % 4 : 0;
            if (n <= 12) Text(cr, std::to_string(8 + n * 3), 42, 128, 220);
            // Back to page units before the overlay, whose position and size are given in page
            // pixels.
            cairo_restore(cr);
            Put(cr, pics.Get("ls_overlay_" + std::to_string(stars) + ".png"), x, y, s, s);
        }
    Button(cr, pics, "BACK", H - 2 * bh, false);
}

void Play(cairo_t* cr, Pictures& pics, const std::string& dataDir) {
    Background(cr, pics, "ingame_16x9.png");
    cairo_rectangle(cr, 0, 0, W, T);
    SetRgb(cr, kButton);
    cairo_fill(cr);
    Put(cr, pics.Get("shadow.png"), 0, T, W, 4);
    // The icons come through Keyed so that the bar's colour shows where they are black.
    Put(cr, pics.Keyed("gui_levels_white.png"), 0, 0, T, T);
    SelectBold(cr, H / 40.0);
    // Unlike Text, show_text starts at the current point and sits on its baseline, so this label
    // is aligned to the left and the 9 moves the baseline below the bar's middle.
    cairo_move_to(cr, T, T / 2 + 9);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_show_text(cr, "LEVEL 7");
    Put(cr, pics.Keyed("gui_atoms_white.png"), 6 * T, 0, T, T);
    Text(cr, "9", H / 40.0, 7.5 * T, T / 2.0);
    Put(cr, pics.Keyed("gui_time_white.png"), 8 * T, 0, T, T);
    Text(cr, "01:24", H / 40.0, 10 * T, T / 2.0);
    Put(cr, pics.Keyed("gui_steps_white.png"), 11 * T, 0, T, T);
    Text(cr, "17", H / 40.0, 13 * T, T / 2.0);
    Put(cr, pics.Keyed("gui_menu_white.png"), W - T, 0, T, T);
    // Shows the first frame alone. The tube and the console below both end one square above the
    // bottom edge of the page.
    Put(cr, pics.Get("labtube_green.png"), W - 6 * T, H - 14 * T, 6 * T, 13 * T, 0, 0, 768, 1664);
    Put(cr, pics.Get("console.png"), T, H - 7 * T, 4 * T, 6 * T, 0, 0, 512, 768);
    Put(cr, pics.Get("layout07.png"), T / 2, H / 2 - ((T / 2) * 8) / 2 - T, (T / 2) * 11, (T / 2) * 8);

    // A board of plain floor squares with walls round it.
    const int bx = 8, by = 3, bw = 14, bhh = 12;
    // The outermost rows and columns are wall; inside them the floor alternates between two shades
    // by the parity of row plus column.
    for (int r = 0; r < bhh; ++r)
        for (int c = 0; c < bw; ++c) {
            const bool wall = r == 0 || c == 0 || r == bhh - 1 || c == bw - 1;
            const double x = (bx + c) * T, y = (by + r) * T;
            cairo_rectangle(cr, x, y, T, T);
            SetRgb(cr, wall ? Hex(0x3c5566) : ((r + c) % 2 ? Hex(0xd7e3ea) : Hex(0xcbd9e1)));
            cairo_fill(cr);
            if (wall) {
                cairo_rectangle(cr, x + 2, y + 2, T - 4, T - 4);
                SetRgb(cr, Hex(0x4f6b7d));
                cairo_fill(cr);
            }
        }
    tools::AtomTable atoms;
    std::string error;
    tools::LoadAtomTable(dataDir + "/atoms.txt", atoms, error);
    // A sample piece: its picture's code, and its column and row on the board, counted from the
    // wall's corner. The floor therefore runs over columns 1 to 12 and rows 1 to 10.
    struct P {
        const char* code;
        int c, r;
    };
    const P pieces[] = {{"C1", 4, 3},  {"H3", 4, 2},  {"H1", 4, 4},  {"H2", 3, 3},  {"H4", 5, 3},
                        {"C12", 9, 5}, {"H7", 8, 4},  {"H8", 10, 4}, {"H5", 8, 6},  {"H6", 10, 6},
                        {"O2", 3, 8},  {"C4", 4, 8},  {"O4", 5, 8},  {"N4", 9, 9},  {"C10", 8, 9},
                        {"Si1", 6, 6}, {"F4", 11, 1}, {"Br2", 2, 1}};
    for (const P& p : pieces) Put(cr, pics.Get(std::string(p.code) + ".png"), (bx + p.c) * T, (by + p.r) * T, T, T);
    // The third frame of the strip, laid round the C4 piece.
    Put(cr, pics.Get("selector.png"), (bx + 4) * T, (by + 8) * T, T, T, 256, 0, 128, 128);
    // Runs over all ordered pairs, but accepts a pair just when `b` is one row below `a` and one
    // column to the side, so each diagonal is joined once. The connectors come after the pieces
    // and lie over them.
    for (const P& a : pieces)
        for (const P& b : pieces) {
            const tools::AtomKind* ka = atoms.Find(a.code);
            const tools::AtomKind* kb = atoms.Find(b.code);
            if (!ka || !kb || b.r != a.r + 1 || std::abs(b.c - a.c) != 1) continue;
            const int dx = b.c - a.c;
            // Both atoms need a bond towards the other. C12 at (9, 5) and H5 at (8, 6) give dx =
            // -1, so C12 must have the bond (-1, 1) and H5 the bond (1, -1).
            if (!ka->HasBond(dx, 1) || !kb->HasBond(-dx, -1)) continue;
            const double qx = (bx + b.c) * T, qy = (by + b.r) * T;
            // A connector picture covers two by two squares, so it starts at the upper piece's row
            // and at the leftmost of the two columns. For C12 and H5 those are column 8 and row 5.
            // When `b` is on the right, the start is one column to its left.
            if (dx < 0) Put(cr, pics.Get("tj_left.png"), qx, qy - T, 2 * T, 2 * T);
            else Put(cr, pics.Get("tj_right.png"), qx - T, qy - T, 2 * T, 2 * T);
        }
}

// Draws the whole play screen first, stretches the shadow picture over it, and puts the result box
// and the buttons on top.
void Complete(cairo_t* cr, Pictures& pics, const std::string& dataDir) {
    Play(cr, pics, dataDir);
    Put(cr, pics.Get("shadow.png"), 0, 0, W, H);
    // The box is 640 by 296. The stars sit at its foot, 13 pixels above the edge; the buttons
    // stand below the box, not in it.
    const int bh = H / 20, pw = W / 3, ph = 5 * bh + bh / 4 + bh / 4;
    const int px = W / 2 - pw / 2, py = H / 2 - ph / 2;
    Put(cr, pics.Get("shadow.png"), px + 4, py + 4, pw, ph);
    cairo_rectangle(cr, px, py, pw, ph);
    SetRgb(cr, kButton);
    cairo_fill(cr);
    Text(cr, "LEVEL COMPLETE", bh / 2.0, W / 2.0, py + bh / 2.0);
    const char* names[3] = {"star_yellow.png", "star_white.png", "star_yellow.png"};
    // Left edges within the box: 212, 293 and 374, which leaves half a star between neighbours and
    // puts the middle one at the centre.
    const int xs[3] = {pw / 2 - 2 * bh, pw / 2 - bh / 2, pw / 2 + bh};
    for (int i = 0; i < 3; ++i) Put(cr, pics.Get(names[i]), px + xs[i], py + 4 * bh + bh / 4, bh, bh);
    Button(cr, pics, "NEXT", H - 5 * bh, true);
    Button(cr, pics, "RETRY", H - 3 * bh - bh / 2, false);
    Button(cr, pics, "MENU", H - 2 * bh, false);
    // Scatters stars by a fixed rule, so the page is the same on each run. The remainder keeps
    // their tops between 80 and 779.
    for (int i = 0; i < 14; ++i)
        Put(cr, pics.Get(i % 2 ? "star_white.png" : "star_yellow.png"), 100 + i * 131, 80 + (i * 337) % 700, T, T);
}

// Every frame of every strip, small, to check that the loops run smoothly.
void Strips(cairo_t* cr, Pictures& pics) {
    cairo_set_source_rgb(cr, 0.06, 0.14, 0.21);
    cairo_paint(cr);
    // One strip: the size of a frame in the file, the number of frames, the scale on the page and
    // the top of its row. The frame size and count have to agree with the picture, since the
    // source offset is frame number times `fw`.
    struct S {
        const char* name;
        int fw, fh, frames;
        double scale;
        int y;
    };
    const S strips[] = {{"labtube_blue.png", 768, 1664, 10, 0.13, 0},
                        {"bubbling_pink.png", 768, 640, 10, 0.2, 220},
                        {"lbm_yellow.png", 768, 1152, 6, 0.2, 360},
                        {"console.png", 512, 768, 3, 0.25, 600},
                        {"selector.png", 128, 128, 4, 1.0, 800}};
    for (const S& s : strips)
        for (int f = 0; f < s.frames; ++f)
            Put(cr, pics.Get(s.name), 10 + f * (s.fw * s.scale + 8), s.y + 10, s.fw * s.scale, s.fh * s.scale,
                f * s.fw, 0, s.fw, s.fh);
    Put(cr, pics.Get("selector.png"), 700, 810, 128, 128, 0, 0, 128, 128);
    Put(cr, pics.Get("C12.png"), 860, 810, 128, 128);
    // Laid over the atom to show how the ring fits round the sphere.
    Put(cr, pics.Get("selector.png"), 860, 810, 128, 128, 256, 0, 128, 128);
}

// Every atom at full size on the board's floor, the connectors on a diamond of four, the icons
// on the bar, stars and overlays on a cell.
void Sheet(cairo_t* cr, Pictures& pics, const std::string& dataDir) {
    cairo_set_source_rgb(cr, 0.84, 0.89, 0.92);
    cairo_paint(cr);
    tools::AtomTable atoms;
    std::string error;
    tools::LoadAtomTable(dataDir + "/atoms.txt", atoms, error);
    int i = 0;
    for (const tools::AtomKind& k : atoms.kinds) {
        // Fourteen to a row, so the entry with index 15 lands at (132, 132). Four rows, 56 kinds,
        // fit above the ring that starts at 520.
        Put(cr, pics.Get(k.code + ".png"), (i % 14) * 128 + 4, (i / 14) * 128 + 4, 128, 128);
        ++i;
    }
    // C12 in the middle of four diagonal partners, joined by the connectors.
    const double ox = 4, oy = 520;
    const char* ring[3][3] = {{"H7", "", "H8"}, {"", "C12", ""}, {"H5", "", "H6"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (*ring[r][c]) Put(cr, pics.Get(std::string(ring[r][c]) + ".png"), ox + c * 128, oy + r * 128, 128, 128);
    // Each connector spans two by two squares, and the four are shifted by one square so that they
    // overlap on C12. The right one runs from top left to bottom right, the left one the other
    // way, as in Play.
    Put(cr, pics.Get("tj_right.png"), ox, oy, 256, 256);
    Put(cr, pics.Get("tj_left.png"), ox + 128, oy, 256, 256);
    Put(cr, pics.Get("tj_left.png"), ox, oy + 128, 256, 256);
    Put(cr, pics.Get("tj_right.png"), ox + 128, oy + 128, 256, 256);
    cairo_rectangle(cr, 420, 520, 6 * 128, 128);
    SetRgb(cr, kButton);
    cairo_fill(cr);
    int k = 0;
    for (const char* icon : {"gui_levels_white.png", "gui_atoms_white.png", "gui_time_white.png",
                             "gui_steps_white.png", "gui_menu_white.png", "gui_menu_orange.png"})
        Put(cr, pics.Keyed(icon), 420 + 128 * k++, 520, 128, 128);
    for (int s = 0; s < 4; ++s) {
        cairo_rectangle(cr, 420 + s * 270, 660, 256, 256);
        SetRgb(cr, kButton);
        cairo_fill(cr);
        Put(cr, pics.Get("ls_overlay_" + std::to_string(s) + ".png"), 420 + s * 270, 660, 256, 256);
    }
    Put(cr, pics.Get("star_white.png"), 1500, 520, 128, 128);
    Put(cr, pics.Get("star_yellow.png"), 1640, 520, 128, 128);
    Put(cr, pics.Get("layout01.png"), 1500, 700, 352, 256);
}

// All forty thumbnails.
void Thumbnails(cairo_t* cr, Pictures& pics) {
    cairo_set_source_rgb(cr, 0.08, 0.2, 0.29);
    cairo_paint(cr);
    for (int n = 1; n <= 40; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "layout%02d.png", n);
        // Eight columns of 240 fill the width, and five rows of 200 start at 40. Each target of
        // 232 by 169 keeps close to the 11 to 8 shape used for a thumbnail elsewhere.
        Put(cr, pics.Get(name), ((n - 1) % 8) * 240, ((n - 1) / 8) * 200 + 40, 232, 169);
    }
}

// The first frames at the art's own size, to judge the detail.
void Closeup(cairo_t* cr, Pictures& pics) {
    cairo_set_source_rgb(cr, 0.08, 0.2, 0.29);
    cairo_paint(cr);
    // Target and source sizes are equal throughout, so nothing is scaled. The three columns, 768,
    // 768 and 512 wide, add up to the 2048 of the canvas that WritePreviews makes for this page.
    Put(cr, pics.Get("labtube_red.png"), 0, 0, 768, 1664, 0, 0, 768, 1664);
    Put(cr, pics.Get("lbm_red.png"), 768, 0, 768, 1152, 0, 0, 768, 1152);
    // Starts at 1100, over the last 52 rows of the picture above, and ends at 1740, the canvas
    // height.
    Put(cr, pics.Get("bubbling_yellow.png"), 768, 1100, 768, 640, 0, 0, 768, 640);
    Put(cr, pics.Get("console.png"), 1536, 0, 512, 768, 0, 0, 512, 768);
    Put(cr, pics.Get("hanging_cable_2.png"), 1536, 800, 512, 768);
}

}  // namespace

// Gives false if any page could not be saved. A picture that could not be loaded is reported by
// the cache on stderr and does not by itself change the result.
bool WritePreviews(const std::string& dir, const std::string& prefix) {
    Pictures pics;
    pics.dir = dir;
    // Set when the program is built, and used for the atom table alone; the pictures come from
    // `dir`.
    const std::string dataDir = ZIBLET_ART_DATA_DIR;
    bool ok = true;
    // Gives each page its own opaque canvas, released when the call ends, while the pictures stay
    // cached for the next page.
    auto one = [&](const char* suffix, auto draw) {
        Canvas cv(W, H, CAIRO_FORMAT_RGB24);
        draw(cv.cr);
        // Save stands first so that it still runs after an earlier failure; with `ok` in front,
        // one failed page would skip the saving of all later ones.
        ok = Save(cv.surface, prefix + suffix) && ok;
    };
    one("_play.png", [&](cairo_t* cr) { Play(cr, pics, dataDir); });
    one("_complete.png", [&](cairo_t* cr) { Complete(cr, pics, dataDir); });
    one("_menu.png", [&](cairo_t* cr) { Menu(cr, pics); });
    one("_levels.png", [&](cairo_t* cr) { Levels(cr, pics); });
    one("_splash.png", [&](cairo_t* cr) { Background(cr, pics, "vorn_16x9.png"); });
    {
        Canvas cv(2048, 1740, CAIRO_FORMAT_RGB24);
        Closeup(cv.cr, pics);
        ok = Save(cv.surface, prefix + "_closeup.png") && ok;
    }
    one("_thumbs.png", [&](cairo_t* cr) { Thumbnails(cr, pics); });
    one("_sheet.png", [&](cairo_t* cr) { Sheet(cr, pics, dataDir); });
    one("_strips.png", [&](cairo_t* cr) { Strips(cr, pics); });
    return ok;
}

}  // namespace ziblet::art

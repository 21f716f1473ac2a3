// Every screen shape a player may have: the game started with the built data on a desktop of
// each size, every screen state drawn, and then: every pixel of each frame painted, the level
// select clear of its title band and its props clear of the cells, the boards clear of the
// decorations, and every text of every language inside its box and wrapped where its language
// file allows. ZIBLET_LOOK_DIR names a folder to keep the frames in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/level_select_props.h"
#include "display/assets.h"
#include "display/layout.h"
#include "game_folder.h"
#include "lang/text_table.h"
#include "maps/map_module.h"
#include "platform/images.h"
#include "platform/pack.h"
#include "platform/sound.h"
#include "platform/sprites.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/text.h"
#include "platform/video.h"
#include "puzzle/level_start.h"
#include "screen_png.h"
#include "screens/paint.h"
#include "screens/screens.h"
#include "shell/levels.h"
#include "shell/main_loop.h"
#include "shell/rebuild.h"
#include "shell/startup.h"
#include "state/game.h"
#include "state/object_ids.h"

namespace fs = std::filesystem;
using namespace ziblet;

namespace {

struct Shape {
    int32_t w, h;
};

// GoogleTest finds this by the type's namespace and prints a failing size as 1024x576 instead of
// as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.w << "x" << s.h;
}

// The right and bottom edges are exclusive: x = 10 with w = 5 covers the columns 10 to 14.
struct Rect {
    int32_t x, y, w, h;
};

// Rectangles that only touch do not overlap: one from 0 with width 10 and one from 10 fail b.x <
// a.x + a.w, as 10 < 10 is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
}

// A colour that no screen paints: whatever keeps it after a frame was not drawn in that frame.
constexpr plat::Colour kUnpainted{255, 0, 255, 255};

// Starts the whole game afresh for each size, in a folder of its own. SetUp also makes the probe,
// a sprite as large as the screen in the unpainted colour. The checks lay it over the back buffer,
// draw, read the pixels back and count those that kept or lost the colour. The other helpers
// compare the places and text sizes that the game has worked out with the boxes they must fit.
class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    // An empty look means that no frames are kept; SetUp fills it only when ZIBLET_LOOK_DIR is
    // set.
    fs::path root, gameDir, look;
    Game g;
    int32_t probe = 0;

    void SetUp() override {
        const Shape s = GetParam();
        // The process number and the size keep the folders apart when several sizes run at the
        // same time.
        root = fs::temp_directory_path() / ("ziblet-shapes-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(s.w) + "x" + std::to_string(s.h));
        fs::remove_all(root);
        gameDir = root / "game";
        fs::create_directories(gameDir);
        ASSERT_NO_FATAL_FAILURE(gamefolder::LinkBuiltDataFiles(gameDir));
        // Written before StartUp, as are the folders and the desktop size below, so that the game
        // starts with them already in place.
        std::ofstream(gameDir / "Ziblet.prefs", std::ios::binary)
            << "[Settings]\r\nLanguage = en_GB\r\nMusic = 0\r\nGameScreen = 2\r\n";
        setenv("XDG_DATA_HOME", (root / "share").string().c_str(), 1);
        plat::seam::SetProgramFolder(gameDir.string() + "/");
        plat::seam::SetFrameWait(false);
        plat::seam::SetDesktopSize(s.w, s.h);
        if (const char* dir = std::getenv("ZIBLET_LOOK_DIR")) {
            look = dir;
            fs::create_directories(look);
        }
        StartUp(g);
        // The layout checks are about this size, so a game that came up with another one ends the
        // test here.
        ASSERT_EQ(plat::ScreenWidth(), s.w);
        ASSERT_EQ(plat::ScreenHeight(), s.h);

        // The colour is filled into an image first and copied to the sprite, since it is a sprite
        // that can be laid over the back buffer. The image is not needed after that, but the
        // sprite stays for the whole test.
        const int image = plat::NewImageNumber();
        ASSERT_TRUE(plat::CreateImage(image, s.w, s.h, kUnpainted));
        probe = plat::NewSpriteNumber();
        ASSERT_TRUE(plat::CreateSprite(probe, s.w, s.h));
        plat::DrawImageToSprite(image, probe, 0, 0);
        plat::FreeImage(image);
    }

    void TearDown() override {
        // The platform is shut down before its folder is removed, so nothing is still working with
        // the files in it.
        gamefolder::TakeDownPlatform();
        fs::remove_all(root);
    }

    // Starts the names of the kept frames, as in 1280x720_main_menu.png, so that the sizes can
    // share one folder.
    std::string Tag() const {
        return std::to_string(g.ScreenWidth) + "x" + std::to_string(g.ScreenHeight);
    }

    // One frame of the current screen over the unpainted colour: none of it may be left.
    void ExpectPaintedWhole(const std::string& state) {
        // Covers the whole back buffer, so what an earlier state left there cannot hide a gap in
        // this one.
        plat::DrawSprite(probe, 0, 0, false);
        DrawCurrentScreen(g);
        std::vector<uint8_t> bgra;
        int w = 0, h = 0;
        ASSERT_TRUE(plat::ScreenPixels(bgra, w, h));
        // Saved before the pixels are judged, so a frame that fails is kept as well.
        if (!look.empty()) {
            EXPECT_TRUE(SaveScreen(look / (Tag() + "_" + state + ".png")));
        }
        long left = 0;
        // The box starts inside out, with x0 = w and x1 = -1, so the first unpainted pixel sets
        // all four sides. If there is none the box means nothing, but then the message is not
        // shown either.
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &bgra[(static_cast<size_t>(y) * static_cast<size_t>(w) +
                                          static_cast<size_t>(x)) *
                                         4];
                // The bytes come as blue, green, red and a fourth that is left out of the
                // comparison. One channel that differs is enough to count the pixel as painted.
                if (p[0] != kUnpainted.b || p[1] != kUnpainted.g || p[2] != kUnpainted.r) continue;
                ++left;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        EXPECT_EQ(left, 0) << state << ": unpainted from (" << x0 << ", " << y0 << ") to (" << x1
                           << ", " << y1 << ")";
    }

    // Draws the screens that need no level first, then starts the first level, because the play
    // screens and the panels over them show its board.
    void DrawEveryState() {
        const std::pair<ScreenState, const char*> menus[] = {
            {Splash, "splash"},           {TitleSlide, "title"},
            {MainMenu, "main_menu"},      {LevelSelect, "level_select"},
            {SettingsScreen, "settings"}, {Credits, "credits"},
            {QuitDialog, "quit_dialog"}};
        for (auto [state, name] : menus) {
            g.CurrentScreen = state;
            // With a height of 720 the splash is held at 240, so the title screen is caught in the
            // middle of its slide, with both what is above and what is below the splash in view.
            g.TitleSlideY = g.ScreenHeight / 3;  // the splash a third of the way down
            g.MenuSlideOffset = 0;
            ExpectPaintedWhole(name);
        }
        g.CurrentColumn = 0;
        g.CurrentRow = 0;
        StartLevelFromCell(g);
        // Without pieces the level has not been set up, and the frames below would say nothing
        // about a real board.
        ASSERT_FALSE(g.AtomList.empty());
        const std::pair<ScreenState, const char*> board[] = {{Playing, "playing"},
                                                             {GameMenu, "game_menu"},
                                                             {GameSettings, "game_settings"},
                                                             {GameQuitDialog, "game_quit_dialog"},
                                                             {LevelComplete, "level_complete"},
                                                             {GameComplete, "game_complete"}};
        for (auto [state, name] : board) {
            g.CurrentScreen = state;
            ExpectPaintedWhole(name);
        }
    }

    Rect Screen() const { return {0, 0, g.ScreenWidth, g.ScreenHeight}; }

    // The level select's cells, each as far as it reaches when hovered.
    Rect CellGrid() const {
        // Starts inside out and grows to take in each cell: the smallest left and top, the largest
        // right and bottom. The 4 is the reach to the right and below the hovered face, as in the
        // test's own cell check.
        int32_t x0 = g.ScreenWidth, y0 = g.ScreenHeight, x1 = 0, y1 = 0;
        for (int r = 0; r < kLevelRows; ++r)
            for (int c = 0; c < kLevelColumns; ++c) {
                const LevelCell& cell = g.LevelTable[c][r];
                x0 = std::min(x0, cell.HoverX);
                y0 = std::min(y0, cell.HoverY);
                x1 = std::max(x1, cell.HoverX + g.CellSizeHover + 4);
                y1 = std::max(y1, cell.HoverY + g.CellSizeHover + 4);
            }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // Draws a prop alone over the unpainted colour: how many pixels of the area it painted.
    long PaintedIn(const Rect& area, const std::function<void()>& draw) {
        // Returns -1 when the screen cannot be read. The callers expect exactly 0, so that fails
        // too and is not taken for a clear area.
        plat::DrawSprite(probe, 0, 0, false);
        draw();
        std::vector<uint8_t> bgra;
        int w = 0, h = 0;
        if (!plat::ScreenPixels(bgra, w, h)) return -1;
        long painted = 0;
        // The area is cut to the screen, which keeps the index below inside the buffer even when a
        // cell reaches past an edge.
        for (int y = std::max(0, area.y); y < std::min(h, area.y + area.h); ++y)
            for (int x = std::max(0, area.x); x < std::min(w, area.x + area.w); ++x) {
                const uint8_t* p = &bgra[(static_cast<size_t>(y) * static_cast<size_t>(w) +
                                          static_cast<size_t>(x)) *
                                         4];
                // A pixel that is only tinted by a half-transparent edge counts as painted, since
                // it no longer has the exact colour.
                if (p[0] != kUnpainted.b || p[1] != kUnpainted.g || p[2] != kUnpainted.r)
                    ++painted;
            }
        return painted;
    }

    // Every prop of the level select stays clear of its cells: the cables and their lamp, every
    // frame of every colour of the boiling flask, and the glassware of the background (its boxes
    // on a picture of the background's size, fitted to the screen as the game fits it).
    void ExpectLevelSelectPropsClearOfTheCells() {
        const Rect grid = CellGrid();
        const int32_t t = g.TileSize;
        // The places of the cables, and the size of the flask below, are written out here and not
        // asked of the game. When the level select draws them elsewhere or larger, these must
        // change with it.
        EXPECT_EQ(PaintedIn(grid,
                            [&] { plat::DrawSprite(HangingCable1, g.LayoutLeft + t, 0, true); }),
                  0)
            << "the first hanging cable under the cells " << grid;
        EXPECT_EQ(PaintedIn(grid, [&] { plat::DrawSprite(HangingCable2, 0, 0, true); }), 0)
            << "the lamp's cable under the cells " << grid;

        // The flask pictures are read straight from the data pack, so that the four colours can be
        // loaded here one after the other.
        const std::unique_ptr<plat::Pack> pack =
            plat::OpenPack(g.GameDir + "Ziblet.data", plat::PackFormat::BriefLz);
        ASSERT_TRUE(pack);
        // One buffer of 16 MiB serves each picture in turn. Only the first size bytes belong to
        // the one just unpacked, and a size of 0 or less fails the check after it.
        std::vector<uint8_t> bytes(16 << 20);
        for (const char* name : {"bubbling_green.png", "bubbling_pink.png", "bubbling_red.png",
                                 "bubbling_yellow.png"}) {
            const int64_t size =
                pack->Unpack(bytes.data(), static_cast<int64_t>(bytes.size()), name);
            const int sprite = plat::NewSpriteNumber();
            ASSERT_TRUE(size > 0 && plat::LoadSpritePng(sprite, bytes.data(),
                                                        static_cast<size_t>(size),
                                                        plat::SpriteAlpha::Alpha))
                << name;
            for (int frame = 0; frame < plat::SpriteWidth(sprite) / 768; ++frame) {
                // The frames lie side by side, 768 apart, so frame 2 starts at 1536. Scaling 768 x
                // 640 to 6 by 5 tiles keeps the shape, as both are 6 to 5; a tile of 60 gives 360
                // x 300.
                plat::ClipSprite(sprite, frame * 768, 0, 768, 640);
                plat::ZoomSprite(sprite, 6 * t, 5 * t);
                EXPECT_EQ(PaintedIn(grid, [&] {
                              plat::DrawSprite(sprite, g.BubblingPos.X, g.BubblingPos.Y, true);
                          }),
                          0)
                    << name << " frame " << frame << " under the cells " << grid;
            }
            plat::FreeSprite(sprite);
        }

        const char* suffix = "_16x9";  // 16:9 itself, 21:9 and every other ratio
        switch (g.AspectRatio) {
        case Aspect3x2: suffix = "_3x2"; break;
        case Aspect4x3: suffix = "_4x3"; break;
        case Aspect5x4: suffix = "_5x4"; break;
        case Aspect16x10: suffix = "_16x10"; break;
        case Aspect17x9: suffix = "_17x9"; break;
        default: break;
        }
        const std::string name = std::string("levelselect") + suffix + ".png";
        const int64_t size = pack->Unpack(bytes.data(), static_cast<int64_t>(bytes.size()), name);
        // Not const, because the fitting below returns the number of the image to go on with.
        int image = plat::NewImageNumber();
        ASSERT_TRUE(size > 0 && plat::LoadImagePng(image, bytes.data(), static_cast<size_t>(size)))
            << name;
        // The picture is loaded only for its width and height. An all-black one of that size takes
        // its number next, and the glassware goes on it as white boxes, so whatever is not black
        // after fitting is glassware.
        const int pw = plat::ImageWidth(image), ph = plat::ImageHeight(image);
        ASSERT_TRUE(plat::CreateImage(image, pw, ph, {0, 0, 0, 255}));
        for (const tools::StandingProp& prop : tools::LevelSelectGlassware(ph)) {
            const tools::PropBox b = prop.Box();
            // Rounded outward so that no part of a box is lost: a left edge of 10.3 and a right
            // edge of 20.1 give x0 = 10 and a width of 21 - 10 = 11.
            const int x0 = static_cast<int>(std::floor(b.left));
            const int y0 = static_cast<int>(std::floor(b.top));
            plat::FillImageBox(image, x0, y0, static_cast<int>(std::ceil(b.right)) - x0,
                               static_cast<int>(std::ceil(b.bottom)) - y0, {255, 255, 255, 255});
        }
        // The three ways are tried in this order: a layout narrower than the screen comes first,
        // even on a ratio that the second branch names. The choice must stay the same as the
        // game's, or the boxes land where the game does not show the glassware.
        if (g.LayoutWidth < g.ScreenWidth)
            image = ExtendToScreen(ScreenOf(g), image);
        else if (g.AspectRatio == Aspect21x9 || g.AspectRatio == AspectOther)
            image = CoverScreen(ScreenOf(g), image);
        else
            image = FitToScreenWidth(ScreenOf(g), image);
        long painted = 0;
        // The mask drops the top byte, leaving the colour. Scaling turns the edges of a white box
        // grey, and grey counts too. The grid is not cut to the picture here, so it relies on the
        // cells lying on the screen, which the test checks before it calls this.
        for (int y = grid.y; y < grid.y + grid.h; ++y)
            for (int x = grid.x; x < grid.x + grid.w; ++x)
                if ((plat::ImagePixel(image, x, y) & 0xFFFFFFu) != 0) ++painted;
        EXPECT_EQ(painted, 0) << name << ": its glassware under the cells " << grid;
        plat::FreeImage(image);
    }

    // Shared edges are allowed: an area lies inside itself.
    static bool Inside(const Rect& r, const Rect& area) {
        return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w &&
               r.y + r.h <= area.y + area.h;
    }

    // A button as far as it reaches: its hover face with the shadow 4 pixels below it.
    Rect Reach(const MenuButton& b) const {
        return {b.HoverX, b.HoverY, g.ButtonWidth + g.ButtonGrow + 4,
                g.ButtonHeight + g.ButtonGrow + 4};
    }

    // Texts checked, by key, so that none of a language is left out.
    std::set<std::string> checked;

    // Returns the text and notes its key as checked. Asking GetText directly would leave the key
    // out, and the walk at the end of ExpectEveryTextFits would then report it.
    const std::string& Text(const std::string& key) {
        checked.insert(key);
        return GetText(g, key);
    }

    // Measures without drawing. Both checks are EXPECT, so one run reports each text that is too
    // wide or too high, and not just the first.
    static void ExpectLine(const std::string& what, const std::string& text, double size,
                           double width, double height) {
        const plat::TextSize box = MeasureUiText(size, text);
        EXPECT_LE(box.width, width) << what << " \"" << text << "\" at " << size;
        EXPECT_LE(box.height, height) << what << " \"" << text << "\" at " << size;
    }

    // The lines of a paragraph when it may break at its plain blanks only (and at its line
    // ends): as many words on each line as fit. A no-break space is no place to break.
    static std::vector<std::string> LinesAtBlanks(const std::string& text, double size,
                                                  double width) {
        // Fills the lines greedily: if two words fit, "aa bb cc" gives "aa bb" and "cc". Several
        // blanks in a row count as one, and an empty line in the text stays an empty line.
        std::vector<std::string> lines;
        std::istringstream hard(text);
        for (std::string line; std::getline(hard, line);) {
            std::string current;
            std::istringstream words(line);
            for (std::string word; std::getline(words, word, ' ');) {
                if (word.empty()) continue;
                const std::string joined = current.empty() ? word : current + " " + word;
                // A word on an empty line is taken whatever its width, so a word too wide for the
                // box gets a line of its own and is not split.
                if (current.empty() || MeasureUiText(size, joined).width <= width)
                    current = joined;
                else {
                    lines.push_back(current);
                    current = word;
                }
            }
            lines.push_back(current);
        }
        return lines;
    }

    // Goes by the size of the first image, so both must have been made equally large.
    static bool SamePixels(int a, int b) {
        for (int y = 0; y < plat::ImageHeight(a); ++y)
            for (int x = 0; x < plat::ImageWidth(a); ++x)
                if (plat::ImagePixel(a, x, y) != plat::ImagePixel(b, x, y)) return false;
        return true;
    }

    // Checks a paragraph in four ways: its height when wrapped, the width of each single word, the
    // places where the wrapper breaks it, and the marks that must not start a line. The third has
    // no list of lines to ask for, so it draws the text twice, once wrapped by the game and once
    // broken by hand, and compares the pixels.
    static void ExpectParagraph(const std::string& what, const std::string& text, double size,
                                double width, double height) {
        // MeasureParagraph is not given a size, so the font must be set to it first.
        plat::SetFontSize(kUiFont, size);
        EXPECT_LE(plat::MeasureParagraph(kUiFont, text, width), height)
            << what << " \"" << text << "\" at " << size << " in " << width << " x " << height;
        // No word is broken to fit; words held by no-break spaces count as one.
        std::string word;
        std::istringstream words(text);
        while (words >> word)
            EXPECT_LE(MeasureUiText(size, word).width, width) << what << " " << word;

        // The game's wrapper breaks where the language file allows it, and nowhere else: it
        // draws the same lines as the text broken by hand at those places.
        const std::vector<std::string> lines = LinesAtBlanks(text, size, width);
        // The same lines twice: joined with line ends for drawing, and with " | " for reading in
        // the message.
        std::string byHand, shown;
        for (const std::string& line : lines) {
            byHand += (byHand.empty() ? "" : "\n") + line;
            shown += (shown.empty() ? "" : " | ") + line;
        }
        // Room for one line more than was counted, so that an extra line made by the wrapper shows
        // up as a difference and is not cut off. Three lines of 20 give a box of 80.
        const double boxHeight =
            static_cast<double>(lines.size() + 1) * MeasureUiText(size, "x").height;
        // Two pixels more than the box, with the text drawn from x = 1, leave a margin on both
        // sides for glyphs that reach a little past their place.
        const int w = static_cast<int>(width) + 2, h = static_cast<int>(boxHeight) + 2;
        const int wrapped = plat::NewImageNumber();
        ASSERT_TRUE(plat::CreateImage(wrapped, w, h, {0, 0, 0, 255}));
        const int broken = plat::NewImageNumber();
        ASSERT_TRUE(plat::CreateImage(broken, w, h, {0, 0, 0, 255}));
        // Set again right before drawing, so that the result does not depend on the size that the
        // measuring above left behind.
        plat::SetFontSize(kUiFont, size);
        plat::DrawParagraph(kUiFont, wrapped, 1, 0, width, boxHeight, text, {255, 255, 255, 255});
        plat::DrawParagraph(kUiFont, broken, 1, 0, width, boxHeight, byHand, {255, 255, 255, 255});
        EXPECT_TRUE(SamePixels(wrapped, broken))
            << what << " at " << size << " in " << width << " is not wrapped as " << shown;
        plat::FreeImage(wrapped);
        plat::FreeImage(broken);

        // A mark that belongs to the word before it can never start a line: no plain blank
        // stands before it (French sets a no-break space before "!", "?", ":" and ";").
        for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
            EXPECT_TRUE(at + 1 == text.size() ||
                        std::string("!?:;.,)").find(text[at + 1]) == std::string::npos)
                << what << " may break before the mark at " << at + 1 << ": \"" << text << "\"";
    }

    // Checked twice, because hovering makes the text larger as well as the button: the font grows
    // by 2 and the face by ButtonGrow, and the larger text must fit the larger face.
    void ExpectButton(const std::string& key) {
        const double bw = g.ButtonWidth, bh = g.ButtonHeight, grow = g.ButtonGrow;
        ExpectLine(key, Text(key), g.FontSize, bw, bh);
        ExpectLine(key + " (hover)", Text(key), g.FontSize + 2.0, bw + grow, bh + grow);
    }

    void ExpectTitle(const std::string& key, const PanelLayout& p) {
        ExpectLine(key, Text(key), g.FontSize, p.Width, p.Band);
    }

    // A panel row: the label from the left margin, the widest value right-aligned, a blank
    // of half the font size at least between them.
    void ExpectRow(const std::string& key, const PanelLayout& p,
                   const std::vector<std::string>& values) {
        // Only one value shows at a time, so the row has to hold the label next to the widest of
        // them.
        double widest = 0;
        for (const std::string& v : values)
            widest = std::max(widest, MeasureUiText(g.FontSize, v).width);
        const double label = MeasureUiText(g.FontSize, Text(key)).width;
        // With a panel 400 wide and a font size of 20, the label, a blank of 10 and the widest
        // value must come to 380 at most.
        EXPECT_LE(label + g.FontSize / 2.0 + widest, p.Width - 20.0)
            << key << " \"" << GetText(g, key) << "\"";
        EXPECT_LE(MeasureUiText(g.FontSize, Text(key)).height, p.Band) << key;
    }

    // Expects the language to be loaded already, as Text reads from the table now in g.
    void ExpectEveryTextFits(const std::string& language) {
        SCOPED_TRACE(language);
        // Emptied for each language, or the keys of the one before would hide those left out in
        // this one.
        checked.clear();
        for (const char* key :
             {"tMenuSTART", "tMenuSETTINGS", "tMenuCREDITS", "tMenuQUIT", "tMenuOK",
              "tInGameRESUME", "tInGameRESTART", "tSettingsOK", "tSettingsCANCEL", "tCompleteNEXT",
              "tCompleteRETRY", "tCompleteMENU", "tQuitYES", "tQuitNO", "tLevelSelectBACK",
              "tGcMENU"})
            ExpectButton(key);
        ExpectTitle("tQuitTITLE", g.QuitLayout);
        ExpectTitle("tCreditsTITLE", g.CreditsLayout);
        ExpectTitle("tSettingsTITLE", g.SettingsLayout);
        ExpectTitle("tCompleteTITLE", g.CompleteLayout);

        const PanelLayout& quit = g.QuitLayout;
        ExpectParagraph("tQuitQUESTION", Text("tQuitQUESTION"), g.FontSize, quit.Width - 20,
                        quit.Height - quit.Band);
        const PanelLayout& credits = g.CreditsLayout;
        // The results are dropped: these calls only mark the keys, and what is measured is the
        // whole paragraph that CreditsBody puts together.
        for (const char* key : {"tCreditsCODEDESIGN", "tCreditsGFX", "tCreditsMUSIC",
                                "tCreditsPOINTER", "tCreditsLOGO"})
            Text(key);
        // Extra is the font size in this layout, but a height in the game-complete layout below,
        // where it is taken off twice.
        ExpectParagraph("credits", CreditsBody(g), credits.Extra, credits.Width,
                        credits.Height - credits.Band);
        const PanelLayout& done = g.GameCompleteLayout;
        Text("tGcCONGRATULATIONS");
        Text("tGcGAMECOMPLETE");
        ExpectParagraph("game complete", GameCompleteMessage(g), 1.5 * g.FontSize, done.Width,
                        done.Height - 2 * done.Extra);
        const double H = g.ScreenHeight;
        ExpectLine("tLevelSelectTITLE", Text("tLevelSelectTITLE"), H / 16, g.ScreenWidth,
                   g.ScreenHeight / 8);

        std::vector<std::string> names;
        // Measured in capitals, which can be wider than the name as the list holds it.
        for (const LanguageListEntry& e : g.LanguageList) names.push_back(UpperCaseText(e.Name));
        const PanelLayout& settings = g.SettingsLayout;
        ExpectRow("tSettingsLANGUAGE", settings, names);
        ExpectRow("tSettingsMUSIC", settings, {Text("tSettingsON"), Text("tSettingsOFF")});
        ExpectRow(
            "tSettingsSCREENMODE", settings,
            {Text("tSettingsFULLSCREEN"), Text("tSettingsWINDOWED"), Text("tSettingsBORDERLESS")});
        // The values here and in the rows below are not texts of a language, so long samples with
        // many digits take their place.
        ExpectRow("tSettingsRESOLUTION", settings, {"3840x2160"});
        const PanelLayout& complete = g.CompleteLayout;
        ExpectRow("tCompleteTIME", complete, {"00:00"});
        ExpectRow("tCompleteATOMS", complete, {"99"});
        ExpectRow("tCompleteSTEPS", complete, {"9999"});

        // The placeholder is swapped for a number of two digits before measuring: "LEVEL ###"
        // would be measured as "LEVEL 40". A text without the placeholder is measured as it is.
        std::string banner = Text("tGameLEVEL");
        if (const size_t at = banner.find("###"); at != std::string::npos)
            banner.replace(at, 3, "40");
        ExpectLine("tGameLEVEL", banner, g.FontSize, 5.0 * g.TileSize, g.TileSize);

        // The check in the other direction: a key of the language table that did not pass through
        // Text fails, apart from those starting with tLangFile or tError. A new text therefore
        // needs a check of its own above.
        g.TextTable.Walk([&](const std::string& key, const std::string&) {
            if (key.rfind("tLangFile", 0) == 0 || key.rfind("tError", 0) == 0) return;
            EXPECT_TRUE(checked.count(key)) << key << " is shown nowhere that was checked";
        });
    }
};

// The parts build on each other: the frames are drawn first in the language the game started with,
// then the places are compared, then each level is started for its board, and the languages come
// last because loading one replaces the texts.
TEST_P(ScreenShapes, EveryScreenIsPaintedWholeInItsPlaceWithEveryText) {
    const int32_t W = g.ScreenWidth, H = g.ScreenHeight, t = g.TileSize;
    DrawEveryState();

    // The level select: the cells and BACK below the title band and its separator line.
    const Rect band{0, g.LevelSelectTitleY, W, g.SeparatorY + 4 - g.LevelSelectTitleY};
    // The second button is BACK, taken at its hovered size like the cells, so that hovering cannot
    // bring the two together.
    const Rect back = Reach(g.LevelSelectButtons[1]);
    EXPECT_TRUE(Inside(back, Screen())) << back;
    for (int r = 0; r < kLevelRows; ++r)
        for (int c = 0; c < kLevelColumns; ++c) {
            const LevelCell& cell = g.LevelTable[c][r];
            const Rect reach{cell.HoverX, cell.HoverY, g.CellSizeHover + 4, g.CellSizeHover + 4};
            EXPECT_FALSE(Overlap(reach, band))
                << "cell " << cell.Number << " " << reach << " band " << band;
            EXPECT_FALSE(Overlap(reach, back)) << "cell " << cell.Number << " " << reach;
            EXPECT_TRUE(Inside(reach, Screen())) << "cell " << cell.Number << " " << reach;
        }

    ExpectLevelSelectPropsClearOfTheCells();

    // The playing screen: the decorations on the screen under the top bar, and every board
    // clear of them.
    const Rect below{0, t + 4, W, H - t - 4};
    // The places come from the game, but the sizes are counted in tiles here: a tile of 60 makes
    // the tube 360 x 780. They must be kept in step with how large the game draws the decorations.
    const Rect tube{g.LabTubePos.X, g.LabTubePos.Y, 6 * t, 13 * t};
    const Rect console{g.ConsolePos.X, g.ConsolePos.Y, 4 * t, 6 * t};
    // The half tile is rounded down before it is multiplied: a tile of 45 gives 22 * 11 = 242, not
    // 247.
    const Rect picture{g.LayoutPos.X, g.LayoutPos.Y, (t / 2) * 11, (t / 2) * 8};
    for (const Rect& r : {tube, console, picture}) EXPECT_TRUE(Inside(r, below)) << r;
    for (int r = 0; r < kLevelRows; ++r)
        for (int c = 0; c < kLevelColumns; ++c) {
            g.CurrentColumn = c;
            g.CurrentRow = r;
            // Must come before the rectangle is made, since starting the level is what brings the
            // offsets and the map key up to date for this cell.
            StartLevelFromCell(g);
            // Map properties 2 and 3 are the board's columns and rows as text. Text that is not a
            // number gives 0.
            const Rect boardRect{g.OffsetX, g.OffsetY,
                                 t * std::atoi(GetMapProperty(g, g.CurrentMapKey, 2).c_str()),
                                 t * std::atoi(GetMapProperty(g, g.CurrentMapKey, 3).c_str())};
            EXPECT_TRUE(Inside(boardRect, below)) << g.CurrentMapKey << " " << boardRect;
            for (const Rect& d : {tube, console, picture})
                EXPECT_FALSE(Overlap(boardRect, d))
                    << g.CurrentMapKey << " " << boardRect << " " << d;
        }

    // Goes through a copy, so the loop does not depend on the game's own list staying untouched
    // while a language is loaded into g.
    for (const LanguageListEntry& language : std::vector<LanguageListEntry>(g.LanguageList)) {
        ASSERT_EQ(LoadLanguage(g, g.GameDir + "Ziblet.languages", language.Code), 1);
        ExpectEveryTextFits(language.Code);
        // English is left out because DrawEveryState has already drawn and saved these screens in
        // it.
        if (!look.empty() && language.Code != "en_GB") {
            // The texts of the panels are made ahead of the drawing, so they are made again in the
            // new language before the frames are taken.
            RenderScreenTexts(g);
            for (auto [state, name] : {std::pair{SettingsScreen, "settings"},
                                       {Credits, "credits"},
                                       {QuitDialog, "quit_dialog"},
                                       {LevelComplete, "level_complete"},
                                       {GameComplete, "game_complete"}}) {
                g.CurrentScreen = state;
                ExpectPaintedWhole(language.Code + "_" + name);
            }
        }
    }
}

// From 1024x576 to 3840x2160, with ratios from 5:4 to 21:9 and some between the usual ones, such
// as 1360x768 and 1366x768, so that the different ways of fitting a background are reached.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShapes,
                         ::testing::Values(Shape{1024, 576}, Shape{1024, 768}, Shape{1280, 720},
                                           Shape{1280, 768}, Shape{1280, 1024}, Shape{1360, 768},
                                           Shape{1366, 768}, Shape{1440, 900}, Shape{1600, 900},
                                           Shape{1680, 1050}, Shape{1920, 1080}, Shape{1920, 1200},
                                           Shape{2560, 1080}, Shape{2560, 1440}, Shape{3440, 1440},
                                           Shape{3840, 1600}, Shape{3840, 2160}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // Names a run by its size, as in 1920x1080; a test name may hold only
                             // letters, digits and underscores.
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

}  // namespace

// Every screen shape a player may have: the game started with the built data on a desktop of
// each size, every screen state drawn, and then: every pixel of each frame painted, the level
// select clear of its title band, the boards clear of the decorations, and every text of every
// language inside its box. ZIBLET_LOOK_DIR names a folder to keep the frames in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/layout.h"
#include "game_folder.h"
#include "lang/text_table.h"
#include "maps/map_module.h"
#include "platform/images.h"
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

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.w << "x" << s.h;
}

struct Rect {
    int32_t x, y, w, h;
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
}

// A colour that no screen paints: whatever keeps it after a frame was not drawn in that frame.
constexpr plat::Colour kUnpainted{255, 0, 255, 255};

class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    fs::path root, gameDir, look;
    Game g;
    int32_t probe = 0;

    void SetUp() override {
        const Shape s = GetParam();
        root = fs::temp_directory_path() / ("ziblet-shapes-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(s.w) + "x" + std::to_string(s.h));
        fs::remove_all(root);
        gameDir = root / "game";
        fs::create_directories(gameDir);
        ASSERT_NO_FATAL_FAILURE(gamefolder::LinkBuiltDataFiles(gameDir));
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
        ASSERT_EQ(plat::ScreenWidth(), s.w);
        ASSERT_EQ(plat::ScreenHeight(), s.h);

        const int image = plat::NewImageNumber();
        ASSERT_TRUE(plat::CreateImage(image, s.w, s.h, kUnpainted));
        probe = plat::NewSpriteNumber();
        ASSERT_TRUE(plat::CreateSprite(probe, s.w, s.h));
        plat::DrawImageToSprite(image, probe, 0, 0);
        plat::FreeImage(image);
    }

    void TearDown() override {
        gamefolder::TakeDownPlatform();
        fs::remove_all(root);
    }

    std::string Tag() const {
        return std::to_string(g.ScreenWidth) + "x" + std::to_string(g.ScreenHeight);
    }

    // One frame of the current screen over the unpainted colour: none of it may be left.
    void ExpectPaintedWhole(const std::string& state) {
        plat::DrawSprite(probe, 0, 0, false);
        DrawCurrentScreen(g);
        std::vector<uint8_t> bgra;
        int w = 0, h = 0;
        ASSERT_TRUE(plat::ScreenPixels(bgra, w, h));
        if (!look.empty()) {
            EXPECT_TRUE(SaveScreen(look / (Tag() + "_" + state + ".png")));
        }
        long left = 0;
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &bgra[(static_cast<size_t>(y) * static_cast<size_t>(w) +
                                          static_cast<size_t>(x)) *
                                         4];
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

    void DrawEveryState() {
        const std::pair<ScreenState, const char*> menus[] = {
            {Splash, "splash"},           {TitleSlide, "title"},
            {MainMenu, "main_menu"},      {LevelSelect, "level_select"},
            {SettingsScreen, "settings"}, {Credits, "credits"},
            {QuitDialog, "quit_dialog"}};
        for (auto [state, name] : menus) {
            g.CurrentScreen = state;
            g.TitleSlideY = g.ScreenHeight / 3;  // the splash a third of the way down
            g.MenuSlideOffset = 0;
            ExpectPaintedWhole(name);
        }
        g.CurrentColumn = 0;
        g.CurrentRow = 0;
        StartLevelFromCell(g);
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

    const std::string& Text(const std::string& key) {
        checked.insert(key);
        return GetText(g, key);
    }

    static void ExpectLine(const std::string& what, const std::string& text, double size,
                           double width, double height) {
        const plat::TextSize box = MeasureUiText(size, text);
        EXPECT_LE(box.width, width) << what << " \"" << text << "\" at " << size;
        EXPECT_LE(box.height, height) << what << " \"" << text << "\" at " << size;
    }

    static void ExpectParagraph(const std::string& what, const std::string& text, double size,
                                double width, double height) {
        plat::SetFontSize(kUiFont, size);
        EXPECT_LE(plat::MeasureParagraph(kUiFont, text, width), height)
            << what << " \"" << text << "\" at " << size << " in " << width << " x " << height;
        // No word is broken to fit.
        std::string word;
        std::istringstream words(text);
        while (words >> word)
            EXPECT_LE(MeasureUiText(size, word).width, width) << what << " " << word;
    }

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
        double widest = 0;
        for (const std::string& v : values)
            widest = std::max(widest, MeasureUiText(g.FontSize, v).width);
        const double label = MeasureUiText(g.FontSize, Text(key)).width;
        EXPECT_LE(label + g.FontSize / 2.0 + widest, p.Width - 20.0)
            << key << " \"" << GetText(g, key) << "\"";
        EXPECT_LE(MeasureUiText(g.FontSize, Text(key)).height, p.Band) << key;
    }

    void ExpectEveryTextFits(const std::string& language) {
        SCOPED_TRACE(language);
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
        for (const char* key : {"tCreditsCODEDESIGN", "tCreditsGFX", "tCreditsMUSIC",
                                "tCreditsPOINTER", "tCreditsLOGO"})
            Text(key);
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
        for (const LanguageListEntry& e : g.LanguageList) names.push_back(UpperCaseText(e.Name));
        const PanelLayout& settings = g.SettingsLayout;
        ExpectRow("tSettingsLANGUAGE", settings, names);
        ExpectRow("tSettingsMUSIC", settings, {Text("tSettingsON"), Text("tSettingsOFF")});
        ExpectRow(
            "tSettingsSCREENMODE", settings,
            {Text("tSettingsFULLSCREEN"), Text("tSettingsWINDOWED"), Text("tSettingsBORDERLESS")});
        ExpectRow("tSettingsRESOLUTION", settings, {"3840x2160"});
        const PanelLayout& complete = g.CompleteLayout;
        ExpectRow("tCompleteTIME", complete, {"00:00"});
        ExpectRow("tCompleteATOMS", complete, {"99"});
        ExpectRow("tCompleteSTEPS", complete, {"9999"});

        std::string banner = Text("tGameLEVEL");
        if (const size_t at = banner.find("###"); at != std::string::npos)
            banner.replace(at, 3, "40");
        ExpectLine("tGameLEVEL", banner, g.FontSize, 5.0 * g.TileSize, g.TileSize);

        g.TextTable.Walk([&](const std::string& key, const std::string&) {
            if (key.rfind("tLangFile", 0) == 0 || key.rfind("tError", 0) == 0) return;
            EXPECT_TRUE(checked.count(key)) << key << " is shown nowhere that was checked";
        });
    }
};

TEST_P(ScreenShapes, EveryScreenIsPaintedWholeInItsPlaceWithEveryText) {
    const int32_t W = g.ScreenWidth, H = g.ScreenHeight, t = g.TileSize;
    DrawEveryState();

    // The level select: the cells and BACK below the title band and its separator line.
    const Rect band{0, g.LevelSelectTitleY, W, g.SeparatorY + 4 - g.LevelSelectTitleY};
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

    // The playing screen: the decorations on the screen under the top bar, and every board
    // clear of them.
    const Rect below{0, t + 4, W, H - t - 4};
    const Rect tube{g.LabTubePos.X, g.LabTubePos.Y, 6 * t, 13 * t};
    const Rect console{g.ConsolePos.X, g.ConsolePos.Y, 4 * t, 6 * t};
    const Rect picture{g.LayoutPos.X, g.LayoutPos.Y, (t / 2) * 11, (t / 2) * 8};
    for (const Rect& r : {tube, console, picture}) EXPECT_TRUE(Inside(r, below)) << r;
    for (int r = 0; r < kLevelRows; ++r)
        for (int c = 0; c < kLevelColumns; ++c) {
            g.CurrentColumn = c;
            g.CurrentRow = r;
            StartLevelFromCell(g);
            const Rect boardRect{g.OffsetX, g.OffsetY,
                                 t * std::atoi(GetMapProperty(g, g.CurrentMapKey, 2).c_str()),
                                 t * std::atoi(GetMapProperty(g, g.CurrentMapKey, 3).c_str())};
            EXPECT_TRUE(Inside(boardRect, below)) << g.CurrentMapKey << " " << boardRect;
            for (const Rect& d : {tube, console, picture})
                EXPECT_FALSE(Overlap(boardRect, d))
                    << g.CurrentMapKey << " " << boardRect << " " << d;
        }

    for (const LanguageListEntry& language : std::vector<LanguageListEntry>(g.LanguageList)) {
        ASSERT_EQ(LoadLanguage(g, g.GameDir + "Ziblet.languages", language.Code), 1);
        ExpectEveryTextFits(language.Code);
        if (!look.empty() && language.Code != "en_GB") {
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

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShapes,
                         ::testing::Values(Shape{1024, 576}, Shape{1024, 768}, Shape{1280, 720},
                                           Shape{1280, 768}, Shape{1280, 1024}, Shape{1360, 768},
                                           Shape{1366, 768}, Shape{1440, 900}, Shape{1600, 900},
                                           Shape{1680, 1050}, Shape{1920, 1080}, Shape{1920, 1200},
                                           Shape{2560, 1080}, Shape{2560, 1440}, Shape{3440, 1440},
                                           Shape{3840, 1600}, Shape{3840, 2160}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

}  // namespace

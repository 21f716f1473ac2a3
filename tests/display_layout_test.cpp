// The interface layout's numbers on real screens, the art zoomed to the tile, and the fit rules
// of the backgrounds.

#include <gtest/gtest.h>

#include <span>

#include "display/assets.h"
#include "display/layout.h"
#include "display/screen.h"
#include "platform/images.h"
#include "platform/sprites.h"
#include "platform/video.h"
#include "state/game.h"
#include "state/object_ids.h"

using namespace ziblet;

namespace {

// A screen of w x h with the shadow picture and 40 thumbnails loaded, laid out.
class Layout : public ::testing::Test {
protected:
    Game g;

    void Open(int32_t w, int32_t h) {
        ASSERT_TRUE(plat::SetUp());
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, w, h, "Layout"));
        g.ScreenWidth = w;
        g.ScreenHeight = h;
        SetAspectAndTileSize(g);
        ASSERT_TRUE(plat::CreateSprite(ShadowSource, 16, 16));
        for (int row = 0; row < kLevelRows; ++row)
            for (int col = 0; col < kLevelColumns; ++col) {
                const int n = plat::NewSpriteNumber();
                ASSERT_TRUE(plat::CreateSprite(n, 704, 512));
                g.LevelTable[col][row].LayoutSprite = n;
            }
        // A frame strip of two lab-tube frames.
        ASSERT_TRUE(plat::CreateSprite(LabTubeBlue, 1536, 1664));
        ASSERT_TRUE(plat::CreateSprite(Selector, 256, 128));
        LayoutUi(g);
        ScaleSpritesToTile(g);
    }

    void TearDown() override { plat::CleanUp(); }

    static void ExpectSize(int32_t sprite, int32_t w, int32_t h) {
        EXPECT_EQ(plat::SpriteDisplayWidth(sprite), w) << "sprite " << sprite;
        EXPECT_EQ(plat::SpriteDisplayHeight(sprite), h) << "sprite " << sprite;
    }

    static void ExpectPanel(const PanelLayout& p, int32_t w, int32_t h, int32_t x, int32_t y) {
        EXPECT_EQ(p.Width, w);
        EXPECT_EQ(p.Height, h);
        EXPECT_EQ(p.X, x);
        EXPECT_EQ(p.Y, y);
        EXPECT_EQ(p.ShadowX, x + 4);
        EXPECT_EQ(p.ShadowY, y + 4);
    }
};

TEST_F(Layout, FullHdNumbers) {
    Open(1920, 1080);
    EXPECT_EQ(g.TileSize, 64);
    EXPECT_EQ(g.ButtonWidth, 480);
    EXPECT_EQ(g.ButtonHeight, 54);
    EXPECT_EQ(g.ButtonGrow, 13);
    EXPECT_EQ(g.FontSize, 27);
    EXPECT_EQ(g.CellSize, 128);
    EXPECT_EQ(g.CellSizeHover, 141);

    const std::vector<std::pair<std::span<const MenuButton>, std::vector<int32_t>>> tables = {
        {g.MainMenuButtons, {729, 810, 891, 972}},
        {g.GameMenuButtons, {392, 473, 553, 634}},
        {g.CompleteButtons, {810, 891, 972}},
        {g.CreditsButtons, {972}},
        {g.QuitButtons, {891, 972}},
        {g.GameCompleteButtons, {972}},
        {g.LevelSelectButtons, {972}},
    };
    for (const auto& [table, ys] : tables) {
        ASSERT_EQ(table.size(), ys.size() + 1);
        for (size_t k = 1; k < table.size(); ++k) {
            const MenuButton& b = table[k];
            EXPECT_EQ(b.X, 720);
            EXPECT_EQ(b.Y, ys[k - 1]);
            EXPECT_EQ(b.HoverX, 714);
            EXPECT_EQ(b.HoverY, b.Y - 6);
            EXPECT_EQ(b.ShadowX, 724);
            EXPECT_EQ(b.HoverShadowX, 718);
            EXPECT_EQ(b.RightEdge, 1200);
            EXPECT_EQ(b.BottomEdge, b.Y + 54);
            EXPECT_EQ(b.Shadow, ButtonShadow);
            EXPECT_EQ(b.HoverShadow, ButtonShadowHover);
            ExpectSize(b.Face, 480, 54);
            ExpectSize(b.HoverFace, 493, 67);
        }
    }
    EXPECT_EQ(g.MainMenuButtons[1].Face, MenuStartButton);
    EXPECT_EQ(g.MainMenuButtons[4].HoverFace, MenuQuitButtonHover);
    EXPECT_EQ(g.GameMenuButtons[3].Face, GameSettingsButton);
    EXPECT_EQ(g.SettingsButtons[5].Y, 891);
    EXPECT_EQ(g.SettingsButtons[6].Y, 972);
    EXPECT_EQ(g.SettingsButtons[6].Face, SettingsCancelButton);

    ExpectPanel(g.SettingsLayout, 738, 283, 591, 540);
    ExpectPanel(g.CompleteLayout, 640, 296, 640, 392);
    ExpectPanel(g.CreditsLayout, 640, 540, 640, 399);
    EXPECT_EQ(g.CreditsLayout.Extra, 18);
    ExpectPanel(g.QuitLayout, 960, 162, 480, 540);
    ExpectPanel(g.GameCompleteLayout, 768, 242, 576, 419);
    EXPECT_EQ(g.GameCompleteLayout.Extra, 13);
    ExpectSize(SettingsPanel, 738, 283);
    ExpectSize(SettingsPanelShadow, 738, 283);
    ExpectSize(GameCompletePanelShadow, 768, 242);

    // The settings rows are hit boxes one band apart, the first one band under the panel top.
    for (int k = 1; k <= 4; ++k) {
        const MenuButton& row = g.SettingsButtons[static_cast<size_t>(k)];
        EXPECT_EQ(row.X, 591);
        EXPECT_EQ(row.Y, 540 + 54 * k);
        EXPECT_EQ(row.RightEdge, 591 + 738);
        EXPECT_EQ(row.BottomEdge, row.Y + 54);
        EXPECT_EQ(row.Face, 0);
        EXPECT_EQ(row.HoverFace, 0);
    }

    // Top bar.
    ExpectSize(TopBar, 1920, 64);
    ExpectSize(LevelBanner, 320, 64);
    ExpectSize(AtomCountText, 64, 64);
    ExpectSize(ClockText, 128, 64);
    ExpectSize(StepsText, 128, 64);
    const std::vector<std::pair<HudSlot, int32_t>> slots = {
        {g.LevelsIconPos, 0},  {g.LevelBannerPos, 64}, {g.AtomIconPos, 384},
        {g.AtomCountPos, 448}, {g.TimeIconPos, 512},   {g.ClockPos, 576},
        {g.StepsIconPos, 704}, {g.StepsPos, 768},      {g.MenuIconPos, 1856}};
    for (const auto& [slot, x] : slots) {
        EXPECT_EQ(slot.X, x);
        EXPECT_EQ(slot.Y, 0);
    }
    std::vector<uint8_t> bgra;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::SpritePixels(TopBar, bgra, w, h));
    EXPECT_EQ(bgra[0], 208);  // blue, green, red of the bar colour
    EXPECT_EQ(bgra[1], 200);
    EXPECT_EQ(bgra[2], 91);

    // Level select and the shared pictures.
    ExpectSize(LevelSelectTitle, 1920, 135);
    EXPECT_EQ(g.LevelSelectTitleY, 32);
    EXPECT_EQ(g.SeparatorY, 167);
    ExpectSize(Separator, 1920, 4);
    ExpectSize(Dimmer, 1920, 1080);
    ExpectSize(ButtonShadow, 480, 54);
    ExpectSize(ButtonShadowHover, 493, 67);
    ExpectSize(CellShadow, 128, 128);
    ExpectSize(CellShadowHover, 141, 141);

    // Decorations and the art at the tile.
    EXPECT_EQ(g.TestTubePinkPos.X, 1600);
    EXPECT_EQ(g.TestTubePinkPos.Y, 888);
    EXPECT_EQ(g.TestTubeOrangePos.X, 320);
    EXPECT_EQ(g.TestTubeOrangePos.Y, 760);
    EXPECT_EQ(g.BubblingPos.X, 1408);
    EXPECT_EQ(g.BubblingPos.Y, 696);
    EXPECT_EQ(g.LabTubePos.X, 1536);
    EXPECT_EQ(g.LabTubePos.Y, 184);
    EXPECT_EQ(g.ConsolePos.X, 64);
    EXPECT_EQ(g.ConsolePos.Y, 632);
    EXPECT_EQ(g.LayoutPos.X, 32);
    EXPECT_EQ(g.LayoutPos.Y, 348);
    ExpectSize(g.LevelTable[0][0].LayoutSprite, 352, 256);
    ExpectSize(g.LevelTable[9][3].LayoutSprite, 352, 256);
    ExpectSize(LabTubeBlue, 384, 832);
    ExpectSize(Selector, 64, 64);
}

struct ScreenLayout {
    int32_t w, h, t, bw, bh, grow, buttonX, hoverX, settingsWidth, doneWidth, thumbW, thumbH;
};

class LayoutOn : public Layout, public ::testing::WithParamInterface<ScreenLayout> {};

TEST_P(LayoutOn, UnitsAndRoundedWidths) {
    const ScreenLayout& s = GetParam();
    Open(s.w, s.h);
    EXPECT_EQ(g.TileSize, s.t);
    EXPECT_EQ(g.ButtonWidth, s.bw);
    EXPECT_EQ(g.ButtonHeight, s.bh);
    EXPECT_EQ(g.ButtonGrow, s.grow);
    EXPECT_EQ(g.MainMenuButtons[1].X, s.buttonX);
    EXPECT_EQ(g.MainMenuButtons[1].HoverX, s.hoverX);
    EXPECT_EQ(g.SettingsLayout.Width, s.settingsWidth);
    EXPECT_EQ(g.GameCompleteLayout.Width, s.doneWidth);
    // Each half truncated on its own.
    EXPECT_EQ(g.SettingsLayout.X, s.w / 2 - s.settingsWidth / 2);
    ExpectSize(g.LevelTable[2][1].LayoutSprite, s.thumbW, s.thumbH);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutOn,
    ::testing::Values(ScreenLayout{1366, 768, 45, 341, 38, 9, 513, 509, 525, 546, 242, 176},
                      ScreenLayout{1920, 1080, 64, 480, 54, 13, 720, 714, 738, 768, 352, 256},
                      // At the art's own tile nothing is zoomed or clipped.
                      ScreenLayout{3840, 2160, 128, 960, 108, 27, 1440, 1427, 1477, 1536, 704, 512}));

// Every place and size of the layout that a screen shows, but the top bar's slots.
std::vector<std::pair<std::string, std::vector<int32_t>>> Places(const Game& g) {
    std::vector<std::pair<std::string, std::vector<int32_t>>> places;
    // Pairs of (across, down).
    auto button = [&](const std::string& name, const MenuButton& b) {
        if (b.Face == 0)  // a settings row: a hit box only
            places.push_back({name, {b.X, b.Y, b.RightEdge, b.BottomEdge}});
        else
            places.push_back({name, {b.X, b.Y, b.HoverX, b.HoverY, b.ShadowX, b.ShadowY,
                                     b.HoverShadowX, b.HoverShadowY, b.RightEdge, b.BottomEdge}});
    };
    const std::pair<const char*, std::span<const MenuButton>> tables[] = {
        {"main", g.MainMenuButtons},     {"game", g.GameMenuButtons},
        {"settings", g.SettingsButtons}, {"complete", g.CompleteButtons},
        {"credits", g.CreditsButtons},   {"quit", g.QuitButtons},
        {"done", g.GameCompleteButtons}, {"levels", g.LevelSelectButtons}};
    for (const auto& [name, table] : tables)
        for (size_t k = 1; k < table.size(); ++k) button(name + std::to_string(k), table[k]);
    const std::pair<const char*, const PanelLayout*> panels[] = {
        {"settings", &g.SettingsLayout}, {"complete", &g.CompleteLayout}, {"credits", &g.CreditsLayout},
        {"quit", &g.QuitLayout},         {"done", &g.GameCompleteLayout}};
    for (const auto& [name, p] : panels)
        places.push_back({std::string(name) + " panel",
                          {p->X, p->Y, p->ShadowX, p->ShadowY, p->X + p->Width, p->Y + p->Height}});
    const std::pair<const char*, const HudSlot*> anchors[] = {
        {"pink tube", &g.TestTubePinkPos}, {"orange tube", &g.TestTubeOrangePos},
        {"bubbling", &g.BubblingPos},      {"lab tube", &g.LabTubePos},
        {"console", &g.ConsolePos},        {"level picture", &g.LayoutPos}};
    for (const auto& [name, a] : anchors) places.push_back({name, {a->X, a->Y}});
    return places;
}

TEST_F(Layout, TwentyOneByNineIsTheFullHdLayoutCentred) {
    Open(1920, 1080);
    const auto fullHd = Places(g);
    plat::CleanUp();
    g = Game();
    Open(2560, 1080);
    EXPECT_EQ(g.TileSize, 64);
    EXPECT_EQ(g.ButtonWidth, 480);
    EXPECT_EQ(g.ButtonHeight, 54);
    const auto wide = Places(g);
    ASSERT_EQ(wide.size(), fullHd.size());
    // Across, every place moves by the 320 columns on the left, but the lab tube, whose pipe
    // runs off the right edge, keeps to that edge; down, nothing moves.
    for (size_t i = 0; i < wide.size(); ++i) {
        const auto& [name, values] = wide[i];
        const int across = wide[i].first == "lab tube" ? 640 : 320;
        for (size_t k = 0; k < values.size(); ++k)
            EXPECT_EQ(values[k], fullHd[i].second[k] + (k % 2 == 0 ? across : 0)) << name << " " << k;
    }
    // What spans the screen spans all of it; the menu square keeps the right-hand end.
    ExpectSize(TopBar, 2560, 64);
    ExpectSize(Dimmer, 2560, 1080);
    ExpectSize(Separator, 2560, 4);
    ExpectSize(LevelSelectTitle, 2560, 135);
    EXPECT_EQ(g.MenuIconPos.X, 2496);
    EXPECT_EQ(g.LevelBannerPos.X, 64);
}

// At the art's own tile nothing is zoomed, but a strip still shows one frame from the start.
TEST_F(Layout, AtTheArtsOwnTileStripsShowTheirFirstFrameAndTheRestKeepsItsSize) {
    Open(3840, 2160);
    ExpectSize(LabTubeBlue, 768, 1664);
    ExpectSize(Selector, 128, 128);
    ExpectSize(g.LevelTable[0][0].LayoutSprite, 704, 512);
}

struct ZoomRow {
    int32_t sprite, pictureW, pictureH;  // the art's size, drawn for a tile of 128
    int32_t tilesW, tilesH;              // the displayed size in tiles
};

class ZoomToTile : public ::testing::TestWithParam<ZoomRow> {};

TEST_P(ZoomToTile, ArtIsShownAtItsSizeInTiles) {
    const ZoomRow& z = GetParam();
    ASSERT_TRUE(plat::SetUp());
    ASSERT_TRUE(plat::InitSprite());
    ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, 1366, 768, "Zoom"));
    Game g;
    g.TileSize = 45;
    ASSERT_TRUE(plat::CreateSprite(z.sprite, z.pictureW, z.pictureH));
    ScaleSpritesToTile(g);
    EXPECT_EQ(plat::SpriteDisplayWidth(z.sprite), z.tilesW * 45);
    EXPECT_EQ(plat::SpriteDisplayHeight(z.sprite), z.tilesH * 45);
    plat::CleanUp();
}

INSTANTIATE_TEST_SUITE_P(
    Art, ZoomToTile,
    ::testing::Values(ZoomRow{FirstAtomPicture, 128, 128, 1, 1}, ZoomRow{LastAtomPicture, 128, 128, 1, 1},
                      ZoomRow{LevelsIcon, 128, 128, 1, 1}, ZoomRow{TimeIcon, 128, 128, 1, 1},
                      ZoomRow{MenuIconActive, 128, 128, 1, 1}, ZoomRow{LabTubeYellow, 7680, 1664, 6, 13},
                      ZoomRow{Bubbling, 7680, 640, 6, 5}, ZoomRow{Lbm, 4608, 1152, 6, 9},
                      ZoomRow{TestTubeOrange, 384, 128, 3, 1}, ZoomRow{TestTubePink, 384, 128, 3, 1},
                      ZoomRow{HangingCable1, 896, 384, 7, 3}, ZoomRow{HangingCable2, 512, 768, 4, 6},
                      ZoomRow{Console, 1536, 768, 4, 6}, ZoomRow{Selector, 512, 128, 1, 1},
                      ZoomRow{WhiteStar, 128, 128, 1, 1}, ZoomRow{YellowStar, 128, 128, 1, 1},
                      ZoomRow{TjLeft, 256, 256, 2, 2}, ZoomRow{TjRight, 256, 256, 2, 2}));

// The fit rules, on images alone.
class Fit : public ::testing::Test {
protected:
    Game g;
    void TearDown() override { plat::CleanUp(); }

    // An image of w x h, red on the left half and blue on the right.
    static int32_t Picture(int w, int h) {
        const int32_t n = plat::NewImageNumber();
        EXPECT_TRUE(plat::CreateImage(n, w, h, {0, 0, 255, 255}));
        plat::FillImageBox(n, 0, 0, w / 2, h, {255, 0, 0, 255});
        return n;
    }
    void Screen(int32_t w, int32_t h) {
        g.ScreenWidth = w;
        g.ScreenHeight = h;
    }
    static void ExpectSize(int32_t image, int32_t w, int32_t h) {
        EXPECT_EQ(plat::ImageWidth(image), w);
        EXPECT_EQ(plat::ImageHeight(image), h);
    }
};

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kBlack = 0xFF000000;

TEST_F(Fit, WidthFitScalesTheHeightAndKeepsAPictureOfTheScreensWidth) {
    Screen(1280, 1024);
    int32_t n = FitToScreenWidth(ScreenOf(g), Picture(2560, 2048));
    ExpectSize(n, 1280, 1024);
    // Already the screen's width and taller: kept as it is.
    n = FitToScreenWidth(ScreenOf(g), Picture(1280, 1100));
    ExpectSize(n, 1280, 1100);
    // Halves go to even.
    Screen(100, 10);
    ExpectSize(FitToScreenWidth(ScreenOf(g), Picture(400, 50)), 100, 12);
    ExpectSize(FitToScreenWidth(ScreenOf(g), Picture(400, 150)), 100, 38);
}

TEST_F(Fit, WidthFitThatWouldEndAboveTheBottomCoversInstead) {
    // A 16:9 picture on 1360 x 768 would be 765 rows high: both integer ratios are 1.
    Screen(1360, 768);
    ExpectSize(FitToScreenWidth(ScreenOf(g), Picture(1920, 1080)), 1360, 768);
    Screen(1280, 1024);
    ExpectSize(FitToScreenWidth(ScreenOf(g), Picture(1280, 1000)), 1280, 1024);
    // 2100 x 1000 fitted to 1000 wide is 476 high: covered, 1260 x 600 cut from x = 130.
    Screen(1000, 600);
    const int32_t n = FitToScreenWidth(ScreenOf(g), Picture(2100, 1000));
    ExpectSize(n, 1000, 600);
    EXPECT_EQ(plat::ImagePixel(n, 0, 0), kRed);
    EXPECT_EQ(plat::ImagePixel(n, 495, 300), kRed);
    EXPECT_EQ(plat::ImagePixel(n, 505, 300), kBlue);
    EXPECT_EQ(plat::ImagePixel(n, 999, 599), kBlue);
}

TEST_F(Fit, StretchGivesTheScreensSize) {
    Screen(1366, 768);
    ExpectSize(StretchToScreen(ScreenOf(g), Picture(192, 108)), 1366, 768);
}

TEST_F(Fit, CoverOfTheSameIntegerRatioIsAResample) {
    Screen(1280, 768);
    const int32_t n = Picture(1920, 1080);
    EXPECT_EQ(CoverScreen(ScreenOf(g), n), n);
    ExpectSize(n, 1280, 768);
    const int32_t same = Picture(1280, 768);
    EXPECT_EQ(CoverScreen(ScreenOf(g), same), same);
    ExpectSize(same, 1280, 768);
}

struct CoverCase {
    int32_t screenW, screenH, w, h;
    double scale;  // the picture's scale, the same both ways
};

void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h << " on " << c.screenW << "x" << c.screenH;
}

class CoverOn : public Fit, public ::testing::WithParamInterface<CoverCase> {};

constexpr uint32_t kGreen = 0xFF00FF00;

// The picture red and blue side by side with a green stripe across it from half its height
// down: a centred cut puts the red-blue edge and the stripe's top on the screen's middle lines.
TEST_P(CoverOn, ScalesAsAWholeUntilItCoversAndCutsItsMiddle) {
    const CoverCase& c = GetParam();
    Screen(c.screenW, c.screenH);
    const int32_t picture = Picture(c.w, c.h);
    plat::FillImageBox(picture, 0, c.h / 2, c.w, c.h / 10, {0, 255, 0, 255});
    const int32_t n = CoverScreen(ScreenOf(g), picture);
    ExpectSize(n, c.screenW, c.screenH);
    const int32_t W = c.screenW, H = c.screenH, blur = static_cast<int32_t>(c.scale) + 2;
    for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}})
        EXPECT_NE(plat::ImagePixel(n, x, y), kBlack) << x << "," << y;
    EXPECT_EQ(plat::ImagePixel(n, W / 2 - blur, H / 4), kRed);
    EXPECT_EQ(plat::ImagePixel(n, W / 2 + blur, H / 4), kBlue);
    EXPECT_EQ(plat::ImagePixel(n, W / 4, H / 2 - blur), kRed);
    EXPECT_EQ(plat::ImagePixel(n, W / 4, H / 2 + blur), kGreen);
    // The stripe keeps its height times the scale: nothing is squeezed.
    int32_t rows = 0;
    for (int32_t y = 0; y < H; ++y) rows += plat::ImagePixel(n, W / 4, y) == kGreen;
    const double stripe = (c.h / 10) * c.scale;
    if (H / 2 + stripe < H) {
        EXPECT_NEAR(rows, stripe, blur);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CoverOn,
    ::testing::Values(CoverCase{1280, 768, 800, 300, 2.56},     // wider: fitted to the height
                      CoverCase{1280, 768, 300, 800, 1280 / 300.0},  // taller: fitted to the width
                      CoverCase{1280, 768, 2000, 1000, 0.768},   // wider, and shrunk
                      CoverCase{3840, 1600, 1920, 1080, 2.0},    // 16:9 on "2.40"
                      CoverCase{2560, 1080, 1080, 1920, 2560 / 1080.0},
                      CoverCase{1280, 768, 40, 20, 38.4}));      // under 100 pixels

TEST_F(Fit, CoverOfAOnePixelHighPictureStillGivesTheScreen) {
    Screen(1280, 768);
    ExpectSize(CoverScreen(ScreenOf(g), Picture(8, 1)), 1280, 768);
}

TEST_F(Fit, ExtendFitsTheLayoutsAreaAndDrawsItsEdgesOutToTheSides) {
    Screen(2560, 1080);
    SetAspectAndTileSize(g);
    ASSERT_EQ(g.LayoutLeft, 320);
    const int32_t picture = Picture(960, 540);
    plat::FillImageBox(picture, 0, 270, 960, 54, {0, 255, 0, 255});
    const int32_t n = ExtendToScreen(ScreenOf(g), picture);
    ExpectSize(n, 2560, 1080);
    // The picture at twice its size in the middle 1920 columns, its edges run out sideways.
    for (int32_t x : {0, 100, 319, 320, 1270})
        EXPECT_EQ(plat::ImagePixel(n, x, 200), kRed) << x;
    for (int32_t x : {1290, 2239, 2240, 2400, 2559})
        EXPECT_EQ(plat::ImagePixel(n, x, 200), kBlue) << x;
    for (int32_t x : {0, 319, 700, 1900, 2559})
        EXPECT_EQ(plat::ImagePixel(n, x, 590), kGreen) << x;
    EXPECT_EQ(plat::ImagePixel(n, 0, 530), kRed);
    EXPECT_EQ(plat::ImagePixel(n, 2559, 660), kBlue);
}

}  // namespace

// Aspect classes and the tile unit of every screen size that matters, and the windowed sizes.

#include <gtest/gtest.h>

#include "display/screen.h"
#include "platform/video.h"
#include "state/game.h"

using namespace ziblet;

namespace {

// A screen size and the values it should lead to. The tile is a thirtieth of the layout's width,
// rounded down, and the slide step is an eighth of the tile, not rounded: 1366 / 30 gives 45, and
// 45 / 8.0 gives 5.625.
struct ScreenCase {
    int32_t w, h;
    int32_t aspect;
    int32_t tile;
    double slide;
    int32_t layout = 0;  // the layout's width where it is not the screen's
};

class AspectAndTile : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AspectAndTile, ClassTileAndSlideFollowTheScreen) {
    const ScreenCase& c = GetParam();
    Game g;
    g.ScreenWidth = c.w;
    g.ScreenHeight = c.h;
    SetAspectAndTileSize(g);
    EXPECT_EQ(g.AspectRatio, c.aspect);
    EXPECT_EQ(g.TileSize, c.tile);
    EXPECT_DOUBLE_EQ(g.SlideStep, c.slide);
    EXPECT_DOUBLE_EQ(g.SlideProgress, c.slide);
    // Whole pixels by integer division: 1080 rows give 15, not 15.88.
    EXPECT_EQ(g.TitleSlideStep, c.h / 68);
    // Zero stands for a layout as wide as the screen, which puts LayoutLeft at 0. At 2560 x 1080
    // the layout is 1920 wide, so it starts at column 320.
    const int32_t layout = c.layout != 0 ? c.layout : c.w;
    EXPECT_EQ(g.LayoutWidth, layout);
    EXPECT_EQ(g.LayoutLeft, (c.w - layout) / 2);
}

// Above 2:1 the layout's width comes from the height, H * 16 / 9 rounded down: 1600 rows give 2844
// and a tile of 94. The widths 2160 and 2162 at 1080 rows lie on either side of that limit, so two
// more columns drop the tile from 72 to 64.
INSTANTIATE_TEST_SUITE_P(
    Screens, AspectAndTile,
    ::testing::Values(
        // The ten windowed resolutions: all "1.78".
        ScreenCase{1024, 576, Aspect16x9, 34, 34 / 8.0}, ScreenCase{1280, 720, Aspect16x9, 42, 42 / 8.0},
        ScreenCase{1366, 768, Aspect16x9, 45, 45 / 8.0}, ScreenCase{1600, 900, Aspect16x9, 53, 53 / 8.0},
        ScreenCase{1920, 1080, Aspect16x9, 64, 8.0}, ScreenCase{2048, 1152, Aspect16x9, 68, 68 / 8.0},
        ScreenCase{2560, 1440, Aspect16x9, 85, 85 / 8.0}, ScreenCase{2880, 1620, Aspect16x9, 96, 12.0},
        ScreenCase{3200, 1800, Aspect16x9, 106, 106 / 8.0}, ScreenCase{3840, 2160, Aspect16x9, 128, 16.0},
        // Wider than 2:1: laid out as the 16:9 screen of the same height, whatever the width.
        ScreenCase{1920, 810, Aspect21x9, 48, 6.0, 1440}, ScreenCase{2560, 1080, Aspect21x9, 64, 8.0, 1920},
        ScreenCase{3440, 1440, Aspect21x9, 85, 85 / 8.0, 2560},
        ScreenCase{3840, 1600, AspectOther, 94, 94 / 8.0, 2844},  // "2.40"
        ScreenCase{2160, 1080, AspectOther, 72, 9.0},              // 2:1 itself keeps W / 30
        ScreenCase{2162, 1080, AspectOther, 64, 8.0, 1920},
        ScreenCase{1360, 768, Aspect16x9, 45, 45 / 8.0},   // "1.77"
        ScreenCase{1280, 1024, Aspect5x4, 42, 42 / 8.0},   // "1.25"
        ScreenCase{1280, 768, AspectOther, 42, 42 / 8.0},  // "1.67"
        ScreenCase{4096, 2160, Aspect17x9, 136, 17.0},     // "1.90"
        ScreenCase{1440, 960, Aspect3x2, 48, 6.0}, ScreenCase{1024, 768, Aspect4x3, 34, 34 / 8.0},
        ScreenCase{1680, 1050, Aspect16x10, 56, 7.0}));

// The class goes by the rounded ratio: 1.78 and 1.77 both count as 16:9, 2.39 is still 21:9 and
// 2.40 no longer is. A height of zero has no ratio and gives AspectOther.
TEST(AspectText, TwoDecimalsRoundedToNearest) {
    EXPECT_EQ(ClassifyAspectRatio(1366, 768), Aspect16x9);  // 1.7786
    EXPECT_EQ(ClassifyAspectRatio(1360, 768), Aspect16x9);  // 1.7708
    EXPECT_EQ(ClassifyAspectRatio(3440, 1440), Aspect21x9); // 2.3889
    EXPECT_EQ(ClassifyAspectRatio(2400, 1000), AspectOther);
    EXPECT_EQ(ClassifyAspectRatio(800, 0), AspectOther);
}

TEST(WindowedSize, EachResolutionIsTheWindowsClientArea) {
    ASSERT_TRUE(plat::SetUp());
    ASSERT_TRUE(plat::InitSprite());
    Game g;
    ASSERT_EQ(kResolutionList.size(), 10u);
    g.GameScreen = Windowed;
    // One Game goes through three sizes with no clean-up between them. DetermineScreenSize has to
    // run first, since it sets the width and height that the opened screen is compared with.
    for (int32_t r : {0, 2, 4}) {
        g.Resolution = r;
        DetermineScreenSize(g);
        OpenGameScreen(g);
        const std::string expected = std::to_string(g.ScreenWidth) + "x" + std::to_string(g.ScreenHeight);
        EXPECT_EQ(expected, kResolutionList[static_cast<size_t>(r)]);
        EXPECT_EQ(plat::ScreenWidth(), g.ScreenWidth);
        EXPECT_EQ(plat::ScreenHeight(), g.ScreenHeight);
    }
    // An index the list has no entry for reads as the default.
    for (int32_t r : {-1, 10, 99}) {
        // With ten entries, 10 is the first index past the end. Only the size is worked out here;
        // no screen is opened.
        g.Resolution = r;
        DetermineScreenSize(g);
        EXPECT_EQ(g.ScreenWidth, 1280);
        EXPECT_EQ(g.ScreenHeight, 720);
    }
    plat::CleanUp();
}

}  // namespace

// The text pictures' pixels, the star rules of the level-complete panel and the level cells, and
// the game's screens at 1920 x 1080 saved as pictures to look at.

#include "screen_png.h"
#include "screens_fixture.h"

namespace screenstest {
namespace {

// Written as 0xRRGGBB, the order in which SpritePixel and ScreenPixel return a colour.
constexpr uint32_t kButton = 0x5BC8D0, kHover = 0xFF7D02;

// Pixels of the sprite that are (nearly) white, also under the translucent yellow overlay of the
// small data pack.
int WhitePixels(int sprite, int y0, int y1) {
    std::vector<uint8_t> bgra;
    int w = 0, h = 0;
    // A sprite that cannot be read counts as 0 white pixels, so a picture that was never painted
    // fails the \"greater than\" checks.
    if (!plat::SpritePixels(sprite, bgra, w, h)) return 0;
    int n = 0;
    // The range is cut to the sprite's height, so a caller may pass 10000 to mean the whole
    // picture.
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = 0; x < w; ++x) {
            // Four bytes a pixel, rows without padding, in the order blue, green, red, alpha.
            const uint8_t* p = &bgra[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            // Yellow over white takes away blue but leaves green and red, hence the lower limit
            // for blue alone. Neither face colour counts: 0x5BC8D0 has too little red and 0xFF7D02
            // too little green.
            if (p[0] > 150 && p[1] > 240 && p[2] > 240) ++n;
        }
    return n;
}

TEST_F(ScreensTest, AButtonFaceIsTheButtonColourWithWhiteTextAndItsHoverFaceOrange) {
    StartAtMainMenu();
    // 480 is a quarter of the 1920 pixel width. The exact sizes are asserted first because the
    // sample points below are fixed numbers inside them.
    ASSERT_EQ(plat::SpriteWidth(MenuStartButton), 480);
    ASSERT_EQ(plat::SpriteHeight(MenuStartButton), 54);
    ASSERT_EQ(plat::SpriteWidth(MenuStartButtonHover), 493);
    // Two opposite corners and two points at half height near the ends, all beyond the reach of
    // the text, so each must show the plain, opaque face.
    for (auto [x, y] : {std::pair{0, 0}, {479, 53}, {10, 27}, {470, 27}}) {
        const Pixel p = SpritePixel(MenuStartButton, x, y);
        EXPECT_EQ(p.rgb, kButton) << x << ", " << y;
        EXPECT_EQ(p.alpha, 255);
    }
    EXPECT_EQ(SpritePixel(MenuStartButtonHover, 0, 0).rgb, kHover);
    // The last pixel of the hover face, which is 493 x 67 and so larger than the normal one in
    // both directions.
    EXPECT_EQ(SpritePixel(MenuStartButtonHover, 492, 66).rgb, kHover);
    // "START" stands in the middle, in white; no white at the ends of the face.
    EXPECT_GT(WhitePixels(MenuStartButton, 0, 54), 100);
    EXPECT_GT(WhitePixels(MenuStartButtonHover, 0, 67), 100);
    // The middle column at the very top: the text is centred in height too and does not touch the
    // upper edge.
    EXPECT_EQ(SpritePixel(MenuStartButton, 240, 0).rgb, kButton);
    // Every other button and panel is painted as well.
    for (int sprite : {ResumeButton, GameQuitButton, SettingsOkButton, NextButton, YesButton,
                       BackButton, CreditsOkButton, GameCompleteMenuButton, QuitPanel,
                       CreditsPanel, GameCompletePanel, LevelSelectTitle, SettingsPanel,
                       CompletePanel})
        EXPECT_GT(WhitePixels(sprite, 0, 10000), 50) << "sprite " << sprite;
    // The title is painted on the button colour as well; 2 pixels in from its corner there is no
    // text.
    EXPECT_EQ(SpritePixel(LevelSelectTitle, 2, 2).rgb, kButton);
}

// The three flags follow the stars' places on the panel from left to right, not the order in which
// they light up.
struct StarCase {
    const char* name;
    int stars;
    bool left, middle, right;  // yellow
};

void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

class CompletePanelStars : public ScreensTest, public ::testing::WithParamInterface<StarCase> {};

// Paints the panel directly for each number of stars and samples one pixel in the middle of each
// star, so no level has to be played.
TEST_P(CompletePanelStars, LightTheStarsOfTheRun) {
    StartAtMainMenu();
    const StarCase& c = GetParam();
    RenderLevelCompletePanel(g, 75000, 5, 23, static_cast<int8_t>(c.stars));
    // Half a button height is added to reach the stars' middle line. With a button height of 54, y
    // is 216 + 13 + 27 = 256.
    const int bh = g.ButtonHeight, mid = g.CompleteLayout.Width / 2, y = 4 * bh + bh / 4 + bh / 2;
    // Takes a star's left side and samples half a star further in. With a height of 54 the three
    // samples lie at mid - 81, mid and mid + 81.
    auto yellow = [&](int x) { return SpritePixel(CompletePanel, x + bh / 2, y).rgb == 0xFFFF00; };
    EXPECT_EQ(yellow(mid - 2 * bh), c.left);
    EXPECT_EQ(yellow(mid - bh / 2), c.middle);
    EXPECT_EQ(yellow(mid + bh), c.right);
}

// Two stars light the outer places and leave the middle dark; the middle one comes with the third
// star.
INSTANTIATE_TEST_SUITE_P(Stars, CompletePanelStars,
                         ::testing::Values(StarCase{"None", 0, false, false, false},
                                           StarCase{"One", 1, true, false, false},
                                           StarCase{"Two", 2, true, false, true},
                                           StarCase{"Three", 3, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, LevelCellsStandInTheirGridWithTheStepsOfASolvedLevel) {
    StartAtMainMenu();
    // References into the table, so they also show what is changed in it further down.
    const LevelCell& first = g.LevelTable[0][0];
    const LevelCell& last = g.LevelTable[9][3];
    EXPECT_EQ(first.X, 199);
    EXPECT_EQ(first.Y, 325);
    EXPECT_EQ(first.RightEdge, 327);
    // The cells repeat every 155 pixels, 128 of cell and 27 of gap: 199 + 9 * 155 = 1594.
    // Downwards it is 325 + 3 * 155 + 128 = 918, the bottom edge checked next.
    EXPECT_EQ(last.X, 1594);
    EXPECT_EQ(last.BottomEdge, 1080 - 3 * 54);
    EXPECT_EQ(first.HoverX, first.X - 6);
    // Ten columns of four rows, so the last cell is level 40.
    EXPECT_EQ(last.Number, 40);
    // The picture is painted at twice the size it is shown at. The bands given to WhitePixels
    // below count in these 256 rows.
    EXPECT_EQ(plat::SpriteWidth(first.CellSprite), 256);
    EXPECT_EQ(plat::SpriteDisplayWidth(first.CellSprite), 128);
    // Never solved: the number only, no steps in the lower band.
    EXPECT_GT(WhitePixels(first.CellSprite, 12, 80), 20);
    EXPECT_EQ(WhitePixels(first.CellSprite, 170, 244), 0);
    // Changing the fields does not change the picture; the steps appear in the lower band only
    // after RenderLevelCell has painted the cell again.
    g.LevelTable[0][0].BestSteps = 17;
    g.LevelTable[0][0].Stars = 2;
    RenderLevelCell(g, 0, 0);
    EXPECT_GT(WhitePixels(first.CellSprite, 170, 244), 20);
    RenderLevelCell(g, -1, 7);  // outside the table: nothing happens
}

// Reads the screen instead of a sprite. A failed read or a point beyond the right or bottom gives
// 0, which matches neither face colour. Callers pass points that are not negative.
uint32_t ScreenPixel(int x, int y) {
    std::vector<uint8_t> bgra;
    int w = 0, h = 0;
    if (!plat::ScreenPixels(bgra, w, h) || x >= w || y >= h) return 0;
    const uint8_t* p = &bgra[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// With the built data: the screens a player goes through, saved in the build folder.
TEST_F(ScreensTest, TheBuiltGameAtFullHdThroughMenusToALevel) {
    const fs::path data = fs::path(ZIBLET_BUILD_DIR) / "Ziblet.data";
    ASSERT_TRUE(fs::exists(data));
    // SetUp has already put the small pack at this path, so the copy has to overwrite, and it must
    // happen before the start-up reads the pack.
    fs::copy_file(data, gameDir / "Ziblet.data", fs::copy_options::overwrite_existing);
    // Saved outside the test's own folder, because TearDown deletes that one.
    const fs::path out = fs::path(ZIBLET_BUILD_DIR) / "screens_look";
    fs::create_directories(out);
    {
        // The first four levels solved with 3, 2, 1 and 0 stars.
        std::ofstream scores(gameDir / "Ziblet.scores", std::ios::binary);
        // Three lines for each of the 40 levels. Level 0 gets 61000, 12 and 3, level 3 gets 64000,
        // 33 and 0; from level 4 on there are only zeros.
        for (int level = 0; level < 40; ++level)
            scores << (level < 4 ? 61000 + level * 1000 : 0) << "\r\n"
                   << (level < 4 ? 12 + level * 7 : 0) << "\r\n"
                   << (level < 4 ? 3 - level : 0) << "\r\n";
    }
    StartAtMainMenu("Language = en_GB\nMusic = 0\n");
    // Proves that the file was read and in which order: its second level stands in the second
    // column of the first row, with 3 - 1 = 2 stars.
    ASSERT_EQ(g.LevelTable[1][0].Stars, 2);
    // A pass draws the frame into the back buffer; the next pass presents it first.
    auto shot = [&](const char* name) {
        EXPECT_TRUE(SaveScreen(out / (std::string("1920x1080_") + name + ".png"))) << name;
    };
    ASSERT_EQ(Passes(8), kNotEnded);
    const MenuButton& start = g.MainMenuButtons[1];
    // Two pixels in from the corner lies plain face, away from the text.
    EXPECT_EQ(ScreenPixel(start.X + 2, start.Y + 2), kButton);
    shot("main_menu");
    plat::seam::InjectPointer((start.X + start.RightEdge) / 2, (start.Y + start.BottomEdge) / 2);
    ASSERT_EQ(Passes(2), kNotEnded);
    // The hover face has its own, outer corner, so the sample starts from HoverX and HoverY.
    EXPECT_EQ(ScreenPixel(start.HoverX + 2, start.HoverY + 2), kHover);
    shot("main_menu_hover");
    ASSERT_EQ(Click(g.MainMenuButtons[1]), kNotEnded);
    const LevelCell& cell = g.LevelTable[2][1];
    // Leaves the pointer on a cell, so the saved picture shows that cell enlarged.
    plat::seam::InjectPointer(cell.X + 30, cell.Y + 30);
    ASSERT_EQ(Passes(3), kNotEnded);
    shot("level_select");
    ASSERT_EQ(ClickCell(2, 1), kNotEnded);
    ASSERT_EQ(g.CurrentScreen, Playing);
    ASSERT_EQ(Passes(3), kNotEnded);
    shot("playing");
    ASSERT_EQ(Tap(plat::key::Escape), kNotEnded);
    ASSERT_EQ(g.CurrentScreen, GameMenu);
    ASSERT_EQ(Passes(2), kNotEnded);
    shot("game_menu");
    // Goes to the next screen without solving the level. The panel must then be painted by hand,
    // since no finished run has done it.
    g.LevelRunning = 0;
    g.CurrentScreen = LevelComplete;
    RenderLevelCompletePanel(g, 83000, 6, 14, 2);
    ASSERT_EQ(Passes(2), kNotEnded);
    shot("level_complete");
    g.CurrentScreen = GameComplete;
    ASSERT_EQ(Passes(30), kNotEnded);
    shot("game_complete");
    // On the game-complete screen any click leads to the main menu, so the point need not be on a
    // button.
    ASSERT_EQ(ClickAt(5, 500), kNotEnded);
    ASSERT_EQ(Click(g.MainMenuButtons[3]), kNotEnded);
    ASSERT_EQ(Passes(2), kNotEnded);
    shot("credits");
    // Back to the main menu first: the next click is aimed at a main-menu button and would miss
    // its purpose on the credits screen.
    ASSERT_EQ(Tap(plat::key::Escape), kNotEnded);
    ASSERT_EQ(Click(g.MainMenuButtons[2]), kNotEnded);
    ASSERT_EQ(Passes(2), kNotEnded);
    shot("settings");
    ASSERT_EQ(Tap(plat::key::Escape), kNotEnded);
    ASSERT_EQ(Click(g.MainMenuButtons[4]), kNotEnded);
    ASSERT_EQ(Passes(2), kNotEnded);
    shot("quit");
}

}  // namespace
}  // namespace screenstest

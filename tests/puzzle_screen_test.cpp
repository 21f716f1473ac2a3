// The playing screen: the top bar's texts, the clock, and the bond connectors, on a headless
// screen read back by its pixels.

#include <gtest/gtest.h>

#include <tuple>

#include "platform/images.h"
#include "platform/sprites.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/text.h"
#include "platform/video.h"
#include "puzzle_fixture.h"
#include "screens/playing_screen.h"
#include "state/object_ids.h"

namespace {

using namespace puzzletest;

// The elapsed time is in milliseconds; ElapsedTimeText turns it into the text expected beside it.
struct ClockCase {
    int64_t elapsed;
    const char* text;
};

class Clock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Clock, ShowsMinutesAndSeconds) {
    EXPECT_EQ(ElapsedTimeText(GetParam().elapsed), GetParam().text) << GetParam().elapsed;
}

// Milliseconds are dropped, not rounded: 59999 is still 00:59. There is no hour field, so 3600000
// shows 60:00. From 100 minutes on, the first two digits of the minutes are shown: 6000000 is 100
// minutes and gives "10:00", 7505000 is 125 minutes and 5 seconds and gives "12:05".
INSTANTIATE_TEST_SUITE_P(Times, Clock,
                         ::testing::Values(ClockCase{0, "00:00"}, ClockCase{999, "00:00"},
                                           ClockCase{59999, "00:59"}, ClockCase{61005, "01:01"},
                                           ClockCase{3599999, "59:59"},
                                           ClockCase{3600000, "60:00"},
                                           ClockCase{6000000, "10:00"},
                                           ClockCase{7505000, "12:05"}));

// A mark is exactly three "#" signs, taken from the left: "####" loses the first three and keeps
// the fourth. A text without a mark comes back unchanged.
TEST(Banner, EveryMarkIsTheLevelNumber) {
    EXPECT_EQ(LevelBannerText("Level ###", 7), "Level 7");
    EXPECT_EQ(LevelBannerText("Level", 7), "Level");
    EXPECT_EQ(LevelBannerText("### / ###", 12), "12 / 12");
    EXPECT_EQ(LevelBannerText("####", 3), "3#");
    EXPECT_EQ(LevelBannerText("", 3), "");
}

// Two plain colours that share no channel value but green and alpha, so the pixels of the left and
// right connector can be counted apart.
constexpr plat::Colour kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
constexpr int kT = 32;

class Screen : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, 640, 480, "Test"));
        plat::seam::SetFrameWait(false);
        // Without filtering the edges of a sprite are not blended, which the exact pixel counts
        // below depend on.
        plat::SetBilinearFiltering(false);
        SetScreen(640, 480, kT);
        // Plain squares of two by two tiles take the place of the connector pictures, so position
        // and size can be read off the screen.
        Fill(TjLeft, 2 * kT, 2 * kT, kRed);
        Fill(TjRight, 2 * kT, 2 * kT, kBlue);
        background = plat::NewSpriteNumber();
        ASSERT_TRUE(plat::CreateSprite(background, 640, 480));
    }
    void TearDown() override {
        plat::seam::ReleaseClock();
        plat::seam::Reset();
        PuzzleTest::TearDown();
    }
    static void Fill(int sprite, int w, int h, plat::Colour colour) {
        ASSERT_TRUE(plat::CreateSprite(sprite, w, h));
        // The image serves just to colour the sprite. Once it has been drawn there it is freed,
        // and the sprite keeps the pixels.
        const int image = plat::NewImageNumber();
        ASSERT_TRUE(plat::CreateImage(image, w, h, colour));
        plat::DrawImageToSprite(image, sprite, 0, 0);
        plat::FreeImage(image);
    }
    // Pieces on a board of w x h whose origin is (OffsetX, OffsetY).
    void Place(int w, int h, const std::vector<std::tuple<std::string, int, int>>& pieces) {
        // The two offsets differ, so a mix-up of x and y would show in the results.
        g->OffsetX = 40;
        g->OffsetY = 50;
        g->BoardWidth = w;
        g->BoardHeight = h;
        g->BoardGrid.assign(static_cast<size_t>(w * h), -1);
        g->AtomList.clear();
        for (const auto& [code, x, y] : pieces) {
            // The list's size before the push is the index the piece is about to get, so the grid
            // must be written first.
            g->BoardGrid[static_cast<size_t>(y * w + x)] = static_cast<int8_t>(g->AtomList.size());
            AtomPiece p;
            p.Name = code;
            p.X = static_cast<int8_t>(x);
            p.Y = static_cast<int8_t>(y);
            p.PixelX = g->OffsetX + x * kT;
            p.PixelY = g->OffsetY + y * kT;
            g->AtomList.push_back(p);
        }
        g->AtomCount = static_cast<int8_t>(pieces.size());
    }
    // The box covered by one colour after drawing the connectors on black, and its pixel count.
    struct Cover {
        int count = 0, left = 0, top = 0;
    };
    Cover DrawAndFind(plat::Colour colour) {
        // Covers whatever an earlier call left on the screen; some tests draw twice, once for each
        // colour.
        plat::DrawSprite(background, 0, 0, false);
        DrawBondConnectors(*g);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(px, w, h));
        // The corner starts beyond the screen so that the first match replaces it. With no match
        // the count stays 0 and left and top mean nothing.
        Cover c{0, w, h};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A pixel takes four bytes, in the order blue, green, red, so red is read at
                // offset 2.
                const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                if (p[2] == colour.r && p[1] == colour.g && p[0] == colour.b) {
                    ++c.count;
                    c.left = std::min(c.left, x);
                    c.top = std::min(c.top, y);
                }
            }
        return c;
    }
    int background = 0;
};

constexpr int kSquare = 4 * kT * kT;  // one connector's 2t x 2t

// H5 at (4, 6) has its corner at 40 + 4 * 32 = 168 and 50 + 6 * 32 = 242. Raised by one tile, the
// connector starts at (168, 210) and spans both pieces' squares.
TEST_F(Screen, LowerLeftNeighbourGetsTjLeftAtItsSquareRaisedByOne) {
    Place(10, 10, {{"C12", 5, 5}, {"H5", 4, 6}});
    const Cover red = DrawAndFind(kRed);
    EXPECT_EQ(red.count, kSquare);
    EXPECT_EQ(red.left, g->AtomList[1].PixelX);
    EXPECT_EQ(red.top, g->AtomList[1].PixelY - kT);
    EXPECT_EQ(DrawAndFind(kBlue).count, 0);
}

// O9 at (6, 6) has its corner at (232, 242). One tile up and left gives (200, 210), again the box
// that holds both pieces.
TEST_F(Screen, LowerRightNeighbourGetsTjRightOneSquareUpAndLeft) {
    Place(10, 10, {{"C12", 5, 5}, {"O9", 6, 6}});
    const Cover blue = DrawAndFind(kBlue);
    EXPECT_EQ(blue.count, kSquare);
    EXPECT_EQ(blue.left, g->AtomList[1].PixelX - kT);
    EXPECT_EQ(blue.top, g->AtomList[1].PixelY - kT);
    EXPECT_EQ(DrawAndFind(kRed).count, 0);
}

// The lower piece comes first in the list here, yet the connector is the same as in the other
// order: the place on the board decides, not the index.
TEST_F(Screen, APairIsDrawnFromItsUpperPieceOnly) {
    Place(10, 10, {{"C12", 4, 6}, {"C12", 5, 5}});
    const Cover red = DrawAndFind(kRed);
    EXPECT_EQ(red.count, kSquare);
    EXPECT_EQ(red.left, g->AtomList[0].PixelX);
    EXPECT_EQ(DrawAndFind(kBlue).count, 0);
}

class NoConnector : public Screen,
                    public ::testing::WithParamInterface<std::vector<std::tuple<std::string, int, int>>> {};

TEST_P(NoConnector, IsDrawn) {
    // Six columns and eight rows; the edge cases in the list are laid out for this size, with
    // column 5 and row 7 the last.
    Place(6, 8, GetParam());
    EXPECT_EQ(DrawAndFind(kRed).count, 0);
    EXPECT_EQ(DrawAndFind(kBlue).count, 0);
}

// The edge cases work on the row-by-row index. From (0, 5) the lower left would be 6 * 6 - 1 = 35,
// which is (5, 5), where H5 stands. From (5, 5) the lower right would be 6 * 6 + 6 = 42, which is
// (0, 7), where O9 stands. Without a column check both would draw a connector across the board.
// Below row 7 the index reaches 48, past the end of the grid.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoConnector,
    ::testing::Values(
        // H8 only looks down to the left.
        std::vector<std::tuple<std::string, int, int>>{{"H8", 2, 2}, {"H6", 3, 3}},
        // O9 looks nowhere.
        std::vector<std::tuple<std::string, int, int>>{{"O9", 2, 2}, {"H6", 3, 3}},
        // A bond code that does not fit the neighbour's.
        std::vector<std::tuple<std::string, int, int>>{{"C12", 2, 2}, {"H6", 1, 3}},
        // Column 0 has no lower-left square: the square read as (-1, 6) would be (5, 5).
        std::vector<std::tuple<std::string, int, int>>{{"C12", 0, 5}, {"H5", 5, 5}},
        // The last column has no lower-right square: it would be (0, 6).
        std::vector<std::tuple<std::string, int, int>>{{"C12", 5, 5}, {"O9", 0, 7}},
        // The bottom row reads nothing below the map.
        std::vector<std::tuple<std::string, int, int>>{{"C12", 3, 7}}));

class TopBar : public Screen {
protected:
    void SetUp() override {
        Screen::SetUp();
        ASSERT_TRUE(plat::LoadFont(kUiFont, "Arial", 30, true));
        g->FontSize = 27;
        // The clock and the step count are drawn into these boxes of two tiles by one, so they
        // have to exist before the bar is rendered.
        ASSERT_TRUE(plat::CreateSprite(ClockText, 2 * kT, kT));
        ASSERT_TRUE(plat::CreateSprite(StepsText, 2 * kT, kT));
    }
    static std::vector<uint8_t> Pixels(int sprite) {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        plat::SpritePixels(sprite, px, w, h);
        return px;
    }
    // The columns of the sprite that hold white text pixels.
    static std::pair<int, int> TextColumns(int sprite) {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        plat::SpritePixels(sprite, px, w, h);
        // Without any white pixel the result is left = w and right = -1, so a caller can tell an
        // empty sprite by left being greater than right.
        int left = w, right = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (px[(static_cast<size_t>(y) * w + x) * 4 + 2] > 240) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }
};

// The clock sprite is compared as pixels. It changes from 0 to 61005 in Playing; under the menu
// the time jumps to 200000 and the sprite must stay identical to the last one drawn in Playing.
TEST_F(TopBar, TheClockRunsInPlayingAndStandsStillUnderTheMenu) {
    plat::seam::SetClock(0);
    g->LevelStartTime = 0;
    g->CurrentScreen = Playing;
    DrawPlayingScreen(*g);
    const auto atZero = Pixels(ClockText);
    plat::seam::SetClock(61005);
    DrawPlayingScreen(*g);
    const auto running = Pixels(ClockText);
    EXPECT_NE(running, atZero);
    g->CurrentScreen = GameMenu;
    plat::seam::SetClock(200000);
    DrawPlayingScreen(*g);
    EXPECT_EQ(Pixels(ClockText), running);
}

TEST_F(TopBar, TheBannerStartsAtTheLeftAndIsCutAtFiveTiles) {
    ASSERT_TRUE(plat::CreateSprite(LevelBanner, 5 * kT, kT));
    g->TextTable.Set("tGameLEVEL", "LEVEL ### IN THE LAB WITH A LONG NAME");
    // The banner takes its number from the cell at CurrentColumn and CurrentRow, not from a
    // counter of its own.
    g->LevelTable[6][0].Number = 7;
    g->CurrentColumn = 6;
    g->CurrentRow = 0;
    RenderLevelBanner(*g);
    EXPECT_EQ(plat::SpriteWidth(LevelBanner), 5 * kT);
    const auto [left, right] = TextColumns(LevelBanner);
    // The sprite is 160 pixels wide. White near both edges shows that the text starts at the left,
    // is not shrunk to fit, and is cut at the right.
    EXPECT_LE(left, 4);
    EXPECT_GE(right, 5 * kT - 4);  // the text runs on past the sprite's edge
}

TEST_F(TopBar, TheStepCountIsCentredInItsBox) {
    g->StepCount = 8;
    RenderStepCounter(*g);
    const auto [left, right] = TextColumns(StepsText);
    ASSERT_LE(left, right);
    // The box is 64 pixels wide, columns 0 to 63, so its middle is 31.5. The 2 pixels of leeway
    // allow for the uneven margins of a digit.
    EXPECT_NEAR((left + right) / 2.0, kT - 0.5, 2.0);
    // The box's remaining pixels are the bar's colour.
    const auto px = Pixels(StepsText);
    EXPECT_EQ(px[2], kBarColour.r);
    EXPECT_EQ(px[1], kBarColour.g);
    EXPECT_EQ(px[0], kBarColour.b);
}

}  // namespace

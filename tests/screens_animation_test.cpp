// The frame strips by screen, and the falling stars of the game-complete screen.

#include "screens_fixture.h"

namespace screenstest {
namespace {

// One row per strip and screen. The strip is a pointer to member, so the same test body can reach
// a different StripAnimation of g for each row.
struct StripCase {
    const char* name;
    ScreenState screen;
    StripAnimation ScreensState::*strip;
    int steps;       // calls per frame change
    int frameWidth;
    int lastFrameX;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class StripStep : public ScreensTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(StripStep, ChangesItsFrameAfterItsDelayAndStartsAgainAfterTheLast) {
    const StripCase& c = GetParam();
    StartAtMainMenu();
    g.CurrentScreen = c.screen;
    StripAnimation& a = g.*(c.strip);
    // Zeroing the frame and the counter makes the number of calls below exact, whatever the strip
    // held after the start.
    a = {};
    // Counting from 1 makes one call fewer than steps: with 7, six calls leave the frame at 0 and
    // the seventh moves it on to 768.
    for (int i = 1; i < c.steps; ++i) AnimateStrips(g);
    EXPECT_EQ(a.FrameX, 0);
    AnimateStrips(g);
    EXPECT_EQ(a.FrameX, c.frameWidth);
    EXPECT_EQ(a.DelayCounter, 0);
    // Jumps to the last frame. The counter was just found to be 0, so one full round of steps
    // calls must wrap the strip to 0.
    a.FrameX = c.lastFrameX;
    for (int i = 0; i < c.steps; ++i) AnimateStrips(g);
    EXPECT_EQ(a.FrameX, 0);
}

// lastFrameX is a multiple of frameWidth: 3840 is 5 * 768, so that strip has six frames. The Lbm
// strip has two rows because it runs on two screens.
INSTANTIATE_TEST_SUITE_P(
    Strips, StripStep,
    ::testing::Values(StripCase{"LbmOnTheMenu", MainMenu, &ScreensState::LbmAnimation, 7, 768, 3840},
                      StripCase{"LbmOnTheCredits", Credits, &ScreensState::LbmAnimation, 7, 768, 3840},
                      StripCase{"Bubbling", LevelSelect, &ScreensState::BubblingAnimation, 7, 768, 6912},
                      StripCase{"LabTube", GameMenu, &ScreensState::LabTubeAnimation, 7, 768, 6912},
                      StripCase{"Console", Playing, &ScreensState::ConsoleAnimation, 31, 512, 1024},
                      StripCase{"Selector", GameComplete, &ScreensState::SelectorAnimation, 6, 128, 384}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, AStripOutOfItsScreensKeepsItsFrameAndCounter) {
    StartAtMainMenu();
    // The counter comes first, then the frame. Neither is 0, so a reset would show up as well as a
    // step.
    g.LbmAnimation = {3, 1536};
    g.CurrentScreen = LevelSelect;
    // Twenty calls exceed the strip's delay of 7, so a strip still running would have changed its
    // frame.
    for (int i = 0; i < 20; ++i) AnimateStrips(g);
    EXPECT_EQ(g.LbmAnimation.DelayCounter, 3);
    EXPECT_EQ(g.LbmAnimation.FrameX, 1536);
    g.CurrentScreen = Splash;
    // A copy, not a reference: the calls on LevelSelect have moved this strip, so its present
    // state is what must stay unchanged.
    const StripAnimation bubbling = g.BubblingAnimation;
    AnimateStrips(g);
    EXPECT_EQ(g.BubblingAnimation.FrameX, bubbling.FrameX);
    EXPECT_EQ(g.BubblingAnimation.DelayCounter, bubbling.DelayCounter);
}

TEST_F(ScreensTest, TheStarsStartAboveTheScreenAndFallBackInFromTheTop) {
    StartAtMainMenu();
    ASSERT_EQ(g.FallingStars.size(), 150u);
    ASSERT_EQ(g.LastStar, 149);
    int white = 0;
    for (const StarParticle& s : g.FallingStars) {
        EXPECT_GE(s.X, 0);
        EXPECT_LE(s.X, g.ScreenWidth);
        EXPECT_LE(s.Y, -g.TileSize);
        EXPECT_GE(s.Y, -g.ScreenHeight);
        EXPECT_GE(s.Speed, 1);
        EXPECT_LE(s.Speed, 5);
        EXPECT_TRUE(s.Sprite == WhiteStar || s.Sprite == YellowStar);
        // Counted because each white star drawn turns the one sprite they share.
        if (s.Sprite == WhiteStar) ++white;
    }
    StarParticle& first = g.FallingStars[0];
    // One pixel above the lower edge at speed 1, the first draw moves the star to ScreenHeight and
    // the second puts it back above the screen.
    first.Y = g.ScreenHeight - 1;
    first.Speed = 1;
    const int32_t sprite = first.Sprite;
    const double angle = plat::SpriteAngle(WhiteStar);
    DrawFallingStars(g);
    EXPECT_EQ(first.Y, g.ScreenHeight);  // drawn once more just below the screen
    // The turn adds up over the white stars of one draw: 80 of them would give 80 * 0.05 = 4.
    EXPECT_NEAR(plat::SpriteAngle(WhiteStar) - angle, 0.05 * white, 1e-6);
    DrawFallingStars(g);
    EXPECT_EQ(first.Y, -32);
    // A star that starts again keeps its sprite, while its speed need only lie in the range from 1
    // to 5.
    EXPECT_EQ(first.Sprite, sprite);
    EXPECT_GE(first.Speed, 1);
    EXPECT_LE(first.Speed, 5);
}

}  // namespace
}  // namespace screenstest

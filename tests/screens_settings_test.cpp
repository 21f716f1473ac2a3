// The settings screens: pending copies edited by the rows, dropped by CANCEL and Escape, applied
// by OK.

#include "display/screen.h"
#include "lang/language_pack.h"
#include "lang/text_table.h"
#include "screens/playing_screen.h"
#include "screens_fixture.h"

namespace screenstest {
namespace {

// Numbers used below in SettingsButtons: 1 language, 2 music, 3 screen mode, 4 resolution, 5 OK, 6
// CANCEL.
class Settings : public ScreensTest {
protected:
    // Needs the main menu on screen. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void OpenFromMenu() {
        ASSERT_EQ(Click(g.MainMenuButtons[2]), kNotEnded);
        ASSERT_EQ(g.CurrentScreen, SettingsScreen);
    }
    // Clicks 20 pixels in from the row's left edge at half its height. A click on row 4 takes
    // effect only while the pending mode is a window, because otherwise the row is not hovered.
    int ClickRow(int k) { return ClickAt(g.SettingsButtons[static_cast<size_t>(k)].X + 20,
                                         (g.SettingsButtons[static_cast<size_t>(k)].Y +
                                          g.SettingsButtons[static_cast<size_t>(k)].BottomEdge) / 2); }
};

// How a settings screen is left after the MUSIC row was clicked.
enum class Leave { Ok, Cancel, Escape };

struct LeaveCase {
    const char* name;
    // True when the settings are opened from the game menu of a running level, false from the main
    // menu. This decides which screen they return to.
    bool overTheBoard;
    Leave leave;
    ScreenState to;
    int32_t music;  // the live Music afterwards
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class SettingsLeave : public Settings, public ::testing::WithParamInterface<LeaveCase> {};

// Opens the settings by either way, turns the music off in the pending copy, leaves by one of
// three ways and then compares the live value.
TEST_P(SettingsLeave, OnlyOkAppliesThePendingValues) {
    const LeaveCase& c = GetParam();
    StartAtMainMenu();
    if (c.overTheBoard) {
        StartLevelAt(0, 0);
        ASSERT_EQ(Tap(plat::key::Escape), kNotEnded);
        ASSERT_EQ(Click(g.GameMenuButtons[3]), kNotEnded);
        ASSERT_EQ(g.CurrentScreen, GameSettings);
    } else {
        OpenFromMenu();
    }
    // The expected results assume music that starts switched on, as the default preferences of
    // StartAtMainMenu set it.
    ASSERT_EQ(g.Music, 1);
    ASSERT_EQ(ClickRow(2), kNotEnded);
    EXPECT_EQ(g.PendingMusic, 0);
    EXPECT_EQ(g.Music, 1);  // a row changes only its pending copy
    switch (c.leave) {
    case Leave::Ok: ASSERT_EQ(Click(g.SettingsButtons[5]), kNotEnded); break;
    case Leave::Cancel: ASSERT_EQ(Click(g.SettingsButtons[6]), kNotEnded); break;
    case Leave::Escape: ASSERT_EQ(Tap(plat::key::Escape), kNotEnded); break;
    }
    EXPECT_EQ(g.CurrentScreen, c.to);
    EXPECT_EQ(g.Music, c.music);
    // Opened again, the panel starts from the live values.
    OpenSettings(g, 0);
    // After CANCEL or Escape the pending value was still 0 and must now be 1 again, so a dropped
    // edit does not come back at the next opening.
    EXPECT_EQ(g.PendingMusic, c.music);
}

// Only OK gives music 0. All ways out lead to the screen the settings were opened from.
INSTANTIATE_TEST_SUITE_P(
    Ways, SettingsLeave,
    ::testing::Values(LeaveCase{"OkFromTheMenu", false, Leave::Ok, MainMenu, 0},
                      LeaveCase{"CancelFromTheMenu", false, Leave::Cancel, MainMenu, 1},
                      LeaveCase{"EscapeFromTheMenu", false, Leave::Escape, MainMenu, 1},
                      LeaveCase{"OkOverTheBoard", true, Leave::Ok, GameMenu, 0},
                      LeaveCase{"CancelOverTheBoard", true, Leave::Cancel, GameMenu, 1},
                      LeaveCase{"EscapeOverTheBoard", true, Leave::Escape, GameMenu, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Over the board the panel is shown with row 1 lit before any hover test has run on the settings
// screen.
TEST_F(Settings, OpenedOverTheBoardTheLanguageRowIsHighlightedFirst) {
    StartAtMainMenu();
    StartLevelAt(0, 0);
    ASSERT_EQ(Tap(plat::key::Escape), kNotEnded);
    ASSERT_EQ(g.CurrentScreen, GameMenu);
    const MenuButton& b = g.GameMenuButtons[3];
    plat::seam::InjectPointer((b.X + b.RightEdge) / 2, (b.Y + b.BottomEdge) / 2);
    // One pass lets the hover test find button 3. The handler is then called directly, so no later
    // pass can replace the highlight that opening the settings has set.
    ASSERT_EQ(Passes(1), kNotEnded);
    HandleGameMenuClick(g);
    EXPECT_EQ(g.CurrentScreen, GameSettings);
    EXPECT_EQ(g.SettingsHover, 1);
    // The same sample point as for the rows of the hover test, here with row 1, thus one band
    // down.
    EXPECT_EQ(SpritePixel(SettingsPanel, 7, g.SettingsLayout.Band + 2).rgb, 0xFF7D02u);
}

TEST_F(Settings, ScreenModeCyclesAndResolutionWrapsAround) {
    StartAtMainMenu();
    OpenFromMenu();
    ASSERT_EQ(g.PendingGameScreen, Windowed);
    std::vector<int32_t> modes;
    // Five clicks on a ring of three modes show the full round and its repeat.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(ClickRow(3), kNotEnded);
        modes.push_back(g.PendingGameScreen);
    }
    EXPECT_EQ(modes, (std::vector<int32_t>{Borderless, Fullscreen, Windowed, Borderless, Fullscreen}));
    ASSERT_EQ(ClickRow(3), kNotEnded);  // Windowed again
    ASSERT_EQ(g.PendingResolution, 4);
    // Five clicks go from 4 to 9, the last entry; the sixth must wrap to 0. The mode was brought
    // back to Windowed first, or these clicks would find no row.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(ClickRow(4), kNotEnded);
    EXPECT_EQ(g.PendingResolution, 9);
    EXPECT_EQ(kResolutionList[static_cast<size_t>(g.ResolutionCurrent)], "3840x2160");
    ASSERT_EQ(ClickRow(4), kNotEnded);
    EXPECT_EQ(g.PendingResolution, 0);
    EXPECT_EQ(kResolutionList[static_cast<size_t>(g.ResolutionCurrent)], "1024x576");
    // After many edits CANCEL must leave the live mode and resolution as they were.
    ASSERT_EQ(Click(g.SettingsButtons[6]), kNotEnded);
    EXPECT_EQ(g.Resolution, 4);
    EXPECT_EQ(g.GameScreen, Windowed);
}

TEST_F(Settings, ALanguageChangedWithoutARebuildRepaintsTheMenusAtOnce) {
    StartAtMainMenu();
    std::vector<uint8_t> before, after;
    int w = 0, h = 0;
    // Keeps the bytes of the English START face, to compare with the face painted after OK.
    ASSERT_TRUE(plat::SpritePixels(MenuStartButton, before, w, h));
    OpenFromMenu();
    // At most eight clicks, so a missing German pack ends in the assertion below and not in an
    // endless loop.
    int clicks = 0;
    while (g.PendingLanguage != "de_DE" && clicks++ < 8) ASSERT_EQ(ClickRow(1), kNotEnded);
    ASSERT_EQ(g.PendingLanguage, "de_DE");
    ASSERT_EQ(Click(g.SettingsButtons[5]), kNotEnded);
    EXPECT_EQ(g.Language, "de_DE");
    // Still 0: changing the language alone repaints the sprites and keeps the window.
    EXPECT_EQ(g.DisplayChanged, 0);
    EXPECT_EQ(GetText(g, "tMenuSTART"), "SPIELEN");
    ASSERT_TRUE(plat::SpritePixels(MenuStartButton, after, w, h));
    EXPECT_NE(before, after);
}

// Picks a smaller window and checks that sizes, cell positions and button faces have all been
// worked out again.
TEST_F(Settings, AWindowOfAnotherSizeRebuildsTheDisplay) {
    StartAtMainMenu();
    OpenFromMenu();
    ASSERT_EQ(g.PendingResolution, 4);
    for (int i = 0; i < 8; ++i) ASSERT_EQ(ClickRow(4), kNotEnded);  // 4 -> 9, 0, 1, 2
    ASSERT_EQ(g.PendingResolution, 2);
    ASSERT_EQ(Click(g.SettingsButtons[5]), kNotEnded);
    EXPECT_EQ(g.DisplayChanged, 1);
    EXPECT_EQ(g.CurrentScreen, MainMenu);
    EXPECT_EQ(g.Resolution, 2);
    EXPECT_EQ(g.ScreenWidth, 1366);
    EXPECT_EQ(g.ScreenHeight, 768);
    // Asks the platform as well as the game state, so both must agree on the new width.
    EXPECT_EQ(plat::ScreenWidth(), 1366);
    EXPECT_EQ(g.TileSize, 45);
    // Whole-number division: 1366 / 4 gives 341, and the button face painted below must have the
    // same width.
    EXPECT_EQ(g.ButtonWidth, 1366 / 4);
    EXPECT_EQ(g.LevelTable[0][0].X, 148);  // the cells laid out anew
    EXPECT_EQ(plat::SpriteWidth(MenuStartButton), 1366 / 4);
    EXPECT_EQ(SpritePixel(MenuStartButton, 1, 1).rgb, 0x5BC8D0u);
    // The game goes on on the new screen.
    EXPECT_EQ(Click(g.MainMenuButtons[1]), kNotEnded);
    EXPECT_EQ(g.CurrentScreen, LevelSelect);
}

TEST_F(Settings, ALevelInProgressIsFittedToTheRebuiltScreen) {
    StartAtMainMenu();
    // Fixed before the level starts, so its starting time is taken from this clock and only
    // AdvanceClock moves it.
    plat::seam::SetClock(1000000);
    StartLevelAt(1, 0);
    plat::seam::AdvanceClock(5000);  // five seconds played, then the pause
    const int32_t steps = g.StepCount;
    const size_t pieces = g.AtomList.size();
    ASSERT_GT(pieces, 0u);
    ASSERT_EQ(Tap(plat::key::Escape), kNotEnded);
    ASSERT_EQ(Click(g.GameMenuButtons[3]), kNotEnded);
    ASSERT_EQ(g.CurrentScreen, GameSettings);
    // Five clicks reach 9, the sixth wraps to 0 and the seventh gives 1.
    for (int i = 0; i < 7; ++i) ASSERT_EQ(ClickRow(4), kNotEnded);  // 1920x1080 -> 1280x720
    ASSERT_EQ(g.PendingResolution, 1);
    plat::seam::AdvanceClock(30000);  // half a minute in the settings
    ASSERT_EQ(Click(g.SettingsButtons[5]), kNotEnded);
    EXPECT_EQ(g.CurrentScreen, GameMenu);
    // The clock painted by the rebuild still shows the five seconds played.
    std::vector<uint8_t> rebuilt, played;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::SpritePixels(ClockText, rebuilt, w, h));
    // The second argument is a starting time, so now - 5000 paints a clock at five seconds. The
    // picture is compared because the rebuild leaves the time only as a sprite.
    RenderLevelClock(g, plat::Millisecs() - 5000);
    ASSERT_TRUE(plat::SpritePixels(ClockText, played, w, h));
    EXPECT_EQ(rebuilt, played);
    // The counter-check: 5 + 30 seconds is what the clock would show if the time in the settings
    // counted. It also proves that different times give different pictures.
    RenderLevelClock(g, plat::Millisecs() - 35000);
    ASSERT_TRUE(plat::SpritePixels(ClockText, played, w, h));
    EXPECT_NE(rebuilt, played);
    EXPECT_EQ(g.LevelRunning, 1);
    EXPECT_EQ(g.ScreenWidth, 1280);
    // Asserted, since the loop below multiplies by 42 directly.
    ASSERT_EQ(g.TileSize, 42);
    EXPECT_EQ(g.StepCount, steps);
    ASSERT_EQ(g.AtomList.size(), pieces);
    for (const AtomPiece& p : g.AtomList) {
        // Each piece keeps its cell and gets new pixels: at X = 3 it must stand 126 pixels right
        // of OffsetX.
        EXPECT_EQ(p.PixelX, g.OffsetX + p.X * 42);
        EXPECT_EQ(p.PixelY, g.OffsetY + p.Y * 42);
    }
    // Back to the board and on with the level.
    ASSERT_EQ(Click(g.GameMenuButtons[1]), kNotEnded);
    EXPECT_EQ(g.CurrentScreen, Playing);
}

TEST_F(Settings, IntoFullScreenTheRebuildKeepsThePickedResolutionAndCentresThePointer) {
    StartAtMainMenu();
    OpenFromMenu();
    // The resolution comes first, because its row cannot be clicked once the pending mode is no
    // longer a window.
    ASSERT_EQ(ClickRow(4), kNotEnded);  // 1920x1080 -> 2048x1152, while still a window
    ASSERT_EQ(ClickRow(3), kNotEnded);  // Borderless
    ASSERT_EQ(ClickRow(3), kNotEnded);  // Fullscreen
    ASSERT_EQ(g.PendingGameScreen, Fullscreen);
    ASSERT_EQ(Click(g.SettingsButtons[5]), kNotEnded);
    EXPECT_EQ(g.GameScreen, Fullscreen);
    // Entry 5 is kept as the setting, although the screen itself takes the desktop's size, as
    // checked next.
    EXPECT_EQ(g.Resolution, 5);
    int w = 0, h = 0;
    ASSERT_TRUE(plat::DesktopSize(0, w, h));
    EXPECT_EQ(g.ScreenWidth, w);
    EXPECT_EQ(g.ScreenHeight, h);
    // Refreshes the values that MouseX and MouseY return; without it they could still be those of
    // an earlier read.
    plat::ReadMouse();
    EXPECT_EQ(plat::MouseX(), w / 2);
    EXPECT_EQ(plat::MouseY(), h / 2);
    EXPECT_EQ(g.CurrentScreen, MainMenu);
}

// The first half makes the game borderless; the second takes a detour through Windowed to pick
// another resolution and returns to Borderless before OK.
TEST_F(Settings, BorderlessToBorderlessRebuildsNothingAndKeepsTheResolution) {
    StartAtMainMenu("Language = en_GB\n");
    OpenFromMenu();
    ASSERT_EQ(ClickRow(3), kNotEnded);  // Borderless
    ASSERT_EQ(Click(g.SettingsButtons[5]), kNotEnded);
    ASSERT_EQ(g.GameScreen, Borderless);
    ASSERT_EQ(g.Resolution, 4);
    ASSERT_EQ(Click(g.MainMenuButtons[2]), kNotEnded);
    ASSERT_EQ(ClickRow(3), kNotEnded);  // Fullscreen
    ASSERT_EQ(ClickRow(3), kNotEnded);  // Windowed
    ASSERT_EQ(ClickRow(4), kNotEnded);  // 2048x1152
    ASSERT_EQ(ClickRow(3), kNotEnded);  // Borderless
    const int width = g.ScreenWidth;
    ASSERT_EQ(Click(g.SettingsButtons[5]), kNotEnded);
    EXPECT_EQ(g.DisplayChanged, 0);
    // The picked entry 5 is dropped, as mode and screen stay the same.
    EXPECT_EQ(g.Resolution, 4);
    EXPECT_EQ(g.ScreenWidth, width);
}

}  // namespace
}  // namespace screenstest

// The clicks of the menus, dialogs and panels: each handler's way out and its click sound, driven
// with the pointer and the left button through the real main loop.

#include <span>

#include "screens_fixture.h"
#include "shell/keyboard.h"

namespace screenstest {
namespace {

// Where a row starts: the main menu, or a level of the first cell shown in one of its states.
enum class From { Menu, Level };

// One click and what it must lead to. The item is an index into the table's buttons and is not
// used when the table is null.
struct ClickCase {
    const char* name;
    From from;
    ScreenState screen;             // the screen clicked on
    // A function rather than a span, so that a row can be built without a Game and the buttons are
    // fetched once the test has set up the screen.
    std::span<const MenuButton> (*table)(const Game&);  // null: the click falls beside every button
    int item;
    ScreenState to;
    bool sound;
};

// One button table of the display's state, as a case names it.
template <auto Member>
std::span<const MenuButton> Table(const Game& g) {
    // The member is a template argument, so each table gets its own plain function of the same
    // signature, and its address fits the table field of ClickCase.
    return g.*Member;
}

// Lets GoogleTest name the failing row instead of dumping its bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ScreenClick : public ScreensTest, public ::testing::WithParamInterface<ClickCase> {};

// Sets up the row's screen by hand, makes one click, then checks the screen reached, the sound and
// whether a level is still running.
TEST_P(ScreenClick, GoesToItsScreenWithOrWithoutTheClickSound) {
    const ClickCase& c = GetParam();
    StartAtMainMenu();
    if (c.from == From::Level) {
        StartLevelAt(0, 0);
        // Relies on the order of ScreenState: LevelComplete and the values after it belong to a
        // level that is over, yet StartLevelAt has just started one.
        if (c.screen >= LevelComplete) g.LevelRunning = 0;  // a solved level
    }
    g.CurrentScreen = c.screen;
    // Setting CurrentScreen alone does not open the settings, so the two settings screens are
    // opened explicitly before the click.
    if (c.screen == GameSettings || c.screen == SettingsScreen) OpenSettings(g, 0);
    // Discards a sound left over from the setup, so that the check after the click hears that
    // click alone.
    TakeClickSound();
    const int code = c.table ? Click(c.table(g)[static_cast<size_t>(c.item)]) : ClickAt(3, 3);
    EXPECT_EQ(code, kNotEnded);
    EXPECT_EQ(g.CurrentScreen, c.to);
    EXPECT_EQ(TakeClickSound(), c.sound);
    // This also relies on the order of ScreenState: a level runs from Playing through
    // GameQuitDialog. Resume ends on Playing and expects 1, while GameQuitYesAbandons ends on
    // MainMenu and expects 0.
    EXPECT_EQ(g.LevelRunning, c.to >= Playing && c.to <= GameQuitDialog ? 1 : 0);
}

using D = DisplayState;
// The rows give button items from 1 up; a null table goes with item 0, which is then ignored. YES
// on the main menu's question has no row, because it ends the game and the test body expects
// kNotEnded. The game complete screen leaves for the menu wherever it is clicked, and without a
// sound.
INSTANTIATE_TEST_SUITE_P(
    Transitions, ScreenClick,
    ::testing::Values(
        ClickCase{"StartShowsTheLevelSelect", From::Menu, MainMenu, &Table<&D::MainMenuButtons>, 1, LevelSelect, true},
        ClickCase{"SettingsFromTheMenu", From::Menu, MainMenu, &Table<&D::MainMenuButtons>, 2, SettingsScreen, true},
        ClickCase{"Credits", From::Menu, MainMenu, &Table<&D::MainMenuButtons>, 3, Credits, true},
        ClickCase{"QuitAsks", From::Menu, MainMenu, &Table<&D::MainMenuButtons>, 4, QuitDialog, true},
        ClickCase{"MainMenuBesideTheButtons", From::Menu, MainMenu, nullptr, 0, MainMenu, false},
        ClickCase{"Back", From::Menu, LevelSelect, &Table<&D::LevelSelectButtons>, 1, MainMenu, true},
        ClickCase{"LevelSelectBesideEverything", From::Menu, LevelSelect, nullptr, 0, LevelSelect, false},
        ClickCase{"CreditsOk", From::Menu, Credits, &Table<&D::CreditsButtons>, 1, MainMenu, true},
        ClickCase{"CreditsBesideOk", From::Menu, Credits, nullptr, 0, Credits, false},
        ClickCase{"SettingsOkToTheMenu", From::Menu, SettingsScreen, &Table<&D::SettingsButtons>, 5, MainMenu, true},
        ClickCase{"SettingsCancelToTheMenu", From::Menu, SettingsScreen, &Table<&D::SettingsButtons>, 6, MainMenu, true},
        ClickCase{"SettingsRowStays", From::Menu, SettingsScreen, &Table<&D::SettingsButtons>, 2, SettingsScreen, true},
        ClickCase{"GameSettingsOk", From::Level, GameSettings, &Table<&D::SettingsButtons>, 5, GameMenu, true},
        ClickCase{"GameSettingsCancel", From::Level, GameSettings, &Table<&D::SettingsButtons>, 6, GameMenu, true},
        ClickCase{"QuitNoToTheMenu", From::Menu, QuitDialog, &Table<&D::QuitButtons>, 2, MainMenu, true},
        ClickCase{"GameQuitYesAbandons", From::Level, GameQuitDialog, &Table<&D::QuitButtons>, 1, MainMenu, true},
        ClickCase{"GameQuitNo", From::Level, GameQuitDialog, &Table<&D::QuitButtons>, 2, GameMenu, true},
        ClickCase{"Resume", From::Level, GameMenu, &Table<&D::GameMenuButtons>, 1, Playing, true},
        ClickCase{"Restart", From::Level, GameMenu, &Table<&D::GameMenuButtons>, 2, Playing, true},
        ClickCase{"SettingsOverTheBoard", From::Level, GameMenu, &Table<&D::GameMenuButtons>, 3, GameSettings, true},
        ClickCase{"QuitOverTheBoard", From::Level, GameMenu, &Table<&D::GameMenuButtons>, 4, GameQuitDialog, true},
        ClickCase{"GameMenuBesideTheButtons", From::Level, GameMenu, nullptr, 0, GameMenu, false},
        ClickCase{"Next", From::Level, LevelComplete, &Table<&D::CompleteButtons>, 1, Playing, true},
        ClickCase{"Retry", From::Level, LevelComplete, &Table<&D::CompleteButtons>, 2, Playing, true},
        ClickCase{"CompleteMenu", From::Level, LevelComplete, &Table<&D::CompleteButtons>, 3, MainMenu, true},
        ClickCase{"GameCompleteOnMenu", From::Level, GameComplete, &Table<&D::GameCompleteButtons>, 1, MainMenu, false},
        ClickCase{"GameCompleteAnywhere", From::Level, GameComplete, nullptr, 0, MainMenu, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first cell must be marked and enlarged by the click on START itself, not by a later pointer
// move.
TEST_F(ScreensTest, StartEnlargesTheFirstCellBeforeThePointerTouchesIt) {
    StartAtMainMenu();
    ASSERT_EQ(Click(g.MainMenuButtons[1]), kNotEnded);
    // Again by hand, with the pointer never having been over the level select.
    g.CurrentScreen = MainMenu;
    // The handler is called directly, without the main loop, so the hovered button has to be set
    // by hand. Item 1 is the button that leads to the level select, and the handler clears the
    // hover once it has acted on it.
    g.MainMenuHover = 1;
    HandleMainMenuClick(g);
    EXPECT_EQ(g.CurrentColumn, 0);
    EXPECT_EQ(g.CurrentRow, 0);
    EXPECT_EQ(g.LevelTable[0][0].Hovered, 1);
    // The flag alone is not enough: the sprite must already have the hover width when the level
    // select appears.
    EXPECT_EQ(plat::SpriteDisplayWidth(g.LevelTable[0][0].CellSprite), g.CellSizeHover);
    EXPECT_EQ(g.MainMenuHover, 0);
}

TEST_F(ScreensTest, MainMenuClicksAreIgnoredWhileTheButtonsSlideIn) {
    // Writes its own preferences and calls StartUp instead of StartAtMainMenu, so that the menu is
    // reached while its buttons are still moving.
    WritePrefs("Language = en_GB\nGameScreen = 1\nResolution = 4\n");
    StartUp(g);
    // Shared by both loops, so together they run about 400 passes at most and a menu that never
    // arrives fails the test instead of hanging it.
    int passes = 0;
    while (g.CurrentScreen != MainMenu && passes++ < 400) ASSERT_EQ(Passes(1), kNotEnded);
    ASSERT_EQ(g.CurrentScreen, MainMenu);
    // Without this check the test could pass a menu that had already settled, and the click below
    // would prove nothing.
    ASSERT_GT(g.MenuSlideOffset, 0);
    TakeClickSound();
    ASSERT_EQ(Click(g.MainMenuButtons[3]), kNotEnded);
    EXPECT_EQ(g.CurrentScreen, MainMenu);
    EXPECT_FALSE(TakeClickSound());
    while (g.MenuSlideOffset > 0 && passes++ < 400) ASSERT_EQ(Passes(1), kNotEnded);
    // The same button as before, now at rest: that it works here shows that the slide alone held
    // back the first click.
    ASSERT_EQ(Click(g.MainMenuButtons[3]), kNotEnded);
    EXPECT_EQ(g.CurrentScreen, Credits);
    EXPECT_TRUE(TakeClickSound());
}

TEST_F(ScreensTest, YesOnTheMainMenusQuestionEndsTheGameAfterSaving) {
    StartAtMainMenu();
    ASSERT_EQ(Click(g.MainMenuButtons[4]), kNotEnded);
    ASSERT_EQ(g.CurrentScreen, QuitDialog);
    // The click's result is the exit code of the loop, so this one gives kExitNormal where the
    // other clicks give kNotEnded.
    EXPECT_EQ(Click(g.QuitButtons[1]), kExitNormal);
    // Both files must exist by the time the loop has ended, with no further call from the test.
    EXPECT_TRUE(fs::exists(gameDir / "Ziblet.prefs"));
    EXPECT_TRUE(fs::exists(gameDir / "Ziblet.scores"));
}

TEST_F(ScreensTest, YesOverTheBoardReturnsToTheMenuMusicAndRecordsNothing) {
    StartAtMainMenu();
    StartLevelAt(4, 1);
    // Reaches the question as a player would, by Escape and the game menu, instead of setting
    // CurrentScreen.
    ASSERT_EQ(Tap(plat::key::Escape), kNotEnded);
    ASSERT_EQ(g.CurrentScreen, GameMenu);
    ASSERT_EQ(Click(g.GameMenuButtons[4]), kNotEnded);
    ASSERT_EQ(g.CurrentScreen, GameQuitDialog);
    ASSERT_EQ(Click(g.QuitButtons[1]), kNotEnded);
    EXPECT_EQ(g.CurrentScreen, MainMenu);
    // A BestSteps of 0 marks an unsolved level, so giving up must leave it at 0.
    EXPECT_EQ(g.LevelTable[4][1].BestSteps, 0);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, g.MusicChannel), plat::SoundPlaying);
}

TEST_F(ScreensTest, NextAfterTheLastCellStartsTheFirstOnceTheGameWasCompleted) {
    // Completed is already set, so NEXT on the last cell, column 9 and row 3, has to wrap to
    // column 0 and row 0.
    StartAtMainMenu("Language = en_GB\nCompleted = 1\n");
    StartLevelAt(9, 3);
    g.LevelRunning = 0;
    g.CurrentScreen = LevelComplete;
    ASSERT_EQ(Click(g.CompleteButtons[1]), kNotEnded);
    EXPECT_EQ(g.CurrentScreen, Playing);
    EXPECT_EQ(g.CurrentColumn, 0);
    EXPECT_EQ(g.CurrentRow, 0);
    // Compares the map as well, since the column and row could be right while the old level's map
    // stayed loaded.
    EXPECT_EQ(g.CurrentMapKey, g.LevelTable[0][0].MapKey);
}

// With 39 levels solved the 40th is solved now; NEXT or MENU then shows the game complete once.
struct CompleteCase {
    const char* name;
    // Index into CompleteButtons: 1 is NEXT and 3 is MENU.
    int item;
    bool sound;
};

void PrintTo(const CompleteCase& c, std::ostream* os) { *os << c.name; }

class LastLevelSolved : public ScreensTest, public ::testing::WithParamInterface<CompleteCase> {};

// Clicks the same button three times: with 39 levels solved, with 40, and once more after the game
// complete screen has been shown.
TEST_P(LastLevelSolved, ShowsTheGameCompleteOnceThenTheUsualWay) {
    StartAtMainMenu();
    // Any BestSteps other than 0 counts as solved. Leaving out column 6, row 3 gives 39 and puts
    // the gap away from the last cell, so the count matters and not the position.
    for (int r = 0; r < kLevelRows; ++r)
        for (int c = 0; c < kLevelColumns; ++c)
            if (!(c == 6 && r == 3)) g.LevelTable[c][r].BestSteps = 10;
    StartLevelAt(6, 3);
    g.LevelRunning = 0;
    g.CurrentScreen = LevelComplete;
    TakeClickSound();
    // One level still unsolved: the usual way out.
    ASSERT_EQ(Click(g.CompleteButtons[static_cast<size_t>(GetParam().item)]), kNotEnded);
    // The test wrote BestSteps directly and never touched SolvedCount, so 39 shows that the levels
    // were counted again.
    EXPECT_EQ(g.SolvedCount, 39);
    EXPECT_NE(g.CurrentScreen, GameComplete);
    EXPECT_TRUE(TakeClickSound());

    g.LevelTable[6][3].BestSteps = 12;  // now solved
    // The first click has left the screen, and NEXT may have started another level, so the solved
    // state is set up again.
    g.LevelRunning = 0;
    g.CurrentScreen = LevelComplete;
    ASSERT_EQ(Click(g.CompleteButtons[static_cast<size_t>(GetParam().item)]), kNotEnded);
    EXPECT_EQ(g.SolvedCount, 40);
    EXPECT_EQ(g.CurrentScreen, GameComplete);
    EXPECT_EQ(g.Completed, 1);
    // Only here do the two buttons differ: NEXT clicks on its way to the game complete screen and
    // MENU stays silent.
    EXPECT_EQ(TakeClickSound(), GetParam().sound);

    // All 40 levels are still solved, but Completed is now 1, so the button takes its usual way
    // again, with its sound.
    g.CurrentScreen = LevelComplete;
    ASSERT_EQ(Click(g.CompleteButtons[static_cast<size_t>(GetParam().item)]), kNotEnded);
    EXPECT_NE(g.CurrentScreen, GameComplete);
    EXPECT_TRUE(TakeClickSound());
}

INSTANTIATE_TEST_SUITE_P(Buttons, LastLevelSolved,
                         ::testing::Values(CompleteCase{"Next", 1, true},
                                           CompleteCase{"Menu", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screenstest

// Which item the hover test finds on each screen: strictly inside a button, never on its edge.

#include <functional>
#include <span>

#include "screens_fixture.h"

namespace screenstest {
namespace {

// One button table of the display's state, as a case names it.
template <auto Member>
std::span<const MenuButton> Table(const Game& g) {
    // Member points into a base of Game, so the same expression reaches a table of whichever type.
    // The span views g's own buttons without copying them, so it must not outlive g.
    return g.*Member;
}

// Buttons are numbered from 1, and the hover field holds that same number, with 0 for no button.
// Items is therefore both the count and the last index to try.
struct HoverCase {
    const char* name;
    ScreenState screen;
    // A function pointer gives the cases one common type, although the tables behind them are
    // different members.
    std::span<const MenuButton> (*table)(const Game&);
    int items;
    int32_t ScreensState::*hover;
};

// GoogleTest finds this by overload and shows the case's name in a failure instead of its raw
// bytes.
void PrintTo(const HoverCase& c, std::ostream* os) { *os << c.name; }

class ScreenHover : public ScreensTest, public ::testing::WithParamInterface<HoverCase> {};

// Takes the items one by one: the centre and the two innermost corners must give the item's
// number, the four edges must give 0.
TEST_P(ScreenHover, OnlyAPointerStrictlyInsideAButtonHoversIt) {
    const HoverCase& c = GetParam();
    StartAtMainMenu();
    g.CurrentScreen = c.screen;
    // The resolution row, item 4 of the settings table, is found only while a window is chosen.
    // Without this line k = 4 would fail in both settings cases.
    g.PendingGameScreen = Windowed;
    const std::span<const MenuButton> table = c.table(g);
    for (int k = 1; k <= c.items; ++k) {
        SCOPED_TRACE(k);
        const MenuButton& b = table[static_cast<size_t>(k)];
        const int mx = (b.X + b.RightEdge) / 2, my = (b.Y + b.BottomEdge) / 2;
        UpdateHover(g, mx, my);
        EXPECT_EQ(g.*(c.hover), k);
        // X and Y belong to the edge, so X + 1 and Y + 1 is the first pixel that counts as inside;
        // the opposite corner follows with RightEdge - 1 and BottomEdge - 1.
        UpdateHover(g, b.X + 1, b.Y + 1);
        EXPECT_EQ(g.*(c.hover), k);
        UpdateHover(g, b.RightEdge - 1, b.BottomEdge - 1);
        EXPECT_EQ(g.*(c.hover), k);
        // Each point lies on one edge and in the middle of the other direction, so a failure names
        // the edge whose comparison is wrong.
        for (auto [x, y] : {std::pair{b.X, my}, {b.RightEdge, my}, {mx, b.Y}, {mx, b.BottomEdge}}) {
            // Hovering the centre first makes the field k again. The 0 expected afterwards must
            // then come from the call on the edge and cannot be left over.
            UpdateHover(g, mx, my);
            UpdateHover(g, x, y);
            EXPECT_EQ(g.*(c.hover), 0) << "on the edge at " << x << ", " << y;
        }
    }
    UpdateHover(g, -1, -1);  // a pointer outside the window
    EXPECT_EQ(g.*(c.hover), 0);
}

// Both settings screens share one table and one hover field, and so do both quit dialogs; those
// pairs differ in the screen state alone, which must lead to the same item.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenHover,
    ::testing::Values(
        HoverCase{"MainMenu", MainMenu, &Table<&DisplayState::MainMenuButtons>, 4, &ScreensState::MainMenuHover},
        HoverCase{"LevelSelectBack", LevelSelect, &Table<&DisplayState::LevelSelectButtons>, 1, &ScreensState::BackHover},
        HoverCase{"Credits", Credits, &Table<&DisplayState::CreditsButtons>, 1, &ScreensState::CreditsOkHover},
        HoverCase{"Settings", SettingsScreen, &Table<&DisplayState::SettingsButtons>, 6, &ScreensState::SettingsHover},
        HoverCase{"GameSettings", GameSettings, &Table<&DisplayState::SettingsButtons>, 6, &ScreensState::SettingsHover},
        HoverCase{"Quit", QuitDialog, &Table<&DisplayState::QuitButtons>, 2, &ScreensState::QuitHover},
        HoverCase{"GameQuit", GameQuitDialog, &Table<&DisplayState::QuitButtons>, 2, &ScreensState::QuitHover},
        HoverCase{"GameMenu", GameMenu, &Table<&DisplayState::GameMenuButtons>, 4, &ScreensState::GameMenuHover},
        HoverCase{"LevelComplete", LevelComplete, &Table<&DisplayState::CompleteButtons>, 3, &ScreensState::CompleteHover},
        HoverCase{"GameComplete", GameComplete, &Table<&DisplayState::GameCompleteButtons>, 1, &ScreensState::GameCompleteHover}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, TheHoveredLevelCellIsEnlargedAndBetweenCellsNoneIs) {
    StartAtMainMenu();
    g.CurrentScreen = LevelSelect;
    // Taken by reference, so the checks below read what each UpdateHover has written into the
    // table.
    const LevelCell& cell = g.LevelTable[3][2];
    UpdateHover(g, cell.X + 5, cell.Y + 5);
    EXPECT_EQ(g.CurrentColumn, 3);
    EXPECT_EQ(g.CurrentRow, 2);
    EXPECT_EQ(cell.Hovered, 1);
    EXPECT_EQ(plat::SpriteDisplayWidth(cell.CellSprite), g.CellSizeHover);
    const LevelCell& other = g.LevelTable[0][0];
    EXPECT_EQ(other.Hovered, 0);
    EXPECT_EQ(plat::SpriteDisplayWidth(other.CellSprite), g.CellSize);

    // The pointer leaves the cell with no other cell under it: column and row both go to -1 and
    // the old cell must shrink back to its normal size.
    UpdateHover(g, cell.RightEdge + 1, cell.Y + 5);  // in the gap to the next cell
    EXPECT_EQ(g.CurrentColumn, -1);
    EXPECT_EQ(g.CurrentRow, -1);
    EXPECT_EQ(cell.Hovered, 0);
    EXPECT_EQ(plat::SpriteDisplayWidth(cell.CellSprite), g.CellSize);

    UpdateHover(g, cell.X, cell.Y + 5);  // on its left edge
    EXPECT_EQ(g.CurrentColumn, -1);
}

// The same point is tested twice and only the pending screen mode changes, so position cannot
// explain the different results.
TEST_F(ScreensTest, TheResolutionRowIsHoveredOnlyWhileAWindowIsChosen) {
    StartAtMainMenu();
    g.CurrentScreen = SettingsScreen;
    const MenuButton& row = g.SettingsButtons[4];
    const int x = row.X + 20, y = (row.Y + row.BottomEdge) / 2;
    g.PendingGameScreen = Borderless;
    UpdateHover(g, x, y);
    EXPECT_EQ(g.SettingsHover, 0);
    g.PendingGameScreen = Windowed;
    UpdateHover(g, x, y);
    EXPECT_EQ(g.SettingsHover, 4);
}

TEST_F(ScreensTest, TheSettingsPanelIsRepaintedOnlyWhenTheHighlightedRowChanges) {
    StartAtMainMenu();
    g.CurrentScreen = SettingsScreen;
    g.PendingGameScreen = Windowed;
    // Starts from no highlighted row, so that each later change of row is a real change and causes
    // a repaint.
    g.SettingsHover = 0;
    UpdateHover(g, 0, 0);
    // A point on the screen inside row k, for UpdateHover; the other lambda works in the panel's
    // own pixels.
    auto rowAt = [&](int k) {
        const MenuButton& b = g.SettingsButtons[static_cast<size_t>(k)];
        return std::pair{b.X + 20, (b.Y + b.BottomEdge) / 2};
    };
    // The highlight box starts 5 pixels in from the panel's left edge.
    auto highlighted = [&](int k) {
        // Row k's band begins at k * Band from the panel's top. The sample lies 2 pixels below
        // that and 2 pixels inside the box, clear of the row's text.
        return SpritePixel(SettingsPanel, 7, k * g.SettingsLayout.Band + 2).rgb == 0xFF7D02;
    };
    auto [x2, y2] = rowAt(2);
    UpdateHover(g, x2, y2);
    EXPECT_TRUE(highlighted(2));
    EXPECT_FALSE(highlighted(1));
    auto [x3, y3] = rowAt(3);
    UpdateHover(g, x3, y3);
    EXPECT_TRUE(highlighted(3));
    EXPECT_FALSE(highlighted(2));
    // OK is item 5 of the same table but has no row in the panel, so hovering it must repaint the
    // panel with row 3 no longer lit.
    const MenuButton& ok = g.SettingsButtons[5];
    UpdateHover(g, ok.X + 5, ok.Y + 5);
    EXPECT_EQ(g.SettingsHover, 5);
    EXPECT_FALSE(highlighted(3));
}

TEST_F(ScreensTest, TheMenuSquareOfTheTopBarIsHoveredInPlay) {
    StartAtMainMenu();
    g.CurrentScreen = Playing;
    UpdateHover(g, g.ScreenWidth - 5, 5);
    EXPECT_EQ(g.MenuIconHover, 1);
    // The square's left edge is outside it, as with the buttons; the next check does the same for
    // its lower bound, y = TileSize.
    UpdateHover(g, g.MenuIconPos.X, 5);
    EXPECT_EQ(g.MenuIconHover, 0);
    UpdateHover(g, g.ScreenWidth - 5, g.TileSize);
    EXPECT_EQ(g.MenuIconHover, 0);
}

}  // namespace
}  // namespace screenstest

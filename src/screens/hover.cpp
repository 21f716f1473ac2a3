// Which item of the current screen lies under the pointer.

#include <array>

#include "platform/sprites.h"
#include "screens/screens.h"

namespace ziblet {

namespace {

// Strictly inside: a pointer on an edge is outside.
bool Inside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return left < x && x < right && top < y && y < bottom;
}

bool InsideButton(const MenuButton& b, int32_t x, int32_t y) {
    return Inside(x, y, b.X, b.Y, b.RightEdge, b.BottomEdge);
}

// The first item of the table (from 1) that holds the pointer, else 0.
template <size_t N>
int32_t HoveredItem(const std::array<MenuButton, N>& table, int32_t x, int32_t y) {
    // Slot 0 is skipped because 0 is the answer for no item. Where rectangles overlap, the lowest
    // index wins.
    for (size_t k = 1; k < N; ++k)
        if (InsideButton(table[k], x, y)) return static_cast<int32_t>(k);
    return 0;
}

// Sprite 0 is the screenshot's scratch picture, never a cell.
void ZoomCell(const LevelCell& cell, int32_t size) {
    if (cell.CellSprite != 0) plat::ZoomSprite(cell.CellSprite, size, size);
}

// Goes through the whole table on each call, so a cell the pointer has left loses its flag and its
// zoom without the previous cell being remembered.
void HoverLevelCells(Game& g, int32_t x, int32_t y) {
    bool any = false;
    for (int r = 0; r < kLevelRows; ++r) {
        for (int c = 0; c < kLevelColumns; ++c) {
            LevelCell& cell = g.LevelTable[c][r];
            // The test uses the resting rectangle, so the enlarged picture does not widen the area
            // that reacts.
            if (Inside(x, y, cell.X, cell.Y, cell.RightEdge, cell.BottomEdge)) {
                cell.Hovered = 1;
                g.CurrentColumn = c;
                g.CurrentRow = r;
                ZoomCell(cell, g.CellSizeHover);
                any = true;
            } else {
                cell.Hovered = 0;
                ZoomCell(cell, g.CellSize);
            }
        }
    }
    // HandleLevelSelectClick starts a level only when both are at least 0, so -1 makes a click
    // between cells do nothing.
    if (!any) {
        g.CurrentColumn = -1;
        g.CurrentRow = -1;
    }
    g.BackHover = InsideButton(g.LevelSelectButtons[1], x, y) ? 1 : 0;
}

void HoverSettings(Game& g, int32_t x, int32_t y) {
    int32_t item = HoveredItem(g.SettingsButtons, x, y);
    // The resolution row only takes the pointer while a window is chosen.
    if (item == SettingsResolution && g.PendingGameScreen != Windowed) item = 0;
    // An unchanged item stops here, which spares the panel a repaint.
    if (item == g.SettingsHover) return;
    const auto isRow = [](int32_t i) { return i >= SettingsLanguage && i <= SettingsResolution; };
    // Row highlights are painted into the panel picture, while OK and CANCEL are drawn separately
    // from SettingsHover. Moving from the language row to OK repaints to remove the highlight;
    // moving from OK to CANCEL does not.
    const bool rowChanged = isRow(g.SettingsHover) || isRow(item);
    g.SettingsHover = item;
    if (rowChanged) RenderSettingsPanel(g, g.SettingsHover, g.PendingGameScreen);
}

}  // namespace

// Writes just the hover state of the current screen; the other screens' fields keep their last
// values.
void UpdateHover(Game& g, int32_t x, int32_t y) {
    switch (g.CurrentScreen) {
    case Splash:
    case TitleSlide: return;
    case MainMenu: g.MainMenuHover = HoveredItem(g.MainMenuButtons, x, y); return;
    case LevelSelect: HoverLevelCells(g, x, y); return;
    case Credits: g.CreditsOkHover = HoveredItem(g.CreditsButtons, x, y); return;
    case SettingsScreen:
    case GameSettings: HoverSettings(g, x, y); return;
    case QuitDialog:
    case GameQuitDialog: g.QuitHover = HoveredItem(g.QuitButtons, x, y); return;
    case Playing:
        // The reacting area runs from the icon's left side to the right edge of the screen, one
        // tile high, with the borders themselves excluded.
        g.MenuIconHover =
            x > g.MenuIconPos.X && x < g.ScreenWidth && y > 0 && y < g.TileSize ? 1 : 0;
        return;
    case GameMenu: g.GameMenuHover = HoveredItem(g.GameMenuButtons, x, y); return;
    case LevelComplete: g.CompleteHover = HoveredItem(g.CompleteButtons, x, y); return;
    case GameComplete: g.GameCompleteHover = HoveredItem(g.GameCompleteButtons, x, y); return;
    }
}

}  // namespace ziblet

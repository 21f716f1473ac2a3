// The credits, the settings screen and the quit question over the title, and the level select.

#include "platform/sprites.h"
#include "screens/drawing.h"
#include "screens/screens.h"
#include "state/object_ids.h"

namespace ziblet {

void DrawCreditsScreen(Game& g) {
    DrawTitleDecorations(g);
    DrawPanel(g.CreditsLayout, CreditsPanel, CreditsPanelShadow);
    DrawButtonPair(g.CreditsButtons[1], g.CreditsOkHover != 0);
}

void DrawSettingsScreen(Game& g) {
    DrawTitleDecorations(g);
    DrawPanel(g.SettingsLayout, SettingsPanel, SettingsPanelShadow);
    DrawButtonPair(g.SettingsButtons[SettingsOk], g.SettingsHover == SettingsOk);
    DrawButtonPair(g.SettingsButtons[SettingsCancel], g.SettingsHover == SettingsCancel);
}

void DrawQuitDialogScreen(Game& g) {
    DrawTitleDecorations(g);
    DrawPanel(g.QuitLayout, QuitPanel, QuitPanelShadow);
    DrawButtonPair(g.QuitButtons[1], g.QuitHover == 1);
    DrawButtonPair(g.QuitButtons[2], g.QuitHover == 2);
}

void DrawLevelSelectScreen(Game& g) {
    const int t = g.TileSize;
    plat::DrawSprite(LevelSelectBackground, 0, 0, false);
    plat::DrawSprite(LevelSelectTitle, 0, g.LevelSelectTitleY, false);
    plat::DrawSprite(Separator, 0, g.SeparatorY, true);
    plat::DrawSprite(HangingCable1, g.LayoutLeft + t, 0, true);
    // Its cable runs off the left edge, so it keeps to the screen's edge, not the layout's.
    plat::DrawSprite(HangingCable2, 0, 0, true);
    plat::DrawSprite(Bubbling, g.BubblingPos.X, g.BubblingPos.Y, true);
    for (int r = 0; r < kLevelRows; ++r) {
        for (int c = 0; c < kLevelColumns; ++c) {
            const LevelCell& cell = g.LevelTable[c][r];
            if (cell.CellSprite == 0) continue;  // a cell whose picture could not be made
            if (cell.Hovered != 0) {
                plat::DrawSprite(CellShadowHover, cell.HoverShadowX, cell.HoverShadowY, true);
                plat::DrawSprite(cell.CellSprite, cell.HoverX, cell.HoverY, false);
            } else {
                plat::DrawSprite(CellShadow, cell.ShadowX, cell.ShadowY, true);
                plat::DrawSprite(cell.CellSprite, cell.X, cell.Y, false);
            }
        }
    }
    DrawButtonPair(g.LevelSelectButtons[1], g.BackHover != 0);
}

}  // namespace ziblet

// The menu screens' panels, hover tests and click handlers come with the screens themselves;
// until then these screens show their backgrounds and take no clicks.

#include "platform/sprites.h"
#include "screens/screens.h"
#include "shell/music.h"

namespace ziblet {

namespace {

constexpr int kTitleBackground = 3;
constexpr int kLevelSelectBackground = 7;

}  // namespace

void DrawCreditsScreen(Game&) { plat::DrawSprite(kTitleBackground, 0, 0, false); }
void DrawSettingsScreen(Game&) { plat::DrawSprite(kTitleBackground, 0, 0, false); }
void DrawQuitDialogScreen(Game&) { plat::DrawSprite(kTitleBackground, 0, 0, false); }
void DrawLevelSelectScreen(Game&) { plat::DrawSprite(kLevelSelectBackground, 0, 0, false); }
void DrawGameOverlay(Game&) {}

void RenderMainMenuButtons(Game&) {}
void RenderGameMenuButtons(Game&) {}
void RenderSettingsButtons(Game&) {}
void RenderLevelCompleteButtons(Game&) {}
void RenderQuitDialog(Game&) {}
void RenderLevelSelectHeader(Game&) {}
void RenderCreditsPanel(Game&) {}
void RenderGameCompletePanel(Game&) {}
void BuildLevelCells(Game&) {}
void RenderLevelCell(Game&, int8_t, int8_t) {}
void RenderLevelCompletePanel(Game&, int64_t, int8_t, int32_t, int8_t) {}
void RenderSettingsPanel(Game&, int32_t, int32_t) {}

void AnimateStrips(Game&) {}
void InitFallingStars(Game&) {}
void UpdateHover(Game&, int32_t, int32_t) {}

void HandleMainMenuClick(Game&) {}
void HandleLevelSelectClick(Game&) {}
void HandleCreditsClick(Game&) {}
void HandleSettingsClick(Game&) {}
void HandleQuitDialogClick(Game&) {}
void HandleGameMenuClick(Game&) {}
void HandleLevelCompleteClick(Game&) {}
void HandleGameCompleteClick(Game& g) {
    ReturnToMenuMusic(g);
    g.CurrentScreen = MainMenu;
}

}  // namespace ziblet

// The menu screens' panels, hover tests and click handlers come with the screens themselves;
// until then these screens show their backgrounds and take no clicks.

#include "platform/sound.h"
#include "platform/sprites.h"
#include "puzzle/completion.h"
#include "puzzle/level_start.h"
#include "screens/screens.h"
#include "shell/music.h"

namespace ziblet {

namespace {

constexpr int kTitleBackground = 3;
constexpr int kLevelSelectBackground = 7;

// Hover values of the in-game menu and the level-complete panel.
enum GameMenuItem : int32_t { GameMenuResume = 1, GameMenuRestart = 2 };
enum CompleteItem : int32_t { CompleteNext = 1, CompleteRetry = 2, CompleteMenu = 3 };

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
void PlayClickSound(Game& g) {
    // A channel of its own, so quick clicks overlap instead of cutting each other off.
    g.ClickChannel = plat::PlaySound(Click, plat::SoundNewChannel);
}

void HandleLevelSelectClick(Game& g) {
    if (g.BackHover == 1) return;  // BACK: the level select screen's own click
    if (g.CurrentColumn >= 0 && g.CurrentRow >= 0) StartLevelFromCell(g);
}
void HandleCreditsClick(Game&) {}
void HandleSettingsClick(Game&) {}
void HandleQuitDialogClick(Game&) {}
void HandleGameMenuClick(Game& g) {
    switch (g.GameMenuHover) {
    case GameMenuResume:
        PlayClickSound(g);
        ResumeLevel(g);
        g.GameMenuHover = 0;
        g.CurrentScreen = Playing;
        break;
    case GameMenuRestart:
        PlayClickSound(g);
        RestartLevel(g);
        break;
    default: break;
    }
}

void HandleLevelCompleteClick(Game& g) {
    g.SolvedCount = 0;
    for (int row = 0; row < kLevelRows; ++row)
        for (int col = 0; col < kLevelColumns; ++col)
            if (g.LevelTable[col][row].BestSteps > 0) ++g.SolvedCount;
    switch (g.CompleteHover) {
    case CompleteNext:
        PlayClickSound(g);
        if (g.SolvedCount == kLevelColumns * kLevelRows && g.Completed == 0) {
            g.Completed = 1;
            g.CurrentScreen = GameComplete;
        } else {
            StartNextLevel(g);
        }
        break;
    case CompleteRetry:
        PlayClickSound(g);
        RestartLevel(g);
        break;
    default: break;
    }
}
void HandleGameCompleteClick(Game& g) {
    ReturnToMenuMusic(g);
    g.CurrentScreen = MainMenu;
}

}  // namespace ziblet

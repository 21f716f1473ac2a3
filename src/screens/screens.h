#pragma once
// Every screen but the board: drawing, per-frame updates, hover tests and click handlers.

#include <string>

#include "state/game.h"

namespace ziblet {

// Drawing, one screen per frame.
void DrawTitleScreen(Game& g);  // Splash and TitleSlide
void DrawMainMenuScreen(Game& g);
void DrawCreditsScreen(Game& g);
void DrawSettingsScreen(Game& g);
void DrawQuitDialogScreen(Game& g);
void DrawLevelSelectScreen(Game& g);
// The overlays over the board, from GameMenu on, with the falling stars on GameComplete.
void DrawGameOverlay(Game& g);
// Draws and moves every falling star once.
void DrawFallingStars(Game& g);

// Text pictures, painted into the sprites that the layout made.
void RenderMainMenuButtons(Game& g);
void RenderGameMenuButtons(Game& g);
void RenderSettingsButtons(Game& g);
void RenderLevelCompleteButtons(Game& g);
void RenderQuitDialog(Game& g);
void RenderLevelSelectHeader(Game& g);
void RenderCreditsPanel(Game& g);
void RenderGameCompletePanel(Game& g);
// The texts of those two panels in the current language: the credits under their title, the
// game-complete message.
std::string CreditsBody(const Game& g);
std::string GameCompleteMessage(const Game& g);
// The 40 level cells, made anew with their screen rectangles.
void BuildLevelCells(Game& g);
// One cell again after a new best result.
void RenderLevelCell(Game& g, int8_t column, int8_t row);
void RenderLevelCompletePanel(Game& g, int64_t time, int8_t atoms, int32_t steps, int8_t stars);
void RenderSettingsPanel(Game& g, int32_t selected, int32_t mode);

// Per-frame updates.
void UpdateIntro(Game& g);
void AnimateStrips(Game& g);
void InitFallingStars(Game& g);

// The hover test of the current screen, with the pointer at (mx, my).
void UpdateHover(Game& g, int32_t mx, int32_t my);

// Click handlers, on the item the last hover test found. A click that starts a level or applies
// the settings says so as its last step; the shell carries it out (shell/main_loop.h).
enum class ClickAction { None, StartLevelFromCell, StartNextLevel, RestartLevel, ApplySettings };
// Sound Click once, on a new channel.
void PlayClickSound(Game& g);
void HandleMainMenuClick(Game& g);
ClickAction HandleLevelSelectClick(Game& g);
void HandleCreditsClick(Game& g);
ClickAction HandleSettingsClick(Game& g);
void HandleQuitDialogClick(Game& g);
ClickAction HandleGameMenuClick(Game& g);
ClickAction HandleLevelCompleteClick(Game& g);
void HandleGameCompleteClick(Game& g);

// The settings screens: the pending copies taken from the live settings, the panel painted
// with `firstHover` highlighted; OK applies them (the shell's ApplySettings).
void OpenSettings(Game& g, int32_t firstHover);
// The screen the settings return to: the in-game menu while a level runs, else the main menu.
ScreenState ScreenBehindSettings(const Game& g);

}  // namespace ziblet

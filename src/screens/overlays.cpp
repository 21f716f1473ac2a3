// What the in-game states draw over the board, and the falling stars of the game-complete screen.

#include <algorithm>

#include "platform/sprites.h"
#include "platform/system.h"
#include "screens/drawing.h"
#include "screens/screens.h"
#include "state/object_ids.h"

namespace ziblet {

void DrawGameOverlay(Game& g) {
    // Relies on the order of the screen values: those before GameMenu have nothing over the board.
    if (g.CurrentScreen < GameMenu) return;
    // Drawn before the panels and buttons so that it lies beneath them.
    plat::DrawSprite(Dimmer, 0, 0, true);
    switch (g.CurrentScreen) {
    case GameMenu:
        for (int k = 1; k <= 4; ++k) DrawButtonPair(g.GameMenuButtons[k], g.GameMenuHover == k);
        return;
    case GameSettings:
        DrawPanel(g.SettingsLayout, SettingsPanel, SettingsPanelShadow);
        DrawButtonPair(g.SettingsButtons[SettingsOk], g.SettingsHover == SettingsOk);
        DrawButtonPair(g.SettingsButtons[SettingsCancel], g.SettingsHover == SettingsCancel);
        return;
    case GameQuitDialog:
        DrawPanel(g.QuitLayout, QuitPanel, QuitPanelShadow);
        DrawButtonPair(g.QuitButtons[1], g.QuitHover == 1);
        DrawButtonPair(g.QuitButtons[2], g.QuitHover == 2);
        return;
    case LevelComplete:
        DrawPanel(g.CompleteLayout, CompletePanel, CompletePanelShadow);
        for (int k = 1; k <= 3; ++k) DrawButtonPair(g.CompleteButtons[k], g.CompleteHover == k);
        return;
    case GameComplete:
        DrawPanel(g.GameCompleteLayout, GameCompletePanel, GameCompletePanelShadow);
        DrawButtonPair(g.GameCompleteButtons[1], g.GameCompleteHover != 0);
        DrawFallingStars(g);
        return;
    default: return;
    }
}

// Sets every star anew, so a second call restarts the fall; resize keeps the list at
// kFallingStarCount rather than adding to it.
void InitFallingStars(Game& g) {
    const int32_t W = g.ScreenWidth, H = g.ScreenHeight, t = g.TileSize;
    g.FallingStars.resize(kFallingStarCount);
    g.LastStar = kFallingStarCount - 1;
    for (StarParticle& s : g.FallingStars) {
        s.X = plat::Rand(0, W);
        // Starts between one tile and one screen height above the top edge, so the stars come into
        // view spread out and not as a row.
        s.Y = -plat::Rand(t, H);
        s.Speed = plat::Rand(1, 5);
        s.Sprite = plat::Rand(0, 1) == 0 ? WhiteStar : YellowStar;
    }
}

void DrawFallingStars(Game& g) {
    const int32_t W = g.ScreenWidth, H = g.ScreenHeight;
    // The smaller bound wins, and an empty list gives -1, so the loop never indexes past the end
    // of FallingStars.
    const int32_t last = std::min<int32_t>(g.LastStar, static_cast<int32_t>(g.FallingStars.size()) - 1);
    for (int32_t i = 0; i <= last; ++i) {
        StarParticle& s = g.FallingStars[static_cast<size_t>(i)];
        // The stars share two sprites, so each one drawn turns its colour's sprite a little on.
        plat::RotateSprite(s.Sprite, 0.05);
        plat::DrawSprite(s.Sprite, s.X, s.Y, true);
        // The step is taken per call, so the fall follows the drawing rate: speed 3 crosses 600
        // pixels in 200 calls.
        s.Y += s.Speed;
        // A star past the bottom is reused above the top with a new column and speed but its old
        // colour.
        if (s.Y > H) {
            s.X = plat::Rand(0, W);
            s.Y = -32;
            s.Speed = plat::Rand(1, 5);
        }
    }
}

}  // namespace ziblet

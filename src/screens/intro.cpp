// The splash, the title slide and the main menu with the slide-in of its buttons.

#include "platform/sprites.h"
#include "screens/drawing.h"
#include "screens/screens.h"
#include "state/object_ids.h"

namespace ziblet {

void DrawTitleDecorations(Game& g) {
    const int t = g.TileSize;
    plat::DrawSprite(TitleBackground, 0, 0, false);
    plat::DrawSprite(Lbm, g.LayoutLeft + t, 0, true);
    plat::DrawSprite(TestTubePink, g.TestTubePinkPos.X, g.TestTubePinkPos.Y, true);
    plat::DrawSprite(TestTubeOrange, g.TestTubeOrangePos.X, g.TestTubeOrangePos.Y, true);
}

void DrawTitleScreen(Game& g) {
    if (g.CurrentScreen == Splash) {
        plat::DrawSprite(SplashBackground, 0, 0, false);
        return;
    }
    DrawTitleDecorations(g);
    if (g.TitleSlideY < g.ScreenHeight) {
        plat::DrawSprite(SplashBackground, 0, g.TitleSlideY, false);
        g.TitleSlideY += g.TitleSlideStep;
    }
}

void DrawMainMenuScreen(Game& g) {
    DrawTitleDecorations(g);
    if (g.MenuSlideOffset > 0) {
        // Each button is drawn 4 pixels higher than the one before; no hover face while sliding.
        for (int k = 1; k <= 4; ++k) {
            const MenuButton& b = g.MainMenuButtons[k];
            plat::DrawSprite(b.Shadow, b.ShadowX, b.ShadowY + g.MenuSlideOffset, true);
            plat::DrawSprite(b.Face, b.X, b.Y + g.MenuSlideOffset, false);
            g.MenuSlideOffset -= 4;
        }
        return;
    }
    for (int k = 1; k <= 4; ++k) DrawButtonPair(g.MainMenuButtons[k], g.MainMenuHover == k);
}

void UpdateIntro(Game& g) {
    if (g.CurrentScreen == Splash) {
        ++g.SplashFrames;
        if (g.SplashFrames > 100) {
            g.TitleSlideY = 0;
            g.CurrentScreen = TitleSlide;
            g.SplashFrames = 0;
        }
    }
    if (g.CurrentScreen == TitleSlide && g.TitleSlideY >= g.ScreenHeight) {
        plat::FreeSprite(SplashBackground);
        g.CurrentScreen = MainMenu;
        // Raised to a multiple of 4, so START begins at or just below the screen's bottom edge.
        int32_t offset = g.ScreenHeight - g.MainMenuButtons[1].Y;
        const int32_t rest = ((offset % 4) + 4) % 4;
        if (rest != 0) offset += 4 - rest;
        g.MenuSlideOffset = offset;
    }
}

}  // namespace ziblet

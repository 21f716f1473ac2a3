#include "platform/sprites.h"
#include "screens/screens.h"

namespace ziblet {

namespace {

constexpr int kTitleBackground = 3;
constexpr int kSplashBackground = 4;
constexpr int kLbm = 130;
constexpr int kTestTubeOrange = 131;
constexpr int kTestTubePink = 132;

void DrawTitleDecorations(Game& g) {
    const int t = g.TileSize, w = g.ScreenWidth, h = g.ScreenHeight;
    plat::DrawSprite(kTitleBackground, 0, 0, false);
    plat::DrawSprite(kLbm, t, 0, true);
    plat::DrawSprite(kTestTubePink, w - 5 * t, h - 3 * t, true);
    plat::DrawSprite(kTestTubeOrange, 5 * t, h - 5 * t, true);
}

}  // namespace

void DrawTitleScreen(Game& g) {
    if (g.CurrentScreen == Splash) {
        plat::DrawSprite(kSplashBackground, 0, 0, false);
        return;
    }
    DrawTitleDecorations(g);
    if (g.TitleSlideY < g.ScreenHeight) {
        plat::DrawSprite(kSplashBackground, 0, g.TitleSlideY, false);
        g.TitleSlideY += g.TitleSlideStep;
    }
}

void DrawMainMenuScreen(Game& g) {
    DrawTitleDecorations(g);
    if (g.MenuSlideOffset > 0) {
        for (int k = 1; k <= 4; ++k) {
            const MenuButton& b = g.MainMenuButtons[k];
            plat::DrawSprite(b.Shadow, b.ShadowX, b.ShadowY + g.MenuSlideOffset, true);
            plat::DrawSprite(b.Face, b.X, b.Y + g.MenuSlideOffset, false);
            g.MenuSlideOffset -= 4;
        }
        return;
    }
    for (int k = 1; k <= 4; ++k) {
        const MenuButton& b = g.MainMenuButtons[k];
        if (g.MainMenuHover == k) {
            plat::DrawSprite(b.HoverShadow, b.HoverShadowX, b.HoverShadowY, true);
            plat::DrawSprite(b.HoverFace, b.HoverX, b.HoverY, false);
        } else {
            plat::DrawSprite(b.Shadow, b.ShadowX, b.ShadowY, true);
            plat::DrawSprite(b.Face, b.X, b.Y, false);
        }
    }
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
        plat::FreeSprite(kSplashBackground);
        g.CurrentScreen = MainMenu;
        int32_t offset = g.ScreenHeight - g.MainMenuButtons[1].Y;
        if (offset % 4 != 0) offset += 4 - ((offset % 4) + 4) % 4;
        g.MenuSlideOffset = offset;
    }
}

}  // namespace ziblet

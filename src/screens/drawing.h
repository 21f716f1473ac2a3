#pragma once
// The two drawing patterns of every menu screen and overlay.

#include "platform/sprites.h"
#include "state/game.h"

namespace ziblet {

// A hovered button as its larger hover face with its shadow, any other as its face and shadow.
inline void DrawButtonPair(const MenuButton& b, bool hovered) {
    if (hovered) {
        plat::DrawSprite(b.HoverShadow, b.HoverShadowX, b.HoverShadowY, true);
        plat::DrawSprite(b.HoverFace, b.HoverX, b.HoverY, false);
    } else {
        plat::DrawSprite(b.Shadow, b.ShadowX, b.ShadowY, true);
        plat::DrawSprite(b.Face, b.X, b.Y, false);
    }
}

inline void DrawPanel(const PanelLayout& p, int32_t panel, int32_t shadow) {
    plat::DrawSprite(shadow, p.ShadowX, p.ShadowY, true);
    plat::DrawSprite(panel, p.X, p.Y, false);
}

// The title background with the lab machine and the two test tubes.
void DrawTitleDecorations(Game& g);

}  // namespace ziblet

#pragma once
// Screens and menus' part of the game's shared state: what each screen's hover test found.

#include <cstdint>
#include <vector>

namespace ziblet {

// One of the falling stars of the game-complete screen.
struct StarParticle {
    int32_t X = 0, Y = 0;
    int32_t Speed = 0;
    int32_t Sprite = 0;
};

inline constexpr int kFallingStarCount = 150;

struct ScreensState {
    std::vector<StarParticle> FallingStars;
    int32_t LastStar = 0;

    int32_t MainMenuHover = 0;
    int32_t GameMenuHover = 0;
    int32_t SettingsHover = 0;
    int32_t CompleteHover = 0;
    int32_t CreditsOkHover = 0;
    int32_t QuitHover = 0;
    int32_t GameCompleteHover = 0;
    int32_t BackHover = 0;
    uint8_t MenuIconHover = 0;
};

}  // namespace ziblet

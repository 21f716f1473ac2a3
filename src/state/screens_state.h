#pragma once
// Screens and menus' part of the game's shared state: what each screen's hover test found, the
// settings being edited, the falling stars and the strip animations.

#include <cstdint>
#include <string>
#include <vector>

namespace ziblet {

// One of the falling stars of the game-complete screen.
struct StarParticle {
    int32_t X = 0, Y = 0;
    int32_t Speed = 0;
    int32_t Sprite = 0;
};

inline constexpr int kFallingStarCount = 150;

// The frame shown by one strip of frames laid side by side.
struct StripAnimation {
    int32_t DelayCounter = 0;
    int32_t FrameX = 0;
};

// The items of the settings screen, as SettingsHover and SettingsButtons number them: four rows,
// then the two buttons.
enum SettingsItem : int32_t {
    SettingsLanguage = 1,
    SettingsMusic = 2,
    SettingsScreenMode = 3,
    SettingsResolution = 4,
    SettingsOk = 5,
    SettingsCancel = 6
};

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

    // The copies that a settings screen edits; OK applies them, CANCEL drops them.
    std::string PendingLanguage;
    int32_t PendingMusic = 1;
    int32_t PendingGameScreen = 2;
    int32_t PendingResolution = 1;
    // The entry of ResolutionList that the settings panel shows.
    int32_t ResolutionCurrent = 1;

    StripAnimation LbmAnimation;
    StripAnimation BubblingAnimation;
    StripAnimation LabTubeAnimation;
    StripAnimation ConsoleAnimation;
    StripAnimation SelectorAnimation;
};

}  // namespace ziblet

#pragma once
// The fixed numbers of the game's sprites and images, on which the loader, the layout, the text
// pictures and every screen agree. The sounds are SoundId (state/shell_state.h); font 0 is the
// interface font.

#include <array>
#include <cstdint>
#include <string>

#include "state/shell_state.h"

namespace ziblet {

enum SpriteId : int32_t {
    Screenshot = 0,
    ShadowSource = 1,
    Dimmer = 2,
    TitleBackground = 3,
    SplashBackground = 4,
    // 5 is not used.
    Pointer = 6,
    LevelSelectBackground = 7,
    GameBackground = 8,
    TopBar = 9,
    LevelBanner = 10,
    LevelsIcon = 11,
    TimeIcon = 12,
    ClockText = 13,
    StepsIcon = 14,
    StepsText = 15,
    MenuIcon = 16,
    MenuIconActive = 17,
    AtomIcon = 18,
    AtomCountText = 19,
    FirstAtomPicture = 20,  // AtomPictures: 20 to 67, in kAtomCodes order
    LastAtomPicture = 67,

    // Text pictures, made blank by the layout and painted by the text routines.
    LevelSelectTitle = 68,
    Separator = 69,
    BackButton = 70,
    BackButtonHover = 71,
    CellShadow = 72,
    CellShadowHover = 73,
    MenuStartButton = 74,
    MenuSettingsButton = 75,
    MenuCreditsButton = 76,
    MenuQuitButton = 77,
    ButtonShadow = 78,
    MenuStartButtonHover = 79,
    MenuSettingsButtonHover = 80,
    MenuCreditsButtonHover = 81,
    MenuQuitButtonHover = 82,
    ButtonShadowHover = 83,
    CreditsPanel = 84,
    CreditsPanelShadow = 85,
    CreditsOkButton = 86,
    CreditsOkButtonHover = 87,
    QuitPanel = 88,
    QuitPanelShadow = 89,
    YesButton = 90,
    YesButtonHover = 91,
    NoButton = 92,
    NoButtonHover = 93,
    SettingsPanel = 94,
    SettingsPanelShadow = 95,
    SettingsOkButton = 96,
    SettingsOkButtonHover = 97,
    SettingsCancelButton = 98,
    SettingsCancelButtonHover = 99,
    ResumeButton = 100,
    ResumeButtonHover = 101,
    RestartButton = 102,
    RestartButtonHover = 103,
    GameSettingsButton = 104,
    GameSettingsButtonHover = 105,
    GameQuitButton = 106,
    GameQuitButtonHover = 107,
    CompletePanel = 108,
    CompletePanelShadow = 109,
    NextButton = 110,
    NextButtonHover = 111,
    RetryButton = 112,
    RetryButtonHover = 113,
    CompleteMenuButton = 114,
    CompleteMenuButtonHover = 115,
    GameCompletePanel = 116,
    GameCompletePanelShadow = 117,
    GameCompleteMenuButton = 118,
    GameCompleteMenuButtonHover = 119,

    WhiteStar = 120,
    YellowStar = 121,
    Selector = 122,
    LabTubeBlue = 123,
    LabTubeGreen = 124,
    LabTubePink = 125,
    LabTubePurple = 126,
    LabTubeRed = 127,
    LabTubeYellow = 128,
    Bubbling = 129,
    Lbm = 130,
    TestTubeOrange = 131,
    TestTubePink = 132,
    HangingCable1 = 133,
    HangingCable2 = 134,
    Console = 135,
    TjLeft = 136,
    TjRight = 137,
};

enum ImageId : int32_t {
    StarOverlay0 = 0,
    StarOverlay1 = 1,
    StarOverlay2 = 2,
    StarOverlay3 = 3,
    WhiteStarImage = 4,
    YellowStarImage = 5,
};

inline constexpr int32_t kUiFont = 0;

// The atom pictures: the entry of an atom is its code + ".png"; sprite 20 + index.
inline constexpr int kAtomPictureCount = 48;
inline constexpr std::array<const char*, kAtomPictureCount> kAtomCodes = {
    "C1",  "C2",  "C3",  "C4",  "C5",  "C6",  "C7",  "C8",  "C9",  "C10", "C12", "C13",
    "C14", "C15", "C19", "C20", "C21", "C22", "C23", "C25", "C28", "F3",  "F4",  "H1",
    "H2",  "H3",  "H4",  "H5",  "H6",  "H7",  "H8",  "N1",  "N2",  "N3",  "N4",  "O1",
    "O2",  "O3",  "O4",  "O5",  "O6",  "O9",  "O10", "O11", "Si1", "Br1", "Br2", "Br3"};

// The sprite of an atom code, or -1 when the game has no picture for it.
int32_t AtomSprite(const std::string& code);

}  // namespace ziblet

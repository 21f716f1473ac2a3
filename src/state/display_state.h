#pragma once
// Display and assets' part of the game's shared state: the screen, its units and the layout.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/images.h"

namespace ziblet {

enum AspectClass : int32_t {
    Aspect3x2 = 0,
    Aspect4x3 = 1,
    Aspect5x4 = 2,
    Aspect16x9 = 3,
    Aspect16x10 = 4,
    Aspect17x9 = 5,
    Aspect21x9 = 6,
    AspectOther = 7,
};

// One button of a screen's button table.
struct MenuButton {
    int32_t X = 0, Y = 0;
    int32_t Face = 0;
    int32_t Shadow = 0;
    int32_t ShadowX = 0, ShadowY = 0;
    int32_t RightEdge = 0, BottomEdge = 0;
    int32_t HoverX = 0, HoverY = 0;
    int32_t HoverFace = 0;
    int32_t HoverShadow = 0;
    int32_t HoverShadowX = 0, HoverShadowY = 0;
};

// The globals of one panel: top left, shadow, size, row band and one extra value.
struct PanelLayout {
    int32_t X = 0, Y = 0;
    int32_t ShadowX = 0, ShadowY = 0;
    int32_t Width = 0, Height = 0;
    int32_t Band = 0;
    int32_t Extra = 0;
};

// A position in screen pixels: a top-bar slot or a decoration anchor.
struct HudSlot {
    int32_t X = 0, Y = 0;
};

// Interface colours.
inline constexpr plat::Colour kButtonColour{91, 200, 208, 255};
inline constexpr plat::Colour kHoverColour{255, 125, 2, 255};
inline constexpr plat::Colour kHighlightColour{255, 125, 2, 255};
inline constexpr plat::Colour kTextColour{255, 255, 255, 255};
inline constexpr plat::Colour kBarColour{91, 200, 208, 255};

struct DisplayState {
    // Button tables by item number, from 1; element 0 of each is not used.
    std::array<MenuButton, 5> MainMenuButtons{};
    std::array<MenuButton, 5> GameMenuButtons{};
    std::array<MenuButton, 7> SettingsButtons{};  // four rows (hit boxes only), OK, CANCEL
    std::array<MenuButton, 4> CompleteButtons{};
    std::array<MenuButton, 2> CreditsButtons{};
    std::array<MenuButton, 3> QuitButtons{};
    std::array<MenuButton, 2> GameCompleteButtons{};
    std::array<MenuButton, 2> LevelSelectButtons{};

    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    int32_t ScreenOpened = 0;
    int32_t WindowCursor = 0;
    int32_t AspectRatio = 0;
    int32_t TileSize = 0;
    // The width the layout is worked out for and where it starts: the screen's own width and 0,
    // except on a screen wider than 2:1, where it is the 16:9 area of its height, centred.
    int32_t LayoutWidth = 0;
    int32_t LayoutLeft = 0;
    double SlideStep = 8.0;
    double SlideProgress = 8.0;
    int32_t TitleSlideStep = 0;

    // Layout units.
    int32_t ButtonWidth = 0;
    int32_t ButtonHeight = 0;
    int32_t ButtonGrow = 0;
    int32_t FontSize = 0;
    int32_t CellSize = 0;
    int32_t CellSizeHover = 0;

    // Panels.
    PanelLayout SettingsLayout;
    PanelLayout CompleteLayout;
    PanelLayout CreditsLayout;
    PanelLayout QuitLayout;
    PanelLayout GameCompleteLayout;

    // Top-bar slots.
    HudSlot LevelsIconPos;
    HudSlot LevelBannerPos;
    HudSlot AtomIconPos;
    HudSlot AtomCountPos;
    HudSlot TimeIconPos;
    HudSlot ClockPos;
    HudSlot StepsIconPos;
    HudSlot StepsPos;
    HudSlot MenuIconPos;

    // Level select.
    int32_t LevelSelectTitleY = 0;
    int32_t SeparatorY = 0;

    // Decoration anchors.
    HudSlot TestTubePinkPos;
    HudSlot TestTubeOrangePos;
    HudSlot BubblingPos;
    HudSlot LabTubePos;
    HudSlot ConsolePos;
    HudSlot LayoutPos;
};

}  // namespace ziblet

#pragma once
// Display and assets' part of the game's shared state: the screen, its units and the layout.

#include <cstdint>
#include <string>
#include <vector>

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

struct DisplayState {
    // Button tables; element 0 of each is not used.
    std::vector<MenuButton> MainMenuButtons = std::vector<MenuButton>(5);
    std::vector<MenuButton> GameMenuButtons = std::vector<MenuButton>(5);
    std::vector<MenuButton> SettingsButtons = std::vector<MenuButton>(7);
    std::vector<MenuButton> CompleteButtons = std::vector<MenuButton>(4);
    std::vector<MenuButton> CreditsButtons = std::vector<MenuButton>(2);
    std::vector<MenuButton> QuitButtons = std::vector<MenuButton>(3);
    std::vector<MenuButton> GameCompleteButtons = std::vector<MenuButton>(2);
    std::vector<MenuButton> LevelSelectButtons = std::vector<MenuButton>(2);

    std::vector<std::string> ResolutionList;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    int32_t ScreenOpened = 0;
    int32_t WindowCursor = 0;
    int32_t AspectRatio = 0;
    int32_t TileSize = 0;
    double SlideStep = 8.0;
    double SlideProgress = 8.0;
    int32_t TitleSlideStep = 0;
};

}  // namespace ziblet

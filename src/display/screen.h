#pragma once
// The screen: the windowed resolutions, the screen size, opening the screen in one of the three
// display modes, the aspect class with the tile size, and the pointer.

#include <array>
#include <cstdint>
#include <string_view>

#include "state/game.h"

namespace ziblet {

extern const char* const kWindowTitle;

// The window sizes of the settings, by `Resolution`.
inline constexpr std::array<std::string_view, 10> kResolutionList = {
    "1024x576",  "1280x720",  "1366x768",  "1600x900",  "1920x1080",
    "2048x1152", "2560x1440", "2880x1620", "3200x1800", "3840x2160"};

struct WindowSize {
    int32_t Width = 0, Height = 0;
};
// The window of a `Resolution`; one the list has no entry for reads as the default 1280x720.
WindowSize WindowSizeFor(int32_t resolution);

void DetermineScreenSize(Game& g);
void OpenGameScreen(Game& g);
// Tells the player and throws FatalError.
[[noreturn]] void ExitWithScreenError(Game& g);
int32_t ClassifyAspectRatio(int32_t width, int32_t height);
void SetAspectAndTileSize(Game& g);
void ShowGameWindow(Game& g);
void DrawPointer(Game& g);

}  // namespace ziblet

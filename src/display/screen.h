#pragma once
// The screen: the windowed resolutions, the screen size, opening the screen in one of the three
// display modes, the aspect class with the tile size, and the pointer.

#include <string>

#include "state/game.h"

namespace ziblet {

extern const char* const kWindowTitle;

void BuildResolutionList(Game& g);
void DetermineScreenSize(Game& g);
void OpenGameScreen(Game& g);
[[noreturn]] void ExitWithScreenError(Game& g);
int32_t ClassifyAspectRatio(int32_t width, int32_t height);
void SetAspectAndTileSize(Game& g);
void ShowGameWindow(Game& g);
void DrawPointer(Game& g);

}  // namespace ziblet

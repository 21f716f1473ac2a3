#pragma once
// The key commands: the move keys, the piece selection, the screenshot, the music switch and
// Escape, each screen's back key.

#include <cstdint>
#include <string>

#include "state/game.h"

namespace ziblet {

void HandleKeyboard(Game& g);
void HandleEscapeKey(Game& g);
void TakeScreenshot(Game& g);
// The screenshot file's bytes for a picture given as rows top to bottom of blue, green, red and
// a fourth byte.
std::string ScreenshotBytes(const uint8_t* bgra, int width, int height);

}  // namespace ziblet

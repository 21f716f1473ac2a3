#pragma once
// Every picture and sound of the data pack "Ziblet.data", loaded into its fixed number.

#include <cstdint>
#include <string>

#include "state/game.h"

namespace ziblet {

void LoadSounds(Game& g);
void LoadAssets(Game& g);
void LoadLevelThumbnails(Game& g);
[[noreturn]] void ExitWithAssetError(Game& g, const std::string& entry);

// One background ("title", "vorn", "levelselect" or "ingame") of the current aspect class.
void LoadAspectBackground(Game& g, const std::string& kind, int32_t sprite);

// The fit rules of the backgrounds: each takes a decoded image and gives the image that holds
// the result at the screen's width (the same number, or a new one that replaced it).
int32_t FitToScreenWidth(Game& g, int32_t image);
int32_t StretchToScreen(Game& g, int32_t image);
int32_t CoverScreen(Game& g, int32_t image);
// A screen wider than 2:1: the picture fitted to the 16:9 area the layout stands in, its sides
// drawn out to the screen's edges; the result is the screen's size.
int32_t ExtendToScreen(Game& g, int32_t image);

}  // namespace ziblet

#pragma once
// Every picture and sound of the data pack "Ziblet.data", loaded into its fixed number.

#include <string>

#include "shell/game.h"

namespace ziblet {

void LoadSounds(Game& g);
void LoadAssets(Game& g);
void LoadLevelThumbnails(Game& g);
[[noreturn]] void ExitWithAssetError(Game& g, const std::string& entry);

}  // namespace ziblet

#pragma once
// Every picture and sound of the data pack "Ziblet.data", loaded into its fixed number.

#include <cstdint>
#include <string>

#include "platform/pack.h"
#include "state/game.h"

namespace ziblet {

// Each batch opens the pack for itself and closes it at its end. A missing or damaged entry is
// fatal: it is logged, the pack closed and the screen too, the player told, and FatalError
// thrown for the shell's final clean-up.
void LoadSounds(Game& g);
// The pictures and then the level thumbnails, from one opening of the pack.
void LoadPictures(Game& g);
// UiFont, which every caption is drawn in, is a file the game needs as it needs the pack's: when
// it did not load or draws no letter (no face found, a truncated or damaged face), the program
// ends with the asset error, naming the face, rather than showing blank captions.
void CheckUiFont(Game& g);

// The two halves of LoadPictures, on its open pack.
void LoadAssets(Game& g, plat::Pack& pack);
void LoadLevelThumbnails(Game& g, plat::Pack& pack);
// One background ("title", "vorn", "levelselect" or "ingame") of the current aspect class.
void LoadAspectBackground(Game& g, plat::Pack& pack, const std::string& kind, int32_t sprite);

// The screen a background is fitted to, as the display set it up.
struct BackgroundScreen {
    int32_t ScreenWidth = 0, ScreenHeight = 0;
    int32_t LayoutWidth = 0, LayoutLeft = 0;
};
BackgroundScreen ScreenOf(const Game& g);

// The fit rules of the backgrounds: each takes a decoded image and gives the image that holds
// the result at the screen's width (the same number, or a new one that replaced it).
int32_t FitToScreenWidth(const BackgroundScreen& g, int32_t image);
int32_t StretchToScreen(const BackgroundScreen& g, int32_t image);
int32_t CoverScreen(const BackgroundScreen& g, int32_t image);
// A screen wider than 2:1: the picture fitted to the 16:9 area the layout stands in, its sides
// drawn out to the screen's edges; the result is the screen's size.
int32_t ExtendToScreen(const BackgroundScreen& g, int32_t image);

}  // namespace ziblet

#pragma once
// Painting a text picture: a filled picture of the sprite's size, texts placed by their measured
// box, then copied whole into the sprite and released.

#include <string>

#include "platform/images.h"
#include "platform/text.h"
#include "state/game.h"

namespace ziblet {

// A new picture of w x h filled with the colour; 0 when it cannot be made.
int NewPicture(int32_t width, int32_t height, plat::Colour fill);
// Copies the picture into the sprite at 0, 0 and releases it (0 is ignored).
void PictureToSprite(int image, int32_t sprite);
// Draws the text in the interface font at `size` pixels, the box's top-left corner at (x, y).
void PaintText(int image, double size, double x, double y, const std::string& text,
               plat::Colour colour);
// The layout box of the text in the interface font at `size`.
plat::TextSize MeasureUiText(double size, const std::string& text);
// The text in capital letters (the Latin letters of the game's languages).
std::string UpperCaseText(const std::string& text);
// A button's face (bw x bh) and hover face ((bw + g) x (bh + g)) showing one text.
void PaintButtonPair(const Game& g, int32_t face, int32_t hover, const std::string& text);
// A panel's title, centred across the panel and in its top band.
void PaintPanelTitle(const Game& g, int image, const PanelLayout& panel, const std::string& text);

}  // namespace ziblet

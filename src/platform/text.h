#pragma once
// Vector text: fonts addressed by number, sizes in pixels (the em size) as real numbers. A text
// is placed by its layout box: its width, and the font's line spacing as its height; drawing at
// a point puts the box's top-left corner there. Texts are UTF-8.

#include <string>

#include "platform/images.h"

namespace plat {

// The numbers 0 .. kFirstRunTimeFont - 1 are the game's fixed fonts.
inline constexpr int kFirstRunTimeFont = 1;

struct TextSize {
    double width = 0.0, height = 0.0;
};

// The lowest number from kFirstRunTimeFont up that holds no font (free until one is loaded).
int NewFontNumber();
// Loads font n: the face that fontconfig gives for the family name ("Arial" finds its
// metric-compatible free face), bold or regular, at `pixels`. Replaces what n held.
bool LoadFont(int n, const std::string& family, double pixels, bool bold);
// Whether font n is loaded and draws a letter: a face that opens but is cut short or damaged
// may draw nothing.
bool FontDraws(int n);
// Changes the font's size.
void SetFontSize(int n, double pixels);
double FontSize(int n);
// Frees font n.
void FreeFont(int n);

// The layout box of the text set on one line; 0 x 0 when n holds no font.
TextSize MeasureText(int font, const std::string& text);
// Draws the text antialiased into image `image`, its box's top-left corner at (x, y), laid over
// by the colour's alpha.
bool DrawText(int font, int image, double x, double y, const std::string& text, Colour colour);
// Draws the text on the screen's back buffer, with no background.
bool DrawTextOnScreen(int font, double x, double y, const std::string& text, Colour colour);

// A paragraph in the box (x, y, w, h): wrapped at blanks to the width (a word wider than the box
// is broken), each line centred across the box, the first line at its top; "\n", CR LF and CR
// start new lines; nothing is drawn outside the box.
bool DrawParagraph(int font, int image, double x, double y, double width, double height,
                   const std::string& text, Colour colour);
// Height of the paragraph laid out at width w: its lines times the line spacing, no more than
// `height` when that is above 0.
double MeasureParagraph(int font, const std::string& text, double width, double height = 0.0);

}  // namespace plat

#include "platform/text.h"

// Not yet built: every operation reports failure.
namespace plat {

int NewFontNumber() { return kFirstRunTimeFont; }
bool LoadFont(int, const std::string&, double, bool) { return false; }
void SetFontSize(int, double) {}
double FontSize(int) { return 0; }
void FreeFont(int) {}
TextSize MeasureText(int, const std::string&) { return {}; }
bool DrawText(int, int, double, double, const std::string&, Colour) { return false; }
bool DrawTextOnScreen(int, double, double, const std::string&, Colour) { return false; }
bool DrawParagraph(int, int, double, double, double, double, const std::string&, Colour) { return false; }
double MeasureParagraph(int, const std::string&, double, double) { return 0; }

}  // namespace plat

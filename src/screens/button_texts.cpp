// The faces of every button and the panels that carry no game values, in the current language.

#include <string>

#include "lang/text_table.h"
#include "platform/text.h"
#include "screens/paint.h"
#include "screens/screens.h"
#include "state/object_ids.h"

namespace ziblet {

namespace {

// The fixed lines of the credits: the same in every language. The studio made the code, the
// pictures, the music and the pointer itself; the logo is set in a free typeface.
constexpr const char* kAuthor = "Brackenfall Game Studio";
constexpr const char* kMakerBlock =
    "\u00A9 2026 Brackenfall Game Studio\n"
    "Brackenfall Game Studio\n"
    "Orvantis Interactive\n"
    "www.brackenfall.example\n"
    "www.orvantis.example";
constexpr const char* kArtist = "Brackenfall Game Studio / www.brackenfall.example";
constexpr const char* kMusician = "Brackenfall Game Studio / www.brackenfall.example";
constexpr const char* kPointerArtist = "Brackenfall Game Studio / www.brackenfall.example";
constexpr const char* kLogoTypeface = "Liberation Sans / SIL Open Font License";

}  // namespace

// Each call passes one text for both the face and the hover face, so the two carry the same word.
// The text is looked up at the call, so a change of language needs these painted again.
void RenderMainMenuButtons(Game& g) {
    PaintButtonPair(g, MenuStartButton, MenuStartButtonHover, GetText(g, "tMenuSTART"));
    PaintButtonPair(g, MenuSettingsButton, MenuSettingsButtonHover, GetText(g, "tMenuSETTINGS"));
    PaintButtonPair(g, MenuCreditsButton, MenuCreditsButtonHover, GetText(g, "tMenuCREDITS"));
    PaintButtonPair(g, MenuQuitButton, MenuQuitButtonHover, GetText(g, "tMenuQUIT"));
}

void RenderGameMenuButtons(Game& g) {
    PaintButtonPair(g, ResumeButton, ResumeButtonHover, GetText(g, "tInGameRESUME"));
    // SETTINGS and QUIT read the main menu's words.
    PaintButtonPair(g, GameSettingsButton, GameSettingsButtonHover, GetText(g, "tMenuSETTINGS"));
    PaintButtonPair(g, RestartButton, RestartButtonHover, GetText(g, "tInGameRESTART"));
    PaintButtonPair(g, GameQuitButton, GameQuitButtonHover, GetText(g, "tMenuQUIT"));
}

void RenderSettingsButtons(Game& g) {
    PaintButtonPair(g, SettingsOkButton, SettingsOkButtonHover, GetText(g, "tSettingsOK"));
    PaintButtonPair(g, SettingsCancelButton, SettingsCancelButtonHover,
                    GetText(g, "tSettingsCANCEL"));
}

void RenderLevelCompleteButtons(Game& g) {
    PaintButtonPair(g, RetryButton, RetryButtonHover, GetText(g, "tCompleteRETRY"));
    PaintButtonPair(g, NextButton, NextButtonHover, GetText(g, "tCompleteNEXT"));
    PaintButtonPair(g, CompleteMenuButton, CompleteMenuButtonHover, GetText(g, "tCompleteMENU"));
}

// The panel and the buttons are independent: when NewPicture returns 0 the panel is skipped, and
// YES and NO are still painted.
void RenderQuitDialog(Game& g) {
    const PanelLayout& p = g.QuitLayout;
    const int image = NewPicture(p.Width, p.Height, kButtonColour);
    if (image != 0) {
        PaintPanelTitle(g, image, p, GetText(g, "tQuitTITLE"));
        // Set right before the paragraph, because kUiFont is shared and a size left by an earlier
        // text would otherwise apply.
        plat::SetFontSize(kUiFont, g.FontSize);
        // The text box starts below the title band and keeps 10 free at each side: a panel 400
        // wide leaves 380.
        plat::DrawParagraph(kUiFont, image, 10, p.Band, p.Width - 20, p.Height - p.Band,
                            GetText(g, "tQuitQUESTION"), kTextColour);
        // Handed on after the title and the question are painted, so the sprite gets the finished
        // picture.
        PictureToSprite(image, QuitPanel);
    }
    PaintButtonPair(g, YesButton, YesButtonHover, GetText(g, "tQuitYES"));
    PaintButtonPair(g, NoButton, NoButtonHover, GetText(g, "tQuitNO"));
}

void RenderLevelSelectHeader(Game& g) {
    const int32_t W = g.ScreenWidth, H = g.ScreenHeight;
    // H / 8 drops the remainder: a height of 1084 gives a picture 135 high, while the size below
    // comes to 67.75.
    const int image = NewPicture(W, H / 8, kButtonColour);
    if (image != 0) {
        // Half the band's height taken in floating point, not half the picture's height.
        const double size = H / 16.0;
        const std::string& title = GetText(g, "tLevelSelectTITLE");
        const plat::TextSize box = MeasureUiText(size, title);
        // Here size is both the font size and the middle line of the band, so taking off half the
        // measured box centres the title in both directions. The box has to be measured at this
        // same size.
        PaintText(image, size, W / 2 - box.width / 2, size - box.height / 2, title, kTextColour);
        PictureToSprite(image, LevelSelectTitle);
    }
    PaintButtonPair(g, BackButton, BackButtonHover, GetText(g, "tLevelSelectBACK"));
}

// The headings follow the current language, while the lines below them are the fixed constants
// above.
std::string CreditsBody(const Game& g) {
    std::string body = UpperCaseText("Ziblet") + " 1.0.0.0\n\n";
    // kMakerBlock has no break at its end: the one added here closes its last line, and the one
    // that opens the next statement makes the empty line.
    body += GetText(g, "tCreditsCODEDESIGN") + "\n" + kAuthor + "\n\n" + kMakerBlock + "\n";
    body += "\n" + GetText(g, "tCreditsGFX") + "\n" + kArtist + "\n";
    // This block and the next end with their own empty line, so the heading after each needs no
    // leading break.
    body += "\n" + GetText(g, "tCreditsMUSIC") + "\n" + kMusician + "\n\n";
    body += GetText(g, "tCreditsPOINTER") + "\n" + kPointerArtist + "\n\n";
    body += GetText(g, "tCreditsLOGO") + "\n" + kLogoTypeface;
    return body;
}

// The empty line is part of the message, so it counts in the height RenderGameCompletePanel
// measures.
std::string GameCompleteMessage(const Game& g) {
    return GetText(g, "tGcCONGRATULATIONS") + "\n\n" + GetText(g, "tGcGAMECOMPLETE");
}

void RenderCreditsPanel(Game& g) {
    const PanelLayout& p = g.CreditsLayout;
    const int image = NewPicture(p.Width, p.Height, kButtonColour);
    if (image != 0) {
        PaintPanelTitle(g, image, p, GetText(g, "tCreditsTITLE"));
        // Extra is the font size in this panel; in RenderGameCompletePanel the same field is a
        // margin.
        plat::SetFontSize(kUiFont, p.Extra);
        plat::DrawParagraph(kUiFont, image, 0, p.Band, p.Width, p.Height - p.Band, CreditsBody(g),
                            kTextColour);
        PictureToSprite(image, CreditsPanel);
    }
    // This OK has its own key, apart from tSettingsOK, so changing one text leaves the other
    // button as it was.
    PaintButtonPair(g, CreditsOkButton, CreditsOkButtonHover, GetText(g, "tMenuOK"));
}

void RenderGameCompletePanel(Game& g) {
    const PanelLayout& p = g.GameCompleteLayout;
    const int image = NewPicture(p.Width, p.Height, kButtonColour);
    if (image != 0) {
        const std::string message = GameCompleteMessage(g);
        // Extra is taken off twice, for top and bottom: a panel 600 high with an Extra of 50
        // leaves 500 for the text.
        const double boxHeight = p.Height - 2 * p.Extra;
        plat::SetFontSize(kUiFont, 1.5 * g.FontSize);
        // Measured with the font size, width and height that the draw below uses; if they
        // differed, the text would sit off centre.
        const double ph = plat::MeasureParagraph(kUiFont, message, p.Width, boxHeight);
        // A text 200 high in a panel 600 high starts at 300 - 100 = 200 and ends at 400, with
        // equal space above and below.
        plat::DrawParagraph(kUiFont, image, 0, p.Height / 2 - ph / 2, p.Width, boxHeight, message,
                            kTextColour);
        PictureToSprite(image, GameCompletePanel);
    }
    PaintButtonPair(g, GameCompleteMenuButton, GameCompleteMenuButtonHover, GetText(g, "tGcMENU"));
}

}  // namespace ziblet

// The pictures whose content changes in play: the level cells, the level-complete panel and the
// settings panel.

#include <string>

#include "display/screen.h"
#include "lang/language_pack.h"
#include "lang/text_table.h"
#include "platform/sprites.h"
#include "screens/paint.h"
#include "screens/playing_screen.h"
#include "screens/screens.h"
#include "state/object_ids.h"

namespace ziblet {

namespace {

// The cell picture is painted at one size whatever the screen, and only zoomed.
constexpr int32_t kCellPicture = 256;
constexpr double kCellFont = 42.0;
constexpr plat::Colour kDisabledGrey{95, 95, 95, 95};

void PaintCellNumber(int image, int32_t number) {
    const std::string text = std::to_string(number);
    const plat::TextSize box = MeasureUiText(kCellFont, text);
    // A text 50 wide starts at 128 - 25 = 103. The 12 pixels above it match the margin below the
    // steps.
    PaintText(image, kCellFont, kCellPicture / 2 - box.width / 2, 12, text, kTextColour);
}

void PaintCellSteps(int image, int32_t steps) {
    const std::string text = std::to_string(steps);
    const plat::TextSize box = MeasureUiText(kCellFont, text);
    PaintText(image, kCellFont, kCellPicture / 2 - box.width / 2, kCellPicture - 12 - box.height,
              text, kTextColour);
}

// The number, the steps under the overlay for a solved level (a fresh build), the overlay, and
// the steps over it (a repaint after a new best).
int PaintCellPicture(const LevelCell& cell, int32_t number, bool stepsOnTop) {
    const int image = NewPicture(kCellPicture, kCellPicture, kButtonColour);
    if (image == 0) return 0;
    PaintCellNumber(image, number);
    if (!stepsOnTop && cell.BestSteps != 0) PaintCellSteps(image, cell.BestSteps);
    // cell.Stars is used directly as the overlay's image number. Zero BestSteps means unsolved and
    // takes StarOverlay0 whatever Stars holds; a number outside the overlay range draws none.
    const int overlay = cell.BestSteps == 0 ? static_cast<int>(StarOverlay0) : cell.Stars;
    if (overlay >= StarOverlay0 && overlay <= StarOverlay3)
        plat::DrawImage(overlay, image, 0, 0, kCellPicture, kCellPicture, true);
    if (stepsOnTop) PaintCellSteps(image, cell.BestSteps);
    return image;
}

// A row's label at the left and its value right-aligned, centred in the row's band.
void PaintRow(const Game& g, int image, const PanelLayout& p, int row, const std::string& label,
              const std::string& value, plat::Colour colour) {
    // Band 0 belongs to the title, so the rows count from 1: with a Band of 60, row 2 is centred
    // at 2 * 60 + 30 = 150.
    const double mid = row * p.Band + p.Band / 2;
    const plat::TextSize l = MeasureUiText(g.FontSize, label);
    PaintText(image, g.FontSize, 10, mid - l.height / 2, label, colour);
    const plat::TextSize v = MeasureUiText(g.FontSize, value);
    PaintText(image, g.FontSize, p.Width - v.width - 10, mid - v.height / 2, value, colour);
}

}  // namespace

// Paints the numbered pictures and works out the resting and hover positions that drawing and the
// pointer test read. BestSteps and Stars must be filled in before the call, since the pictures
// show them.
void BuildLevelCells(Game& g) {
    const int32_t W = g.ScreenWidth, H = g.ScreenHeight, bh = g.ButtonHeight, grow = g.ButtonGrow;
    const int32_t C = g.CellSize, G = bh / 2;
    // Half of ten cells and nine gaps is taken from the middle, which centres the grid: W = 1920,
    // C = 100 and G = 30 give 960 - 500 - 120 - 15 = 325, and the tenth column ends at 1595, 325
    // from the right edge.
    const int32_t x0 = W / 2 - 5 * C - 4 * G - G / 2;
    // Four rows and three gaps end three button heights above the bottom: with H = 1080, bh = 60
    // and the same C and G, y0 is 1080 - 180 - 400 - 90 = 410 and the grid ends at 900.
    const int32_t y0 = H - 3 * bh - 4 * C - 3 * G;
    int32_t n = 0;
    for (int r = 0; r < kLevelRows; ++r) {
        for (int c = 0; c < kLevelColumns; ++c) {
            ++n;
            LevelCell& cell = g.LevelTable[c][r];
            // Stays 0 if the image or the sprite cannot be made, which makes drawing and zooming
            // skip the cell. Its positions are still set below.
            cell.CellSprite = 0;
            const int image = PaintCellPicture(cell, n, false);
            if (image != 0) {
                const int sprite = plat::NewSpriteNumber();
                if (plat::CreateSprite(sprite, kCellPicture, kCellPicture)) {
                    cell.CellSprite = sprite;
                    plat::DrawImageToSprite(image, sprite, 0, 0);
                    plat::ZoomSprite(sprite, C, C);
                }
                plat::FreeImage(image);
            }
            cell.X = x0 + c * (C + G);
            cell.Y = y0 + r * (C + G);
            cell.ShadowX = cell.X + 4;
            cell.ShadowY = cell.Y + 4;
            cell.RightEdge = cell.X + C;
            cell.BottomEdge = cell.Y + C;
            // Half the growth goes to the left and top, so the enlarged picture spreads around the
            // cell's middle.
            cell.HoverX = cell.X - grow / 2;
            cell.HoverY = cell.Y - grow / 2;
            cell.HoverShadowX = cell.ShadowX - grow / 2;
            cell.HoverShadowY = cell.ShadowY - grow / 2;
            cell.Number = n;
        }
    }
}

void RenderLevelCell(Game& g, int8_t column, int8_t row) {
    // The played level's place comes from the shared cell coordinates: refuse any outside the table.
    if (!PuzzleState::IsLevelCell(column, row)) return;
    const LevelCell& cell = g.LevelTable[column][row];
    const int image = PaintCellPicture(cell, cell.Number, true);
    if (image == 0) return;
    if (cell.CellSprite != 0) {
        // Paints into the sprite the cell already has, so its number stays the same; the zoom then
        // puts the cell at its resting size.
        plat::DrawImageToSprite(image, cell.CellSprite, 0, 0);
        plat::ZoomSprite(cell.CellSprite, g.CellSize, g.CellSize);
    }
    plat::FreeImage(image);
}

// The time is a duration in milliseconds, not a start time. The result goes into CompletePanel,
// over which DrawGameOverlay draws the buttons.
void RenderLevelCompletePanel(Game& g, int64_t time, int8_t atoms, int32_t steps, int8_t stars) {
    const PanelLayout& p = g.CompleteLayout;
    const int image = NewPicture(p.Width, p.Height, kButtonColour);
    if (image == 0) return;
    PaintPanelTitle(g, image, p, GetText(g, "tCompleteTITLE"));
    PaintRow(g, image, p, 1, GetText(g, "tCompleteTIME"), ElapsedTimeText(time), kTextColour);
    PaintRow(g, image, p, 2, GetText(g, "tCompleteATOMS"), std::to_string(atoms), kTextColour);
    PaintRow(g, image, p, 3, GetText(g, "tCompleteSTEPS"), std::to_string(steps), kTextColour);
    const int32_t bh = g.ButtonHeight, top = 4 * bh + bh / 4;
    auto star = [&](int32_t x, bool earned) {
        plat::DrawImage(earned ? YellowStarImage : WhiteStarImage, image, x, top, bh, bh, true);
    };
    // The stars light up in the order left, right, middle, so two stars leave the middle one
    // white. With a Width of 600 and bh of 60 they start at 180, 270 and 360, half a star apart.
    star(p.Width / 2 - 2 * bh, stars >= 1);
    star(p.Width / 2 - bh / 2, stars >= 3);
    star(p.Width / 2 + bh, stars >= 2);
    PictureToSprite(image, CompletePanel);
}

void RenderSettingsPanel(Game& g, int32_t selected, int32_t mode) {
    const PanelLayout& p = g.SettingsLayout;
    const int image = NewPicture(p.Width, p.Height, kButtonColour);
    if (image == 0) return;
    PaintPanelTitle(g, image, p, GetText(g, "tSettingsTITLE"));
    // Item values double as row numbers here and have to match the rows given to PaintRow: item 2
    // with a Band of 60 fills from 120. The fill comes before the texts so that it lies beneath
    // them.
    if (selected >= SettingsLanguage && selected <= SettingsResolution)
        plat::FillImageBox(image, 5, selected * p.Band, p.Width - 10, p.Band, kHighlightColour);

    // No language file found: the row shows no name.
    const LanguageListEntry* language = CurrentLanguageEntry(g);
    PaintRow(g, image, p, 1, GetText(g, "tSettingsLANGUAGE"),
             language ? UpperCaseText(language->Name) : std::string(), kTextColour);
    PaintRow(g, image, p, 2, GetText(g, "tSettingsMUSIC"),
             GetText(g, g.PendingMusic == 1 ? "tSettingsON" : "tSettingsOFF"), kTextColour);
    // Indexed by PendingGameScreen, so the order must follow the screen mode values.
    static constexpr const char* kModes[] = {"tSettingsFULLSCREEN", "tSettingsWINDOWED",
                                             "tSettingsBORDERLESS"};
    PaintRow(g, image, p, 3, GetText(g, "tSettingsSCREENMODE"),
             g.PendingGameScreen >= 0 && g.PendingGameScreen <= 2
                 ? GetText(g, kModes[g.PendingGameScreen])
                 : std::string(),
             kTextColour);
    // A resolution outside the list (a hand-edited preferences file) shows no value.
    const bool listed = g.ResolutionCurrent >= 0 &&
                        g.ResolutionCurrent < static_cast<int32_t>(kResolutionList.size());
    // Grey unless windowed, matching HoverSettings, which ignores the pointer on this row in the
    // other modes.
    PaintRow(g, image, p, 4, GetText(g, "tSettingsRESOLUTION"),
             listed ? std::string(kResolutionList[static_cast<size_t>(g.ResolutionCurrent)]) : std::string(),
             mode == Windowed ? kTextColour : kDisabledGrey);
    PictureToSprite(image, SettingsPanel);
}

}  // namespace ziblet

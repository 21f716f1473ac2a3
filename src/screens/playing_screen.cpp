/*
 * Draws the playing screen: the top bar, the board's surroundings, the pieces and the connectors
 * between diagonal neighbours. DrawPlayingScreen puts ready-made sprites on screen, while the
 * Render functions repaint the bar's text sprites through PaintBarText. The clock is repainted by
 * DrawPlayingScreen itself while a level is being played. Pieces and connectors have their own
 * calls, so their order over the map is up to the caller.
 */
#include "screens/playing_screen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "lang/text_table.h"
#include "maps/map_module.h"
#include "platform/images.h"
#include "platform/sprites.h"
#include "platform/system.h"
#include "platform/text.h"
#include "puzzle/board_rules.h"
#include "puzzle/moves.h"
#include "state/object_ids.h"

namespace ziblet {

namespace {

constexpr plat::Colour kWhite{255, 255, 255, 255};

// A connector needs both ends: the upper piece's code in a lower list and the diagonal neighbour's
// code in the opposite upper list. H8 links to an H5 at its lower left; C12 is in all four lists.
constexpr std::string_view kLowerLeftBondCodes[] = {"H8", "C2", "C12", "C19", "C21", "N2"};
constexpr std::string_view kUpperRightBondCodes[] = {"H5",  "O10", "O11", "C3", "C12",
                                                      "C13", "C20", "C25", "N1"};
constexpr std::string_view kLowerRightBondCodes[] = {"H7",  "C3",  "C23", "N1",
                                                      "C12", "C19", "C21", "N2"};
constexpr std::string_view kUpperLeftBondCodes[] = {"H6",  "O9",  "O10", "C2",
                                                     "C12", "C13", "C20", "C25"};

template <size_t N>
bool InSet(const std::string_view (&set)[N], const std::string& code) {
    return std::find(std::begin(set), std::end(set), code) != std::end(set);
}

void DrawPiece(const AtomPiece& p, int x, int y) {
    // A code outside the atom table has no picture; the piece still blocks and counts.
    if (p.Sprite != 0) plat::DrawSprite(p.Sprite, x, y, true);
}

// The top bar's recipe: a w x h picture in BarColour with the white text at the cursor the
// placement gives, copied whole into the sprite.
enum class Place { Centred, BannerLeft };

void PaintBarText(const Game& g, int sprite, int w, int h, const std::string& text, Place place) {
    const int image = plat::NewImageNumber();
    // On failure the sprite keeps its previous content.
    if (!plat::CreateImage(image, w, h, kBarColour)) return;
    plat::SetFontSize(kUiFont, g.FontSize);
    const plat::TextSize box = plat::MeasureText(kUiFont, text);
    double x = 0.0, y = 0.0;
    if (place == Place::Centred) {
        x = w / 2.0 - box.width / 2.0;
        y = h / 2.0 - box.height / 2.0;
    } else {
        // Centred in the first tile of a taller picture, with x left at 0: a tile of 64 and a text
        // 30 high give y = 17.
        y = g.TileSize / 2.0 - box.height / 2.0;
    }
    plat::DrawText(kUiFont, image, x, y, text, kWhite);
    plat::DrawImageToSprite(image, sprite, 0, 0);
    plat::FreeImage(image);
}

std::string Pad2(int32_t v) {
    std::string s = std::to_string(v);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s.substr(0, 2);
}

}  // namespace

std::string ElapsedTimeText(int64_t elapsed) {
    // Part seconds are dropped: 125000 gives s = 125 and m = 2, leaving 5, so the text is 02:05.
    const int32_t s = static_cast<int32_t>(elapsed / 1000);
    const int32_t m = s / 60;
    return Pad2(m) + ":" + Pad2(s - 60 * m);
}

std::string LevelBannerText(const std::string& pattern, int32_t number) {
    std::string out;
    const std::string n = std::to_string(number);
    for (size_t i = 0; i < pattern.size();) {
        // The comparison stops at the end of the pattern, so a shorter tail is copied as it is.
        // Number 7 turns LEVEL ### into LEVEL 7, without padding.
        if (pattern.compare(i, 3, "###") == 0) {
            out += n;
            i += 3;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

void DrawPlayingScreen(Game& g) {
    const int32_t t = g.TileSize;
    plat::DrawSprite(GameBackground, 0, 0, false);
    plat::DrawSprite(TopBar, 0, 0, false);
    plat::DrawSprite(Separator, 0, t, true);
    plat::DrawSprite(LevelsIcon, g.LevelsIconPos.X, g.LevelsIconPos.Y, false);
    plat::DrawSprite(LevelBanner, g.LevelBannerPos.X, g.LevelBannerPos.Y, false);
    plat::DrawSprite(AtomIcon, g.AtomIconPos.X, g.AtomIconPos.Y, false);
    plat::DrawSprite(AtomCountText, g.AtomCountPos.X, g.AtomCountPos.Y, false);
    plat::DrawSprite(TimeIcon, g.TimeIconPos.X, g.TimeIconPos.Y, false);
    // On other screens the sprite is left alone, so the clock shows the last time painted while a
    // menu lies over the board.
    if (g.CurrentScreen == Playing) RenderLevelClock(g, g.LevelStartTime);
    plat::DrawSprite(ClockText, g.ClockPos.X, g.ClockPos.Y, false);
    plat::DrawSprite(StepsIcon, g.StepsIconPos.X, g.StepsIconPos.Y, false);
    plat::DrawSprite(StepsText, g.StepsPos.X, g.StepsPos.Y, false);
    plat::DrawSprite(g.MenuIconHover ? MenuIconActive : MenuIcon, g.MenuIconPos.X,
                     g.MenuIconPos.Y, false);
    if (g.LabTubeSprite != 0) plat::DrawSprite(g.LabTubeSprite, g.LabTubePos.X, g.LabTubePos.Y, true);
    plat::DrawSprite(Console, g.ConsolePos.X, g.ConsolePos.Y, true);
    if (const LevelCell* cell = g.CurrentCell(); cell && cell->LayoutSprite != 0)
        plat::DrawSprite(cell->LayoutSprite, g.LayoutPos.X, g.LayoutPos.Y, true);
    DrawMap(g, g.CurrentMapKey);
}

void DrawPieces(Game& g) {
    // A slide whose piece is gone draws as still: AdvanceSlide ends it in the same frame.
    if (g.SlideDirection == Idle || !HasSelection(g)) {
        for (const AtomPiece& p : g.AtomList) {
            DrawPiece(p, p.PixelX, p.PixelY);
            if (p.Selected) plat::DrawSprite(Selector, p.PixelX, p.PixelY, true);
        }
        return;
    }
    // During a slide PixelX and PixelY hold the starting place and SlideProgress the distance
    // covered in pixels. No selector is drawn.
    const int dx = DirectionDx(g.SlideDirection), dy = DirectionDy(g.SlideDirection);
    for (size_t i = 0; i < g.AtomList.size(); ++i) {
        const AtomPiece& p = g.AtomList[i];
        if (static_cast<int>(i) != g.SelectedAtom) {
            DrawPiece(p, p.PixelX, p.PixelY);
            continue;
        }
        // Rounded to the nearest integer, a half to the even one.
        const int x = dx == 0 ? p.PixelX
                              : static_cast<int>(std::nearbyint(p.PixelX + dx * g.SlideProgress));
        // The axis without motion keeps its whole value. With dy = -1, a start of 200 and a
        // progress of 12.5 give 187.5, drawn at 188.
        const int y = dy == 0 ? p.PixelY
                              : static_cast<int>(std::nearbyint(p.PixelY + dy * g.SlideProgress));
        DrawPiece(p, x, y);
    }
}

// Looks just at the two diagonal neighbours below a piece, so a pair is found once, from its upper
// piece, and its connector is not drawn twice.
void DrawBondConnectors(Game& g) {
    const int32_t t = g.TileSize;
    for (const AtomPiece& p : g.AtomList) {
        if (InSet(kLowerLeftBondCodes, p.Name)) {
            const int q = g.PieceAt(p.X - 1, p.Y + 1);
            if (q >= 0 && InSet(kUpperRightBondCodes, g.AtomList[static_cast<size_t>(q)].Name)) {
                const AtomPiece& b = g.AtomList[static_cast<size_t>(q)];
                // The sprite's corner goes one tile above the lower piece, the top left of the
                // two-by-two block: with t = 64 and the lower piece at (64, 128) it is drawn at
                // (64, 64).
                plat::DrawSprite(TjLeft, b.PixelX, b.PixelY - t, true);
            }
        }
        if (InSet(kLowerRightBondCodes, p.Name)) {
            const int q = g.PieceAt(p.X + 1, p.Y + 1);
            if (q >= 0 && InSet(kUpperLeftBondCodes, g.AtomList[static_cast<size_t>(q)].Name)) {
                const AtomPiece& b = g.AtomList[static_cast<size_t>(q)];
                // The lower piece is now on the right, so one tile is taken off both axes to reach
                // the same corner: (128, 128) gives (64, 64).
                plat::DrawSprite(TjRight, b.PixelX - t, b.PixelY - t, true);
            }
        }
    }
}

void RenderLevelBanner(Game& g) {
    const LevelCell* cell = g.CurrentCell();
    const int32_t t = g.TileSize;
    // Without a current cell the banner shows level 0.
    PaintBarText(g, LevelBanner, 8 * t, 2 * t,
                 LevelBannerText(GetText(g, "tGameLEVEL"), cell ? cell->Number : 0),
                 Place::BannerLeft);
}

// The start is a reading of plat::Millisecs, so the text is the time passed since then.
void RenderLevelClock(Game& g, int64_t start) {
    const int32_t t = g.TileSize;
    PaintBarText(g, ClockText, 2 * t, t, ElapsedTimeText(plat::Millisecs() - start), Place::Centred);
}

void RenderStepCounter(Game& g) {
    const int32_t t = g.TileSize;
    PaintBarText(g, StepsText, 2 * t, t, std::to_string(g.StepCount), Place::Centred);
}

void RenderAtomCounter(Game& g) {
    const int32_t t = g.TileSize;
    PaintBarText(g, AtomCountText, t, t, std::to_string(static_cast<int>(g.AtomCount)),
                 Place::Centred);
}

// Leaves out the clock, which DrawPlayingScreen repaints during play.
void RefreshHud(Game& g) {
    RenderStepCounter(g);
    RenderLevelBanner(g);
    RenderAtomCounter(g);
}

}  // namespace ziblet

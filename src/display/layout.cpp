/*
 * Computes the sizes and places of the bars, buttons, panels and decorations from the screen size,
 * the layout width and the tile size, and makes the blank sprites that captions and panels are
 * later drawn on. LayoutUi does most of this and writes its results into the shared Game:
 * positions, button tables and panel records. ScaleSpritesToTile sets the shown size of the loaded
 * art, and ApplyTileSizeToMap hands the tile size and offsets to the map module. LayoutUi copies
 * the shadow picture many times, so that picture must be loaded before it runs.
 */
#include "display/layout.h"

#include <cmath>

#include "maps/map_module.h"
#include "platform/images.h"
#include "platform/sprites.h"
#include "platform/video.h"
#include "state/log.h"
#include "state/object_ids.h"

namespace ziblet {

namespace {

// A copy of the shadow picture, with its alpha, shown at w x h.
void MakeShadowCopy(int32_t sprite, int32_t w, int32_t h) {
    plat::CopySprite(ShadowSource, sprite);
    plat::ZoomSprite(sprite, w, h);
}

void MakeBlank(int32_t sprite, int32_t w, int32_t h) { plat::CreateSprite(sprite, w, h); }

// A face and its hover face, blank.
void MakeFacePair(const Game& g, int32_t face, int32_t hover) {
    MakeBlank(face, g.ButtonWidth, g.ButtonHeight);
    MakeBlank(hover, g.ButtonWidth + g.ButtonGrow, g.ButtonHeight + g.ButtonGrow);
}

// A button centred across the screen at height y.
void PlaceButton(const Game& g, MenuButton& b, int32_t y, int32_t face, int32_t hover) {
    // The button units are read from g, so LayoutUi has to set them before the first call. Only
    // numbers are stored here; the face, hover and shadow sprites can be made before or after.
    const int32_t bw = g.ButtonWidth, bh = g.ButtonHeight, grow = g.ButtonGrow;
    b.X = g.ScreenWidth / 2 - bw / 2;
    b.Y = y;
    b.Face = face;
    b.HoverFace = hover;
    b.ShadowX = b.X + 4;
    b.ShadowY = b.Y + 4;
    b.Shadow = ButtonShadow;
    // The right and bottom edges are those of the plain face, so the stored box does not grow with
    // the hover face.
    b.RightEdge = b.X + bw;
    b.BottomEdge = b.Y + bh;
    // Half the growth goes to the left and top, which keeps the hover face centred over the plain
    // one. With a growth of 13 it starts 6 pixels earlier and ends 7 pixels later.
    b.HoverX = b.X - grow / 2;
    b.HoverY = b.Y - grow / 2;
    b.HoverShadowX = b.HoverX + 4;
    b.HoverShadowY = b.HoverY + 4;
    b.HoverShadow = ButtonShadowHover;
}

// X from the panel sprite's own width once it exists; the shadow 4 pixels down and right.
void PlacePanel(const Game& g, PanelLayout& p, int32_t sprite, int32_t y) {
    // Callers set p.Width and create the panel sprite before this call; p.Width is the fallback
    // when the sprite does not exist. On a 1920 screen a panel 640 wide gets X = 960 - 320 = 640.
    const int32_t width = plat::SpriteExists(sprite) ? plat::SpriteWidth(sprite) : p.Width;
    p.X = g.ScreenWidth / 2 - width / 2;
    p.Y = y;
    p.ShadowX = p.X + 4;
    p.ShadowY = p.Y + 4;
}

int32_t RoundedWidth(int32_t w, double divisor) {
    return static_cast<int32_t>(std::lround(w / divisor));
}

void FillTopBar(const Game& g) {
    // Without the sprite there is nothing to fill. The colour goes through a temporary image,
    // whose number is released at the end whether or not the image could be created.
    if (!plat::SpriteExists(TopBar)) return;
    const int image = plat::NewImageNumber();
    if (plat::CreateImage(image, g.ScreenWidth, g.TileSize, kBarColour))
        plat::DrawImageToSprite(image, TopBar, 0, 0);
    plat::FreeImage(image);
}

}  // namespace

// The order of the steps matters: the units of step 3 feed the buttons and panels after it, and a
// panel's sprite is made before the panel is placed. The button tables are filled from element 1,
// as element 0 is not used.
void LayoutUi(Game& g) {
    const int32_t W = g.ScreenWidth, H = g.ScreenHeight, t = g.TileSize;
    // Sizes and the decorations' places come from the layout's own width; what spans the
    // screen (the dimmer, the bars and bands) and what is centred on it keeps the screen's.
    const int32_t LW = g.LayoutWidth, left = g.LayoutLeft;

    // 1. The dimmer and the top bar.
    MakeShadowCopy(Dimmer, W, H);
    MakeBlank(TopBar, W, t);
    FillTopBar(g);

    // 2. The top-bar slots and texts.
    g.LevelsIconPos = {0, 0};
    // The slots are counted in tiles and follow one another without gaps: the banner covers tiles
    // 1 to 5, the atom count tile 7, the clock 9 and 10, the steps 12 and 13. A wider text sprite
    // needs the later slots moved as well.
    g.LevelBannerPos = {t, 0};
    g.AtomIconPos = {6 * t, 0};
    g.AtomCountPos = {7 * t, 0};
    g.TimeIconPos = {8 * t, 0};
    g.ClockPos = {9 * t, 0};
    g.StepsIconPos = {11 * t, 0};
    g.StepsPos = {12 * t, 0};
    // Measured from the right edge of the open screen, unlike the slots before it. It stays clear
    // of the steps text while the screen is at least 15 tiles wide.
    g.MenuIconPos = {plat::ScreenWidth() - t, 0};
    MakeBlank(LevelBanner, 5 * t, t);
    MakeBlank(AtomCountText, t, t);
    MakeBlank(ClockText, 2 * t, t);
    MakeBlank(StepsText, 2 * t, t);

    // 3. Units.
    g.ButtonWidth = LW / 4;
    // Integer divisions, each building on the one before. A layout of 1920 x 1080 gives a button
    // of 480 x 54, a growth of 54 / 4 = 13 and a font size of 27.
    g.ButtonHeight = H / 20;
    g.ButtonGrow = g.ButtonHeight / 4;
    g.FontSize = g.ButtonHeight / 2;
    const int32_t bw = g.ButtonWidth, bh = g.ButtonHeight, grow = g.ButtonGrow;

    // 4. Main menu.
    for (int32_t face = MenuStartButton; face <= MenuQuitButton; ++face) MakeBlank(face, bw, bh);
    // Runs over a range of object numbers, so the hover faces must stay consecutive in the order
    // of the ids; a number put between them would become a blank button too.
    for (int32_t hover = MenuStartButtonHover; hover <= MenuQuitButtonHover; ++hover)
        MakeBlank(hover, bw + grow, bh + grow);
    // The four buttons stand one and a half button heights apart, counted up from the bottom. With
    // H = 1080 and bh = 54 their tops are at 729, 810, 891 and 972.
    PlaceButton(g, g.MainMenuButtons[1], H - 6 * bh - bh / 2, MenuStartButton, MenuStartButtonHover);
    PlaceButton(g, g.MainMenuButtons[2], H - 5 * bh, MenuSettingsButton, MenuSettingsButtonHover);
    PlaceButton(g, g.MainMenuButtons[3], H - 3 * bh - bh / 2, MenuCreditsButton,
                MenuCreditsButtonHover);
    PlaceButton(g, g.MainMenuButtons[4], H - 2 * bh, MenuQuitButton, MenuQuitButtonHover);
    // One pair of shadows serves all buttons set by PlaceButton, which works because they share
    // one size.
    MakeShadowCopy(ButtonShadow, bw, bh);
    MakeShadowCopy(ButtonShadowHover, bw + grow, bh + grow);

    // 5. In-game menu.
    for (int32_t face : {ResumeButton, RestartButton, GameSettingsButton, GameQuitButton})
        MakeBlank(face, bw, bh);
    for (int32_t hover :
         {ResumeButtonHover, RestartButtonHover, GameSettingsButtonHover, GameQuitButtonHover})
        MakeBlank(hover, bw + grow, bh + grow);
    // The four buttons are centred on the middle of the screen. With H = 1080 and bh = 54 the tops
    // are 392, 473, 553 and 634, so the block runs from 392 to 688 around 540.
    PlaceButton(g, g.GameMenuButtons[1], H / 2 - 2 * bh - bh / 2 - bh / 4, ResumeButton,
                ResumeButtonHover);
    PlaceButton(g, g.GameMenuButtons[2], H / 2 - bh - bh / 4, RestartButton, RestartButtonHover);
    PlaceButton(g, g.GameMenuButtons[3], H / 2 + bh / 4, GameSettingsButton,
                GameSettingsButtonHover);
    PlaceButton(g, g.GameMenuButtons[4], H / 2 + bh + bh / 2 + bh / 4, GameQuitButton,
                GameQuitButtonHover);

    // 6. Settings panel: four rows that are hit boxes only, then OK and CANCEL.
    PanelLayout& settings = g.SettingsLayout;
    settings.Width = RoundedWidth(LW, 2.6);
    settings.Height = 5 * bh + bh / 4;
    settings.Band = bh;
    MakeBlank(SettingsPanel, settings.Width, settings.Height);
    MakeBlank(SettingsOkButton, bw, bh);
    MakeBlank(SettingsCancelButton, bw, bh);
    MakeBlank(SettingsOkButtonHover, bw + grow, bh + grow);
    MakeBlank(SettingsCancelButtonHover, bw + grow, bh + grow);
    PlacePanel(g, settings, SettingsPanel, H / 2);
    for (int k = SettingsLanguage; k <= SettingsResolution; ++k) {
        // The constant k is both the table index and the number of bands below the panel's top, so
        // renumbering the settings constants moves the rows. The rows get no face, shadow or hover
        // values here.
        MenuButton& row = g.SettingsButtons[static_cast<size_t>(k)];
        row.X = settings.X;
        row.Y = settings.Y + k * settings.Band;
        row.RightEdge = row.X + settings.Width;
        row.BottomEdge = row.Y + bh;
    }
    PlaceButton(g, g.SettingsButtons[SettingsOk], H - 3 * bh - bh / 2, SettingsOkButton,
                SettingsOkButtonHover);
    PlaceButton(g, g.SettingsButtons[SettingsCancel], H - 2 * bh, SettingsCancelButton,
                SettingsCancelButtonHover);
    MakeShadowCopy(SettingsPanelShadow, settings.Width, settings.Height);

    // 7. Level-complete panel.
    PanelLayout& complete = g.CompleteLayout;
    complete.Width = LW / 3;
    // Two separate quarters, not one half, because each is rounded down: with bh = 54 they add 26
    // where a half would add 27.
    complete.Height = 5 * bh + bh / 4 + bh / 4;
    complete.Band = bh;
    MakeBlank(CompletePanel, complete.Width, complete.Height);
    PlacePanel(g, complete, CompletePanel, H / 2 - complete.Height / 2);
    MakeBlank(NextButton, bw, bh);
    MakeBlank(RetryButton, bw, bh);
    MakeBlank(CompleteMenuButton, bw, bh);
    MakeBlank(NextButtonHover, bw + grow, bh + grow);
    MakeBlank(RetryButtonHover, bw + grow, bh + grow);
    MakeBlank(CompleteMenuButtonHover, bw + grow, bh + grow);
    PlaceButton(g, g.CompleteButtons[1], H - 5 * bh, NextButton, NextButtonHover);
    PlaceButton(g, g.CompleteButtons[2], H - 3 * bh - bh / 2, RetryButton, RetryButtonHover);
    PlaceButton(g, g.CompleteButtons[3], H - 2 * bh, CompleteMenuButton, CompleteMenuButtonHover);
    MakeShadowCopy(CompletePanelShadow, complete.Width, complete.Height);

    // 8. Credits panel.
    PanelLayout& credits = g.CreditsLayout;
    credits.Width = LW / 3;
    credits.Height = H / 2;
    credits.Band = bh;
    credits.Extra = bh / 3;
    MakeFacePair(g, CreditsOkButton, CreditsOkButtonHover);
    MakeBlank(CreditsPanel, credits.Width, credits.Height);
    // Leaves half a button height between the panel and the hover face of OK. With H = 1080, bh =
    // 54 and grow = 13 the panel runs from 399 to 939, and the hover face starts at 972 - 6 = 966.
    PlacePanel(g, credits, CreditsPanel, H - 2 * bh - grow / 2 - credits.Height - bh / 2);
    PlaceButton(g, g.CreditsButtons[1], H - 2 * bh, CreditsOkButton, CreditsOkButtonHover);
    MakeShadowCopy(CreditsPanelShadow, credits.Width, credits.Height);

    // 9. Quit panel.
    PanelLayout& quit = g.QuitLayout;
    quit.Width = LW / 2;
    quit.Height = 3 * bh;
    quit.Band = bh;
    MakeBlank(QuitPanel, quit.Width, quit.Height);
    MakeBlank(YesButton, bw, bh);
    MakeBlank(NoButton, bw, bh);
    MakeBlank(YesButtonHover, bw + grow, bh + grow);
    MakeBlank(NoButtonHover, bw + grow, bh + grow);
    PlacePanel(g, quit, QuitPanel, H / 2);
    PlaceButton(g, g.QuitButtons[1], H - 3 * bh - bh / 2, YesButton, YesButtonHover);
    PlaceButton(g, g.QuitButtons[2], H - 2 * bh, NoButton, NoButtonHover);
    MakeShadowCopy(QuitPanelShadow, quit.Width, quit.Height);

    // 10. Game-complete panel.
    PanelLayout& done = g.GameCompleteLayout;
    done.Width = RoundedWidth(LW, 2.5);
    done.Height = 4 * bh + bh / 4 + bh / 4;
    done.Extra = bh / 4;
    MakeBlank(GameCompletePanel, done.Width, done.Height);
    PlacePanel(g, done, GameCompletePanel, H / 2 - done.Height / 2);
    MakeFacePair(g, GameCompleteMenuButton, GameCompleteMenuButtonHover);
    PlaceButton(g, g.GameCompleteButtons[1], H - 2 * bh, GameCompleteMenuButton,
                GameCompleteMenuButtonHover);
    MakeShadowCopy(GameCompletePanelShadow, done.Width, done.Height);

    // 11. Level select.
    MakeBlank(LevelSelectTitle, W, H / 8);
    g.LevelSelectTitleY = t / 2;
    // Reads the height back from the title sprite, which therefore has to be created first.
    g.SeparatorY = g.LevelSelectTitleY + plat::SpriteHeight(LevelSelectTitle);
    MakeFacePair(g, BackButton, BackButtonHover);
    MakeShadowCopy(CellShadow, 2 * t, 2 * t);
    MakeShadowCopy(CellShadowHover, 2 * t + grow, 2 * t + grow);
    g.CellSize = 2 * t;
    g.CellSizeHover = 2 * t + grow;
    PlaceButton(g, g.LevelSelectButtons[1], H - 2 * bh, BackButton, BackButtonHover);

    // 12. The separator and the decorations.
    MakeShadowCopy(Separator, W, 4);
    const int32_t right = left + LW;
    // These places count from the layout's edges, not the screen's, so on a wider screen the
    // decorations stay with the centre area.
    g.TestTubePinkPos = {right - 5 * t, H - 3 * t};
    g.TestTubeOrangePos = {left + 5 * t, H - 5 * t};
    g.BubblingPos = {right - 8 * t, H - 6 * t};
    // Its pipe runs off the right edge: on a screen wider than the layout it keeps to the edge.
    g.LabTubePos = {W - 6 * t, H - 14 * t};
    g.ConsolePos = {left + t, H - 7 * t};
    // Half the thumbnail's height, and one tile more, above the middle of the screen. With H =
    // 1080 and t = 120 that is 540 - 240 - 120 = 180.
    g.LayoutPos = {left + t / 2, H / 2 - ((t / 2) * 8) / 2 - t};
}

void ScaleSpritesToTile(Game& g) {
    const int32_t t = g.TileSize;
    // The art is drawn for a tile of 128; strips show their first frame until animated. At 128
    // only the strips change: left whole, one would show all its frames side by side until its
    // first step.
    auto clipAndZoom = [](int32_t n, int32_t cw, int32_t ch, int32_t w, int32_t h) {
        // The clip picks the top left frame in the art's own pixels; the zoom then sets the size
        // that frame is shown at.
        plat::ClipSprite(n, 0, 0, cw, ch);
        plat::ZoomSprite(n, w, h);
    };
    auto strip = [&](int32_t n, const StripShape& s) {
        clipAndZoom(n, s.frameWidth, s.frameHeight, s.tilesWide * t, s.tilesHigh * t);
    };
    for (int32_t n = LabTubeBlue; n <= LabTubeYellow; ++n) strip(n, kLabTubeShape);
    strip(Bubbling, kBubblingShape);
    strip(Lbm, kLbmShape);
    strip(Console, kConsoleShape);
    clipAndZoom(Selector, 128, 128, t, t);
    // This also skips the thumbnails, which LoadLevelThumbnails already loads at their shown size,
    // 704 x 512 for a tile of 128.
    if (t == 128) return;
    for (int32_t n = FirstAtomPicture; n <= LastAtomPicture; ++n) plat::ZoomSprite(n, t, t);
    for (int32_t n : {LevelsIcon, StepsIcon, MenuIcon, MenuIconActive, AtomIcon, TimeIcon})
        plat::ZoomSprite(n, t, t);
    plat::ZoomSprite(TestTubeOrange, 3 * t, t);
    plat::ZoomSprite(TestTubePink, 3 * t, t);
    plat::ZoomSprite(HangingCable1, 7 * t, 3 * t);
    plat::ZoomSprite(HangingCable2, 4 * t, 6 * t);
    plat::ZoomSprite(WhiteStar, t, t);
    plat::ZoomSprite(YellowStar, t, t);
    plat::ZoomSprite(TjLeft, 2 * t, 2 * t);
    plat::ZoomSprite(TjRight, 2 * t, 2 * t);
    for (int row = 0; row < kLevelRows; ++row)
        for (int col = 0; col < kLevelColumns; ++col)
            plat::ZoomSprite(g.LevelTable[col][row].LayoutSprite, ThumbnailWidth(t), ThumbnailHeight(t));
}

// The tile is halved before multiplying, so a thumbnail is always a whole number of half tiles, 11
// by 8. An odd tile of 75 gives 37 * 11 = 407, not 412. Loading and scaling both use these two
// functions and so agree on the size.
int32_t ThumbnailWidth(int32_t tileSize) { return (tileSize / 2) * 11; }
int32_t ThumbnailHeight(int32_t tileSize) { return (tileSize / 2) * 8; }

// Passes on what g holds at this moment and computes nothing, so the tile size and both offsets
// must be final before the call.
void ApplyTileSizeToMap(Game& g) {
    SetMapTileSize(g, g.TileSize);
    SetMapOffsetX(g, g.OffsetX);
    SetMapOffsetY(g, g.OffsetY);
    WriteLogEntry(g, "TileSize: ", std::to_string(g.TileSize));
    WriteLogEntry(g, "OffsetX: ", std::to_string(g.OffsetX));
    WriteLogEntry(g, "OffsetY: ", std::to_string(g.OffsetY));
}

}  // namespace ziblet

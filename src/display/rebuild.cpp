#include "display/rebuild.h"

#include <string>

#include "display/assets.h"
#include "display/layout.h"
#include "display/screen.h"
#include "maps/map_module.h"
#include "platform/input.h"
#include "platform/pack.h"
#include "platform/system.h"
#include "platform/video.h"
#include "puzzle/level_start.h"
#include "puzzle/level_table.h"
#include "puzzle/playing_screen.h"
#include "screens/screens.h"
#include "shell/log.h"

namespace ziblet {

namespace {

// Unlike at start-up, the desktop is not looked at for a window and nothing is logged.
void NewScreenSize(Game& g) {
    if (g.GameScreen == Windowed) {
        const int32_t count = static_cast<int32_t>(g.ResolutionList.size());
        // A resolution the list has no entry for reads as the default 1280x720.
        const int32_t index = g.Resolution >= 0 && g.Resolution < count ? g.Resolution : 1;
        if (index >= count) return;
        const std::string& text = g.ResolutionList[static_cast<size_t>(index)];
        const size_t x = text.find('x');
        g.ScreenWidth = static_cast<int32_t>(ParseGameNumber(text.substr(0, x)));
        g.ScreenHeight = static_cast<int32_t>(ParseGameNumber(text.substr(x + 1)));
        return;
    }
    int w = 0, h = 0;
    plat::DesktopSize(0, w, h);
    g.ScreenWidth = w;
    g.ScreenHeight = h;
}

}  // namespace

void ReloadMapPack(Game& g) { LoadMapPack(g, g.GameDir + "Ziblet.maps", plat::PackFormat::BriefLz); }

void RefreshRunningLevel(Game& g) {
    if (g.LevelRunning != 1) return;
    RenderLevelBanner(g);
    RenderAtomCounter(g);
    // The rebuild runs from the in-game settings, inside a pause: the clock keeps showing the
    // time played up to the pause, not the pause added on.
    const int64_t start = g.CurrentScreen == Playing
                              ? g.LevelStartTime
                              : g.LevelStartTime + (plat::Millisecs() - g.PauseStartTime);
    RenderLevelClock(g, start);
    RenderStepCounter(g);
    CentreBoard(g);
    const int32_t t = g.TileSize;
    for (AtomPiece& p : g.AtomList) {
        p.PixelX = g.OffsetX + p.X * t;
        p.PixelY = g.OffsetY + p.Y * t;
    }
}

void ReopenScreen(Game& g) {
    if (g.DisplayChanged == 0) return;
    // Closing the screen also closes the game window of the windowed kinds.
    plat::CloseScreen();
    g.GameScreen = g.PendingGameScreen;
    g.Resolution = g.PendingResolution;
    NewScreenSize(g);
    OpenGameScreen(g);
    SetAspectAndTileSize(g);
    ReloadMapPack(g);
    LoadAssets(g);
    LoadLevelThumbnails(g);
    LayoutUi(g);
    RenderMainMenuButtons(g);
    RenderGameMenuButtons(g);
    RenderSettingsButtons(g);
    RenderSettingsPanel(g, g.SettingsHover, g.PendingGameScreen);
    RenderLevelCompletePanel(g, g.CompleteTime, g.CompleteAtomCount, g.CompleteSteps,
                             g.CompleteStars);
    RenderLevelCompleteButtons(g);
    RenderLevelSelectHeader(g);
    RenderCreditsPanel(g);
    RenderQuitDialog(g);
    BuildLevelCells(g);
    RenderGameCompletePanel(g);
    RefreshRunningLevel(g);
    ScaleSpritesToTile(g);
    SetMapTileSize(g, g.TileSize);
    WriteLogEntry(g, "TileSize: ", std::to_string(g.TileSize));
    WriteLogEntry(g, "OffsetX: ", std::to_string(g.OffsetX));
    WriteLogEntry(g, "OffsetY: ", std::to_string(g.OffsetY));
    ShowGameWindow(g);
    if (g.GameScreen == Fullscreen) plat::SetMousePosition(g.ScreenWidth / 2, g.ScreenHeight / 2);
}

}  // namespace ziblet

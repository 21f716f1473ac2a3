#include "shell/rebuild.h"

#include <string>

#include "display/assets.h"
#include "display/layout.h"
#include "display/screen.h"
#include "lang/text_table.h"
#include "maps/map_module.h"
#include "music/music.h"
#include "platform/input.h"
#include "platform/pack.h"
#include "platform/system.h"
#include "platform/video.h"
#include "puzzle/level_start.h"
#include "screens/playing_screen.h"
#include "screens/screens.h"
#include "state/log.h"

namespace ziblet {

namespace {

// Unlike at start-up, the desktop is not looked at for a window and nothing is logged.
void NewScreenSize(Game& g) {
    if (g.GameScreen == Windowed) {
        const WindowSize window = WindowSizeFor(g.Resolution);
        g.ScreenWidth = window.Width;
        g.ScreenHeight = window.Height;
        return;
    }
    int w = 0, h = 0;
    plat::DesktopSize(0, w, h);
    g.ScreenWidth = w;
    g.ScreenHeight = h;
}

}  // namespace

void RenderLanguageTexts(Game& g) {
    RenderMainMenuButtons(g);
    RenderGameMenuButtons(g);
    RenderSettingsButtons(g);
    RenderSettingsPanel(g, g.SettingsHover, g.GameScreen);
    RenderLevelCompletePanel(g, g.CompleteTime, g.CompleteAtomCount, g.CompleteSteps,
                             g.CompleteStars);
    RenderLevelCompleteButtons(g);
    RenderCreditsPanel(g);
    RenderQuitDialog(g);
    RenderGameCompletePanel(g);
    RenderLevelSelectHeader(g);
}

void RenderScreenTexts(Game& g) {
    RenderLanguageTexts(g);
    BuildLevelCells(g);
}

void ApplySettings(Game& g) {
    PlayClickSound(g);
    ApplyMusicSetting(g, g.PendingMusic);
    g.DisplayChanged = 0;
    if (g.PendingGameScreen != g.GameScreen ||
        (g.GameScreen == Windowed && g.PendingGameScreen == Windowed &&
         g.PendingResolution != g.Resolution))
        g.DisplayChanged = 1;
    if (g.PendingLanguage != g.Language) {
        // Live before the load, so the choice is kept at quit even when the load fails.
        g.Language = g.PendingLanguage;
        const int ok = LoadLanguage(g, g.GameDir + "Ziblet.languages", g.Language);
        WriteLogEntry(g, "Load language (" + g.Language + "):", ok ? "OK" : "FAILED");
        if (ok && g.DisplayChanged == 0) RenderLanguageTexts(g);
    }
    if (g.DisplayChanged == 1) ReopenScreen(g);
    g.CurrentScreen = ScreenBehindSettings(g);
}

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
    LoadPictures(g);
    LayoutUi(g);
    RenderScreenTexts(g);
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

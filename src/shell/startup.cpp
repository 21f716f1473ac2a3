/*
 * Brings the game from process entry to its main loop and turns the way it ends into an exit code.
 * RunGame owns the Game record on its stack and passes it through StartUp and then MainLoop, so
 * each step reads what earlier ones left there. StartUpSteps fixes the order: preferences, log,
 * language, services, screen, then pictures and layout. Failures travel as exceptions: StartUp
 * turns a FatalError into ExitProgram, whose ProgramExit RunGame catches.
 */
#include "shell/startup.h"

#include "display/assets.h"
#include "display/layout.h"
#include "display/screen.h"
#include "lang/language_pack.h"
#include "lang/text_table.h"
#include "maps/map_module.h"
#include "music/music.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/video.h"
#include "puzzle/level_table.h"
#include "screens/screens.h"
#include "shell/log.h"
#include "shell/main_loop.h"
#include "shell/preferences.h"
#include "shell/rebuild.h"
#include "state/log.h"
#include "state/object_ids.h"

namespace ziblet {

namespace {

void WriteInitialSettings(Game& g) {
    switch (g.GameScreen) {
    case Fullscreen: WriteLogEntry(g, "GameScreen:", "Fullscreen"); break;
    case Windowed: WriteLogEntry(g, "GameScreen:", "Windowed"); break;
    case Borderless: WriteLogEntry(g, "GameScreen:", "Borderless"); break;
    // An unknown mode writes no GameScreen line; the other entries still follow.
    default: break;
    }
    WriteLogEntry(g, "Music:", g.Music != 0 ? "On" : "Off");
    WriteLogEntry(g, "ScreenMode:", std::to_string(g.Resolution));
}

}  // namespace

void ExitWithSubsystemError(Game& g, const std::string& label, const std::string& suffix) {
    WriteLogEntry(g, label, "FAILED");
    plat::ShowMessageBox("Ziblet::" + GetText(g, "tErrorERROR"),
                         GetText(g, "tErrorSUBSYSTEM") + suffix);
    // ExitProgram throws ProgramExit, not FatalError, so this passes StartUp's handler and ends in
    // RunGame.
    ExitProgram(g, kExitFailure);
}

void InitSubsystems(Game& g) {
    struct Service {
        bool (*init)();
        const char* label;
        const char* suffix;
    };
    static const Service services[] = {
        {plat::InitSprite, "InitSprite:", "  : Sprite"},
        {plat::InitKeyboard, "InitKeyboard:", "  : Keyboard"},
        {plat::InitMouse, "InitMouse:", "  : Mouse"},
        {plat::InitSound, "InitSound:", "  : Sound"},
    };
    for (const Service& s : services) {
        // The error call never returns, so "OK" is logged only for a service that started, and
        // later services are not tried.
        if (!s.init()) ExitWithSubsystemError(g, s.label, s.suffix);
        WriteLogEntry(g, s.label, "OK");
    }
}

namespace {

void StartUpSteps(Game& g) {
    plat::SetUp();
    InitLanguageModule(g);
    // Until StartLog runs, LogOn at 0 makes WriteLog drop every line, so the settings are written
    // only after it.
    g.LogHandle = nullptr;
    g.LogOn = 0;
    InitMapModule(g);
    SetDefaultPreferences(g);
    g.FallingStars.assign(kFallingStarCount, StarParticle{});
    // The last valid index: 149 for 150 stars.
    g.LastStar = kFallingStarCount - 1;
    plat::LoadFont(kUiFont, "Arial", 30, true);
    LoadStartupPreferences(g);
    // A save cut short between its write and its rename leaves its temporary file behind.
    plat::RemoveStaleTemporaryFiles(g.SaveTo + kPrefsFile);
    plat::RemoveStaleTemporaryFiles(g.SaveTo + kScoresFile);
    StartLog(g);
    WriteInitialSettings(g);
    // Comes before InitSubsystems because a failing service takes its message box words from
    // GetText.
    SelectStartupLanguage(g, g.GameDir, g.Language,
                          [&g](const std::string& line) { WriteLog(g, line); });
    InitSubsystems(g);
    DetermineScreenSize(g);
    CheckUiFont(g);
    LoadSounds(g);
    OpenGameScreen(g);
    SetAspectAndTileSize(g);
    BuildLevelTable(g);
    LoadPictures(g);
    LayoutUi(g);
    RenderScreenTexts(g);
    ScaleSpritesToTile(g);
    ApplyTileSizeToMap(g);
    InitFallingStars(g);
    ShowGameWindow(g);
    PlayMenuMusic(g);
}

}  // namespace

void StartUp(Game& g) {
    try {
        StartUpSteps(g);
    } catch (const FatalError&) {
        ExitProgram(g, kExitFailure);
    }
}

int RunGame(int argc, char** argv) {
    Game g;
    for (int i = 1; i < argc; ++i) g.Arguments.push_back(argv[i]);
    try {
        StartUp(g);
        MainLoop(g);
    } catch (const ProgramExit& exit) {
        return exit.code;
    }
}

}  // namespace ziblet

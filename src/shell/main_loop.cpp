#include "shell/main_loop.h"

#include "display/screen.h"
#include "music/music.h"
#include "platform/cursor.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/video.h"
#include "puzzle/level_table.h"
#include "puzzle/moves.h"
#include "screens/playing_screen.h"
#include "screens/screens.h"
#include "shell/keyboard.h"
#include "shell/levels.h"
#include "shell/preferences.h"
#include "shell/rebuild.h"
#include "state/log.h"

namespace ziblet {

void DrawCurrentScreen(Game& g) {
    switch (g.CurrentScreen) {
    case Splash:
    case TitleSlide: DrawTitleScreen(g); return;
    case MainMenu: DrawMainMenuScreen(g); return;
    case LevelSelect: DrawLevelSelectScreen(g); return;
    case Credits: DrawCreditsScreen(g); return;
    case SettingsScreen: DrawSettingsScreen(g); return;
    case QuitDialog: DrawQuitDialogScreen(g); return;
    default: break;
    }
    DrawPlayingScreen(g);
    SlideAtom(g);
    DrawBondConnectors(g);
    if (g.CurrentScreen >= GameMenu) DrawGameOverlay(g);
}

void CarryOut(Game& g, ClickAction action) {
    switch (action) {
    case ClickAction::None: return;
    case ClickAction::StartLevelFromCell: StartLevelFromCell(g); return;
    case ClickAction::StartNextLevel: StartNextLevel(g); return;
    case ClickAction::RestartLevel: RestartLevel(g); return;
    case ClickAction::ApplySettings: ApplySettings(g); return;
    }
}

void HandleClick(Game& g) {
    switch (g.CurrentScreen) {
    case Splash:
    case TitleSlide: return;
    case MainMenu: HandleMainMenuClick(g); return;
    case LevelSelect: CarryOut(g, HandleLevelSelectClick(g)); return;
    case Credits: HandleCreditsClick(g); return;
    case SettingsScreen:
    case GameSettings: CarryOut(g, HandleSettingsClick(g)); return;
    case QuitDialog:
    case GameQuitDialog: HandleQuitDialogClick(g); return;
    case Playing:
        plat::ReadMouse();
        HandlePlayingClick(g, plat::MouseX(), plat::MouseY());
        return;
    case GameMenu: CarryOut(g, HandleGameMenuClick(g)); return;
    case LevelComplete: CarryOut(g, HandleLevelCompleteClick(g)); return;
    case GameComplete: HandleGameCompleteClick(g); return;
    }
}

void PumpWindowEvents(Game& g) {
    for (;;) {
        switch (plat::NextWindowEvent()) {
        case plat::WindowEvent::None: return;
        case plat::WindowEvent::Repaint: plat::Present(); break;
        case plat::WindowEvent::LeftButtonUp: {
            bool wasFullscreen = g.GameScreen == Fullscreen;
            HandleClick(g);
            // A settings OK that has just reopened the display as a full screen ends the pump.
            if (!wasFullscreen && g.GameScreen == Fullscreen) return;
            break;
        }
        case plat::WindowEvent::Minimised:
            if (g.GameScreen == Windowed) PauseMusic(g);
            break;
        case plat::WindowEvent::Restored:
        case plat::WindowEvent::Activated: ResumeMusic(g); break;
        case plat::WindowEvent::Deactivated:
            if (g.GameScreen == Borderless) {
                PauseMusic(g);
                if (g.DisplayChanged == 0) plat::MinimiseScreenWindow();
                else g.DisplayChanged = 0;
            }
            break;
        case plat::WindowEvent::Close: g.QuitRequested = 1; break;
        }
    }
}

void HandleScreenLost(Game& g) {
    PauseMusic(g);
    plat::ReleaseMouse();
    plat::Delay(100);
    plat::Present();
}

void QuitAndSave(Game& g) {
    if (g.QuitRequested != 1) return;
    SavePreferences(g, g.SaveTo);
    SaveScores(g, g.SaveTo);
    ExitProgram(g, kExitNormal);
}

void ExitProgram(Game& g, int code) {
    // From here a lost display saves nothing: the quit has saved, a fatal error saves nothing.
    plat::SetDisplayLostAction(nullptr);
    plat::StopAllSounds();
    plat::FreeSound();
    // The data pack is open only inside a batch of loading, which has closed it on its way out.
    plat::FreeCursors();
    plat::CleanUp();
    CloseLog(g);
    plat::RemoveTempFolder();
    throw ProgramExit{code};
}

namespace {

void PlayPass(Game& g) {
    // A quit signal is a close request, in every screen kind: full screen takes no window events.
    if (plat::QuitSignalled()) g.QuitRequested = 1;
    if (g.GameScreen > Fullscreen) PumpWindowEvents(g);
    plat::Present();
    if (!plat::ScreenActive()) {
        HandleScreenLost(g);
        g.ScreenWasLost = 1;
        QuitAndSave(g);
        return;
    }
    if (g.ScreenWasLost) {
        // Full screen has no window events to resume the music or take the mouse back.
        g.ScreenWasLost = 0;
        if (g.GameScreen == Fullscreen) {
            ResumeMusic(g);
            plat::CaptureMouse();
        }
    }
    DrawCurrentScreen(g);
    DrawPointer(g);
    UpdateIntro(g);
    if (g.CurrentScreen == Playing) CheckLevelComplete(g);
    AnimateStrips(g);
    plat::ReadMouse();
    UpdateHover(g, plat::MouseX(), plat::MouseY());
    if (g.GameScreen == Fullscreen) {
        if (plat::MouseLeftDown()) {
            if (g.MouseLatch == 1) {
                g.MouseLatch = 0;
                HandleClick(g);
            }
        } else {
            g.MouseLatch = 1;
        }
    }
    HandleKeyboard(g);
    QuitAndSave(g);
}

}  // namespace

void MainLoopPass(Game& g) {
    try {
        PlayPass(g);
    } catch (const FatalError&) {
        ExitProgram(g, kExitFailure);
    }
}

void MainLoop(Game& g) {
    // A display that goes away ends the program where it is met; the session is saved first.
    plat::SetDisplayLostAction([&g] {
        SavePreferences(g, g.SaveTo);
        SaveScores(g, g.SaveTo);
    });
    for (;;) MainLoopPass(g);
}

}  // namespace ziblet

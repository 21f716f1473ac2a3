// The click handlers of the menus, dialogs and panels, on the item the last hover test found.

#include "music/music.h"
#include "platform/sound.h"
#include "platform/sprites.h"
#include "puzzle/completion.h"
#include "screens/screens.h"

namespace ziblet {

namespace {

// These numbers have to agree with what the hover test stores in MainMenuHover. 0 stands for no
// item and matches no case.
enum MainMenuItem : int32_t {
    MainMenuStart = 1,
    MainMenuSettings = 2,
    MainMenuCredits = 3,
    MainMenuQuit = 4
};
enum QuitItem : int32_t { QuitYes = 1, QuitNo = 2 };
enum GameMenuItem : int32_t {
    GameMenuResume = 1,
    GameMenuRestart = 2,
    GameMenuSettings = 3,
    GameMenuQuit = 4
};
enum CompleteItem : int32_t { CompleteNext = 1, CompleteRetry = 2, CompleteMenu = 3 };

// Uses the mark RecordLevelComplete goes by: a cell with BestSteps 0 is unsolved.
int32_t CountSolved(const Game& g) {
    int32_t solved = 0;
    for (int row = 0; row < kLevelRows; ++row)
        for (int col = 0; col < kLevelColumns; ++col)
            if (g.LevelTable[col][row].BestSteps > 0) ++solved;
    return solved;
}

// Reads the stored SolvedCount, so the caller has to refresh it first. Completed is set when the
// panel opens, which keeps later clicks from showing it again.
bool ShowsGameComplete(const Game& g) {
    return g.SolvedCount == kLevelColumns * kLevelRows && g.Completed == 0;
}

}  // namespace

void PlayClickSound(Game& g) {
    // A channel of its own, so quick clicks overlap instead of cutting each other off.
    g.ClickChannel = plat::PlaySound(Click, plat::SoundNewChannel);
}

void HandleMainMenuClick(Game& g) {
    if (g.MenuSlideOffset > 0) return;  // the buttons are still sliding in
    switch (g.MainMenuHover) {
    case MainMenuStart: {
        PlayClickSound(g);
        // Level select opens with level 1 picked. Column, row, Hovered flag and sprite size are
        // set together, so the enlarged cell is the one a click would start.
        g.CurrentColumn = 0;
        g.CurrentRow = 0;
        LevelCell& first = g.LevelTable[0][0];
        first.Hovered = 1;
        if (first.CellSprite != 0) plat::ZoomSprite(first.CellSprite, g.CellSizeHover, g.CellSizeHover);
        g.CurrentScreen = LevelSelect;
        break;
    }
    case MainMenuSettings:
        PlayClickSound(g);
        OpenSettings(g, 0);
        g.CurrentScreen = SettingsScreen;
        break;
    case MainMenuCredits:
        PlayClickSound(g);
        g.CurrentScreen = Credits;
        break;
    case MainMenuQuit:
        PlayClickSound(g);
        g.QuitHover = 0;
        g.CurrentScreen = QuitDialog;
        break;
    default: break;
    }
    // Every case breaks to here, so the item just used is not still marked when the menu comes
    // back.
    g.MainMenuHover = 0;
}

// One handler serves both quit dialogs, and LevelRunning tells them apart: 1 means it was opened
// over a level, so YES drops to the main menu and NO returns to the game menu. Otherwise YES asks
// for the program to end.
void HandleQuitDialogClick(Game& g) {
    switch (g.QuitHover) {
    case QuitYes:
        PlayClickSound(g);
        if (g.LevelRunning == 1) {
            // The level is abandoned: nothing is recorded.
            g.LevelRunning = 0;
            ReturnToMenuMusic(g);
            g.CurrentScreen = MainMenu;
        } else {
            g.QuitRequested = 1;
        }
        break;
    case QuitNo:
        PlayClickSound(g);
        g.CurrentScreen = g.LevelRunning == 1 ? GameMenu : MainMenu;
        break;
    default: break;
    }
}

// BACK is tested first, so it wins even if column and row still name a cell. A value below 0 in
// either means no cell, and the start itself is left to the caller.
ClickAction HandleLevelSelectClick(Game& g) {
    if (g.BackHover == 1) {
        PlayClickSound(g);
        g.CurrentScreen = MainMenu;
        return ClickAction::None;
    }
    // A level cell starts its level without a click sound.
    if (g.CurrentColumn >= 0 && g.CurrentRow >= 0) return ClickAction::StartLevelFromCell;
    return ClickAction::None;
}

void HandleCreditsClick(Game& g) {
    if (g.CreditsOkHover != 1) return;
    PlayClickSound(g);
    g.CurrentScreen = MainMenu;
}

ClickAction HandleGameMenuClick(Game& g) {
    switch (g.GameMenuHover) {
    case GameMenuResume:
        PlayClickSound(g);
        // ResumeLevel moves the start time on by the length of the pause; setting the screen alone
        // would count the pause as play.
        ResumeLevel(g);
        g.GameMenuHover = 0;
        g.CurrentScreen = Playing;
        break;
    case GameMenuRestart:
        PlayClickSound(g);
        return ClickAction::RestartLevel;
    case GameMenuSettings:
        PlayClickSound(g);
        OpenSettings(g, SettingsLanguage);  // the language row highlighted first
        g.CurrentScreen = GameSettings;
        break;
    case GameMenuQuit:
        PlayClickSound(g);
        g.QuitHover = 0;
        g.CurrentScreen = GameQuitDialog;
        break;
    default: break;
    }
    return ClickAction::None;
}

ClickAction HandleLevelCompleteClick(Game& g) {
    // Counted at every click here; the level just solved already counts.
    g.SolvedCount = CountSolved(g);
    switch (g.CompleteHover) {
    case CompleteNext:
        PlayClickSound(g);
        // With 40 cells, 39 solved goes on to the next level; 40 solved opens the final panel,
        // once.
        if (ShowsGameComplete(g)) {
            g.Completed = 1;
            g.CurrentScreen = GameComplete;
            break;
        }
        return ClickAction::StartNextLevel;
    // RETRY leaves Completed alone, so a final panel that is due still appears at a later NEXT or
    // MENU.
    case CompleteRetry:
        PlayClickSound(g);
        return ClickAction::RestartLevel;
    case CompleteMenu:
        // When the final panel opens, the music is left as it is, and HandleGameCompleteClick
        // changes it once the panel is clicked away. This branch is also silent, unlike NEXT.
        if (ShowsGameComplete(g)) {
            g.Completed = 1;
            g.CurrentScreen = GameComplete;
        } else {
            PlayClickSound(g);
            ReturnToMenuMusic(g);
            g.CurrentScreen = MainMenu;
        }
        break;
    default: break;
    }
    return ClickAction::None;
}

void HandleGameCompleteClick(Game& g) {
    // Any click, on the button or not, and silent.
    ReturnToMenuMusic(g);
    g.CurrentScreen = MainMenu;
}

}  // namespace ziblet

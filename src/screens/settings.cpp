// The settings screen: edits copies of the live settings; OK applies them, CANCEL drops them.

#include "display/rebuild.h"
#include "lang/language_pack.h"
#include "lang/text_table.h"
#include "screens/screens.h"
#include "shell/log.h"
#include "shell/music.h"

namespace ziblet {

namespace {

enum SettingsItem : int32_t {
    SettingsLanguage = 1,
    SettingsMusic = 2,
    SettingsScreenMode = 3,
    SettingsResolution = 4,
    SettingsOk = 5,
    SettingsCancel = 6
};

void RepaintPanel(Game& g) { RenderSettingsPanel(g, g.SettingsHover, g.PendingGameScreen); }

ScreenState ScreenBehindSettings(const Game& g) {
    return g.LevelRunning == 1 ? GameMenu : MainMenu;
}

// Every text picture but the level cells, after a language change with no display rebuild.
void RepaintTexts(Game& g) {
    RenderMainMenuButtons(g);
    RenderGameMenuButtons(g);
    RenderSettingsPanel(g, g.SettingsHover, g.PendingGameScreen);
    RenderSettingsButtons(g);
    RenderLevelCompletePanel(g, g.CompleteTime, g.CompleteAtomCount, g.CompleteSteps,
                             g.CompleteStars);
    RenderLevelCompleteButtons(g);
    RenderCreditsPanel(g);
    RenderQuitDialog(g);
    RenderGameCompletePanel(g);
    RenderLevelSelectHeader(g);
}

}  // namespace

void OpenSettings(Game& g, int32_t firstHover) {
    g.SettingsHover = firstHover;
    FindLanguageIndex(g, g.Language);
    g.PendingLanguage = g.Language;
    g.PendingMusic = g.Music;
    g.PendingGameScreen = g.GameScreen;
    g.PendingResolution = g.Resolution;
    g.ResolutionCurrent = g.Resolution;
    RenderSettingsPanel(g, g.SettingsHover, g.GameScreen);
}

void HandleSettingsClick(Game& g) {
    switch (g.SettingsHover) {
    case SettingsLanguage:
        // No language file found: there is nothing to step through.
        if (!g.LanguageList.empty()) {
            const int count = static_cast<int>(g.LanguageList.size());
            const int next = g.LanguageListCurrent + 1;
            g.LanguageListCurrent = next >= 0 && next < count ? next : 0;
            g.PendingLanguage = g.LanguageList[static_cast<size_t>(g.LanguageListCurrent)].Code;
        }
        PlayClickSound(g);
        RepaintPanel(g);
        break;
    case SettingsMusic:
        g.PendingMusic = g.PendingMusic == 1 ? 0 : 1;
        PlayClickSound(g);
        RepaintPanel(g);
        break;
    case SettingsScreenMode:
        g.PendingGameScreen = g.PendingGameScreen < Borderless ? g.PendingGameScreen + 1 : Fullscreen;
        PlayClickSound(g);
        RepaintPanel(g);
        break;
    case SettingsResolution: {
        const int32_t count = static_cast<int32_t>(g.ResolutionList.size());
        // A resolution outside the list (a hand-edited preferences file) starts again at the first.
        if (g.ResolutionCurrent + 1 < count && g.ResolutionCurrent >= 0 &&
            g.PendingResolution + 1 < count && g.PendingResolution >= 0) {
            ++g.ResolutionCurrent;
            ++g.PendingResolution;
        } else {
            g.ResolutionCurrent = 0;
            g.PendingResolution = 0;
        }
        PlayClickSound(g);
        RepaintPanel(g);
        break;
    }
    case SettingsOk: ApplySettings(g); break;
    case SettingsCancel:
        PlayClickSound(g);
        g.SettingsHover = 0;
        g.CurrentScreen = ScreenBehindSettings(g);
        break;
    default: break;
    }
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
        if (ok && g.DisplayChanged == 0) RepaintTexts(g);
    }
    if (g.DisplayChanged == 1) ReopenScreen(g);
    g.CurrentScreen = ScreenBehindSettings(g);
}

}  // namespace ziblet

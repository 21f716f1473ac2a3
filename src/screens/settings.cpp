// The settings screen: edits copies of the live settings; OK applies them, CANCEL drops them.

#include "display/screen.h"
#include "lang/language_pack.h"
#include "screens/screens.h"

namespace ziblet {

namespace {

// The panel gets the pending screen mode, not the live one, so it follows the clicks made before
// OK.
void RepaintPanel(Game& g) { RenderSettingsPanel(g, g.SettingsHover, g.PendingGameScreen); }

}  // namespace

ScreenState ScreenBehindSettings(const Game& g) {
    return g.LevelRunning == 1 ? GameMenu : MainMenu;
}

// The pending copies start equal to the live values. ApplySettings compares the two, so an OK
// without a change neither loads a language nor reopens the screen.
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

ClickAction HandleSettingsClick(Game& g) {
    switch (g.SettingsHover) {
    case SettingsLanguage:
        // No language file found: there is nothing to step through.
        if (!g.LanguageList.empty()) {
            const int count = static_cast<int>(g.LanguageList.size());
            const int next = g.LanguageListCurrent + 1;
            // With 3 languages the index runs 0, 1, 2; then next is 3, out of range, and it wraps
            // to 0.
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
        // Steps up to Borderless, then wraps to Fullscreen. A value above Borderless also goes to
        // Fullscreen.
        g.PendingGameScreen = g.PendingGameScreen < Borderless ? g.PendingGameScreen + 1 : Fullscreen;
        PlayClickSound(g);
        RepaintPanel(g);
        break;
    case SettingsResolution: {
        const int32_t count = static_cast<int32_t>(kResolutionList.size());
        // A resolution outside the list (a hand-edited preferences file) starts again at the first.
        if (g.ResolutionCurrent + 1 < count && g.ResolutionCurrent >= 0 &&
            g.PendingResolution + 1 < count && g.PendingResolution >= 0) {
            // The two indexes step together or return to 0 together. With a list of 4, 2 becomes
            // 3, and 3 becomes 0.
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
    // No sound or screen change here: ApplySettings does both when the shell carries the action
    // out.
    case SettingsOk: return ClickAction::ApplySettings;
    case SettingsCancel:
        PlayClickSound(g);
        // The live settings were never changed, so there is nothing to undo.
        g.SettingsHover = 0;
        g.CurrentScreen = ScreenBehindSettings(g);
        break;
    default: break;
    }
    return ClickAction::None;
}

}  // namespace ziblet

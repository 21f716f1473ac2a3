#pragma once
// The settings OK, and the display built again when it changed the screen mode or the window
// size; the batches of text painting.

#include "state/game.h"

namespace ziblet {

// Every text picture of the interface in the current language, the level cells last (the
// display build: start-up and ReopenScreen).
void RenderScreenTexts(Game& g);
// The same but the level cells, which show no language's words (a language change alone).
void RenderLanguageTexts(Game& g);

// The settings screen's OK: the click sound, the music, the language and, when the display
// changed, the display rebuild; then back to the screen behind the settings.
void ApplySettings(Game& g);
// Closes the screen and opens it anew with GameScreen and Resolution taken from the pending
// settings; every sprite, the layout and every text picture are made again.
void ReopenScreen(Game& g);
void ReloadMapPack(Game& g);
// A level in progress fitted to the new screen: top bar, board origin and piece positions.
void RefreshRunningLevel(Game& g);

}  // namespace ziblet

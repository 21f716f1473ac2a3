#pragma once
// The board screen: background, top bar with its texts, decorations, the level's map, the
// pieces and the bond connectors between diagonal neighbours.

#include <cstdint>
#include <string>

#include "state/game.h"

namespace ziblet {

void DrawPlayingScreen(Game& g);
// Every piece, the sliding one where this frame of its slide has it; the Selector over the
// selected piece while none slides.
void DrawPieces(Game& g);
void DrawBondConnectors(Game& g);

// The top bar's texts, painted into their sprites.
void RenderLevelBanner(Game& g);
void RenderLevelClock(Game& g, int64_t start);
void RenderStepCounter(Game& g);
void RenderAtomCounter(Game& g);
// The step counter, the level banner and the piece counter, in that order (a level start).
void RefreshHud(Game& g);

// The clock's text for a time played: minutes and seconds, each two characters.
std::string ElapsedTimeText(int64_t elapsed);
// The banner's text: every "###" of the language's pattern replaced by the level number.
std::string LevelBannerText(const std::string& pattern, int32_t number);

}  // namespace ziblet

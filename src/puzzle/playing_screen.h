#pragma once
// The board screen: background, top bar with its texts, decorations, the level's map, and the
// bond connectors between diagonal neighbours.

#include <cstdint>

#include "shell/game.h"

namespace ziblet {

void DrawPlayingScreen(Game& g);
void DrawBondConnectors(Game& g);
void RenderLevelBanner(Game& g);
void RenderLevelClock(Game& g, int64_t start);
void RenderStepCounter(Game& g);
void RenderAtomCounter(Game& g);
void RefreshHud(Game& g);

}  // namespace ziblet

#pragma once
// The 40 levels with their step limits and best results, and the scores file "Ziblet.scores".

#include <string>
#include <string_view>

#include "state/game.h"

namespace ziblet {

inline constexpr const char* kScoresFile = "Ziblet.scores";

void BuildLevelTable(Game& g);
int LoadScores(Game& g, const std::string& folder);
int SaveScores(const Game& g, const std::string& folder);
std::string ScoresFileBytes(const Game& g);

}  // namespace ziblet

#pragma once
// The optional log file: "/LOG" as the first parameter opens it and writes its header. The
// writing itself is state/log.h.

#include "state/game.h"

namespace ziblet {

void StartLog(Game& g);

}  // namespace ziblet

#pragma once
// The game's shared state: one record owned by the shell. Each subsystem keeps its own part in
// its own header; the record inherits them all so that fields keep their plain names.

#include "display/display_state.h"
#include "lang/lang_state.h"
#include "maps/map_state.h"
#include "puzzle/puzzle_state.h"
#include "screens/screens_state.h"
#include "shell/shell_state.h"

namespace ziblet {

struct Game : ShellState, MapState, PuzzleState, DisplayState, LangState, ScreensState {};

}  // namespace ziblet

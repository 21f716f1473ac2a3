#pragma once
// The game's shared state: one record owned by the shell. Each subsystem keeps its own part in
// a header beside this one; the record inherits them all so that fields keep their plain names.
// It sits below every subsystem so that each can take the record without including another.

#include "state/display_state.h"
#include "state/lang_state.h"
#include "state/map_state.h"
#include "state/puzzle_state.h"
#include "state/screens_state.h"
#include "state/shell_state.h"

namespace ziblet {

struct Game : ShellState, MapState, PuzzleState, DisplayState, LangState, ScreensState {};

}  // namespace ziblet

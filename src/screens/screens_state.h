#pragma once
// The part of the game's shared state that this subsystem owns. The Game record (shell/game.h)
// inherits it, so every field reads by its own name: g.FieldName.

namespace ziblet {

struct ScreensState {
};

}  // namespace ziblet

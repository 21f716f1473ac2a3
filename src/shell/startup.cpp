#include "shell/startup.h"

#include "shell/game.h"

namespace ziblet {

int RunGame(int, char**) {
    Game game;
    (void)game;
    return 0;
}

}  // namespace ziblet

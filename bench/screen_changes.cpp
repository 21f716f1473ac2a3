// What a change of screen costs now that the large art is made when drawn: the wall time of the
// first frame after each change, headless (SDL's dummy video), over three rounds of the level
// select, a level, the main menu, another level and the game-complete screen, in a window of the
// size given. The first round also makes what nothing has drawn yet; the later ones show what
// letting go of art costs once the bound on it is reached.
//
//   ziblet_bench_screen_changes WIDTH HEIGHT

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "player_files.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "shell/levels.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/game.h"

namespace fs = std::filesystem;
using namespace ziblet;

namespace {

Game g;

// One pass of the main loop, in milliseconds.
double Pass() {
    const auto start = std::chrono::steady_clock::now();
    MainLoopPass(g);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Passes(int n) {
    for (int i = 0; i < n; ++i) MainLoopPass(g);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    const fs::path build = ZIBLET_BUILD_DIR;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir = fs::temp_directory_path() / ("ziblet-changes-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* name : {"Ziblet.data", "Ziblet.maps", "Ziblet.languages", "Ziblet.pointer"})
        fs::create_symlink(fs::absolute(build / name), dir / name);
    bench::WritePlayerFiles(dir, 1, bench::ResolutionIndex(w, h));  // windowed, every level solved
    plat::seam::SetProgramFolder(dir.string() + "/");
    plat::seam::AllowHeadlessVideo(true);
    plat::seam::SetFrameWait(false);

    StartUp(g);
    Passes(250);  // the splash and the title slide
    // The first frame after a change of screen, then a settled half second.
    auto change = [](auto to) {
        to();
        const double ms = Pass();
        Passes(30);
        return ms;
    };
    auto screen = [](ScreenState s) { return [s] { g.CurrentScreen = s; }; };
    auto level = [](int col, int row) {
        return [col, row] {
            g.CurrentColumn = col;
            g.CurrentRow = row;
            StartLevelFromCell(g);
        };
    };
    for (int round = 0; round < 3; ++round) {
        const double select = change(screen(LevelSelect)), first = change(level(round, 0));
        const double menu = change(screen(MainMenu)), second = change(level(0, 1));
        const double done = change(screen(GameComplete)), back = change(screen(MainMenu));
        std::printf("round %d, ms: menu>select %.0f  select>level %.0f  level>menu %.0f  menu>level %.0f  "
                    "level>game complete %.0f  game complete>menu %.0f\n",
                    round, select, first, menu, second, done, back);
    }
    fs::remove_all(dir);
    return 0;
}

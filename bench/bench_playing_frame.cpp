// CPU time of one frame of the playing screen at 1920 x 1080: the screen with its top bar and
// clock, the pieces with a slide under way, and the bond connectors; nothing is presented.
// Runs headless (SDL's dummy video with the software backend) on the built data files.
//
//   ziblet_bench_playing_frame [BUILD_FOLDER] [LEVEL 1-40]

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "puzzle/level_start.h"
#include "puzzle/moves.h"
#include "screens/playing_screen.h"
#include "shell/levels.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/game.h"

namespace fs = std::filesystem;
using namespace ziblet;

namespace {

double CpuMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path build = argc > 1 ? fs::path(argv[1]) : fs::path(ZIBLET_BUILD_DIR);
    const int level = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 40) : 20;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);

    // A program folder of its own: the built data files and preferences for a 1920 x 1080
    // window without music.
    const fs::path dir = fs::temp_directory_path() / ("ziblet-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* name : {"Ziblet.data", "Ziblet.maps", "Ziblet.languages", "Ziblet.pointer"})
        fs::create_symlink(fs::absolute(build / name), dir / name);
    std::ofstream(dir / "Ziblet.prefs") << "[Settings]\r\nLanguage = en_GB\r\nMusic = 0\r\n"
                                           "GameScreen = 1\r\nResolution = 4\r\n";
    plat::seam::SetProgramFolder(dir.string() + "/");
    plat::seam::AllowHeadlessVideo(true);

    static Game g;
    int code = 0;
    try {
        StartUp(g);
        g.CurrentColumn = (level - 1) % 10;
        g.CurrentRow = (level - 1) / 10;
        StartLevelFromCell(g);
        if (g.CurrentScreen != Playing) {
            std::fprintf(stderr, "level %d did not start\n", level);
            code = 1;
        } else {
            const Direction turns[] = {Left, Up, Right, Down};
            const int frames = 2400;
            std::vector<double> times;
            times.reserve(frames);
            int turn = 0, sliding = 0;
            for (int f = 0; f < frames; ++f) {
                // Keep a piece sliding: a new move whenever the last one stopped.
                for (int tries = 0; g.SlideDirection == Idle && tries < 4 * g.AtomCount; ++tries) {
                    StartMove(g, turns[turn++ % 4]);
                    if (g.SlideDirection == Idle && turn % 4 == 0) CycleSelection(g);
                }
                const double start = CpuMicroseconds();
                DrawPlayingScreen(g);
                SlideAtom(g);
                DrawBondConnectors(g);
                times.push_back(CpuMicroseconds() - start);
                if (g.SlideDirection != Idle) ++sliding;
                g.MoveFinished = 0;
            }
            std::sort(times.begin(), times.end());
            double sum = 0;
            for (double t : times) sum += t;
            std::printf("playing frame at %dx%d, level %d, %d frames (%d with a slide):\n",
                        g.ScreenWidth, g.ScreenHeight, level, frames, sliding);
            std::printf("  CPU time per frame: mean %.3f ms, median %.3f ms, 95th %.3f ms\n",
                        sum / frames / 1000, times[frames / 2] / 1000,
                        times[frames * 95 / 100] / 1000);
        }
        plat::StopAllSounds();
        plat::FreeSound();
        plat::CleanUp();
    } catch (const ProgramExit& e) {
        std::fprintf(stderr, "the game ended during start-up (%d)\n", e.code);
        code = 1;
    }
    fs::remove_all(dir);
    return code;
}

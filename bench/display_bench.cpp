// Start-up cost with the built data at 1920 x 1080, headless: from the start of the program's
// start-up to the first presented frame, split into the time the PNG and sound decoders took
// and everything else; then a settings OK that rebuilds the display, to its first frame; and
// the peak memory against the decoded pictures and sounds.
//
// ziblet_display_bench [RUNS]

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "shell/main_loop.h"
#include "shell/rebuild.h"
#include "shell/startup.h"
#include "state/game.h"

namespace fs = std::filesystem;
using namespace ziblet;
using Clock = std::chrono::steady_clock;

namespace {

// Nanoseconds to milliseconds, with the fraction kept.
double Ms(int64_t ns) { return ns / 1e6; }

// The figures of one start. The tally belongs to the start-up alone, as it is taken before the
// rebuild.
struct Run {
    double totalMs, pictureMs, soundMs, rebuildMs;
    plat::seam::DecodeTally tally;
};

// Does a complete start, a display rebuild and a shutdown within this process. The decode counters
// are reset first, so that a second run does not include the first one's decoding. Making the Game
// object is part of the measured time.
Run StartOnce() {
    plat::seam::ResetDecodeTimes();
    const auto start = Clock::now();
    Game g;
    StartUp(g);
    MainLoopPass(g);  // draws the splash
    plat::Present();  // and shows it
    const auto end = Clock::now();
    Run r{};
    // Copied before the rebuild below, so whatever that decodes cannot change the start-up
    // figures.
    r.tally = plat::seam::DecodeTimes();
    r.totalMs = Ms(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count());
    r.pictureMs = Ms(r.tally.pictureNanoseconds);
    r.soundMs = Ms(r.tally.soundNanoseconds);
    if (g.ScreenWidth != 1920 || g.ScreenHeight != 1080)
        std::fprintf(stderr, "screen is %d x %d\n", g.ScreenWidth, g.ScreenHeight);
    // A settings OK that changed the display: the same mode and size, built again.
    const auto rebuild = Clock::now();
    g.DisplayChanged = 1;
    g.PendingGameScreen = g.GameScreen;
    g.PendingResolution = g.Resolution;
    ReopenScreen(g);
    MainLoopPass(g);
    plat::Present();
    r.rebuildMs = Ms(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - rebuild).count());
    // Closing down comes after the last clock reading, so it is in neither figure, and the next
    // run in the same process has to open sound and display again.
    plat::StopAllSounds();
    plat::FreeSound();
    plat::CleanUp();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // The process number in the name keeps two benchmarks running at the same time out of each
    // other's folder.
    const fs::path game = fs::temp_directory_path() / ("ziblet-bench-" + std::to_string(::getpid()));
    fs::create_directories(game);
    for (const char* name : {"Ziblet.data", "Ziblet.maps", "Ziblet.languages", "Ziblet.pointer"}) {
        // Missing files are skipped here; only Ziblet.data is required, by the test after the
        // loop. The recursive option lets an entry be a folder as well as a single file.
        const fs::path from = fs::path(ZIBLET_BUILD_DIR) / name;
        if (fs::exists(from)) fs::copy(from, game / name, fs::copy_options::recursive);
    }
    if (!fs::exists(game / "Ziblet.data")) {
        std::fprintf(stderr, "no Ziblet.data in %s\n", ZIBLET_BUILD_DIR);
        return 1;
    }
    {
        // The block closes the stream at its end, so the preferences are fully written before the
        // game starts.
        std::ofstream prefs(game / "Ziblet.prefs", std::ios::binary);
        prefs << "[Settings]\nLanguage = en_GB\nMusic = 1\nGameScreen = 1\nResolution = 4\n";
    }
    // The last argument 1 replaces any value already set, so the data folder lies inside the
    // temporary one and is removed with it. The SDL variables pass 0 and give way to a driver
    // chosen by the caller. All of them must be set before the first StartUp.
    setenv("XDG_DATA_HOME", (game / "share").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    plat::seam::SetProgramFolder(game.string() + "/");
    plat::seam::AllowHeadlessVideo(true);
    plat::seam::SetFrameWait(false);

    std::printf("start-up to the first frame at 1920 x 1080, %d runs\n", runs);
    std::printf("%8s %10s %10s %10s %10s %8s %11s\n", "run", "total ms", "png ms", "sound ms", "other ms",
                "other/dec", "rebuild ms");
    Run best{};
    for (int i = 0; i < runs; ++i) {
        Run r;
        try {
            r = StartOnce();
        } catch (const ProgramExit& e) {
            std::fprintf(stderr, "the game ended with code %d\n", e.code);
            return 1;
        }
        // The rest is what remains of the elapsed time: 500 ms in total with 300 ms for pictures
        // and 100 ms for sounds leaves 100, a ratio of 0.25. This takes the decoding as done one
        // after another, since times of parallel decodes would add up to more than had passed.
        const double decode = r.pictureMs + r.soundMs, other = r.totalMs - decode;
        std::printf("%8d %10.1f %10.1f %10.1f %10.1f %8.3f %11.1f\n", i + 1, r.totalMs, r.pictureMs,
                    r.soundMs, other, other / decode, r.rebuildMs);
        // The first run is taken without comparing, because best starts with a total of 0 that no
        // real run could beat.
        if (i == 0 || r.totalMs < best.totalMs) best = r;
    }
    // The kernel keeps the highest value since the process began and never lowers it, so one
    // reading after the loop covers all runs and their rebuilds. The decoded sizes it is compared
    // with come from the fastest run alone.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    const double pictures = best.tally.pictureBytes / 1048576.0, sounds = best.tally.soundBytes / 1048576.0;
    std::printf("decoded: %d pictures %.1f MiB, %d sounds %.1f MiB, together %.1f MiB\n",
                best.tally.pictures, pictures, best.tally.sounds, sounds, pictures + sounds);
    std::printf("peak resident memory %.1f MiB = %.2f x the decoded pictures and sounds\n", peak,
                peak / (pictures + sounds));
    fs::remove_all(game);
    return 0;
}

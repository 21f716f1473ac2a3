// Times the solver on every shipped level (or on the level files named), in both orders (the
// fewest steps; the fewest slides, then steps): states stored, seconds, and states per second.
//
//   ziblet_bench_solver [LEVEL_FILE...]

#include <cstdio>
#include <string>
#include <vector>

#include "common/level_source.h"
#include "solver/solver.h"

using namespace ziblet::tools;

int main(int argc, char** argv) {
    std::vector<std::string> files(argv + 1, argv + argc);
    // With no arguments the list comes from the source folder fixed at build time; naming even one
    // file replaces that list entirely.
    if (files.empty()) files = ListLevelSources(std::string(ZIBLET_SOURCE_DIR) + "/data/levels");
    double total[2] = {0, 0};
    size_t states[2] = {0, 0};
    std::printf("%-14s %-24s %6s %-7s %6s %6s %10s %9s %12s\n", "level", "molecule", "pieces",
                "order", "slides", "steps", "states", "seconds", "states/s");
    for (const std::string& path : files) {
        LevelSource level;
        std::string error;
        // The first file that fails to load ends the run with code 1: rows already printed stay,
        // but the totals are never reached.
        if (!LoadLevelSource(path, level, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so "a.level" is kept
        // whole; "x/a.level" also becomes "a.level".
        std::string file = path.substr(path.find_last_of('/') + 1);
        for (int k = 0; k < 2; ++k) {
            // k also indexes total and states, so 0 must stay the fewest steps and 1 the fewest
            // slides, as the last two lines print them.
            const SolveOrder order = k == 0 ? SolveOrder::FewestSteps : SolveOrder::FewestSlides;
            SolveResult r = SolveLevel(level, {}, order);
            // A time of zero prints a rate of 0 instead of dividing by it. A result not proven
            // shortest is only marked: it still counts in the totals and leaves the exit code at
            // 0.
            std::printf("%-14s %-24s %6zu %-7s %6d %6d %10zu %9.3f %12.0f%s\n", file.c_str(),
                        level.name.c_str(), level.pieces.size(), k == 0 ? "steps" : "slides",
                        r.slides, r.steps, r.states, r.seconds,
                        r.seconds > 0 ? r.states / r.seconds : 0.0,
                        r.outcome == SolveOutcome::Shortest ? "" : "  (not proven shortest)");
            total[k] += r.seconds;
            states[k] += r.states;
        }
    }
    std::printf("total, fewest steps: %zu states in %.3f s\n", states[0], total[0]);
    std::printf("total, fewest slides: %zu states in %.3f s\n", states[1], total[1]);
    return 0;
}

// ziblet-solve: finds a shortest solution of each level file named.
//
//   ziblet-solve [--print] [--write] [--max-states N] [--seconds S] LEVEL_FILE...
//
//   --print       print the solution's moves ("0R 2D 1L")
//   --write       rewrite the file's "solution:" and "stars:" lines from the solution found
//   --max-states  the most states kept in memory (default 30000000)
//   --seconds     the longest time spent on one level (default 120)
//
// Exit code 0 when every level was solved, 1 when one was not, 2 for a usage error.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/level_source.h"
#include "solver/solver.h"

using namespace ziblet::tools;

namespace {

// The file with its "solution:" and "stars:" lines replaced (or added after "name:").
bool RewriteLevel(const std::string& path, const std::vector<LevelMove>& moves, int steps,
                  std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    int limits[3];
    StarLimitsFor(steps, limits);
    const std::string stars = "stars: " + std::to_string(limits[0]) + " " +
                              std::to_string(limits[1]) + " " + std::to_string(limits[2]);
    const std::string solution = "solution: " + FormatSolution(moves);
    std::vector<std::string> lines;
    std::string line;
    bool haveStars = false, haveSolution = false;
    while (std::getline(text, line)) {
        if (line.rfind("stars:", 0) == 0) {
            line = stars;
            haveStars = true;
        } else if (line.rfind("solution:", 0) == 0) {
            line = solution;
            haveSolution = true;
        }
        lines.push_back(line);
    }
    for (size_t i = 0; i < lines.size() && (!haveStars || !haveSolution); ++i) {
        if (lines[i].rfind("name:", 0) != 0) continue;
        if (!haveSolution) lines.insert(lines.begin() + i + 1, solution);
        if (!haveStars) lines.insert(lines.begin() + i + 1, stars);
        haveStars = haveSolution = true;
    }
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    const std::string temp = path + ".new";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!(file << out) || !file.flush()) {
            error = temp + ": cannot be written";
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = path + ": cannot be replaced";
        return false;
    }
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: ziblet-solve [--print] [--write] [--max-states N] [--seconds S] "
                 "LEVEL_FILE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool print = false, write = false;
    SolveLimits limits;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--print") print = true;
        else if (a == "--write") write = true;
        else if (a == "--max-states" && i + 1 < argc) limits.maxStates = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--seconds" && i + 1 < argc) limits.maxSeconds = std::strtod(argv[++i], nullptr);
        else if (!a.empty() && a[0] == '-') return Usage();
        else files.push_back(a);
    }
    if (files.empty() || limits.maxStates == 0 || !(limits.maxSeconds > 0)) return Usage();
    int failures = 0;
    for (const std::string& path : files) {
        LevelSource level;
        std::string error;
        if (!LoadLevelSource(path, level, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
            continue;
        }
        if (IsCompleteAtStart(level)) {
            std::printf("%s: the molecule stands complete at the start\n", path.c_str());
            ++failures;
            continue;
        }
        SolveResult r = SolveLevel(level, limits);
        const char* what = "";
        switch (r.outcome) {
            case SolveOutcome::Shortest: what = "shortest"; break;
            case SolveOutcome::Found: what = "found within the limits, not proven shortest"; break;
            case SolveOutcome::Unsolvable: what = "no solution"; break;
            case SolveOutcome::LimitReached: what = "no solution within the limits"; break;
            case SolveOutcome::Invalid: what = "cannot be searched"; break;
        }
        const bool solved = r.outcome == SolveOutcome::Shortest || r.outcome == SolveOutcome::Found;
        if (r.outcome == SolveOutcome::Invalid) {
            std::printf("%s: %s: %s\n", path.c_str(), what, r.error.c_str());
        } else if (solved) {
            std::printf("%s: %s: %s, %d steps in %zu moves (%zu states, %.3f s)\n", path.c_str(),
                        level.name.c_str(), what, r.steps, r.moves.size(), r.states, r.seconds);
        } else {
            std::printf("%s: %s: %s (%zu states, %.3f s)\n", path.c_str(), level.name.c_str(), what,
                        r.states, r.seconds);
        }
        if (!solved) {
            ++failures;
            continue;
        }
        if (print) std::printf("  %s\n", FormatSolution(r.moves).c_str());
        if (write) {
            // A stored solution that is at least as short is kept.
            int stored = 0;
            bool complete = false;
            std::string why;
            bool keep = !level.solution.empty() &&
                        ReplayMoves(level, level.solution, stored, complete, why) && complete &&
                        stored <= r.steps;
            if (keep) {
                std::printf("  the stored solution (%d steps) is kept\n", stored);
            } else if (!RewriteLevel(path, r.moves, r.steps, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}

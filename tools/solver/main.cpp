// ziblet-solve: finds the fewest steps of each level file named, and its fewest slides with
// the fewest steps they take.
//
//   ziblet-solve [--print] [--write] [--max-states N] [--seconds S] LEVEL_FILE...
//
//   --print       print both solutions' moves ("0R 2D 1L")
//   --write       rewrite the file's "stars:" line from both, and its "solution:" line with the
//                 fewest slides (and the fewest steps they take) unless it holds one already
//   --max-states  the most states kept in memory by one search (default 30000000)
//   --seconds     the longest time spent on one search (default 120)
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
bool RewriteLevel(const std::string& path, const std::vector<LevelMove>& moves,
                  const int limits[3], std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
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

bool Solved(const SolveResult& r) {
    return r.outcome == SolveOutcome::Shortest || r.outcome == SolveOutcome::Found;
}

// "29 in 23 slides", with a note when the search was stopped before it was proven.
std::string Describe(const SolveResult& r) {
    switch (r.outcome) {
        case SolveOutcome::Shortest:
        case SolveOutcome::Found:
            return std::to_string(r.steps) + " in " + std::to_string(r.slides) + " slides" +
                   (r.outcome == SolveOutcome::Found ? " (not proven best)" : "");
        case SolveOutcome::Unsolvable: return "none: no solution";
        case SolveOutcome::LimitReached: return "none within the limits";
        case SolveOutcome::Invalid: break;
    }
    return "none: " + r.error;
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
        const SolveResult steps = SolveLevel(level, limits, SolveOrder::FewestSteps);
        const SolveResult slides = SolveLevel(level, limits, SolveOrder::FewestSlides);
        if (steps.outcome == SolveOutcome::Invalid) {
            std::printf("%s: cannot be searched: %s\n", path.c_str(), steps.error.c_str());
            ++failures;
            continue;
        }
        std::printf("%s: %s: fewest steps %s, fewest slides %s (%zu + %zu states, %.3f s)\n",
                    path.c_str(), level.name.c_str(), Describe(steps).c_str(),
                    Describe(slides).c_str(), steps.states, slides.states,
                    steps.seconds + slides.seconds);
        if (!Solved(steps) || !Solved(slides)) {
            ++failures;
            continue;
        }
        if (print) {
            std::printf("  steps:  %s\n", FormatSolution(steps.moves).c_str());
            std::printf("  slides: %s\n", FormatSolution(slides.moves).c_str());
        }
        if (write) {
            // A stored solution as good as the one found is kept.
            int stored = 0;
            bool complete = false;
            std::string why;
            const bool keep = level.solution.size() == size_t(slides.slides) &&
                              ReplayMoves(level, level.solution, stored, complete, why) &&
                              complete && stored == slides.steps;
            int stars[3];
            StarLimitsFor(steps.steps, slides.steps, stars);
            if (keep) std::printf("  the stored solution (%d steps) is kept\n", stored);
            if (!RewriteLevel(path, keep ? level.solution : slides.moves, stars, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}

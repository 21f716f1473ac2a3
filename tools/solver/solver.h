#pragma once
// Shortest solutions of a level: a search over the pieces' squares under the game's own move
// rules (puzzle/board_rules.h). A state is the set of squares of each atom code (pieces of one
// code are interchangeable); a move slides one piece until it is stopped. The search is A*
// with an admissible bound (the fewest squares the pieces must still travel to the nearest
// place where the molecule fits, and one slide for every target square still to be filled),
// so the first solution it takes is a shortest one: in steps (squares slid), or in slides and
// then in steps.

#include <cstddef>
#include <string>
#include <vector>

#include "common/level_source.h"

namespace ziblet::tools {

struct SolveLimits {
    size_t maxStates = 30'000'000;  // states kept in memory
    double maxSeconds = 120.0;
};

enum class SolveOrder {
    FewestSteps,   // the fewest squares slid
    FewestSlides,  // the fewest slides, and among those the fewest squares
};

enum class SolveOutcome {
    Shortest,     // a shortest solution
    Found,        // a solution, but the limits stopped the search before it was proven shortest
    Unsolvable,   // every reachable state was searched: no solution
    LimitReached, // the limits stopped the search before any solution was found
    Invalid,      // the level cannot be searched (see error)
};

struct SolveResult {
    SolveOutcome outcome = SolveOutcome::Invalid;
    int steps = 0;   // squares slid
    int slides = 0;  // moves
    std::vector<LevelMove> moves;
    size_t states = 0;  // states stored
    double seconds = 0.0;
    std::string error;
};

SolveResult SolveLevel(const LevelSource& level, const SolveLimits& limits = {},
                       SolveOrder order = SolveOrder::FewestSteps);

// Plays moves from the level's start with the board rules. False, with why, when a move names
// no piece or slides no square; else steps is the squares slid and complete tells whether the
// target stands on the board at the end.
bool ReplayMoves(const LevelSource& level, const std::vector<LevelMove>& moves, int& steps,
                 bool& complete, std::string& why);

// Whether the target stands on the board with the pieces where the level starts them.
bool IsCompleteAtStart(const LevelSource& level);

// Step limits for 3, 2 and 1 stars from the level's fewest steps and its steps at the fewest
// slides: three stars for either solution, with some slack for a player who has the idea but
// not the best order (2 steps, or a tenth on longer solutions); about half as many again earn
// 2 stars, a little over twice as many 1.
void StarLimitsFor(int fewestSteps, int stepsAtFewestSlides, int limits[3]);

}  // namespace ziblet::tools

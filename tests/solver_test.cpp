/*
 * Checks the level solver against boards counted by hand, against a plain exhaustive search and
 * against the move replayer, then checks the star limits worked out from two best solutions.
 * Boards are written as level text and go through Parse, so a solver result means something only
 * if that text parses. A step is one square travelled and a slide is one whole move until
 * something blocks the piece; the solver can minimise either count first. Where several best
 * solutions may exist, the tests compare totals or replay the returned moves instead of naming
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <string>
#include <tuple>
#include <vector>

#include "common/level_source.h"
#include "solver/solver.h"

using namespace ziblet::tools;

namespace {

// EXPECT_TRUE and not ASSERT_TRUE: gtest's ASSERT macros return without a value, so they do not
// compile in a function that returns one. Text that fails to parse marks the test as failed, but
// the caller still runs on with whatever the level holds.
LevelSource Parse(const std::string& text) {
    LevelSource level;
    std::string error;
    EXPECT_TRUE(ParseLevelSource(text, "test.level", level, error)) << error;
    return level;
}

// Hydrogen fluoride in a corridor: one slide of three squares, either way.
const char* kCorridor =
    "name: Corridor\nboard:\n#######\n#.....#\n#######\n"
    "pieces:\nH2 1 1\nF4 5 1\ntarget:\nH2 0 0\nF4 1 0\n";

TEST(Solver, OneSlideLevel) {
    SolveResult r = SolveLevel(Parse(kCorridor));
    ASSERT_EQ(r.outcome, SolveOutcome::Shortest);
    EXPECT_EQ(r.steps, 3);
    EXPECT_EQ(r.moves.size(), 1u);
}

// No single slide joins the two: the F goes up first (1 step) and then either slides left to the
// H or stops the H sliding right (2 steps).
TEST(Solver, NeedsTwoMovesWhenNoSlideJoinsThem) {
    LevelSource level = Parse(
        "name: Stopper\nboard:\n#######\n#.....#\n#.#...#\n#######\n"
        "pieces:\nH2 1 1\nF4 4 2\ntarget:\nH2 0 0\nF4 1 0\n");
    SolveResult r = SolveLevel(level);
    ASSERT_EQ(r.outcome, SolveOutcome::Shortest);
    EXPECT_EQ(r.steps, 3);
    EXPECT_EQ(r.moves.size(), 2u);
    // Pieces are numbered from 0 in the order of the level's list, so 1 is the F. The second move
    // is left open, since F left from column 4 to 2 and H right from column 1 to 3 both cost two
    // steps.
    EXPECT_EQ(r.moves[0].piece, 1);
    EXPECT_EQ(r.moves[0].dir, 'U');
}

// The shortest way is five slides of a square each; three slides do it in seven squares.
const char* kDetour =
    "name: Detour\nboard:\n#######\n##...##\n#.....#\n####..#\n#######\n"
    "pieces:\nH2 5 2\nF4 4 1\ntarget:\nH2 0 0\nF4 1 0\n";

TEST(Solver, FewestSlidesAndFewestStepsAreDifferentSolutions) {
    const LevelSource level = Parse(kDetour);
    const SolveResult steps = SolveLevel(level, {}, SolveOrder::FewestSteps);
    const SolveResult slides = SolveLevel(level, {}, SolveOrder::FewestSlides);
    ASSERT_EQ(steps.outcome, SolveOutcome::Shortest);
    ASSERT_EQ(slides.outcome, SolveOutcome::Shortest);
    // H down to (5,3), H left to (4,3), F down to (4,2) where the H stops it, F right to (5,2), F
    // down to (5,3): five slides of one square, ending with the F right of the H.
    EXPECT_EQ(steps.steps, 5);
    EXPECT_EQ(steps.slides, 5);
    // H left from (5,2) to (1,2) is 4 squares, F left from (4,1) to (2,1) is 2, and F down to
    // (2,2) is 1: seven squares in three slides.
    EXPECT_EQ(slides.steps, 7);
    EXPECT_EQ(slides.slides, 3);
    // The totals in the result are checked against its own move list, so a solver that counts
    // correctly but returns the wrong moves fails here.
    for (const SolveResult* r : {&steps, &slides}) {
        int replayed = 0;
        bool complete = false;
        std::string why;
        ASSERT_TRUE(ReplayMoves(level, r->moves, replayed, complete, why)) << why;
        EXPECT_TRUE(complete);
        EXPECT_EQ(replayed, r->steps);
        EXPECT_EQ(static_cast<int>(r->moves.size()), r->slides);
    }
}

// The target row reads H2, O5, O5, H4, and either O5 piece may take either middle place. Which one
// goes where is not fixed, so the moves are judged by replaying them.
TEST(Solver, PiecesOfOneCodeAreInterchangeable) {
    LevelSource level = Parse(
        "name: Peroxide\nboard:\n########\n#......#\n#......#\n#.#....#\n########\n"
        "pieces:\nO5 6 1\nH4 1 3\nO5 1 1\nH2 6 3\n"
        "target:\nO5 0 0\nH2 -1 0\nO5 1 0\nH4 2 0\n");
    SolveResult r = SolveLevel(level);
    ASSERT_EQ(r.outcome, SolveOutcome::Shortest);
    int steps = 0;
    bool complete = false;
    std::string why;
    ASSERT_TRUE(ReplayMoves(level, r.moves, steps, complete, why)) << why;
    EXPECT_TRUE(complete);
    EXPECT_EQ(steps, r.steps);
}

// The wall in column 3 splits the corridor and no slide crosses it, so the search runs out of
// states. That must be told apart from a search that was cut short by its limits.
TEST(Solver, WalledOffPiecesHaveNoSolution) {
    SolveResult r = SolveLevel(Parse(
        "name: Apart\nboard:\n#######\n#..#..#\n#######\n"
        "pieces:\nH2 1 1\nF4 5 1\ntarget:\nH2 0 0\nF4 1 0\n"));
    EXPECT_EQ(r.outcome, SolveOutcome::Unsolvable);
}

TEST(Solver, SaysSoWhenTheLimitsStopIt) {
    LevelSource level;
    std::string error;
    ASSERT_TRUE(LoadLevelSource(std::string(ZIBLET_SOURCE_DIR) + "/data/levels/level20.level",
                                level, error))
        << error;
    SolveLimits limits;
    // Small enough that the search of this level stops before it has proved a shortest solution.
    // Raising it far enough would make the expectation below fail.
    limits.maxStates = 2000;
    SolveResult r = SolveLevel(level, limits);
    EXPECT_NE(r.outcome, SolveOutcome::Shortest);
}

TEST(Solver, RejectsPiecesThatDoNotMatchTheTarget) {
    SolveResult r = SolveLevel(Parse(
        "name: Odd\nboard:\n#####\n#...#\n#####\npieces:\nH2 1 1\nH2 3 1\n"
        "target:\nH2 0 0\nF4 1 0\n"));
    // The counts agree, two pieces for two places, but the codes do not: the target wants one H2
    // and one F4 and the board offers two H2.
    EXPECT_EQ(r.outcome, SolveOutcome::Invalid);
}

TEST(Replay, CountsSquaresAndRejectsMovesThatSlideNothing) {
    LevelSource level = Parse(kCorridor);
    int steps = 0;
    bool complete = false;
    std::string why;
    ASSERT_TRUE(ReplayMoves(level, {{0, 'R'}}, steps, complete, why)) << why;
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(complete);
    // The corridor is one square high, so going up moves the piece no squares, and a move of no
    // squares is an error, not a free step.
    EXPECT_FALSE(ReplayMoves(level, {{0, 'U'}}, steps, complete, why));
    // The level has pieces 0 and 1, so index 2 must be refused rather than looked up.
    EXPECT_FALSE(ReplayMoves(level, {{2, 'R'}}, steps, complete, why));
    // The F slides from column 5 to 2, which completes the molecule, and then back to 5.
    // Completion is judged after the last move, so passing through the solved state does not
    // count, and the total is 3 + 3 = 6, not added to the 3 of the earlier replay.
    ASSERT_TRUE(ReplayMoves(level, {{1, 'L'}, {1, 'R'}}, steps, complete, why)) << why;
    EXPECT_EQ(steps, 6);
    EXPECT_FALSE(complete);
}

// Every state of the pieces, each piece on its own, in order of cost: the answer the solver's
// bounds and its merging of pieces of one code must not change.
struct Best {
    // -1 in both means that no solution was found; a level that is complete from the start gives 0
    // and 0.
    int slides = -1, steps = -1;
};

// Dijkstra's search over the squares of all pieces. A cost is a pair compared by its first part
// and then its second, so the order asked for decides which count goes first and the other breaks
// ties. Pieces of one code are kept apart here, which costs states but leaves nothing clever to
// get wrong.
Best Exhaustive(const LevelSource& level, SolveOrder order) {
    using State = std::vector<int>;  // square of each piece, y * width + x
    using Cost = std::pair<int, int>;  // what is minimised first, then second
    const int w = level.width;
    // Puts the pieces of a copied level on the squares of the state, so the level's own
    // completeness check can judge it. At width 7, square 19 is column 19 % 7 = 5, row 19 / 7 = 2.
    auto done = [&](const State& s) {
        LevelSource at = level;
        for (size_t i = 0; i < s.size(); ++i) {
            at.pieces[i].col = s[i] % w;
            at.pieces[i].row = s[i] / w;
        }
        return IsCompleteAtStart(at);
    };
    State start;
    for (const LevelPiece& p : level.pieces) start.push_back(p.row * w + p.col);
    std::map<State, Cost> seen = {{start, {0, 0}}};
    std::priority_queue<std::pair<Cost, State>, std::vector<std::pair<Cost, State>>,
                        std::greater<>>
        open;
    open.push({{0, 0}, start});
    const int d[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    while (!open.empty()) {
        // A copy, because s below refers into it while new states are pushed onto the queue.
        const auto top = open.top();
        open.pop();
        const Cost cost = top.first;
        const State& s = top.second;
        // A state reached again at a lower cost is queued a second time and its old entry stays
        // behind; an entry whose cost is no longer the recorded one is skipped.
        if (seen[s] != cost) continue;
        // Tested when a state leaves the queue, not when it is found: a solution found first may
        // still be dearer than one waiting in the queue.
        if (done(s)) {
            return order == SolveOrder::FewestSlides ? Best{cost.first, cost.second}
                                                     : Best{cost.second, cost.first};
        }
        for (size_t i = 0; i < s.size(); ++i) {
            for (const auto& e : d) {
                int x = s[i] % w, y = s[i] / w, n = 0;
                // The other pieces stand still during a slide, so they are looked up in s, not in
                // next. The moving piece's own square counts as taken too, which is harmless
                // because a straight slide does not come back to it.
                auto free = [&](int cx, int cy) {
                    if (level.IsWall(cx, cy)) return false;
                    return std::find(s.begin(), s.end(), cy * w + cx) == s.end();
                };
                while (free(x + e[0], y + e[1])) x += e[0], y += e[1], ++n;
                if (n == 0) continue;
                State next = s;
                next[i] = y * w + x;
                // Slides first: (slides, steps); steps first: (steps, slides).
                const Cost c = order == SolveOrder::FewestSlides
                                   ? Cost{cost.first + 1, cost.second + n}
                                   : Cost{cost.first + n, cost.second + 1};
                auto it = seen.find(next);
                // Equal cost is dropped as well, so a state with several equally good ways to it
                // is not queued again for each of them.
                if (it != seen.end() && it->second <= c) continue;
                seen[next] = c;
                open.push({c, next});
            }
        }
    }
    return {};
}

class AgreesWithAnExhaustiveSearch : public testing::TestWithParam<const char*> {};

TEST_P(AgreesWithAnExhaustiveSearch, InBothOrders) {
    const LevelSource level = Parse(GetParam());
    for (SolveOrder order : {SolveOrder::FewestSteps, SolveOrder::FewestSlides}) {
        const SolveResult r = SolveLevel(level, {}, order);
        ASSERT_EQ(r.outcome, SolveOutcome::Shortest);
        const Best want = Exhaustive(level, order);
        if (order == SolveOrder::FewestSlides) {
            EXPECT_EQ(r.slides, want.slides);
            EXPECT_EQ(r.steps, want.steps);
        } else {
            // Solutions of equal steps can differ in slides, and this order holds the solver to
            // the step count alone.
            EXPECT_EQ(r.steps, want.steps);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Solver, AgreesWithAnExhaustiveSearch,
    testing::Values(
        kCorridor, kDetour,
        // Water, where the straight ways are walled and the pieces stop one another.
        "name: W1\nboard:\n#######\n#.....#\n#..##.#\n#.....#\n#.#.#.#\n#######\n"
        "pieces:\nH2 3 1\nO5 5 1\nH4 4 1\ntarget:\nO5 0 0\nH2 -1 0\nH4 1 0\n",
        "name: W2\nboard:\n#######\n#.....#\n#.....#\n#..##.#\n#..#..#\n#######\n"
        "pieces:\nH2 4 2\nO5 1 2\nH4 2 3\ntarget:\nO5 0 0\nH2 -1 0\nH4 1 0\n",
        // Two pieces of each code.
        "name: Peroxide\nboard:\n########\n#......#\n#......#\n#.#....#\n########\n"
        "pieces:\nO5 6 1\nH4 1 3\nO5 1 1\nH2 6 3\n"
        "target:\nO5 0 0\nH2 -1 0\nO5 1 0\nH4 2 0\n",
        "name: Ethyne\nboard:\n#######\n#..#..#\n#.....#\n#.#...#\n#######\n"
        "pieces:\nH2 1 1\nC10 5 3\nC14 4 1\nH4 1 2\n"
        "target:\nC10 0 0\nH2 -1 0\nC14 1 0\nH4 2 0\n"),
    [](const testing::TestParamInfo<const char*>& info) {
        // A gtest name may hold only letters, digits and underscores, so the index stands in for
        // the board text: Case0 is the corridor.
        return "Case" + std::to_string(info.index);
    });

struct StarCase {
    // l3, l2 and l1 are compared with limits[0], limits[1] and limits[2], so the strictest limit
    // comes first.
    int fewestSteps, stepsAtFewestSlides, l3, l2, l1;
};

class StarLimits : public testing::TestWithParam<StarCase> {};

TEST_P(StarLimits, FromBothBestSolutions) {
    int limits[3];
    // For 12 and 14 the longer solution, 14, counts: a tenth rounded up is 2, the same as the
    // minimum of 2, so 16 steps still earn three stars and the limit is 17. For 21 a tenth rounds
    // up to 3, giving 21 + 3 + 1 = 25.
    StarLimitsFor(GetParam().fewestSteps, GetParam().stepsAtFewestSlides, limits);
    EXPECT_EQ(limits[0], GetParam().l3);
    EXPECT_EQ(limits[1], GetParam().l2);
    EXPECT_EQ(limits[2], GetParam().l1);
}

// Three stars take fewer steps than the limit: the longer of the two best solutions plus 2
// steps, or plus a tenth (rounded up) when that is more, still earns them.
INSTANTIATE_TEST_SUITE_P(Solver, StarLimits,
                         testing::Values(StarCase{1, 1, 4, 6, 8}, StarCase{7, 7, 10, 12, 15},
                                         StarCase{12, 14, 17, 21, 31},
                                         StarCase{20, 20, 23, 30, 44},
                                         StarCase{21, 21, 25, 32, 46},
                                         StarCase{25, 31, 36, 47, 68},
                                         StarCase{30, 30, 34, 45, 66}),
                         [](const testing::TestParamInfo<StarCase>& info) {
                             return "Steps" + std::to_string(info.param.fewestSteps) + "And" +
                                    std::to_string(info.param.stepsAtFewestSlides);
                         });

}  // namespace

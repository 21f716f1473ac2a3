#include <gtest/gtest.h>

#include <string>

#include "common/level_source.h"
#include "solver/solver.h"

using namespace ziblet::tools;

namespace {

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
    EXPECT_EQ(r.moves[0].piece, 1);
    EXPECT_EQ(r.moves[0].dir, 'U');
}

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
    limits.maxStates = 2000;
    SolveResult r = SolveLevel(level, limits);
    EXPECT_NE(r.outcome, SolveOutcome::Shortest);
}

TEST(Solver, RejectsPiecesThatDoNotMatchTheTarget) {
    SolveResult r = SolveLevel(Parse(
        "name: Odd\nboard:\n#####\n#...#\n#####\npieces:\nH2 1 1\nH2 3 1\n"
        "target:\nH2 0 0\nF4 1 0\n"));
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
    EXPECT_FALSE(ReplayMoves(level, {{0, 'U'}}, steps, complete, why));
    EXPECT_FALSE(ReplayMoves(level, {{2, 'R'}}, steps, complete, why));
    ASSERT_TRUE(ReplayMoves(level, {{1, 'L'}, {1, 'R'}}, steps, complete, why)) << why;
    EXPECT_EQ(steps, 6);
    EXPECT_FALSE(complete);
}

struct StarCase {
    int steps, l3, l2, l1;
};

class StarLimits : public testing::TestWithParam<StarCase> {};

TEST_P(StarLimits, FromTheSolutionsSteps) {
    int limits[3];
    StarLimitsFor(GetParam().steps, limits);
    EXPECT_EQ(limits[0], GetParam().l3);
    EXPECT_EQ(limits[1], GetParam().l2);
    EXPECT_EQ(limits[2], GetParam().l1);
}

INSTANTIATE_TEST_SUITE_P(Solver, StarLimits,
                         testing::Values(StarCase{1, 2, 3, 4}, StarCase{7, 8, 11, 15},
                                         StarCase{30, 34, 45, 66}),
                         [](const testing::TestParamInfo<StarCase>& info) {
                             return "Steps" + std::to_string(info.param.steps);
                         });

}  // namespace

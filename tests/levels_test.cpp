#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/atom_table.h"
#include "common/level_source.h"
#include "solver/solver.h"

using namespace ziblet::tools;

namespace {

const std::string kLevels = std::string(ZIBLET_SOURCE_DIR) + "/data/levels";

std::string LevelPath(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "/level%02d.level", number);
    return kLevels + name;
}

const AtomTable& Atoms() {
    static AtomTable table = [] {
        AtomTable t;
        std::string error;
        EXPECT_TRUE(LoadAtomTable(std::string(ZIBLET_SOURCE_DIR) + "/data/atoms.txt", t, error))
            << error;
        return t;
    }();
    return table;
}

std::vector<int> AllLevels() {
    std::vector<int> n;
    for (int i = 1; i <= 40; ++i) n.push_back(i);
    return n;
}

std::string LevelName(const testing::TestParamInfo<int>& info) {
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", info.param);
    return name;
}

class ShippedLevel : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadLevelSource(LevelPath(GetParam()), level, error)) << error;
    }
    LevelSource level;
};

TEST(ShippedLevels, AreTheFortyLevelFiles) {
    std::vector<std::string> want;
    for (int n : AllLevels()) want.push_back(LevelPath(n));
    EXPECT_EQ(ListLevelSources(kLevels), want);
}

TEST_P(ShippedLevel, TargetIsAWholeMoleculeOfKnownAtoms) {
    EXPECT_FALSE(level.name.empty());
    for (const LevelTargetAtom& t : level.target) EXPECT_TRUE(Atoms().Find(t.code)) << t.code;
    std::string why;
    EXPECT_TRUE(IsMoleculeWhole(Atoms(), level.target, why)) << why;
    ASSERT_FALSE(level.target.empty());
    EXPECT_EQ(level.target[0].dcol, 0);
    EXPECT_EQ(level.target[0].drow, 0);
}

TEST_P(ShippedLevel, PiecesAreTheTargetsAtomsOnFreeFloor) {
    ASSERT_GE(level.pieces.size(), 1u);
    ASSERT_LE(level.pieces.size(), 127u);
    std::multiset<std::string> pieces, target;
    std::set<std::pair<int, int>> squares;
    for (const LevelPiece& p : level.pieces) {
        pieces.insert(p.code);
        EXPECT_TRUE(level.Cell(p.col, p.row) == '.' || level.Cell(p.col, p.row) == 'o')
            << "piece on line " << p.line;
        EXPECT_TRUE(squares.insert({p.col, p.row}).second) << "two pieces on line " << p.line;
    }
    for (const LevelTargetAtom& t : level.target) target.insert(t.code);
    EXPECT_EQ(pieces, target);
    EXPECT_FALSE(IsCompleteAtStart(level));
}

// Closed by walls and small enough to stand between the side decorations of the screen.
TEST_P(ShippedLevel, BoardIsClosedAndFitsTheScreen) {
    EXPECT_LE(level.width, 16);
    EXPECT_LE(level.height, 13);
    int floor = 0;
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x) {
            const char c = level.Cell(x, y);
            EXPECT_TRUE(c == '#' || c == '.' || c == 'o' || c == ' ') << x << "," << y;
            if (c != '.' && c != 'o') continue;
            ++floor;
            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& e : d)
                EXPECT_NE(level.Cell(x + e[0], y + e[1]), ' ') << "floor " << x << "," << y << " is open";
        }
    EXPECT_GT(floor, static_cast<int>(level.pieces.size()));
}

TEST_P(ShippedLevel, StoredSolutionSolvesItInItsSteps) {
    ASSERT_FALSE(level.solution.empty());
    int steps = 0;
    bool complete = false;
    std::string why;
    ASSERT_TRUE(ReplayMoves(level, level.solution, steps, complete, why)) << why;
    EXPECT_TRUE(complete);
    // Stars: the stored solution earns three; the limits rise strictly.
    EXPECT_GT(level.stars[0], steps);
    EXPECT_LT(level.stars[0], level.stars[1]);
    EXPECT_LT(level.stars[1], level.stars[2]);
    // Past the first levels no level falls to a single move.
    if (GetParam() > 3) {
        EXPECT_GE(level.solution.size(), 4u);
    }
}

// The solver's two best solutions: the fewest steps, and the fewest slides with the fewest steps
// they take. The stored solution is the second (the difficulty below is read from it), and
// either earns three stars with room to spare.
TEST_P(ShippedLevel, StarLimitsLeaveRoomAboveBothBestSolutions) {
    const SolveResult steps = SolveLevel(level, {}, SolveOrder::FewestSteps);
    const SolveResult slides = SolveLevel(level, {}, SolveOrder::FewestSlides);
    ASSERT_EQ(steps.outcome, SolveOutcome::Shortest) << steps.error;
    ASSERT_EQ(slides.outcome, SolveOutcome::Shortest) << slides.error;
    for (const SolveResult* r : {&steps, &slides}) {
        int replayed = 0;
        bool complete = false;
        std::string why;
        ASSERT_TRUE(ReplayMoves(level, r->moves, replayed, complete, why)) << why;
        EXPECT_TRUE(complete);
        EXPECT_EQ(replayed, r->steps);
    }
    EXPECT_LE(steps.steps, slides.steps);
    EXPECT_LE(slides.slides, steps.slides);

    int stored = 0;
    bool complete = false;
    std::string why;
    ASSERT_TRUE(ReplayMoves(level, level.solution, stored, complete, why)) << why;
    EXPECT_EQ(level.solution.size(), static_cast<size_t>(slides.slides));
    EXPECT_EQ(stored, slides.steps);

    // Three stars take fewer steps than the limit: the longer best solution plus 2 steps, or
    // plus a tenth when that is more, still earns them.
    const int longer = std::max(steps.steps, slides.steps);
    const int slack = std::max(2, (longer + 9) / 10);
    EXPECT_LT(longer + slack, level.stars[0]);
    int limits[3];
    StarLimitsFor(steps.steps, slides.steps, limits);
    EXPECT_EQ(std::vector<int>(level.stars, level.stars + 3), std::vector<int>(limits, limits + 3));
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, testing::ValuesIn(AllLevels()), LevelName);

// How hard a level is: its fewest slides count most, then the steps they take, the pieces and
// the floor squares to look over, as
//   slides + steps / 10 + pieces / 2 + floor / 25.
// The slides and steps are the stored solution's, which is the fewest slides (checked above).
double Difficulty(const LevelSource& level) {
    int steps = 0;
    bool complete = false;
    std::string why;
    EXPECT_TRUE(ReplayMoves(level, level.solution, steps, complete, why)) << why;
    int floor = 0;
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x) floor += !level.IsWall(x, y);
    return static_cast<double>(level.solution.size()) + steps / 10.0 +
           static_cast<double>(level.pieces.size()) / 2.0 + floor / 25.0;
}

// No level is clearly easier than the one before it (by more than one slide's worth), and the
// last ten are the ten hardest.
TEST(ShippedLevels, DifficultyRisesAndTheLastTenAreTheHardest) {
    constexpr double kTolerance = 1.0;
    std::vector<double> d;
    for (int n : AllLevels()) {
        LevelSource level;
        std::string error;
        ASSERT_TRUE(LoadLevelSource(LevelPath(n), level, error)) << error;
        d.push_back(Difficulty(level));
    }
    for (size_t i = 1; i < d.size(); ++i)
        EXPECT_GE(d[i], d[i - 1] - kTolerance) << "level " << i + 1 << " after level " << i;
    const double hardestBefore = *std::max_element(d.begin(), d.end() - 10);
    for (size_t i = d.size() - 10; i < d.size(); ++i)
        EXPECT_GT(d[i], hardestBefore) << "level " << i + 1;
}

}  // namespace

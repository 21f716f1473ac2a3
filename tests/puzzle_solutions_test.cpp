// Every level's stored solution, played through the game's own moves frame by frame, solves
// the level with three stars.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/level_source.h"
#include "puzzle/level_table.h"
#include "puzzle_fixture.h"

namespace {

using namespace puzzletest;
using ziblet::tools::LevelSource;

// The order of this list matters: the map pack test takes a file's place in it as the number of
// its cell in the level table.
std::vector<std::string> LevelFiles() {
    return ziblet::tools::ListLevelSources(std::string(ZIBLET_SOURCE_DIR) + "/data/levels");
}

// Puts "|" between the items and none at the ends, so {"a", "b"} gives "a|b" and an empty list
// gives an empty string.
std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "|" : "") + items[i];
    return out;
}

// The level as the map pack holds it: walls (and the squares outside the board) on layer 1.
maptest::MapShape MapOfLevel(const LevelSource& level) {
    // One string per board row, top row first, each as long as the level is wide.
    std::vector<std::string> rows;
    for (int y = 0; y < level.height; ++y) {
        std::string row;
        for (int x = 0; x < level.width; ++x) row += level.IsWall(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    std::vector<std::string> pieces, target;
    // Each piece becomes "code,col,row", and the entries are joined with "|" for the map.
    for (const auto& p : level.pieces)
        pieces.push_back(p.code + "," + std::to_string(p.col) + "," + std::to_string(p.row));
    // The target goes in the same form, but with the offsets dcol and drow in place of board
    // squares.
    for (const auto& a : level.target)
        target.push_back(a.code + "," + std::to_string(a.dcol) + "," + std::to_string(a.drow));
    const std::string limits = std::to_string(level.stars[0]) + "," +
                               std::to_string(level.stars[1]) + "," +
                               std::to_string(level.stars[2]);
    return BoardMap(rows, static_cast<int>(level.pieces.size()), Join(pieces), Join(target),
                    limits);
}

// Only L, R and U are told apart; a character other than these moves down.
Direction DirectionOf(char c) {
    switch (c) {
    case 'L': return Left;
    case 'R': return Right;
    case 'U': return Up;
    default: return Down;
    }
}

class StoredSolution : public PuzzleTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Plays the level's solution from the level start; every move must slide and the level
    // must stay unsolved until the last one.
    void Replay(const LevelSource& level) {
        // The ASSERT checks here leave only Replay, not the test that called it, so both tests
        // call it last.
        ASSERT_EQ(g->CurrentScreen, Playing);
        ASSERT_EQ(g->AtomList.size(), level.pieces.size());
        ASSERT_FALSE(level.solution.empty());
        for (size_t m = 0; m < level.solution.size(); ++m) {
            const auto& move = level.solution[m];
            // Looked at before each move, so a level solved too early fails at the first move left
            // over. The state after the last move is checked below the loop.
            ASSERT_EQ(g->CurrentScreen, Playing) << "solved before move " << m;
            ClickPiece(move.piece);
            // The stored piece is an index into AtomList, so the level and the board must hold
            // their pieces in the same order.
            ASSERT_EQ(g->SelectedAtom, move.piece) << "move " << m;
            BeginMove(*g, DirectionOf(move.dir));
            // A piece that cannot move leaves the direction Idle, which would otherwise pass for a
            // slide already over.
            ASSERT_NE(g->SlideDirection, Idle) << "move " << m << " does not start";
            const int frames = RunSlide();
            ASSERT_EQ(g->SlideDirection, Idle) << "move " << m << " never stops";
            EXPECT_EQ(frames % 8, 0);
        }
        EXPECT_EQ(g->CurrentScreen, LevelComplete);
        EXPECT_EQ(g->LevelRunning, 0);
        EXPECT_EQ(g->CompleteStars, 3) << g->CompleteSteps << " steps";
        const LevelCell& cell = g->LevelTable[g->CurrentColumn][g->CurrentRow];
        // Completing the level must also have written the result to its table cell, in the column
        // and row set before the start.
        EXPECT_EQ(cell.BestSteps, g->CompleteSteps);
        EXPECT_EQ(cell.Stars, 3);
    }
};

TEST_P(StoredSolution, SolvesTheLevelWithThreeStars) {
    LevelSource level;
    std::string error;
    ASSERT_TRUE(ziblet::tools::LoadLevelSource(GetParam(), level, error)) << error;
    // The map goes in under the key "m", which the cell and CurrentMapKey below must both name.
    LoadMaps({{"m", MapOfLevel(level)}});
    LevelCell& cell = g->LevelTable[0][0];
    cell.MapKey = "m";
    cell.Number = 1;
    // The limits are copied by hand because this test does not run BuildLevelTable. stars[0] is
    // the limit for three stars, stars[2] the one for one star.
    cell.StepLimit3 = level.stars[0];
    cell.StepLimit2 = level.stars[1];
    cell.StepLimit1 = level.stars[2];
    g->CurrentColumn = g->CurrentRow = 0;
    g->CurrentMapKey = "m";
    StartLevel(*g);
    Replay(level);
}

// The same on the built map pack, through the level table and the level select's cell.
TEST_P(StoredSolution, SolvesTheBuiltMapPacksLevelWithThreeStars) {
    LevelSource level;
    std::string error;
    ASSERT_TRUE(ziblet::tools::LoadLevelSource(GetParam(), level, error)) << error;
    const std::vector<std::string> files = LevelFiles();
    // A name not found gives files.size(). The limit of 40 keeps the column and row below within
    // ten columns and four rows.
    const int index = static_cast<int>(std::find(files.begin(), files.end(), GetParam()) - files.begin());
    ASSERT_LT(index, 40);
    const std::string pack = std::string(ZIBLET_BUILD_DIR) + "/Ziblet.maps";
    ASSERT_TRUE(std::filesystem::exists(pack)) << pack;
    const std::filesystem::path saveTo = std::filesystem::temp_directory_path() /
                                         ("ziblet-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(saveTo);
    g->GameDir = std::string(ZIBLET_BUILD_DIR) + "/";
    g->SaveTo = saveTo.string() + "/";  // no scores file: every level unsolved
    BuildLevelTable(*g);
    // Removed before the checks that follow, so that a failing one does not skip it.
    std::filesystem::remove_all(saveTo);
    g->CurrentScreen = LevelSelect;
    // The cells are filled row by row, ten to a row: index 23 is column 3, row 2.
    g->CurrentColumn = index % 10;
    g->CurrentRow = index / 10;
    const LevelCell& cell = g->LevelTable[g->CurrentColumn][g->CurrentRow];
    // The key is the file name without its ending: level01.level must be stored as level01.
    EXPECT_EQ(cell.MapKey, std::filesystem::path(GetParam()).stem().string());
    EXPECT_EQ(cell.StepLimit3, level.stars[0]);
    EXPECT_EQ(cell.StepLimit2, level.stars[1]);
    EXPECT_EQ(cell.StepLimit1, level.stars[2]);
    StartLevelFromCell(*g);
    Replay(level);
}

// GoogleTest adds this to the test's name, so the stems must differ from each other and hold only
// letters, digits and underscores.
std::string LevelName(const ::testing::TestParamInfo<std::string>& info) {
    return std::filesystem::path(info.param).stem().string();
}

// The list is read when the tests are registered, before any of them runs, and each file in it
// gives one run of both tests above.
INSTANTIATE_TEST_SUITE_P(Levels, StoredSolution, ::testing::ValuesIn(LevelFiles()), LevelName);

}  // namespace

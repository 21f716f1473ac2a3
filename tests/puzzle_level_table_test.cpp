// The number rule, the level table built from a map pack file, the scores file and the stars.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "brieflz_coder.h"
#include "puzzle/completion.h"
#include "puzzle/level_table.h"
#include "puzzle_fixture.h"
#include "shell/levels.h"
#include "state/game_text.h"

namespace {

namespace fs = std::filesystem;
using namespace puzzletest;

// The value is 64 bits wide because one case, 4294967297, does not fit in 32. The text doubles as
// the failure message, which tells the cases apart.
struct NumberCase {
    const char* text;
    int64_t value;
};

class NumberRule : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRule, ReadsTheText) {
    EXPECT_EQ(ParseGameNumber(GetParam().text), GetParam().value) << GetParam().text;
}

// A "$" reads hexadecimal and a "%" binary; leading blanks or a tab are skipped and a sign is
// taken. Reading stops at the first character that does not fit the base: "$fFz" gives 15 * 16 +
// 15 = 255, and "%1021" stops at the 2 with binary 10, so 2. Text without a digit gives 0, not an
// error.
INSTANTIATE_TEST_SUITE_P(Cases, NumberRule,
                         ::testing::Values(NumberCase{"$1F", 31}, NumberCase{"%101", 5},
                                           NumberCase{"  -5", -5}, NumberCase{"\t+7", 7},
                                           NumberCase{"12abc", 12}, NumberCase{"abc", 0},
                                           NumberCase{"", 0}, NumberCase{"-", 0},
                                           NumberCase{"$fFz", 255}, NumberCase{"%1021", 2},
                                           NumberCase{"4294967297", 4294967297LL}));

// The parser does not clamp; a narrower field simply drops the high bits. 4294967297 is 2^32 + 1
// and leaves 1, 259 is 256 + 3 and leaves 3, and 200 - 256 gives -56.
TEST(NumberRule, NarrowFieldsKeepTheLowBits) {
    EXPECT_EQ(static_cast<int32_t>(ParseGameNumber("4294967297")), 1);
    EXPECT_EQ(static_cast<int8_t>(ParseGameNumber("259")), 3);
    EXPECT_EQ(static_cast<int8_t>(ParseGameNumber("200")), -56);
}

// Owns one fresh directory for the life of a test and removes it with everything in it at the end,
// so files written by one test are not seen by the next.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the name it picked over the six X's, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/ziblet_puzzle_XXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempFolder() { fs::remove_all(path_); }
    // The folder with its trailing separator, as the game keeps folders.
    std::string Folder() const { return path_ + "/"; }

private:
    std::string path_;
};

// Binary mode keeps "\r\n" and "\n" exactly as given. The stream is a temporary that closes at the
// end of the statement, so the file is complete before a test loads it.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ScoresFile : public ::testing::Test {
protected:
    std::unique_ptr<Game> g = std::make_unique<Game>();
    TempFolder dir;
};

// A level takes three lines in the order time, steps, stars, so sixty lines end after level 20.
// The check runs on to 40 to show that levels past the end of the file stay at 0.
TEST_F(ScoresFile, SixtyLinesGiveTheFirstTwentyLevels) {
    std::string text;
    for (int k = 1; k <= 20; ++k)
        text += std::to_string(1000 * k) + "\r\n" + std::to_string(k + 5) + "\r\n" +
                std::to_string(k % 4) + "\r\n";
    WriteText(dir.Folder() + "Ziblet.scores", text);
    ASSERT_EQ(LoadScores(*g, dir.Folder()), 1);
    for (int k = 1; k <= 40; ++k) {
        // Level k sits at column (k - 1) % 10 and row (k - 1) / 10: level 11 is [0][1] and level
        // 20 is [9][1].
        const LevelCell& c = g->LevelTable[(k - 1) % 10][(k - 1) / 10];
        EXPECT_EQ(c.BestTime, k <= 20 ? 1000 * k : 0) << k;
        EXPECT_EQ(c.BestSteps, k <= 20 ? k + 5 : 0) << k;
        EXPECT_EQ(c.Stars, k <= 20 ? k % 4 : 0) << k;
    }
}

// The fields go through the same number rule as above, so "abc" is read as 0 and does not end the
// load. Six lines fill levels 1 and 2, and the 259 narrows to 3 stars.
TEST_F(ScoresFile, LoneLineFeedsReadLikeCarriageReturns) {
    WriteText(dir.Folder() + "Ziblet.scores", "$1F\n%101\n  -5\n12abc\nabc\n259\n");
    ASSERT_EQ(LoadScores(*g, dir.Folder()), 1);
    EXPECT_EQ(g->LevelTable[0][0].BestTime, 31);
    EXPECT_EQ(g->LevelTable[0][0].BestSteps, 5);
    EXPECT_EQ(g->LevelTable[0][0].Stars, -5);
    EXPECT_EQ(g->LevelTable[1][0].BestTime, 12);
    EXPECT_EQ(g->LevelTable[1][0].BestSteps, 0);
    EXPECT_EQ(g->LevelTable[1][0].Stars, 3);
}

TEST_F(ScoresFile, FieldsKeepTheirLowBits) {
    WriteText(dir.Folder() + "Ziblet.scores", "7\r\n4294967297\r\n259\r\n");
    ASSERT_EQ(LoadScores(*g, dir.Folder()), 1);
    EXPECT_EQ(g->LevelTable[0][0].BestSteps, 1);
    EXPECT_EQ(g->LevelTable[0][0].Stars, 3);
}

// A failed load returns 0 and leaves the table alone: the 9 put in beforehand is still there.
TEST_F(ScoresFile, MissingFileLeavesEveryLevelUnsolved) {
    g->LevelTable[3][2].BestSteps = 9;
    EXPECT_EQ(LoadScores(*g, dir.Folder()), 0);
    EXPECT_EQ(g->LevelTable[3][2].BestSteps, 9);
}

// Forty levels of three fields make 120 lines, and the last one has its line end too.
TEST_F(ScoresFile, NoResultsWriteOneHundredAndTwentyZeros) {
    ASSERT_EQ(SaveScores(*g, dir.Folder()), 1);
    std::string expected;
    for (int i = 0; i < 120; ++i) expected += "0\r\n";
    EXPECT_EQ(ReadText(dir.Folder() + "Ziblet.scores"), expected);
}

// 5000000000 needs more than 32 bits, so it checks the time's width both ways. Cell [9][3] is
// level 40, whose value comes back only if saving and loading agree on the order to the end.
TEST_F(ScoresFile, ResultsRoundTrip) {
    LevelCell& c = g->LevelTable[0][0];
    c.BestTime = 5000000000LL;
    c.BestSteps = 27;
    c.Stars = 2;
    g->LevelTable[9][3].BestTime = -4;
    ASSERT_EQ(SaveScores(*g, dir.Folder()), 1);
    EXPECT_EQ(ReadText(dir.Folder() + "Ziblet.scores").substr(0, 19), "5000000000\r\n27\r\n2\r\n");
    // Loading into a second Game proves that the values come from the file and not from memory.
    auto back = std::make_unique<Game>();
    ASSERT_EQ(LoadScores(*back, dir.Folder()), 1);
    EXPECT_EQ(back->LevelTable[0][0].BestTime, 5000000000LL);
    EXPECT_EQ(back->LevelTable[0][0].BestSteps, 27);
    EXPECT_EQ(back->LevelTable[0][0].Stars, 2);
    EXPECT_EQ(back->LevelTable[9][3].BestTime, -4);
}

// Saving does not create the missing folder; it reports the failure with 0.
TEST_F(ScoresFile, UnwritableFolderGivesZero) {
    EXPECT_EQ(SaveScores(*g, dir.Folder() + "no such folder/"), 0);
}

struct StarCase {
    int32_t steps;
    int8_t stars;
};

class StarRule : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarRule, FewerStepsThanALimitEarnIt) {
    EXPECT_EQ(StarsForSteps(GetParam().steps, 10, 15, 20), GetParam().stars) << GetParam().steps;
}

// Both sides of each limit are tried. The comparison is strict: 9 steps are fewer than 10 and earn
// three stars, while exactly 10 earn two.
INSTANTIATE_TEST_SUITE_P(Limits10To20, StarRule,
                         ::testing::Values(StarCase{0, 3}, StarCase{9, 3}, StarCase{10, 2},
                                           StarCase{14, 2}, StarCase{15, 1}, StarCase{19, 1},
                                           StarCase{20, 0}, StarCase{500, 0}));

// No step count here is below 0, so 19 steps, already past 12 and 18, earn nothing. A map that
// lists two limits ends up with such a zero.
TEST(StarRule, ALimitOfZeroIsNeverMet) { EXPECT_EQ(StarsForSteps(19, 12, 18, 0), 0); }

// A "Ziblet.maps" file in GameDir with the given maps, each of whose property 12 is given.
class LevelTableFile : public PuzzleTest {
protected:
    void WriteMapPack(const std::vector<std::pair<std::string, std::string>>& maps) {
        std::vector<ziblet::PackInput> entries;
        std::vector<std::string> keys;
        for (const auto& [key, limits] : maps) {
            keys.push_back(key);
            maptest::MapShape shape = BoardMap({"###", "#.#", "###"}, 1, "H1,1,1", "H1,0,0", limits);
            entries.push_back({"MAPS/" + key, maptest::MapEntry(shape).b});
        }
        // The index can be built only after the loop has gathered the keys, yet it goes in as the
        // first entry. With no maps it is the pack's sole entry.
        entries.insert(entries.begin(), {"index", maptest::Index(keys, {}, {}).b});
        std::string error;
        ASSERT_TRUE(ziblet::WritePackFile(dir.Folder() + "Ziblet.maps", entries, 1, error)) << error;
        // Both folders point at the temporary one, so BuildLevelTable finds the maps and the
        // scores there.
        g->GameDir = g->SaveTo = dir.Folder();
    }
    TempFolder dir;
};

// Thirty-eight maps meet forty cells. Map 11 opens the second row and map 38 lands at [7][3]; the
// two cells after it repeat its key and limits but keep their own numbers, 39 and 40.
TEST_F(LevelTableFile, MapsFillTheCellsInLevelOrderAndTheLastRepeats) {
    std::vector<std::pair<std::string, std::string>> maps;
    for (int k = 1; k <= 38; ++k) maps.push_back({"map" + std::to_string(k), std::to_string(k) + ",50,60"});
    // Blanks after the commas are accepted. The first limit is the one for three stars, and the
    // next line's missing third item leaves StepLimit1 at 0.
    maps[0].second = "12, 18, 25";
    maps[1].second = "12,18";
    WriteMapPack(maps);
    BuildLevelTable(*g);
    const LevelCell& first = g->LevelTable[0][0];
    EXPECT_EQ(first.MapKey, "map1");
    EXPECT_EQ(first.StepLimit3, 12);
    EXPECT_EQ(first.StepLimit2, 18);
    EXPECT_EQ(first.StepLimit1, 25);
    const LevelCell& second = g->LevelTable[1][0];
    EXPECT_EQ(second.StepLimit2, 18);
    EXPECT_EQ(second.StepLimit1, 0);
    EXPECT_EQ(g->LevelTable[0][1].MapKey, "map11");
    EXPECT_EQ(g->LevelTable[7][3].MapKey, "map38");
    for (int col : {8, 9}) {
        EXPECT_EQ(g->LevelTable[col][3].MapKey, "map38");
        EXPECT_EQ(g->LevelTable[col][3].StepLimit3, 38);
        EXPECT_EQ(g->LevelTable[col][3].Number, 31 + col);
    }
}

TEST_F(LevelTableFile, ReadsTheScoresFromSaveTo) {
    WriteMapPack({{"a", "1,2,3"}});
    WriteText(dir.Folder() + "Ziblet.scores", "900\r\n4\r\n3\r\n");
    BuildLevelTable(*g);
    EXPECT_EQ(g->LevelTable[0][0].BestSteps, 4);
    EXPECT_EQ(g->LevelTable[0][0].BestTime, 900);
}

// An empty MapKey marks a cell without a level; starting from it must leave the screen and
// LevelRunning as they were.
TEST_F(LevelTableFile, NoMapLeavesCellsThatStartNothing) {
    WriteMapPack({});
    BuildLevelTable(*g);
    EXPECT_TRUE(g->LevelTable[0][0].MapKey.empty());
    g->CurrentScreen = LevelSelect;
    g->CurrentColumn = g->CurrentRow = 0;
    StartLevelFromCell(*g);
    EXPECT_EQ(g->CurrentScreen, LevelSelect);
    EXPECT_EQ(g->LevelRunning, 0);
}

// WriteMapPack is not called here, so the folders have to be set by hand.
TEST_F(LevelTableFile, NoPackFileAtAllStartsNothingEither) {
    g->GameDir = g->SaveTo = dir.Folder();
    BuildLevelTable(*g);
    EXPECT_TRUE(g->LevelTable[9][3].MapKey.empty());
}

}  // namespace

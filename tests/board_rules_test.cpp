// The board rules, one table of cases each: how far a piece slides and whether the molecule
// stands. Every case is asked of the rule itself and of the game, which must follow it: a slide
// through BeginMove and the frames of the drawing pass, the molecule through
// IsMoleculeComplete on a board as the level start leaves it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/board_rules.h"
#include "puzzle/completion.h"
#include "puzzle_fixture.h"
#include "state/game.h"

using namespace ziblet;

namespace {

// A small board drawn as text: '#' wall, '.' floor, a letter a piece of that code.
struct TextBoard {
    std::vector<std::string> rows;
    int Width() const { return static_cast<int>(rows[0].size()); }
    int Height() const { return static_cast<int>(rows.size()); }
    bool Free(int x, int y) const { return rows[y][x] == '.'; }

    // The pieces in reading order: row by row, left to right.
    std::vector<PlacedAtom<char>> Pieces() const {
        std::vector<PlacedAtom<char>> out;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (rows[y][x] != '.' && rows[y][x] != '#') out.push_back({rows[y][x], x, y});
        return out;
    }

    bool Complete(const std::vector<TargetOffset<char>>& target) const {
        std::vector<PlacedAtom<char>> pieces = Pieces();
        return MoleculeComplete(Width(), Height(), pieces.data(), static_cast<int>(pieces.size()),
                                target.data(), static_cast<int>(target.size()),
                                [&](int x, int y) {
                                    EXPECT_TRUE(IsOnMap(Width(), Height(), x, y));
                                    for (size_t i = 0; i < pieces.size(); ++i)
                                        if (pieces[i].x == x && pieces[i].y == y)
                                            return static_cast<int>(i);
                                    return -1;
                                });
    }
};

std::string TestName(const char* what) {
    std::string name;
    for (const char* p = what; *p; ++p)
        name += (std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
    return name;
}

// ---- Slides ----

struct SlideCase {
    const char* what;
    std::vector<std::string> rows;
    int x, y;  // the piece that moves
    Direction d;
    int squares;
};

const SlideCase kSlides[] = {
    {"three squares left to a wall", {"#####", "#...C", "#####"}, 4, 1, Direction::Left, 3},
    {"stops at a piece", {"######", "#H..C#", "######"}, 4, 1, Direction::Left, 2},
    {"a wall next to it: no move", {"####", "#C##", "####"}, 1, 1, Direction::Right, 0},
    {"down to the bottom wall", {"###", "#C#", "#.#", "#.#", "###"}, 1, 1, Direction::Down, 2},
    {"never leaves an open map", {"C...", "...."}, 0, 0, Direction::Right, 3},
    {"the map's edge is a wall", {"C...", "...."}, 0, 0, Direction::Up, 0},
    {"idle slides nothing", {"....", ".C.."}, 1, 1, Direction::Idle, 0},
    {"a wall to its left: no move", {"#######", "#H..O.#", "#.....#", "#######"}, 1, 1, Direction::Left, 0},
    {"a wall above: no move", {"#######", "#H..O.#", "#.....#", "#######"}, 1, 1, Direction::Up, 0},
    {"right up to the next piece", {"#######", "#H..O.#", "#.....#", "#######"}, 1, 1, Direction::Right, 2},
    {"the top edge stops it where no wall stands", {".H.", "..O"}, 1, 0, Direction::Up, 0},
    {"left to the left edge", {".H.", "..O"}, 1, 0, Direction::Left, 1},
    {"at the left edge: no move", {"H..", "..O"}, 0, 0, Direction::Left, 0},
    {"down to the bottom edge", {"H..", "..O"}, 0, 0, Direction::Down, 1},
};

class Slide : public testing::TestWithParam<SlideCase> {};

TEST_P(Slide, TheRuleStopsWhereTheBoardSays) {
    const SlideCase& c = GetParam();
    TextBoard b{c.rows};
    int n = SlideDistance(b.Width(), b.Height(), c.x, c.y, c.d, [&](int x, int y) {
        EXPECT_TRUE(IsOnMap(b.Width(), b.Height(), x, y)) << "asked about " << x << "," << y;
        return b.Free(x, y);
    });
    EXPECT_EQ(n, c.squares);
}

INSTANTIATE_TEST_SUITE_P(BoardRules, Slide, testing::ValuesIn(kSlides),
                         [](const testing::TestParamInfo<SlideCase>& info) {
                             return TestName(info.param.what);
                         });

// The same board as a level: '#' a wall on layer 1, each letter a piece of that code.
class GameSlide : public puzzletest::PuzzleTest, public testing::WithParamInterface<SlideCase> {};

TEST_P(GameSlide, TheGameSlidesAsFarAsTheRule) {
    const SlideCase& c = GetParam();
    const std::vector<PlacedAtom<char>> pieces = TextBoard{c.rows}.Pieces();
    std::string list;
    int moving = -1;
    for (size_t i = 0; i < pieces.size(); ++i) {
        list += (i ? "|" : "") + std::string(1, pieces[i].code) + "," +
                std::to_string(pieces[i].x) + "," + std::to_string(pieces[i].y);
        if (pieces[i].x == c.x && pieces[i].y == c.y) moving = static_cast<int>(i);
    }
    ASSERT_GE(moving, 0);
    // A target no board holds: the level never ends under the slide.
    StartBoard(puzzletest::BoardMap(c.rows, static_cast<int>(pieces.size()), list, "Z,0,0"));
    ASSERT_EQ(g->AtomList.size(), pieces.size());
    g->AtomList[0].Selected = 0;
    g->AtomList[static_cast<size_t>(moving)].Selected = 1;
    g->SelectedAtom = static_cast<int8_t>(moving);

    EXPECT_EQ(BeginMove(*g, c.d), c.squares > 0);
    // Eight frames a square, and every square entered is a step.
    EXPECT_EQ(RunSlide(), 8 * c.squares);
    const AtomPiece& p = g->AtomList[static_cast<size_t>(moving)];
    EXPECT_EQ(p.X, c.x + DirectionDx(c.d) * c.squares);
    EXPECT_EQ(p.Y, c.y + DirectionDy(c.d) * c.squares);
    EXPECT_EQ(g->StepCount, c.squares);
    EXPECT_EQ(g->PieceAt(p.X, p.Y), moving);
    EXPECT_EQ(g->CurrentScreen, Playing);
}

INSTANTIATE_TEST_SUITE_P(BoardRules, GameSlide, testing::ValuesIn(kSlides),
                         [](const testing::TestParamInfo<SlideCase>& info) {
                             return TestName(info.param.what);
                         });

// ---- The molecule ----

struct MoleculeCase {
    const char* what;
    std::vector<std::string> rows;
    std::vector<TargetOffset<char>> target;  // the first entry is the anchor
    bool complete;
};

const std::vector<TargetOffset<char>> kWater = {{'O', 0, 0}, {'L', -1, 0}, {'R', 1, 0}};
// Two H and two C: either H may stand at either H place, either C be the anchor.
const std::vector<TargetOffset<char>> kChain = {{'C', 0, 0}, {'H', -1, 0}, {'C', 1, 0}, {'H', 2, 0}};
// The first C on the left edge would find its H place at column -1.
const std::vector<TargetOffset<char>> kEdged = {{'C', 0, 0}, {'H', -1, 0}, {'O', 1, 0}};
// H then O then H from the anchor H.
const std::vector<TargetOffset<char>> kHoh = {{'H', 0, 0}, {'O', 1, 0}, {'H', 2, 0}};
const std::vector<TargetOffset<char>> kPair = {{'H', 0, 0}, {'O', 1, 0}};

const MoleculeCase kMolecules[] = {
    {"in the middle of the board", {"......", "..LOR.", "......"}, kWater, true},
    {"in the top left corner", {"LOR...", "......"}, kWater, true},
    {"mirrored is not the molecule", {"......", "..ROL."}, kWater, false},
    {"a gap in the row", {"..LO.R"}, kWater, false},
    {"one code stands in for another", {"HCCH"}, kChain, true},
    {"one code stands in, lower down", {"......", ".HCCH."}, kChain, true},
    {"the codes in the wrong places", {"HCHC"}, kChain, false},
    {"an anchor on the edge fails", {"CO..", "...."}, kEdged, false},
    {"a second anchor succeeds", {"CO..", ".HCO"}, kEdged, true},
    {"the partner would be past the right edge", {"...C"}, {{'C', 0, 0}, {'O', 1, 0}}, false},
    {"one atom standing", {"..C."}, {{'C', 0, 0}}, true},
    {"one atom of another code", {"..H."}, {{'C', 0, 0}}, false},
    {"both ends of one code", {".....", ".HOH.", "....."}, kHoh, true},
    {"one end a row lower", {".....", "..OH.", ".H..."}, kHoh, false},
    {"another code in the middle", {".....", ".HPH.", "....."}, kHoh, false},
    {"the right edge does not wrap to the next row", {"...H", "O...", "...."}, kPair, false},
    {"an offset below the board", {"....", "....", "HO.."}, {{'H', 0, 0}, {'O', 1, 0}, {'O', 0, 5}}, false},
    {"the second anchor after one on the edge", {"...H", "O...", ".HO."}, kPair, true},
    {"a single entry finds the anchor itself", {"...", ".C.", "..."}, {{'C', 0, 0}}, true},
    {"a single entry of another code", {"...", ".C.", "..."}, {{'D', 0, 0}}, false},
};

class Molecule : public testing::TestWithParam<MoleculeCase> {};

TEST_P(Molecule, TheRuleSeesTheTarget) {
    const MoleculeCase& c = GetParam();
    EXPECT_EQ(TextBoard{c.rows}.Complete(c.target), c.complete);
}

// The board as the level start leaves it, with the pieces listed in reading order and the other
// way round: which piece is tried first as the anchor does not change the answer.
TEST_P(Molecule, TheGameSeesTheTargetWhateverTheListOrder) {
    const MoleculeCase& c = GetParam();
    const TextBoard board{c.rows};
    std::vector<PlacedAtom<char>> pieces = board.Pieces();
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) std::reverse(pieces.begin(), pieces.end());
        auto g = std::make_unique<Game>();
        g->BoardWidth = board.Width();
        g->BoardHeight = board.Height();
        g->BoardGrid.assign(static_cast<size_t>(board.Width() * board.Height()), -1);
        for (const PlacedAtom<char>& p : pieces) {
            g->BoardGrid[static_cast<size_t>(p.y * board.Width() + p.x)] =
                static_cast<int8_t>(g->AtomList.size());
            AtomPiece a;
            a.Name = std::string(1, p.code);
            a.X = static_cast<int8_t>(p.x);
            a.Y = static_cast<int8_t>(p.y);
            g->AtomList.push_back(a);
        }
        for (const TargetOffset<char>& t : c.target) {
            TargetAtom a;
            a.Name = std::string(1, t.code);
            a.DX = static_cast<int8_t>(t.dx);
            a.DY = static_cast<int8_t>(t.dy);
            g->TargetList.push_back(a);
        }
        g->AtomCount = static_cast<int8_t>(pieces.size());
        EXPECT_EQ(IsMoleculeComplete(*g), c.complete ? 1 : 0) << (pass ? "reversed" : "in order");
    }
}

INSTANTIATE_TEST_SUITE_P(BoardRules, Molecule, testing::ValuesIn(kMolecules),
                         [](const testing::TestParamInfo<MoleculeCase>& info) {
                             return TestName(info.param.what);
                         });

}  // namespace

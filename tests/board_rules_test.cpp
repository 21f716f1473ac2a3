#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "puzzle/board_rules.h"

using namespace ziblet;

namespace {

// A small board drawn as text: '#' wall, '.' floor, a letter a piece of that code.
struct TextBoard {
    std::vector<std::string> rows;
    int Width() const { return static_cast<int>(rows[0].size()); }
    int Height() const { return static_cast<int>(rows.size()); }
    bool Free(int x, int y) const { return rows[y][x] == '.'; }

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

struct SlideCase {
    const char* what;
    std::vector<std::string> rows;
    int x, y;
    Direction d;
    int squares;
};

class Slide : public testing::TestWithParam<SlideCase> {};

TEST_P(Slide, StopsWhereTheBoardSays) {
    const SlideCase& c = GetParam();
    TextBoard b{c.rows};
    int n = SlideDistance(b.Width(), b.Height(), c.x, c.y, c.d, [&](int x, int y) {
        EXPECT_TRUE(IsOnMap(b.Width(), b.Height(), x, y)) << "asked about " << x << "," << y;
        return b.Free(x, y);
    });
    EXPECT_EQ(n, c.squares);
}

INSTANTIATE_TEST_SUITE_P(
    BoardRules, Slide,
    testing::Values(
        SlideCase{"three squares left to a wall", {"#####", "#...C", "#####"}, 4, 1, Direction::Left, 3},
        SlideCase{"stops at a piece", {"######", "#H..C#", "######"}, 4, 1, Direction::Left, 2},
        SlideCase{"a wall next to it: no move", {"####", "#C##", "####"}, 1, 1, Direction::Right, 0},
        SlideCase{"down to the bottom wall", {"###", "#C#", "#.#", "#.#", "###"}, 1, 1, Direction::Down, 2},
        SlideCase{"never leaves an open map", {"C...", "...."}, 0, 0, Direction::Right, 3},
        SlideCase{"the map's edge is a wall", {"C...", "...."}, 0, 0, Direction::Up, 0},
        SlideCase{"idle slides nothing", {"....", ".C.."}, 1, 1, Direction::Idle, 0}),
    [](const testing::TestParamInfo<SlideCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += (std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
        return name;
    });

TEST(BoardRules, MoleculeStandsAnywhereOnTheBoard) {
    const std::vector<TargetOffset<char>> water = {{'O', 0, 0}, {'L', -1, 0}, {'R', 1, 0}};
    EXPECT_TRUE((TextBoard{{"......", "..LOR.", "......"}}.Complete(water)));
    EXPECT_TRUE((TextBoard{{"LOR...", "......"}}.Complete(water)));
    EXPECT_FALSE((TextBoard{{"......", "..ROL."}}.Complete(water)));
    EXPECT_FALSE((TextBoard{{"..LO.R"}}.Complete(water)));
}

TEST(BoardRules, PiecesOfOneCodeStandInForOneAnother) {
    // Two H and two C: either H may stand at either H place, either C be the anchor.
    const std::vector<TargetOffset<char>> target = {
        {'C', 0, 0}, {'H', -1, 0}, {'C', 1, 0}, {'H', 2, 0}};
    EXPECT_TRUE((TextBoard{{"HCCH"}}.Complete(target)));
    EXPECT_TRUE((TextBoard{{"......", ".HCCH."}}.Complete(target)));
    EXPECT_FALSE((TextBoard{{"HCHC"}}.Complete(target)));
}

TEST(BoardRules, AnchorNearTheEdgeFailsWithoutReadingOutsideTheMap) {
    // The first C sits on the left edge: its H place would be column -1. The second C is a
    // real anchor for the molecule to its right.
    const std::vector<TargetOffset<char>> target = {{'C', 0, 0}, {'H', -1, 0}, {'O', 1, 0}};
    EXPECT_FALSE((TextBoard{{"CO..", "...."}}.Complete(target)));
    EXPECT_TRUE((TextBoard{{"CO..", ".HCO"}}.Complete(target)));
    EXPECT_FALSE((TextBoard{{"...C"}}.Complete({{'C', 0, 0}, {'O', 1, 0}})));
}

TEST(BoardRules, OneAtomTargetIsCompleteWhenThePieceStands) {
    EXPECT_TRUE((TextBoard{{"..C."}}.Complete({{'C', 0, 0}})));
    EXPECT_FALSE((TextBoard{{"..H."}}.Complete({{'C', 0, 0}})));
}

}  // namespace

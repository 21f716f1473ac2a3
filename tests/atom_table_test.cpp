/*
 * Checks the atom table and the level source format, both of them text parsed into structs. One
 * group loads the shipped data/atoms.txt through ShippedAtoms and compares its codes, diagonal
 * bonds and valences with lists written out here, so a change to that file can need a change here
 * as well. The molecule cases use the same table to ask whether a target holds together. The
 * remaining tests parse short texts kept in the code: a good one is checked field by field, and
 * bad ones must fail with an error that contains the given words.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/atom_table.h"
#include "common/level_source.h"

using namespace ziblet::tools;

namespace {

// Reads the file anew on each call. ASSERT cannot be used in a function that returns a value, so
// after a failed load the caller still gets the table and its own checks run on it.
AtomTable ShippedAtoms() {
    AtomTable table;
    std::string error;
    EXPECT_TRUE(LoadAtomTable(std::string(ZIBLET_SOURCE_DIR) + "/data/atoms.txt", table, error))
        << error;
    return table;
}

// The direction is a step in columns and rows, with rows counted downwards: (-1, 1) is down to the
// left.
std::set<std::string> CodesWithBond(const AtomTable& table, int dx, int dy) {
    std::set<std::string> codes;
    for (const AtomKind& k : table.kinds)
        if (k.HasBond(dx, dy)) codes.insert(k.code);
    return codes;
}

}  // namespace

TEST(AtomTable, HoldsExactlyTheGamesCodes) {
    const std::vector<std::string> game = {
        "C1",  "C2",  "C3",  "C4",  "C5",  "C6",  "C7",  "C8",  "C9",  "C10", "C12", "C13",
        "C14", "C15", "C19", "C20", "C21", "C22", "C23", "C25", "C28", "F3",  "F4",  "H1",
        "H2",  "H3",  "H4",  "H5",  "H6",  "H7",  "H8",  "N1",  "N2",  "N3",  "N4",  "O1",
        "O2",  "O3",  "O4",  "O5",  "O6",  "O9",  "O10", "O11", "Si1", "Br1", "Br2", "Br3"};
    AtomTable table = ShippedAtoms();
    std::set<std::string> listed;
    for (const AtomKind& k : table.kinds) listed.insert(k.code);
    // Comparing whole sets catches a code that is missing as well as one too many, and the order
    // in the file does not matter.
    EXPECT_EQ(listed, std::set<std::string>(game.begin(), game.end()));
}

// The board draws diagonal bonds only between these codes; the pictures must agree.
TEST(AtomTable, DiagonalBondsAgreeWithTheConnectorSets) {
    AtomTable table = ShippedAtoms();
    // Opposite directions belong together: H8 here, with its bond down to the left, meets O10 in
    // the next set, with one up to the right. The bent water case below uses this pair.
    EXPECT_EQ(CodesWithBond(table, -1, 1),
              (std::set<std::string>{"H8", "C2", "C12", "C19", "C21", "N2"}));
    EXPECT_EQ(CodesWithBond(table, 1, -1),
              (std::set<std::string>{"H5", "O10", "O11", "C3", "C12", "C13", "C20", "C25", "N1"}));
    EXPECT_EQ(CodesWithBond(table, 1, 1),
              (std::set<std::string>{"H7", "C3", "C23", "N1", "C12", "C19", "C21", "N2"}));
    EXPECT_EQ(CodesWithBond(table, -1, -1),
              (std::set<std::string>{"H6", "O9", "O10", "C2", "C12", "C13", "C20", "C25"}));
}

TEST(AtomTable, EveryAtomHasItsElementsValence) {
    const std::map<std::string, int> valence = {{"H", 1}, {"F", 1}, {"Br", 1}, {"O", 2},
                                                {"N", 3}, {"C", 4}, {"Si", 4}};
    // The loop's reference to the member keeps the whole temporary table alive until the loop
    // ends.
    for (const AtomKind& k : ShippedAtoms().kinds) {
        // Stops at an element without a listed valence, so that at() below does not throw.
        ASSERT_TRUE(valence.count(k.element)) << k.code;
        int sum = 0;
        // Orders are added, not bonds counted: the C4 of carbon dioxide has two double bonds, 2 +
        // 2 = 4.
        for (const AtomBond& b : k.bonds) sum += b.order;
        EXPECT_EQ(sum, valence.at(k.element)) << k.code;
    }
}

struct BadTable {
    const char* text;
    const char* why;
};

class AtomTableErrors : public ::testing::TestWithParam<BadTable> {};

TEST_P(AtomTableErrors, SaysWhichLineAndWhy) {
    AtomTable table;
    std::string error;
    EXPECT_FALSE(ParseAtomTable(GetParam().text, "t", table, error));
    // The expected words may be any part of the message. Cases that start with "t:2:" also fix the
    // line number, which counts comment lines.
    EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

// Cases are named by index, because their texts hold characters that a test name may not contain.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomTableErrors,
    ::testing::Values(BadTable{"H1 H\n", "t:1: atom H1 has no bond"},
                      BadTable{"# c\nH1 H X\n", "t:2: 'X' is not a bond"},
                      BadTable{"C2 C UL=2\n", "'UL=2' is not a bond"},
                      BadTable{"H1 H U\nH1 H D\n", "t:2: atom H1 is listed twice"},
                      BadTable{"O1 O U U\n", "two bonds towards U"},
                      BadTable{"H1\n", "has no element"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct MoleculeCase {
    const char* name;
    // Each atom is a code with its column and row in the target; columns may be negative, as in
    // the ammonia case.
    std::vector<LevelTargetAtom> atoms;
    bool whole;
};

class Molecules : public ::testing::TestWithParam<MoleculeCase> {};

TEST_P(Molecules, WholeOnlyWhenEveryBondMeetsItsPartner) {
    std::string why;
    EXPECT_EQ(IsMoleculeWhole(ShippedAtoms(), GetParam().atoms, why), GetParam().whole) << why;
}

// In "wrong_partner" the second H7 points down to the right, to the empty square (3, 1), and
// leaves O10's bond up to the right unanswered. In "two_molecules" each bond is met, yet the
// answer is false because the atoms form two separate groups.
INSTANTIATE_TEST_SUITE_P(
    Cases, Molecules,
    ::testing::Values(
        MoleculeCase{"water_bent", {{"H7", 0, 0}, {"O10", 1, 1}, {"H8", 2, 0}}, true},
        MoleculeCase{"water_straight", {{"H2", 0, 0}, {"O5", 1, 0}, {"H4", 2, 0}}, true},
        MoleculeCase{"ammonia", {{"H3", 0, 0}, {"N2", 0, 1}, {"H5", -1, 2}, {"H6", 1, 2}}, true},
        MoleculeCase{"carbon_dioxide", {{"O2", 0, 0}, {"C4", 1, 0}, {"O4", 2, 0}}, true},
        MoleculeCase{"single_meets_double", {{"O2", 0, 0}, {"C1", 1, 0}}, false},
        MoleculeCase{"bond_to_nothing", {{"H2", 0, 0}}, false},
        MoleculeCase{"wrong_partner", {{"H7", 0, 0}, {"O10", 1, 1}, {"H7", 2, 0}}, false},
        MoleculeCase{"two_molecules",
                     {{"H2", 0, 0}, {"H4", 1, 0}, {"H2", 0, 2}, {"H4", 1, 2}}, false},
        MoleculeCase{"unknown_code", {{"X9", 0, 0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSource, ReadsEverySection) {
    // The text carries its edge cases with it: a comment line, one line ending in a carriage
    // return, a blank line between sections and a second board row that is one character short.
    const char* text =
        "; a comment\n"
        "name: Water\r\n"
        "stars: 9 14 20\n"
        "solution: 0R 2D 10L\n"
        "board:\n"
        "#####\n"
        "#..#\n"
        "#####\n"
        "\n"
        "pieces:\n"
        "H7 1 1\n"
        "target:\n"
        "H7 0 0\n";
    LevelSource level;
    std::string error;
    ASSERT_TRUE(ParseLevelSource(text, "w.level", level, error)) << error;
    // Also shows that the carriage return is not kept in the name.
    EXPECT_EQ(level.name, "Water");
    EXPECT_EQ(level.stars[0], 9);
    EXPECT_EQ(level.stars[2], 20);
    EXPECT_EQ(FormatSolution(level.solution), "0R 2D 10L");
    EXPECT_EQ(level.width, 5);
    EXPECT_EQ(level.height, 3);
    EXPECT_EQ(level.boardLine, 6);
    EXPECT_EQ(level.Cell(3, 1), '#');
    EXPECT_EQ(level.Cell(4, 1), ' ');  // padded
    EXPECT_TRUE(level.IsWall(4, 1));
    // Squares outside the board count as wall.
    EXPECT_TRUE(level.IsWall(-1, 0));
    EXPECT_FALSE(level.IsWall(1, 1));
    ASSERT_EQ(level.pieces.size(), 1u);
    EXPECT_EQ(level.pieces[0].line, 11);
}

struct BadLevel {
    const char* text;
    const char* why;
};

class LevelSourceErrors : public ::testing::TestWithParam<BadLevel> {};

TEST_P(LevelSourceErrors, SaysWhichLineAndWhy) {
    LevelSource level;
    std::string error;
    EXPECT_FALSE(ParseLevelSource(GetParam().text, "x.level", level, error));
    EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSourceErrors,
    ::testing::Values(
        BadLevel{"name: A\nstars: 1 2\n", "x.level:2: 'stars' needs three step limits"},
        BadLevel{"name: A\nsolution: 0X\n", "x.level:2: '0X' is not a move"},
        BadLevel{"name: A\npieces:\nH1 1\n", "x.level:3: expected an atom code and two numbers"},
        BadLevel{"colour: red\n", "unknown key 'colour'"},
        BadLevel{"name: A\nname: B\n", "x.level:2: 'name' is given twice"},
        BadLevel{"name: A\nboard:\n#.#\ntarget:\n", "no 'pieces:'"},
        BadLevel{"hello\n", "x.level:1: text outside any section"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

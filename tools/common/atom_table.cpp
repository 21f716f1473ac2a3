/*
 * Turns the atom table's text into a list of atom kinds and answers lookups on it. LoadAtomTable
 * reads the whole file and hands it to ParseAtomTable, which takes one atom per line and passes
 * each bond word to ParseBond. Parsing stops at the first bad line.
 */
#include "common/atom_table.h"

#include <fstream>
#include <sstream>

namespace ziblet::tools {

namespace {

struct Direction {
    const char* name;
    int dx, dy;
};

// Read both ways: ParseBond goes from word to offsets, BondDirectionName from offsets to word.
constexpr Direction kDirections[] = {
    {"U", 0, -1}, {"D", 0, 1},   {"L", -1, 0}, {"R", 1, 0},
    {"UL", -1, -1}, {"UR", 1, -1}, {"DL", -1, 1}, {"DR", 1, 1},
};

}  // namespace

bool AtomKind::HasBond(int dx, int dy) const { return BondOrder(dx, dy) > 0; }

// An order of 0 can stand for no bond because ParseBond gives only 1, 2 or 3.
int AtomKind::BondOrder(int dx, int dy) const {
    for (const AtomBond& b : bonds)
        if (b.dx == dx && b.dy == dy) return b.order;
    return 0;
}

// The pointer leads into kinds, so adding to or clearing the table makes it invalid.
const AtomKind* AtomTable::Find(const std::string& code) const {
    for (const AtomKind& k : kinds)
        if (k.code == code) return &k;
    return nullptr;
}

// "R=2" splits into "R" and 2, giving {1, 0, 2}. A single bond is written without "=", so "R=1" is
// refused. The bond is left unchanged on failure.
bool ParseBond(const std::string& word, AtomBond& bond) {
    std::string dir = word;
    int order = 1;
    if (auto eq = word.find('='); eq != std::string::npos) {
        dir = word.substr(0, eq);
        const std::string o = word.substr(eq + 1);
        if (o == "2") order = 2;
        else if (o == "3") order = 3;
        else return false;
    }
    for (const Direction& d : kDirections) {
        if (dir == d.name) {
            // A diagonal bond is drawn as a single connector picture: never double.
            if (d.dx != 0 && d.dy != 0 && order != 1) return false;
            bond = {d.dx, d.dy, order};
            return true;
        }
    }
    return false;
}

std::string BondDirectionName(int dx, int dy) {
    for (const Direction& d : kDirections)
        if (d.dx == dx && d.dy == dy) return d.name;
    return "?";
}

// After a failure the table still holds the atoms from the lines before the bad one, so use it
// only when this gives true. Text without any atoms succeeds with an empty table.
bool ParseAtomTable(const std::string& text, const std::string& name, AtomTable& table,
                    std::string& error) {
    table.kinds.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Cut before splitting into words, so a line holding only a comment counts as blank.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        AtomKind kind;
        if (!(words >> kind.code)) continue;
        if (!(words >> kind.element)) return fail("atom " + kind.code + " has no element");
        if (table.Find(kind.code)) return fail("atom " + kind.code + " is listed twice");
        std::string word;
        while (words >> word) {
            AtomBond bond;
            if (!ParseBond(word, bond)) return fail("'" + word + "' is not a bond");
            // Compares direction only, so "R R=2" is refused too.
            if (kind.HasBond(bond.dx, bond.dy))
                return fail("atom " + kind.code + " has two bonds towards " + word);
            kind.bonds.push_back(bond);
        }
        if (kind.bonds.empty()) return fail("atom " + kind.code + " has no bond");
        table.kinds.push_back(kind);
    }
    return true;
}

// A file that cannot be opened leaves the table as it was; a parse failure does not.
bool LoadAtomTable(const std::string& path, AtomTable& table, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return ParseAtomTable(text.str(), path, table, error);
}

}  // namespace ziblet::tools

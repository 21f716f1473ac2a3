#pragma once
// The atom table (data/atoms.txt): every atom code with its element and bonds. The art, the
// level checks and the solver all follow it.

#include <string>
#include <vector>

namespace ziblet::tools {

struct AtomBond {
    int dx = 0;     // -1, 0, 1: towards the neighbour's column
    int dy = 0;     // -1, 0, 1: towards the neighbour's row (down is +1)
    int order = 1;  // 1 single, 2 double, 3 triple
};

struct AtomKind {
    std::string code;     // "C12"
    std::string element;  // "C"
    std::vector<AtomBond> bonds;
    bool HasBond(int dx, int dy) const;
    int BondOrder(int dx, int dy) const;  // 0 when there is no bond that way
};

struct AtomTable {
    std::vector<AtomKind> kinds;  // in file order
    const AtomKind* Find(const std::string& code) const;
};

// Reads the table; on failure gives false and "file:line: why" in error.
bool LoadAtomTable(const std::string& path, AtomTable& table, std::string& error);
bool ParseAtomTable(const std::string& text, const std::string& name, AtomTable& table,
                    std::string& error);

// Parses one bond word ("UL", "R=2"); false when it is not one.
bool ParseBond(const std::string& word, AtomBond& bond);

// The direction word of a bond ("UL"), without its order.
std::string BondDirectionName(int dx, int dy);

}  // namespace ziblet::tools

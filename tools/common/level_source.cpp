/*
 * Reads level files into a LevelSource, lists them, writes solutions back as text and checks that
 * a target forms one molecule. LoadLevelSource passes the file's text to ParseLevelSource, which
 * goes line by line and remembers the current section to know how to read lines without a key. The
 * parser checks form only: atom codes are not looked up there, and IsMoleculeWhole does that for
 * the target against an AtomTable.
 */
#include "common/level_source.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>

namespace ziblet::tools {

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The limit of nine characters, sign included, keeps std::stoi within a 32-bit int. A lone "-", a
// leading "+" and the empty word are refused, and value is then left unchanged.
bool ParseInt(const std::string& word, int& value) {
    if (word.empty() || word.size() > 9) return false;
    size_t i = word[0] == '-' ? 1 : 0;
    if (i == word.size()) return false;
    for (size_t k = i; k < word.size(); ++k)
        if (word[k] < '0' || word[k] > '9') return false;
    value = std::stoi(word);
    return true;
}

// A "key:" line: lower-case letters, then a colon.
bool SplitKey(const std::string& line, std::string& key, std::string& rest) {
    size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i)
        if (line[i] < 'a' || line[i] > 'z') return false;
    key = line.substr(0, colon);
    rest = Trim(line.substr(colon + 1));
    return true;
}

}  // namespace

// Squares off the board read as spaces, which IsWall counts as walls, so callers may probe past
// the edge. Indexing by col relies on the parser having padded every row to width.
char LevelSource::Cell(int col, int row) const {
    if (row < 0 || row >= height || col < 0 || col >= width) return ' ';
    return board[row][col];
}

bool LevelSource::IsWall(int col, int row) const {
    char c = Cell(col, row);
    return c == '#' || c == ' ';
}

// The level is reset first and filled as lines are read, so after a failure it holds only part of
// the file.
bool ParseLevelSource(const std::string& text, const std::string& path, LevelSource& level,
                      std::string& error) {
    level = LevelSource{};
    level.path = path;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    std::string section;
    bool seen[6] = {};  // name, stars, solution, board, pieces, target
    auto fail = [&](int line, const std::string& why) {
        error = path + ":" + std::to_string(line) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = Trim(raw);
        // Tested before the sections, so a line starting with ';' is dropped inside the board as
        // well and makes no row.
        if (!line.empty() && line[0] == ';') continue;
        std::string key, rest;
        // Keys are recognised in every section, so a board row that begins with lower-case letters
        // and a colon would be taken as a key.
        if (SplitKey(line, key, rest)) {
            // The order must match the slots of seen, since the checks at the end use fixed
            // indexes.
            static const char* kKeys[] = {"name", "stars", "solution", "board", "pieces", "target"};
            int which = -1;
            for (int k = 0; k < 6; ++k)
                if (key == kKeys[k]) which = k;
            if (which < 0) return fail(number, "unknown key '" + key + "'");
            if (seen[which]) return fail(number, "'" + key + "' is given twice");
            seen[which] = true;
            section = key;
            if (key == "name") {
                if (rest.empty()) return fail(number, "the level has no name");
                level.name = rest;
            } else if (key == "stars") {
                std::istringstream w(rest);
                std::string a, b, c, extra;
                // Reading a fourth word must fail, so exactly three numbers pass. Their order and
                // sign are not checked.
                if (!(w >> a >> b >> c) || (w >> extra) || !ParseInt(a, level.stars[0]) ||
                    !ParseInt(b, level.stars[1]) || !ParseInt(c, level.stars[2]))
                    return fail(number, "'stars' needs three step limits");
            } else if (key == "solution") {
                level.solutionLine = number;
                std::istringstream w(rest);
                std::string move;
                while (w >> move) {
                    LevelMove m;
                    // The last character is the direction and the rest the piece: "12L" gives
                    // piece 12 and 'L'. A bare "L" fails because ParseInt refuses the empty word.
                    char d = move.back();
                    if ((d != 'U' && d != 'D' && d != 'L' && d != 'R') ||
                        !ParseInt(move.substr(0, move.size() - 1), m.piece) || m.piece < 0)
                        return fail(number, "'" + move + "' is not a move (piece number, then U, D, L or R)");
                    m.dir = d;
                    level.solution.push_back(m);
                }
            } else if (!rest.empty()) {
                return fail(number, "'" + key + ":' stands alone on its line");
            }
            continue;
        }
        // Handled before blank lines are skipped, since an empty line between rows is a row of its
        // own and dropping it would shift the rows below.
        if (section == "board") {
            if (level.board.empty()) level.boardLine = number;
            // Taken from raw, not the trimmed line: leading spaces count as columns, and losing
            // them would move the row to the left.
            std::string row = raw;
            while (!row.empty() && row.back() == ' ') row.pop_back();
            level.board.push_back(row);
            continue;
        }
        if (line.empty()) continue;
        if (section == "pieces" || section == "target") {
            std::istringstream w(line);
            std::string code, x, y, extra;
            int a = 0, b = 0;
            if (!(w >> code >> x >> y) || (w >> extra) || !ParseInt(x, a) || !ParseInt(y, b))
                return fail(number, "expected an atom code and two numbers");
            if (section == "pieces") level.pieces.push_back({code, a, b, number});
            else level.target.push_back({code, a, b, number});
            continue;
        }
        return fail(number, "text outside any section");
    }
    // Blank lines after the board belong to no row.
    while (!level.board.empty() && Trim(level.board.back()).empty()) level.board.pop_back();
    // Only 'stars' and 'solution' may be left out. The number is now that of the last line read.
    if (!seen[0]) return fail(number, "the level has no 'name:'");
    if (!seen[3] || level.board.empty()) return fail(number, "the level has no 'board:'");
    if (!seen[4]) return fail(number, "the level has no 'pieces:'");
    if (!seen[5]) return fail(number, "the level has no 'target:'");
    level.height = static_cast<int>(level.board.size());
    for (const std::string& row : level.board)
        level.width = std::max(level.width, static_cast<int>(row.size()));
    // Makes the board a rectangle, as Cell needs: with rows "####" and "#", width is 4 and the
    // second row gains three spaces.
    for (std::string& row : level.board) row.resize(level.width, ' ');
    return true;
}

bool LoadLevelSource(const std::string& path, LevelSource& level, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return ParseLevelSource(text.str(), path, level, error);
}

// A folder that cannot be opened gives an empty list, the same as one without levels. A file named
// just ".level" is passed over.
std::vector<std::string> ListLevelSources(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string n = e->d_name;
            if (n.size() > 6 && n.compare(n.size() - 6, 6, ".level") == 0) names.push_back(n);
        }
        closedir(dir);
    }
    // readdir promises no order, so sorting makes the result repeatable. It compares characters,
    // not numbers: "10.level" comes before "2.level".
    std::sort(names.begin(), names.end());
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    for (std::string& n : names) n = base + n;
    return names;
}

// Gives the form that the 'solution' key accepts: piece 3 up, then piece 12 left, becomes "3U
// 12L". No moves give an empty string.
std::string FormatSolution(const std::vector<LevelMove>& moves) {
    std::string out;
    for (const LevelMove& m : moves) {
        if (!out.empty()) out += ' ';
        out += std::to_string(m.piece);
        out += m.dir;
    }
    return out;
}

// Works in three passes: index the atoms by square, check that each bond is returned by its
// neighbour, then walk the bonds from the first atom. Each later pass relies on the earlier ones
// having succeeded. The text in why is set only on failure.
bool IsMoleculeWhole(const AtomTable& atoms, const std::vector<LevelTargetAtom>& target,
                     std::string& why) {
    if (target.empty()) {
        why = "the target is empty";
        return false;
    }
    std::map<std::pair<int, int>, size_t> at;
    for (size_t i = 0; i < target.size(); ++i) {
        if (!atoms.Find(target[i].code)) {
            why = "'" + target[i].code + "' is not in the atom table";
            return false;
        }
        // emplace does not replace an existing entry, so a false second means the square is
        // already taken.
        if (!at.emplace(std::make_pair(target[i].dcol, target[i].drow), i).second) {
            why = "two target atoms stand on one square";
            return false;
        }
    }
    for (const LevelTargetAtom& a : target) {
        // Find cannot give null here, since the first loop has refused unknown codes.
        const AtomKind& kind = *atoms.Find(a.code);
        for (const AtomBond& b : kind.bonds) {
            auto it = at.find({a.dcol + b.dx, a.drow + b.dy});
            const std::string dir = BondDirectionName(b.dx, b.dy);
            if (it == at.end()) {
                why = a.code + " at " + std::to_string(a.dcol) + "," + std::to_string(a.drow) +
                      " has a bond " + dir + " to nothing";
                return false;
            }
            const AtomKind& other = *atoms.Find(target[it->second].code);
            // The neighbour must hold the opposite direction with the same order: "R=2" here needs
            // "L=2" there. A missing bond gives 0 and fails the same test.
            if (other.BondOrder(-b.dx, -b.dy) != b.order) {
                why = a.code + " at " + std::to_string(a.dcol) + "," + std::to_string(a.drow) +
                      " has a bond " + dir + " that " + other.code + " does not return";
                return false;
            }
        }
    }
    // One molecule, not several: every atom reachable through bonds from the first.
    std::vector<bool> reached(target.size(), false);
    // Starting from one atom is enough because bonds are known to be mutual by now. Marking an
    // atom when it is pushed keeps rings from looping forever.
    std::vector<size_t> todo = {0};
    reached[0] = true;
    while (!todo.empty()) {
        size_t i = todo.back();
        todo.pop_back();
        for (const AtomBond& b : atoms.Find(target[i].code)->bonds) {
            // The square is sure to be in the map after the bond check; without that check,
            // operator[] would insert index 0 for an empty square.
            size_t j = at[{target[i].dcol + b.dx, target[i].drow + b.dy}];
            if (!reached[j]) {
                reached[j] = true;
                todo.push_back(j);
            }
        }
    }
    for (size_t i = 0; i < target.size(); ++i) {
        if (!reached[i]) {
            why = target[i].code + " is not bonded to the rest of the molecule";
            return false;
        }
    }
    return true;
}

}  // namespace ziblet::tools

#pragma once
// The level sources in data/levels/: one text file per level, in level order by file name.
//
//   ; comment lines start with a semicolon
//   name: Water
//   stars: 9 14 20          fewer steps than these earn 3, 2 and 1 stars
//   solution: 0R 2D 1L      moves: piece number (from 0, in the order of "pieces") and U D L R
//   board:
//   #########               '#' wall, '.' floor, ' ' nothing (outside the board); other
//   #...o...#               characters are floor kinds the map compiler knows: 'o' a floor
//   #########               square with a vent grille
//   pieces:
//   H7 2 1                  atom code, column, row (from 0, the board's top left)
//   target:
//   H7 0 0                  atom code, column and row offset from the first target atom
//
// A section runs until the next "key:" line; "board:" rows are taken as they stand (padded
// with blanks to the widest row).

#include <string>
#include <vector>

#include "common/atom_table.h"

namespace ziblet::tools {

struct LevelPiece {
    std::string code;
    int col = 0, row = 0;
    int line = 0;
};

struct LevelTargetAtom {
    std::string code;
    int dcol = 0, drow = 0;
    int line = 0;
};

struct LevelMove {
    int piece = 0;
    char dir = 'U';  // 'U', 'D', 'L', 'R'
};

struct LevelSource {
    std::string path;
    std::string name;
    int stars[3] = {0, 0, 0};  // step limits for 3, 2 and 1 stars
    std::vector<std::string> board;  // rows, all of one width
    int width = 0, height = 0;
    int boardLine = 0;  // line of the first board row
    std::vector<LevelPiece> pieces;
    std::vector<LevelTargetAtom> target;
    std::vector<LevelMove> solution;
    int solutionLine = 0;

    char Cell(int col, int row) const;  // ' ' outside the board
    bool IsWall(int col, int row) const;  // walls, and everything outside the map
};

// Parses a level; on failure gives false and "path:line: why".
bool ParseLevelSource(const std::string& text, const std::string& path, LevelSource& level,
                      std::string& error);
bool LoadLevelSource(const std::string& path, LevelSource& level, std::string& error);

// The *.level files of a folder, in byte order of their names.
std::vector<std::string> ListLevelSources(const std::string& folder);

// Writes the moves back as the "solution:" text ("0R 2D 1L").
std::string FormatSolution(const std::vector<LevelMove>& moves);

// The target is a whole molecule: one connected group in which every bond of every atom meets
// the matching bond of its neighbour. On failure, why names the atom and the bond.
bool IsMoleculeWhole(const AtomTable& atoms, const std::vector<LevelTargetAtom>& target,
                     std::string& why);

}  // namespace ziblet::tools

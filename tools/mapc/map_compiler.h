#pragma once
// The map pack compiler: checks that the game can play a level safely and turns the levels
// into the map pack's entries ("index", "MAPS/" + key, "TILES/" + key).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/atom_table.h"
#include "common/level_source.h"

namespace ziblet::mapc {

// Board characters beside '#' wall, '.' floor and ' ' nothing: floor kinds.
inline constexpr char kVentFloor = 'o';  // floor with an animated vent

// Tile numbers: floor 1 to 5 by the shadow that walls cast on it; the vent 40; walls 64 + the
// sides they join (up 1, right 2, down 4, left 8) + 16 x their inner corners (up-right 1,
// down-right 2, down-left 4, up-left 8).
inline constexpr int kFloorTile = 1;
inline constexpr int kVentTile = 40;
inline constexpr int kWallTile = 64;
inline constexpr int kVentDelay = 9;  // a slow draft: one step every ten draws

struct CompiledLevel {
    std::string key;  // the file name without ".level"
    const tools::LevelSource* level = nullptr;
};

// Checks a level against what the game can play: gives false and "path:line: why". `text` is
// the level's source, for the lines of its sections.
bool CheckLevel(const tools::LevelSource& level, const std::string& text,
                const std::vector<std::string>& atomCodes, std::string& error);

// The floor tile, wall tile and vent of every square, layer by layer (floor, walls, fittings),
// each column by column.
std::vector<std::vector<int16_t>> LevelLayers(const tools::LevelSource& level);

// Property texts of the game: pieces "C1,3,4|H1,5,6", target with offsets, limits "12,18,25".
std::string PiecesText(const tools::LevelSource& level);
std::string TargetText(const tools::LevelSource& level);
std::string StarsText(const tools::LevelSource& level);

std::vector<uint8_t> MapEntryBytes(const std::string& key, const tools::LevelSource& level);
std::vector<uint8_t> IndexBytes(const std::vector<std::string>& keys, const std::string& frameMapKey);

// Every entry of the pack, by name.
std::map<std::string, std::vector<uint8_t>> CompileMapPack(const std::vector<CompiledLevel>& levels);

// The game's 48 atom codes, in the order of its table.
const std::vector<std::string>& GameAtomCodes();

}  // namespace ziblet::mapc

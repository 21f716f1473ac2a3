/*
 * Turns checked level sources into the entries of a map pack: an index, one binary map per level
 * and one PNG per tile. A level has to pass CheckLevel first, because the writing code tests
 * nothing and cuts a text that is too long. CompileMapPack then runs MapEntryBytes for each level,
 * IndexBytes once, and the tile drawing for the list from PackTiles. The tile numbers tie these
 * together: WallTile and FloorShadowTile pick them for the squares, PackTiles lists them, and
 * CompileMapPack turns them back into shapes, so a change to the numbering touches all of these.
 * Fields have fixed widths and no tags, so the order of the Writer calls is the format.
 */
#include "map_compiler.h"

#include <algorithm>
#include <deque>
#include <set>
#include <sstream>

#include "maps/map_pack_format.h"
#include "tile_art.h"

namespace ziblet::mapc {

namespace {

using tools::LevelSource;

// The messages in CheckLevel spell out 127, 129 and 512 as text, so a changed limit has to be
// changed there too.
constexpr int kMaxPieces = 127;
constexpr int kGridLimit = 129;
// Both the width of the map entry's extra text fields and the limit CheckLevel holds the pieces
// and the target to, counted in UTF-16 units.
constexpr int kExtraTextUnits = 512;

// Little-endian writer of the pack's fields.
struct Writer {
    std::vector<uint8_t> b;
    // Writes the characters alone, with neither length nor closing zero.
    void Raw(const char* s) {
        while (*s) b.push_back(static_cast<uint8_t>(*s++));
    }
    void Byte(int v) { b.push_back(static_cast<uint8_t>(v)); }
    // Low byte first: 0x1234 becomes 34 12. Going through the unsigned type keeps the bit pattern
    // of a negative value.
    void Word(int v) {
        const auto u = static_cast<uint16_t>(v);
        b.push_back(u & 0xFF);
        b.push_back(u >> 8);
    }
    // Takes 64 bits so that sizes can be passed in directly, but only the low 32 are written: 129
    // becomes 81 00 00 00.
    void Long(int64_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) b.push_back((u >> (8 * i)) & 0xFF);
    }
    void Long64(int64_t v) {
        const auto u = static_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i) b.push_back((u >> (8 * i)) & 0xFF);
    }
    // text[units]: the UTF-16LE units of a UTF-8 text, zero-filled (cut at the width).
    void Text(const std::string& s, int units);
};

// The top bits of the first byte give the sequence's length, and the bytes after it add six bits
// each: C3 A9 gives (3 << 6) | 0x29 = U+00E9. A byte that starts no sequence, or whose sequence
// would run past the end, becomes U+FFFD and uses up one byte, so the loop moves on whatever the
// input.
std::u16string Utf16(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        char32_t cp = 0xFFFD;
        int len = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 6 && i + 1 < s.size()) cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F), len = 2;
        else if ((c >> 4) == 14 && i + 2 < s.size())
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F), len = 3;
        else if ((c >> 3) == 30 && i + 3 < s.size())
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
                 (s[i + 3] & 0x3F),
            len = 4;
        i += len;
        // Above U+FFFF a character takes two units. For U+1F600 the remainder 0xF600 splits into
        // 0x3D and 0x200, giving D83D DE00; such a character therefore counts twice against the
        // length limits.
        if (cp >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Writes 2 * units bytes whatever the text, which keeps the fields after it in place. A text of
// exactly that many units leaves no closing zero.
void Writer::Text(const std::string& s, int units) {
    const std::u16string u = Utf16(s);
    for (int i = 0; i < units; ++i) Word(i < static_cast<int>(u.size()) ? u[i] : 0);
}

// A vent square is floor in every check here; its grille is only an extra tile on top.
bool IsFloor(char c) { return c == '.' || c == kVentFloor; }

// The line of a "key:" section in the source, 0 when it has none.
int SectionLine(const std::string& text, const std::string& key) {
    // Reads the source again to find the first matching line, counted from 1. Leading blanks are
    // skipped, and the colon is part of the comparison, so "name" does not match a line "names:".
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const size_t a = line.find_first_not_of(" \t");
        if (a != std::string::npos && line.compare(a, key.size() + 1, key + ":") == 0) return n;
    }
    return 0;
}

// Returns false in every case, so that a check can store its message and leave in one statement.
bool Fail(const LevelSource& level, int line, const std::string& why, std::string& error) {
    error = level.path + ":" + std::to_string(line) + ": " + why;
    return false;
}

std::string Square(int col, int row) {
    return "column " + std::to_string(col) + ", row " + std::to_string(row);
}

// The wall tile of a square, from its wall neighbours.
int WallTile(const LevelSource& level, int col, int row) {
    // Asks Cell and not IsWall, which counts everything outside the map as wall: a wall on the
    // map's edge would then join to neighbours that do not exist.
    auto wall = [&](int c, int r) { return level.Cell(c, r) == '#'; };
    const int joins = (wall(col, row - 1) ? kUp : 0) | (wall(col + 1, row) ? kRight : 0) |
                      (wall(col, row + 1) ? kDown : 0) | (wall(col - 1, row) ? kLeft : 0);
    // An inner corner shows where the walls on two adjoining sides meet but the square diagonally
    // between them is no wall. With walls above and to the right, a floor at the upper right sets
    // the corner, and a wall there leaves it clear.
    auto open = [&](int a, int b, int dc, int dr) {
        return (joins & a) && (joins & b) && !wall(col + dc, row + dr);
    };
    const int corners = (open(kUp, kRight, 1, -1) ? kCornerUpRight : 0) |
                        (open(kDown, kRight, 1, 1) ? kCornerDownRight : 0) |
                        (open(kDown, kLeft, -1, 1) ? kCornerDownLeft : 0) |
                        (open(kUp, kLeft, -1, -1) ? kCornerUpLeft : 0);
    // Joins fill the low four bits and corners the next four, so each pairing has its own number,
    // and CompileMapPack gets both back with % 16 and / 16.
    return kWallTile + joins + 16 * corners;
}

// Whether a set of inner corners can occur with these joins.
bool CornersFit(int joins, int corners) {
    // Mirrors the condition of open in WallTile: a corner needs the joins on both its sides. If
    // one changes, the other must follow, or a map could use a tile that the pack does not list.
    auto need = [&](int corner, int a, int b) { return !(corners & corner) || ((joins & a) && (joins & b)); };
    return need(kCornerUpRight, kUp, kRight) && need(kCornerDownRight, kDown, kRight) &&
           need(kCornerDownLeft, kDown, kLeft) && need(kCornerUpLeft, kUp, kLeft);
}

// Shadows fall from above and from the left. Offsets 0 to 3 combine the two sides; offset 4 is a
// wall touching only at the upper left, which counts only when neither side has one, as their
// shadow takes precedence.
int FloorShadowTile(const LevelSource& level, int col, int row) {
    const bool up = level.Cell(col, row - 1) == '#', left = level.Cell(col - 1, row) == '#';
    if (!up && !left && level.Cell(col - 1, row - 1) == '#') return kFloorTile + 4;
    return kFloorTile + (up ? 1 : 0) + (left ? 2 : 0);
}

// The way back from FloorShadowTile's offsets to the sides that DrawFloorTile is given; the two
// must agree case by case.
int FloorShadowBits(int tile) {
    switch (tile - kFloorTile) {
        case 1: return kUp;
        case 2: return kLeft;
        case 3: return kUp | kLeft;
        case 4: return kUpLeft;
        default: return 0;
    }
}

}  // namespace

const std::vector<std::string>& GameAtomCodes() {
    static const std::vector<std::string> codes = {
        "C1",  "C2",  "C3",  "C4",  "C5",  "C6",  "C7",  "C8",  "C9",  "C10", "C12", "C13",
        "C14", "C15", "C19", "C20", "C21", "C22", "C23", "C25", "C28", "F3",  "F4",  "H1",
        "H2",  "H3",  "H4",  "H5",  "H6",  "H7",  "H8",  "N1",  "N2",  "N3",  "N4",  "O1",
        "O2",  "O3",  "O4",  "O5",  "O6",  "O9",  "O10", "O11", "Si1", "Br1", "Br2", "Br3"};
    return codes;
}

// Stops at the first problem and sets error only then. The order matters: the grid size is tested
// before the work arrays are made, and a piece's position before it serves as an index into them.
bool CheckLevel(const LevelSource& level, const std::string& text,
                const std::vector<std::string>& atomCodes, std::string& error) {
    const int nameLine = SectionLine(text, "name"), piecesLine = SectionLine(text, "pieces"),
              targetLine = SectionLine(text, "target");
    // Measured in UTF-16 units, as the name field is, and not in the bytes of the source; 256 just
    // fits.
    if (Utf16(level.name).size() > 256)
        return Fail(level, nameLine, "the name is longer than 256 characters", error);
    if (level.width > kGridLimit || level.height > kGridLimit)
        return Fail(level, level.boardLine,
                    "the board is " + std::to_string(level.width) + " x " +
                        std::to_string(level.height) + " squares; a map holds at most 129 x 129",
                    error);

    for (int row = 0; row < level.height; ++row)
        for (int col = 0; col < level.width; ++col) {
            const char c = level.Cell(col, row);
            if (c != '#' && c != ' ' && !IsFloor(c))
                return Fail(level, level.boardLine + row,
                            std::string("'") + c + "' at " + Square(col, row) +
                                " is no board square ('#' wall, '.' floor, 'o' vent, ' ' nothing)",
                            error);
        }

    // Every floor square must be shut in by walls: a slide must never leave the map.
    std::vector<char> seen(static_cast<size_t>(level.width) * level.height, 0);
    for (int row = 0; row < level.height; ++row)
        for (int col = 0; col < level.width; ++col) {
            // Starts a flood from each floor square not yet reached, so separate rooms are checked
            // as well. Squares are marked when they are queued, not when taken out, so none is
            // queued twice.
            if (!IsFloor(level.Cell(col, row)) || seen[row * level.width + col]) continue;
            std::deque<std::pair<int, int>> open{{col, row}};
            seen[row * level.width + col] = 1;
            while (!open.empty()) {
                const auto [c, r] = open.front();
                open.pop_front();
                const int steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
                for (const auto& s : steps) {
                    const int nc = c + s[0], nr = r + s[1];
                    // Cell gives ' ' outside the board as well as for an empty square, so the
                    // bounds are tested apart: that tells the two messages from each other and
                    // guards the index into seen below.
                    const bool inside = nc >= 0 && nc < level.width && nr >= 0 && nr < level.height;
                    if (!inside || level.Cell(nc, nr) == ' ')
                        return Fail(level, level.boardLine + r,
                                    "the board is not closed by walls: the floor at " + Square(c, r) +
                                        (inside ? " opens onto empty space" : " runs off the map"),
                                    error);
                    if (level.Cell(nc, nr) == '#' || seen[nr * level.width + nc]) continue;
                    seen[nr * level.width + nc] = 1;
                    open.push_back({nc, nr});
                }
            }
        }

    auto known = [&](const std::string& code) {
        return std::find(atomCodes.begin(), atomCodes.end(), code) != atomCodes.end();
    };
    const int count = static_cast<int>(level.pieces.size());
    if (count == 0) return Fail(level, piecesLine, "the level has no pieces", error);
    // Index 127 is the 128th piece, the first one too many, so the message points at its line.
    if (count > kMaxPieces)
        return Fail(level, level.pieces[kMaxPieces].line,
                    "more than 127 pieces (" + std::to_string(count) + ")", error);
    // Holds the source line of the piece on each square, with 0 for a free one; this lets the
    // message for a shared square name the earlier piece. It relies on pieces having line numbers
    // from 1.
    std::vector<int> taken(seen.size(), 0);
    for (const tools::LevelPiece& p : level.pieces) {
        if (!known(p.code))
            return Fail(level, p.line, "'" + p.code + "' is not an atom code of the game", error);
        // Has to come before the lookup in taken, which does not check its index.
        if (p.col < 0 || p.col >= level.width || p.row < 0 || p.row >= level.height)
            return Fail(level, p.line,
                        "piece " + p.code + " at " + Square(p.col, p.row) + " lies off the map (" +
                            std::to_string(level.width) + " x " + std::to_string(level.height) + ")",
                        error);
        const char c = level.Cell(p.col, p.row);
        if (c == '#')
            return Fail(level, p.line, "piece " + p.code + " at " + Square(p.col, p.row) + " stands on a wall",
                        error);
        if (!IsFloor(c))
            return Fail(level, p.line,
                        "piece " + p.code + " at " + Square(p.col, p.row) + " lies outside the board", error);
        int& other = taken[p.row * level.width + p.col];
        if (other)
            return Fail(level, p.line,
                        "piece " + p.code + " at " + Square(p.col, p.row) +
                            " shares its square with the piece of line " + std::to_string(other),
                        error);
        other = p.line;
    }
    // An empty target has no atom whose line could be named, so the section's own line stands in.
    if (static_cast<int>(level.target.size()) != count)
        return Fail(level, level.target.empty() ? targetLine : level.target.front().line,
                    "the target has " + std::to_string(level.target.size()) + " atoms for " +
                        std::to_string(count) + " pieces",
                    error);
    for (const tools::LevelTargetAtom& t : level.target)
        if (!known(t.code))
            return Fail(level, t.line, "'" + t.code + "' is not an atom code of the game", error);
    // Builds the very text that MapEntryBytes will write, so a level that passes is not cut there.
    // This limit can bite before the one on the count: pieces like "H7,12,10" take 9 units with
    // their separator, so 57 of them fill exactly 512 and a 58th is refused.
    if (Utf16(PiecesText(level)).size() > kExtraTextUnits)
        return Fail(level, piecesLine, "the pieces do not fit the map's 512 characters", error);
    if (Utf16(TargetText(level)).size() > kExtraTextUnits)
        return Fail(level, targetLine, "the target does not fit the map's 512 characters", error);
    return true;
}

// The layers are floor, walls and fittings, with 0 for no tile; a vent square has a tile in both
// the first and the last.
std::vector<std::vector<int16_t>> LevelLayers(const LevelSource& level) {
    const size_t n = static_cast<size_t>(level.width) * level.height;
    std::vector<std::vector<int16_t>> layers(3, std::vector<int16_t>(n, 0));
    for (int col = 0; col < level.width; ++col)
        for (int row = 0; row < level.height; ++row) {
            // Squares run column by column, unlike the row order CheckLevel uses for its arrays:
            // on a board 3 high, column 2, row 1 is at 2 * 3 + 1 = 7.
            const size_t i = static_cast<size_t>(col) * level.height + row;
            const char c = level.Cell(col, row);
            if (c == '#') layers[1][i] = static_cast<int16_t>(WallTile(level, col, row));
            if (IsFloor(c)) layers[0][i] = static_cast<int16_t>(FloorShadowTile(level, col, row));
            if (c == kVentFloor) layers[2][i] = kVentTile;
        }
    return layers;
}

// Gives text such as "H7,2,1|O1,3,1". The source's order is kept, because the moves of a solution
// name pieces by their number in it.
std::string PiecesText(const LevelSource& level) {
    std::string s;
    for (const tools::LevelPiece& p : level.pieces) {
        if (!s.empty()) s += "|";
        s += p.code + "," + std::to_string(p.col) + "," + std::to_string(p.row);
    }
    return s;
}

std::string TargetText(const LevelSource& level) {
    std::string s;
    for (const tools::LevelTargetAtom& t : level.target) {
        if (!s.empty()) s += "|";
        s += t.code + "," + std::to_string(t.dcol) + "," + std::to_string(t.drow);
    }
    return s;
}

std::string StarsText(const LevelSource& level) {
    return std::to_string(level.stars[0]) + "," + std::to_string(level.stars[1]) + "," +
           std::to_string(level.stars[2]);
}

// The level must have passed CheckLevel. Nothing in the bytes says where a field starts, so
// adding, dropping or moving a call shifts all that follows.
std::vector<uint8_t> MapEntryBytes(const std::string& key, const LevelSource& level) {
    Writer w;
    w.Raw("MAP0");
    w.Text(key, kMapKeyUnits);
    w.Text(level.name, 256);
    w.Long(level.width);
    w.Long(level.height);
    // Board size in pixels, from the same tile size that is written below.
    w.Long(level.width * kTileArtSize);
    w.Long(level.height * kTileArtSize);
    const std::vector<std::vector<int16_t>> layers = LevelLayers(level);
    w.Long(static_cast<int64_t>(layers.size()));
    w.Long(kTileArtSize);
    w.Long(kTileArtSize);
    w.Long(static_cast<int64_t>(level.pieces.size()));
    w.Text(PiecesText(level), kExtraTextUnits);
    w.Text(TargetText(level), kExtraTextUnits);
    w.Text(StarsText(level), kExtraTextUnits);
    w.Text("", kExtraTextUnits);
    w.Text("", kExtraTextUnits);
    // Named by position, so this list has to keep the order and number of the layers from
    // LevelLayers.
    static const char* kLayerNames[] = {"Floor", "Walls", "Fittings"};
    for (size_t i = 0; i < layers.size(); ++i) {
        w.Text(kLayerNames[i], 128);
        w.Long(0);
        w.Long(0);
        w.Long(0);
        w.Byte(0);
        for (int16_t t : layers[i]) w.Word(t);
    }
    return w.b;
}

namespace {

struct TileInfo {
    int number;
    const char* group;
    bool collision, alpha;
    int frames, delay;
};

// IndexBytes and CompileMapPack both take their tiles from here, so each tile in the index has its
// picture in the pack and the other way round.
std::vector<TileInfo> PackTiles() {
    std::vector<TileInfo> tiles;
    for (int i = 0; i < 5; ++i) tiles.push_back({kFloorTile + i, "Floor", false, false, 1, 0});
    tiles.push_back({kVentTile, "Fittings", false, true, kVentFrames, kVentDelay});
    // Of the 256 pairings CornersFit lets 47 through: 16 with all four joins, 16 with three, 10
    // with two, and 5 with one or none.
    for (int corners = 0; corners < 16; ++corners)
        for (int joins = 0; joins < 16; ++joins)
            if (CornersFit(joins, corners))
                tiles.push_back({kWallTile + joins + 16 * corners, "Walls", true, false, 1, 0});
    return tiles;
}

}  // namespace

// Map keys are written in the order given. The tiles of all levels share one list, and frameMapKey
// goes into each of its records.
std::vector<uint8_t> IndexBytes(const std::vector<std::string>& keys, const std::string& frameMapKey) {
    Writer w;
    w.Raw("INX0");
    w.Text("Ziblet", 256);
    w.Text("Laboratory level maps", 256);
    w.Long64(1);
    w.Text("1.0", 16);
    w.Long(static_cast<int64_t>(keys.size()));
    for (const std::string& k : keys) w.Text(k, kMapKeyUnits);
    const char* groups[] = {"Floor", "Walls", "Fittings"};
    // The count is written by hand and must match the groups above, whose names are also the ones
    // PackTiles uses.
    w.Long(3);
    for (const char* gname : groups) w.Text(gname, kGroupNameUnits);
    const std::vector<TileInfo> tiles = PackTiles();
    w.Long(static_cast<int64_t>(tiles.size()));
    for (const TileInfo& t : tiles) {
        // The number as decimal text is also the tile's entry name under TILES/, which links the
        // record to its picture.
        w.Text(std::to_string(t.number), kMapKeyUnits);
        w.Text(t.group, kGroupNameUnits);
        w.Text(frameMapKey, 128);
        w.Byte(t.collision ? 1 : 0);
        w.Byte(t.alpha ? 1 : 0);
        w.Byte(t.frames);
        w.Long(t.delay);
    }
    w.Long(0);
    return w.b;
}

std::map<std::string, std::vector<uint8_t>> CompileMapPack(const std::vector<CompiledLevel>& levels) {
    std::map<std::string, std::vector<uint8_t>> entries;
    std::vector<std::string> keys;
    for (const CompiledLevel& l : levels) {
        keys.push_back(l.key);
        entries["MAPS/" + l.key] = MapEntryBytes(l.key, *l.level);
    }
    // The first level's key serves as the frame map key; with no levels it stays empty, and the
    // index and tiles are still made.
    entries["index"] = IndexBytes(keys, keys.empty() ? std::string() : keys.front());
    for (const TileInfo& t : PackTiles()) {
        std::vector<uint8_t> png;
        // Undoes the numbering: wall offset 35 gives joins 35 % 16 = 3 and corners 35 / 16 = 2.
        // The vent is picked out by its exact number first, and what lies below kWallTile is drawn
        // as floor, so floor numbers have to stay under it.
        if (t.number == kVentTile) png = DrawVentStrip();
        else if (t.number >= kWallTile) png = DrawWallTile((t.number - kWallTile) % 16, (t.number - kWallTile) / 16);
        else png = DrawFloorTile(FloorShadowBits(t.number));
        entries["TILES/" + std::to_string(t.number)] = std::move(png);
    }
    return entries;
}

}  // namespace ziblet::mapc

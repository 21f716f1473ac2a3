#pragma once
// The map module: loading a map pack, reading map properties, the tile test and drawing a map
// with its animated tiles.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pack.h"

namespace ziblet {

// The tile pictures of one load, decoded, in all: the game's own tiles take under 4 MiB. A tile that
// would pass it has no picture, as one that does not decode.
inline constexpr uint64_t kMaxTilePictureBytes = uint64_t{64} << 20;

struct Game;
struct MapRecord;

// Sets the module's state to its start values, empties its tables and lists and loads
// MapOverlayFont.
void InitMapModule(Game& g);

// Loads the map pack at path from the given container (first load, or a later one that
// refreshes every record in place and makes every tile picture anew). A pack that cannot be
// opened loads nothing.
void LoadMapPack(Game& g, const std::string& path, plat::PackFormat container);

// Unpacks the named entry into buffer (of `size` bytes): gives the entry's size, or -1 when it
// is missing, damaged or larger than the buffer.
using MapEntryReader = std::function<int64_t(void* buffer, int64_t size, std::string_view name)>;
// The loading itself, over any source of entries.
void LoadMapEntries(Game& g, const MapEntryReader& unpack);

// Empties keys and appends every key of MapKeyList, in order.
void CopyMapKeys(const Game& g, std::vector<std::string>& keys);

// The record of the key, or an all-zero record with empty texts when there is none.
const MapRecord& FindMapRecord(const Game& g, std::string_view key);

// The properties of a map record by number, as GetMapProperty reads them. The game keeps a
// level's pieces, target and star limits in the record's extra number and texts.
enum MapProperty : int32_t {
    MapPropertyName = 0,
    MapPropertyKey = 1,
    MapPropertyWidth = 2,  // in tiles
    MapPropertyHeight = 3,
    MapPropertyPixelWidth = 4,
    MapPropertyPixelHeight = 5,
    MapPropertyLayerCount = 6,
    MapPropertyTileWidth = 7,  // in pixels
    MapPropertyTileHeight = 8,
    MapPropertyPieceCount = 9,   // the extra number
    MapPropertyPieces = 10,      // extra text 1: "code,x,y|..."
    MapPropertyTarget = 11,      // extra text 2: "code,dx,dy|...", the first entry the anchor
    MapPropertyStarLimits = 12,  // extra text 3: "three,two,one" steps
    MapPropertyExtraText4 = 13,
    MapPropertyExtraText5 = 14,
};

// Property 0 to 14 of a map as text; "" for any other number.
std::string GetMapProperty(const Game& g, std::string_view key, int32_t property);

// 1 when the tile at (x, y) of the layer is 0, 0 when it is another number, -1 when the map has
// no such layer.
int IsTileEmpty(const Game& g, std::string_view key, int32_t layer, int32_t x, int32_t y);

void SetMapOffsetX(Game& g, int32_t x);
void SetMapOffsetY(Game& g, int32_t y);
// Sets the drawn tile size and zooms every tile picture to it.
void SetMapTileSize(Game& g, double size);

// Draws the map (an empty key means DefaultMapKey) and steps the animations. Gives 0, or -1 when
// there is no such map.
int DrawMap(Game& g, std::string_view key);

}  // namespace ziblet

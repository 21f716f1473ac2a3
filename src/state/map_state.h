#pragma once
// The part of the game's shared state that the map module owns. The Game record (game.h)
// inherits it, so every field reads by its own name: g.FieldName.
//
// The map module: maps of up to 16 layers of tile numbers, one tile definition with a picture
// per tile number, and the module's drawing options. Texts are kept as UTF-8; a field of
// text[N] in the pack holds up to N UTF-16 units.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/string_table.h"

namespace ziblet {

inline constexpr int kMapLayerLimit = 16;
inline constexpr int kMapGridSize = 129;  // columns and rows a layer can hold

struct MapLayer {
    std::string Name;
    int32_t Number1 = 0, Number2 = 0, Number3 = 0, Flag = 0;
    int8_t Present = 0;
    // The tile numbers of the 129 x 129 grid, read by Tile(x, y): only the loaded squares are
    // stored (column by column, as in the pack), every other square reads 0. So a record costs
    // what its entry held, whatever a damaged index lists.
    int32_t TilesWidth = 0, TilesHeight = 0;
    std::vector<int16_t> Tiles;

    int16_t Tile(int32_t x, int32_t y) const {
        if (x < 0 || x >= TilesWidth || y < 0 || y >= TilesHeight) return 0;
        return Tiles[static_cast<size_t>(x) * static_cast<size_t>(TilesHeight) + static_cast<size_t>(y)];
    }
};

struct MapRecord {
    std::string Name;
    std::string Key;
    int32_t Width = 0, Height = 0;
    int32_t PixelWidth = 0, PixelHeight = 0;
    int32_t LayerCount = 0;
    int32_t TileWidth = 0, TileHeight = 0;
    int32_t ExtraNumber = 0;
    std::string ExtraText1, ExtraText2, ExtraText3, ExtraText4, ExtraText5;
    std::array<MapLayer, kMapLayerLimit> Layers{};
};

struct TileDef {
    std::string Key;
    std::string SecondName;  // key of the map whose tile size is one animation frame
    int32_t Sprite = 0;      // 0 while the tile has no picture
    int32_t SpriteId = 0;
    std::string Group;
    int32_t Collision = 0, Alpha = 0;
    int8_t FrameCount = 0;
    int32_t FrameDelay = 0;
    int8_t Frame = 0;  // from 1; 0 before the first step
    int32_t DelayCounter = 0;
};

struct TileGroup {
    std::string Name;
    int32_t TileCount = 0;
};

struct CollisionEntry {
    std::string TileKey;
    int32_t Sprite = 0;
    int32_t PixelX = 0, PixelY = 0;
    int32_t X = 0, Y = 0;
    int32_t Layer = 0;
};

struct MapState {
    plat::StringTable<MapRecord> MapTable;
    plat::StringTable<TileDef> TileTable;
    plat::StringTable<TileGroup> TileGroupTable;
    std::vector<std::string> MapKeyList;
    std::vector<CollisionEntry> CollisionList;

    int32_t MapEntryBufferSize = 0;
    double MapTileSize = 0.0;
    int32_t MapOffsetX = 0, MapOffsetY = 0;
    int32_t MapAnimation = 0;
    int32_t MapCollisionMode = 0;
    int8_t MapDebugOverlay = 0;
    std::string DefaultMapKey;
    int32_t MapOverlayFont = -1;  // font number, -1 while not loaded

    // The index's header, kept but not used.
    std::string MapPackTitle, MapPackDescription;
    int64_t MapPackNumber = 0;
    std::string MapPackVersion;
    int32_t MapPackMapCount = 0, MapPackTileCount = 0;
};

}  // namespace ziblet

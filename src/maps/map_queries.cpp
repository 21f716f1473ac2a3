#include <cmath>

#include "maps/map_module.h"
#include "platform/sprites.h"
#include "state/game.h"

namespace ziblet {

std::string GetMapProperty(const Game& g, std::string_view key, int32_t property) {
    const MapRecord& rec = FindMapRecord(g, key);
    switch (property) {
        case 0: return rec.Name;
        case 1: return rec.Key;
        case 2: return std::to_string(rec.Width);
        case 3: return std::to_string(rec.Height);
        case 4: return std::to_string(rec.PixelWidth);
        case 5: return std::to_string(rec.PixelHeight);
        case 6: return std::to_string(rec.LayerCount);
        case 7: return std::to_string(rec.TileWidth);
        case 8: return std::to_string(rec.TileHeight);
        case 9: return std::to_string(rec.ExtraNumber);
        case 10: return rec.ExtraText1;
        case 11: return rec.ExtraText2;
        case 12: return rec.ExtraText3;
        case 13: return rec.ExtraText4;
        case 14: return rec.ExtraText5;
        default: return "";
    }
}

int IsTileEmpty(const Game& g, std::string_view key, int32_t layer, int32_t x, int32_t y) {
    const MapRecord& rec = FindMapRecord(g, key);
    if (layer >= rec.LayerCount) return -1;
    // Outside the record's grid there is nothing to test: read as no layer there.
    if (layer < 0 || layer >= kMapLayerLimit || x < 0 || x >= kMapGridSize || y < 0 ||
        y >= kMapGridSize)
        return -1;
    return rec.Layers[layer].Tile(x, y) == 0 ? 1 : 0;
}

int SetMapOffsetX(Game& g, int32_t x) {
    g.MapOffsetX = x;
    return 0;
}

int SetMapOffsetY(Game& g, int32_t y) {
    g.MapOffsetY = y;
    return 0;
}

int SetMapTileSize(Game& g, double size) {
    g.MapTileSize = size;
    const int side = static_cast<int>(std::lround(size));
    g.TileTable.Walk([&](const std::string&, TileDef& tile) {
        if (tile.Sprite != 0) plat::ZoomSprite(tile.Sprite, side, side);
    });
    return 0;
}

}  // namespace ziblet

/*
 * Reads properties and tiles of loaded maps, and sets the offsets and scale that DrawMap uses.
 * Reads go through FindMapRecord, so an unknown key meets an all-zero record instead of a null
 * pointer.
 */
#include <cmath>

#include "maps/map_module.h"
#include "platform/sprites.h"
#include "state/game.h"

namespace ziblet {

std::string GetMapProperty(const Game& g, std::string_view key, int32_t property) {
    // For an unknown key the numbers read as "0" and the texts as empty.
    const MapRecord& rec = FindMapRecord(g, key);
    switch (property) {
        case MapPropertyName: return rec.Name;
        case MapPropertyKey: return rec.Key;
        case MapPropertyWidth: return std::to_string(rec.Width);
        case MapPropertyHeight: return std::to_string(rec.Height);
        case MapPropertyPixelWidth: return std::to_string(rec.PixelWidth);
        case MapPropertyPixelHeight: return std::to_string(rec.PixelHeight);
        case MapPropertyLayerCount: return std::to_string(rec.LayerCount);
        case MapPropertyTileWidth: return std::to_string(rec.TileWidth);
        case MapPropertyTileHeight: return std::to_string(rec.TileHeight);
        case MapPropertyPieceCount: return std::to_string(rec.ExtraNumber);
        case MapPropertyPieces: return rec.ExtraText1;
        case MapPropertyTarget: return rec.ExtraText2;
        case MapPropertyStarLimits: return rec.ExtraText3;
        case MapPropertyExtraText4: return rec.ExtraText4;
        case MapPropertyExtraText5: return rec.ExtraText5;
        default: return "";
    }
}

int IsTileEmpty(const Game& g, std::string_view key, int32_t layer, int32_t x, int32_t y) {
    const MapRecord& rec = FindMapRecord(g, key);
    // An unknown key ends here too, since its LayerCount is 0.
    if (layer >= rec.LayerCount) return -1;
    // Outside the record's grid there is nothing to test: read as no layer there.
    if (layer < 0 || layer >= kMapLayerLimit || x < 0 || x >= kMapGridSize || y < 0 ||
        y >= kMapGridSize)
        return -1;
    // A negative number counts as not empty here, though DrawMap doesn't draw it.
    return rec.Layers[layer].Tile(x, y) == 0 ? 1 : 0;
}

void SetMapOffsetX(Game& g, int32_t x) { g.MapOffsetX = x; }

void SetMapOffsetY(Game& g, int32_t y) { g.MapOffsetY = y; }

void SetMapTileSize(Game& g, double size) {
    // The size is kept unrounded for placing tiles, while pictures get whole pixels: 40.5 zooms
    // them to 41. Loading a pack makes pictures without zooming them, so set the size again after
    // a load.
    g.MapTileSize = size;
    const int side = static_cast<int>(std::lround(size));
    g.TileTable.Walk([&](const std::string&, TileDef& tile) {
        if (tile.Sprite != 0) plat::ZoomSprite(tile.Sprite, side, side);
    });
}

}  // namespace ziblet

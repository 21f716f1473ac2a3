/*
 * Draws one map tile by tile, then steps the animated tiles and prints an optional text overlay.
 * DrawMap finds the record by key, reads tile numbers from its layers and looks each one up in
 * TileTable. Scale, offsets and mode switches come from Game, and in collision mode the same pass
 * rebuilds CollisionList. The stepping comes after the drawing, so this call draws with the frames
 * that the previous one left.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "maps/map_module.h"
#include "platform/sprites.h"
#include "platform/text.h"
#include "platform/video.h"
#include "state/game.h"

namespace ziblet {

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundToPixel(double v) { return static_cast<int>(std::lround(v)); }

// Steps every tile in TileTable, on this map or not, so each DrawMap call with MapAnimation set
// moves them all on by one count.
void StepAnimations(Game& g, const MapRecord& rec) {
    const int side = RoundToPixel(g.MapTileSize);
    g.TileTable.Walk([&](const std::string&, TileDef& tile) {
        // With a FrameDelay of 3 the counter goes 0, 1, 2, 3 and the fourth call resets it and
        // changes the frame.
        if (tile.DelayCounter != tile.FrameDelay) {
            // A negative delay never comes round; the count stops at its top, never wraps.
            if (tile.DelayCounter < INT32_MAX) tile.DelayCounter += 1;
            return;
        }
        tile.DelayCounter = 0;
        if (tile.FrameCount < 1) return;
        // Frames count from 1, and the last one is followed by 1 again.
        tile.Frame = tile.Frame < tile.FrameCount ? static_cast<int8_t>(tile.Frame + 1) : 1;
        if (tile.Sprite == 0) return;
        // Frames lie side by side in the picture: with a TileWidth of 32, frame 3 starts at 64.
        // The product is taken in 64 bits because the width comes from the pack unchecked.
        const int64_t left = static_cast<int64_t>(rec.TileWidth) * (tile.Frame - 1);
        plat::ClipSprite(tile.Sprite, static_cast<int>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX)),
                         0, rec.TileWidth, rec.TileHeight);
        plat::ZoomSprite(tile.Sprite, side, side);
    });
}

void DrawOverlay(const Game& g, const MapRecord& rec) {
    char tileSize[64];
    // %g prints 40.5 as "40.5", where std::to_string would give "40.500000".
    std::snprintf(tileSize, sizeof tileSize, "%g", g.MapTileSize);
    const std::string lines[] = {
        "Map name:         " + rec.Name,
        "Map ID:           " + rec.Key,
        "Map width (tl):   " + std::to_string(rec.Width),
        "Map height (tl):  " + std::to_string(rec.Height),
        "Map width (px):   " + std::to_string(rec.PixelWidth),
        "Map height (px):  " + std::to_string(rec.PixelHeight),
        "Number of layers: " + std::to_string(rec.LayerCount),
        "Tile width (px):  " + std::to_string(rec.TileWidth),
        "Tile height (px): " + std::to_string(rec.TileHeight),
        "OffsetX:          " + std::to_string(g.MapOffsetX),
        "OffsetY:          " + std::to_string(g.MapOffsetY),
        "TileSize:         " + std::string(tileSize),
        std::string("Animation:        ") + (g.MapAnimation ? "On" : "Off"),
        std::string("Collision:        ") + (g.MapCollisionMode ? "On" : "Off"),
    };
    double y = 10;
    for (const std::string& line : lines) {
        plat::DrawTextOnScreen(g.MapOverlayFont, 10, y, line, plat::Colour{255, 255, 255, 255});
        y += 20;
    }
}

}  // namespace

int DrawMap(Game& g, std::string_view key) {
    const std::string wanted(key.empty() ? std::string_view(g.DefaultMapKey) : key);
    if (wanted.empty()) return -1;
    const MapRecord* found = g.MapTable.Find(wanted);
    if (!found) return -1;
    const MapRecord& rec = *found;

    // With the mode off, or when the map is not found, the list keeps its old entries.
    if (g.MapCollisionMode) g.CollisionList.clear();

    // Every loaded record lies inside its grid; the bounds keep a hand-made one there too.
    const int width = std::min<int32_t>(rec.Width, kMapGridSize);
    const int height = std::min<int32_t>(rec.Height, kMapGridSize);
    const int layers = std::min<int32_t>(rec.LayerCount, kMapLayerLimit);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // Layers are innermost, so within a cell a higher layer is drawn over the lower ones.
            for (int i = 0; i < layers; ++i) {
                const MapLayer& layer = rec.Layers[i];
                if (!layer.Present) continue;
                const int n = layer.Tile(x, y);
                if (n <= 0) continue;
                // Tiles are keyed by plain decimal text: number 12 finds "12", not "012".
                const TileDef* tile = g.TileTable.Find(std::to_string(n));
                if (!tile || tile->Sprite == 0) continue;
                // The whole position is rounded, not the tile size, so errors don't add up across
                // the map. With size 40.5 and offset 10, column 3 lands at 131.5, drawn at 132.
                const int px = RoundToPixel(x * g.MapTileSize + g.MapOffsetX);
                const int py = RoundToPixel(y * g.MapTileSize + g.MapOffsetY);
                plat::DrawSprite(tile->Sprite, px, py, tile->Alpha != 0);
                if (g.MapCollisionMode && tile->Collision != 0)
                    g.CollisionList.push_back({tile->Key, tile->Sprite, px, py, x, y, i});
            }
        }
    }

    if (g.MapAnimation) StepAnimations(g, rec);
    if (g.MapDebugOverlay && plat::ScreenOpen()) DrawOverlay(g, rec);
    return 0;
}

}  // namespace ziblet

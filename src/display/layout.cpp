#include "display/layout.h"

#include "maps/map_module.h"
#include "shell/log.h"

namespace ziblet {

void LayoutUi(Game&) {}

void RenderScreenTexts(Game&) {}

void ScaleSpritesToTile(Game&) {}

void ApplyTileSizeToMap(Game& g) {
    SetMapTileSize(g, g.TileSize);
    SetMapOffsetX(g, g.OffsetX);
    SetMapOffsetY(g, g.OffsetY);
    WriteLogEntry(g, "TileSize: ", std::to_string(g.TileSize));
    WriteLogEntry(g, "OffsetX: ", std::to_string(g.OffsetX));
    WriteLogEntry(g, "OffsetY: ", std::to_string(g.OffsetY));
}

}  // namespace ziblet

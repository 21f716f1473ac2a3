// Random map pack entries through the map loader, then every query and a drawing pass.
//
// The input is a list of entries, each a name line ending in "\n" and the entry's bytes, the
// entries separated by "\n==\n": "index\n<bytes>\n==\nMAPS/1\n<bytes>\n==\n...".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "maps/map_module.h"
#include "platform/sprites.h"
#include "platform/text.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "state/game.h"

// fontconfig keeps a few bytes of its first font match for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// A headless screen, so tile pictures are made, clipped, zoomed and drawn as in the game.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    plat::seam::AllowHeadlessVideo(true);
    if (plat::SetUp() && plat::InitSprite()) plat::OpenScreen(plat::ScreenMode::Windowed, 64, 64, "Fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::string_view kSeparator = "\n==\n";
    std::map<std::string, std::string_view, std::less<>> entries;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const size_t end = rest.find(kSeparator);
        std::string_view chunk = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + kSeparator.size());
        const size_t newline = chunk.find('\n');
        if (newline == std::string_view::npos) continue;
        entries.emplace(std::string(chunk.substr(0, newline)), chunk.substr(newline + 1));
    }

    auto g = std::make_unique<ziblet::Game>();
    ziblet::InitMapModule(*g);
    // A small buffer keeps each run quick; the bound checks are the same at any size.
    g->MapEntryBufferSize = 1 << 16;
    auto reader = [&](void* buffer, int64_t bufferSize, std::string_view name) -> int64_t {
        auto it = entries.find(name);
        if (it == entries.end()) return -1;
        if (static_cast<int64_t>(it->second.size()) > bufferSize) return -1;
        std::memcpy(buffer, it->second.data(), it->second.size());
        return static_cast<int64_t>(it->second.size());
    };
    ziblet::LoadMapEntries(*g, reader);
    ziblet::LoadMapEntries(*g, reader);  // a later load refreshes in place

    std::vector<std::string> keys;
    ziblet::CopyMapKeys(*g, keys);
    ziblet::SetMapTileSize(*g, 7.5);
    g->MapCollisionMode = 1;
    // A damaged index may list thousands of keys; the first few show every path.
    if (keys.size() > 16) keys.resize(16);
    for (const std::string& key : keys) {
        for (int p = -1; p <= 15; ++p) (void)ziblet::GetMapProperty(*g, key, p);
        const ziblet::MapRecord& rec = ziblet::FindMapRecord(*g, key);
        for (int layer = -1; layer <= 17; ++layer)
            for (int x : {-1, 0, rec.Width - 1, rec.Width, 128, 129})
                for (int y : {-1, 0, rec.Height - 1, rec.Height, 128, 129})
                    (void)ziblet::IsTileEmpty(*g, key, layer, x, y);
        ziblet::DrawMap(*g, key);
    }
    g->TileTable.Walk([](const std::string&, ziblet::TileDef& tile) { plat::FreeSprite(tile.Sprite); });
    plat::FreeFont(g->MapOverlayFont);
    return 0;
}

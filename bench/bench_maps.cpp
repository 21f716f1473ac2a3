// Map drawing: one DrawMap call per frame on the playing screen, with every tile looked up by
// its decimal key and the animation pass over every tile definition. Prints the time per call.
#include <chrono>
#include <cstdio>
#include <memory>

#include "map_compiler.h"
#include "maps/map_module.h"
#include "platform/sprites.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "state/game.h"

int main() {
    // A 15 x 14 level, the size of the game's largest boards, with vents.
    std::string board;
    for (int r = 0; r < 14; ++r) {
        for (int c = 0; c < 15; ++c)
            board += (r == 0 || c == 0 || r == 13 || c == 14) ? '#' : ((r * 7 + c) % 11 == 0 ? 'o' : '.');
        board += "\n";
    }
    const std::string text = "name: Bench\nstars: 5 8 12\nboard:\n" + board +
                             "pieces:\nC1 1 1\nH1 2 2\ntarget:\nC1 0 0\nH1 0 1\n";
    ziblet::tools::LevelSource level;
    std::string error;
    if (!ziblet::tools::ParseLevelSource(text, "bench.level", level, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto entries = ziblet::mapc::CompileMapPack({{"bench", &level}});

    plat::seam::AllowHeadlessVideo(true);
    if (!plat::SetUp() || !plat::InitSprite() ||
        !plat::OpenScreen(plat::ScreenMode::Windowed, 1280, 720, "Bench")) {
        std::fprintf(stderr, "no screen\n");
        return 1;
    }
    plat::seam::SetFrameWait(false);
    auto g = std::make_unique<ziblet::Game>();
    ziblet::InitMapModule(*g);
    ziblet::LoadMapEntries(*g, [&](void* buffer, int64_t size, std::string_view name) -> int64_t {
        auto it = entries.find(std::string(name));
        if (it == entries.end() || static_cast<int64_t>(it->second.size()) > size) return -1;
        std::copy(it->second.begin(), it->second.end(), static_cast<uint8_t*>(buffer));
        return static_cast<int64_t>(it->second.size());
    });
    ziblet::SetMapTileSize(*g, 42);

    const int calls = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) ziblet::DrawMap(*g, "bench");
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / calls;
    std::printf("DrawMap, 15 x 14 map, 3 layers, %zu tile definitions: %.1f us per call\n",
                g->TileTable.Size(), us);
    plat::CleanUp();
    return 0;
}

#pragma once
// A game with a level loaded from hand-made maps, for the puzzle tests: boards drawn as rows of
// '#' and '.', the level's properties as the map pack holds them, and frames run the way the
// main loop runs them (slide, then the molecule check).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "map_pack_bytes.h"
#include "maps/map_module.h"
#include "platform/video.h"
#include "puzzle/completion.h"
#include "puzzle/level_start.h"
#include "puzzle/moves.h"
#include "shell/levels.h"
#include "shell/main_loop.h"
#include "state/game.h"

namespace puzzletest {

using namespace ziblet;

inline constexpr int16_t kFloor = 1;
inline constexpr int16_t kWall = 64;

// A map whose layer 0 is floor and layer 1 has a wall for every '#' (rows of equal width).
inline maptest::MapShape BoardMap(const std::vector<std::string>& rows, int count,
                                 const std::string& pieces, const std::string& target,
                                 const std::string& limits = "100,200,300") {
    maptest::MapShape m;
    m.height = static_cast<int32_t>(rows.size());
    m.width = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
    m.extra = count;
    m.texts[0] = pieces;
    m.texts[1] = target;
    m.texts[2] = limits;
    std::vector<int16_t> floor, walls;
    for (int x = 0; x < m.width; ++x)
        for (int y = 0; y < m.height; ++y) {
            floor.push_back(kFloor);
            walls.push_back(rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#' ? kWall : 0);
        }
    m.layers = {floor, walls};
    return m;
}

class PuzzleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::SetUp());
        g = std::make_unique<Game>();
        InitMapModule(*g);
        SetScreen(1920, 1080, 64);
        g->Music = 0;
    }
    void TearDown() override {
        g.reset();
        plat::CleanUp();
    }

    void SetScreen(int w, int h, int t) {
        g->ScreenWidth = w;
        g->ScreenHeight = h;
        g->TileSize = t;
        g->SlideStep = g->SlideProgress = t / 8.0;
        g->MenuIconPos = {w - t, 0};
    }

    // Loads maps named by key, in this order, into the map module.
    void LoadMaps(const std::vector<std::pair<std::string, maptest::MapShape>>& maps) {
        maptest::EntrySource pack;
        std::vector<std::string> keys;
        for (const auto& [key, shape] : maps) {
            keys.push_back(key);
            pack.Put("MAPS/" + key, maptest::MapEntry(shape));
        }
        pack.Put("index", maptest::Index(keys, {}, {}));
        LoadMapEntries(*g, pack.Reader());
    }

    // Loads one map as "m" and starts it as the level in (col, row).
    void StartBoard(const maptest::MapShape& shape, int col = 0, int row = 0) {
        LoadMaps({{"m", shape}});
        LevelCell& cell = g->LevelTable[col][row];
        cell.MapKey = "m";
        cell.Number = row * 10 + col + 1;
        g->CurrentColumn = col;
        g->CurrentRow = row;
        g->CurrentMapKey = "m";
        StartLevel(*g);
    }

    // One pass's share of the puzzle: the drawing pass advances the slide, then the check.
    void Frame() {
        SlideAtom(*g);
        if (g->CurrentScreen == Playing) CheckLevelComplete(*g);
    }

    // Frames until the slide stops; gives how many it took (at most `limit`).
    int RunSlide(int limit = 8 * 200) {
        int frames = 0;
        while (g->SlideDirection != Idle && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // A click in the middle of the piece's square.
    void ClickPiece(int index) {
        const AtomPiece& p = g->AtomList[static_cast<size_t>(index)];
        HandlePlayingClick(*g, p.PixelX + g->TileSize / 2, p.PixelY + g->TileSize / 2);
    }

    std::unique_ptr<Game> g;
};

}  // namespace puzzletest

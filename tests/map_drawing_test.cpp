// Map drawing on a headless screen, checked by the pixels read back.

#include <gtest/gtest.h>
#include <png.h>

#include <climits>
#include <memory>

#include "map_pack_bytes.h"
#include "maps/map_module.h"
#include "platform/sprites.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "state/game.h"

using namespace ziblet;
using namespace maptest;

namespace {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

constexpr Rgba kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kWhite{255, 255, 255}, kYellow{255, 255, 0}, kCyan{0, 255, 255}, kMagenta{255, 0, 255},
    kGrey{128, 128, 128};

// PNG bytes of a picture of vertical bands, each `band` pixels wide and h high.
Bytes Bands(const std::vector<Rgba>& colours, int band, int h) {
    const int w = band * static_cast<int>(colours.size());
    std::vector<Rgba> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * w + x] = colours[x / band];
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = w;
    img.height = h;
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&img, nullptr, &size, 0, px.data(), 0, nullptr);
    Bytes out;
    out.b.resize(size);
    png_image_write_to_memory(&img, out.b.data(), &size, 0, px.data(), 0, nullptr);
    out.b.resize(size);
    return out;
}

constexpr int kW = 64, kH = 48;

class MapDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::SetUp());
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, kW, kH, "Test"));
        plat::seam::SetFrameWait(false);
        plat::SetBilinearFiltering(false);
        g = std::make_unique<Game>();
        InitMapModule(*g);
        background = plat::NewSpriteNumber();
        ASSERT_TRUE(plat::CreateSprite(background, kW, kH));
    }
    void TearDown() override {
        g.reset();
        plat::CleanUp();
        plat::seam::Reset();
    }

    void Load() { LoadMapEntries(*g, pack.Reader()); }
    void Clear() { plat::DrawSprite(background, 0, 0, false); }
    // Clears the screen, draws the map and gives its result.
    int Draw(const std::string& key) {
        Clear();
        return DrawMap(*g, key);
    }
    static Rgba At(int x, int y) {
        std::vector<uint8_t> bgra;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(bgra, w, h));
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return Rgba{bgra[i + 2], bgra[i + 1], bgra[i], bgra[i + 3]};
    }
    // One map "m" of w x h squares of 8 pixels with the given layers.
    void PutMap(const std::string& key, int w, int h, std::vector<std::vector<int16_t>> layers,
                int tile = 8) {
        MapShape m;
        m.width = w;
        m.height = h;
        m.tileWidth = m.tileHeight = tile;
        m.layers = std::move(layers);
        pack.Put("MAPS/" + key, MapEntry(m));
    }

    std::unique_ptr<Game> g;
    EntrySource pack;
    int background = 0;
};

// Frame delay d: the tile steps at every (d + 1)-th call, through frames 1, 2, 3, 4, 1.
class MapAnimationSteps : public MapDrawing, public ::testing::WithParamInterface<int> {};

TEST_P(MapAnimationSteps, FramesFollowTheDelay) {
    const int delay = GetParam();
    pack.Put("index", Index({"m"}, {"Anim"}, {{"9", "Anim", "m", 0, 0, 4, delay}}));
    pack.Put("TILES/9", Bands({kRed, kGreen, kBlue, kWhite}, 8, 8));
    PutMap("m", 1, 1, {{9}});
    Load();
    SetMapTileSize(*g, 8);
    const TileDef& tile = *g->TileTable.Find("9");
    const Rgba frameColour[] = {kRed, kGreen, kBlue, kWhite};

    std::vector<int> steps;
    int shown = 1;  // clipped to frame 1 at load
    for (int call = 1; call <= 5 * (delay + 1); ++call) {
        ASSERT_EQ(Draw("m"), 0);
        EXPECT_EQ(At(4, 4), frameColour[shown - 1]) << "call " << call;
        if (call % (delay + 1) == 0) {
            steps.push_back(tile.Frame);
            EXPECT_EQ(tile.DelayCounter, 0);
        } else {
            EXPECT_EQ(tile.DelayCounter, call % (delay + 1));
        }
        shown = tile.Frame == 0 ? 1 : tile.Frame;
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 1}));
}

INSTANTIATE_TEST_SUITE_P(Maps, MapAnimationSteps, ::testing::Values(0, 2),
                         [](const auto& info) { return "Delay" + std::to_string(info.param); });

TEST_F(MapDrawing, NegativeDelayNeverSteps) {
    pack.Put("index", Index({"m"}, {}, {{"9", "", "m", 0, 0, 4, -1}}));
    pack.Put("TILES/9", Bands({kRed, kGreen, kBlue, kWhite}, 8, 8));
    PutMap("m", 1, 1, {{9}});
    Load();
    SetMapTileSize(*g, 8);
    TileDef& tile = *g->TileTable.Find("9");
    for (int call = 0; call < 5; ++call) ASSERT_EQ(Draw("m"), 0);
    EXPECT_EQ(tile.Frame, 0);
    EXPECT_EQ(tile.DelayCounter, 5);
    EXPECT_EQ(At(4, 4), kRed);
    // The count stops at its top.
    tile.DelayCounter = INT32_MAX;
    ASSERT_EQ(Draw("m"), 0);
    EXPECT_EQ(tile.DelayCounter, INT32_MAX);
    EXPECT_EQ(tile.Frame, 0);
}

TEST_F(MapDrawing, AnimatedTileStartsClippedToItsFirstFrame) {
    pack.Put("index", Index({"m"}, {}, {{"3", "", "m", 0, 0, 3, 0}, {"4", "", "nomap", 0, 0, 3, 0}}));
    pack.Put("TILES/3", Bands({kRed, kGreen, kBlue}, 8, 8));
    pack.Put("TILES/4", Bands({kRed, kGreen, kBlue}, 8, 8));
    PutMap("m", 2, 1, {{3, 4}});
    Load();
    g->MapAnimation = 0;
    SetMapTileSize(*g, 8);
    ASSERT_EQ(Draw("m"), 0);
    for (int x : {0, 3, 7}) EXPECT_EQ(At(x, 4), kRed) << x;
    // Its second name names no map: an empty rectangle, nothing to draw.
    EXPECT_EQ(At(12, 4), kBlack);
}

TEST_F(MapDrawing, LayersOffsetsAndSkippedTiles) {
    pack.Put("index", Index({"m"}, {},
                            {{"1"}, {"2"}, {"07"}, {"-5"}, {"6", "", "", 0, 1}}));
    pack.Put("TILES/1", Bands({kRed}, 8, 8));
    pack.Put("TILES/2", Bands({kGreen}, 8, 8));
    pack.Put("TILES/07", Bands({kBlue}, 8, 8));
    pack.Put("TILES/-5", Bands({kBlue}, 8, 8));
    // Tile 6 is see-through but for its left half.
    pack.Put("TILES/6", Bands({kYellow, Rgba{0, 0, 0, 0}}, 4, 8));
    // Columns: (1 under 2), 7 (only "07" exists), -5, (1 under 6).
    PutMap("m", 4, 1, {{1, 0, 0, 1}, {2, 7, -5, 6}});
    Load();
    g->MapAnimation = 0;
    SetMapTileSize(*g, 8);
    SetMapOffsetX(*g, 10);
    SetMapOffsetY(*g, 5);
    ASSERT_EQ(Draw("m"), 0);
    EXPECT_EQ(At(9, 8), kBlack);
    EXPECT_EQ(At(10, 5), kGreen);
    EXPECT_EQ(At(17, 12), kGreen);
    EXPECT_EQ(At(21, 8), kBlack);
    EXPECT_EQ(At(29, 8), kBlack);
    EXPECT_EQ(At(35, 8), kYellow);
    EXPECT_EQ(At(39, 8), kRed);
    EXPECT_EQ(At(10, 13), kBlack);

    // A layer that is not present is not drawn; the tile test still reads it.
    g->MapTable.Find("m")->Layers[1].Present = 0;
    ASSERT_EQ(Draw("m"), 0);
    EXPECT_EQ(At(10, 5), kRed);
    EXPECT_EQ(At(35, 8), kRed);
    EXPECT_EQ(IsTileEmpty(*g, "m", 1, 0, 0), 0);
}

TEST_F(MapDrawing, FractionalTileSizeRoundsEachPosition) {
    pack.Put("index", Index({"m"}, {}, {{"1"}, {"2"}}));
    pack.Put("TILES/1", Bands({kRed}, 8, 8));
    pack.Put("TILES/2", Bands({kGreen}, 8, 8));
    PutMap("m", 3, 1, {{1, 2, 1}});
    Load();
    g->MapAnimation = 0;
    SetMapTileSize(*g, 7.5);  // squares of 8 at 0, 8 (7.5) and 15
    ASSERT_EQ(Draw("m"), 0);
    EXPECT_EQ(At(7, 2), kRed);
    EXPECT_EQ(At(8, 2), kGreen);
    EXPECT_EQ(At(14, 2), kGreen);
    EXPECT_EQ(At(15, 2), kRed);
    EXPECT_EQ(At(22, 2), kRed);
    EXPECT_EQ(At(23, 2), kBlack);
}

TEST_F(MapDrawing, SharedTileFollowsTheTileSizeOfTheMapDrawn) {
    // Eight bands of 2 pixels; map "a" has tiles of 4, map "b" of 2.
    pack.Put("index", Index({"a", "b"}, {}, {{"5", "", "a", 0, 0, 4, 0}}));
    pack.Put("TILES/5", Bands({kRed, kGreen, kBlue, kWhite, kYellow, kCyan, kMagenta, kGrey}, 2, 4));
    PutMap("a", 1, 1, {{5}}, 4);
    PutMap("b", 1, 1, {{5}}, 2);
    Load();
    SetMapTileSize(*g, 4);
    ASSERT_EQ(Draw("b"), 0);  // shows the load clip (0, 0, 4, 4); steps to frame 1 at width 2
    EXPECT_EQ(At(1, 1), kRed);
    EXPECT_EQ(At(3, 1), kGreen);
    ASSERT_EQ(Draw("b"), 0);  // frame 1 of map b: band 0 zoomed to 4; steps to frame 2
    EXPECT_EQ(At(1, 1), kRed);
    EXPECT_EQ(At(3, 1), kRed);
    ASSERT_EQ(Draw("a"), 0);  // frame 2 at width 2: band 1; steps to frame 3 at width 4
    EXPECT_EQ(At(1, 1), kGreen);
    EXPECT_EQ(At(3, 1), kGreen);
    ASSERT_EQ(Draw("a"), 0);  // frame 3 of map a: the rectangle at 8, bands 4 and 5
    EXPECT_EQ(At(1, 1), kYellow);
    EXPECT_EQ(At(3, 1), kCyan);
}

TEST_F(MapDrawing, EmptyMapStillStepsAndDefaultKeyIsUsed) {
    pack.Put("index", Index({"e"}, {}, {{"5", "", "e", 0, 0, 2, 0}}));
    pack.Put("TILES/5", Bands({kRed, kGreen}, 8, 8));
    PutMap("e", 0, 3, {{}});
    Load();
    EXPECT_EQ(Draw(""), -1);
    g->DefaultMapKey = "e";
    EXPECT_EQ(Draw(""), 0);
    EXPECT_EQ(g->TileTable.Find("5")->Frame, 1);
}

TEST_F(MapDrawing, CollisionListAndOverlay) {
    pack.Put("index", Index({"m"}, {}, {{"1", "", "", 1}, {"2"}}));
    pack.Put("TILES/1", Bands({kRed}, 8, 8));
    pack.Put("TILES/2", Bands({kGreen}, 8, 8));
    PutMap("m", 2, 2, {{2, 2, 2, 2}, {1, 0, 0, 1}});
    Load();
    SetMapTileSize(*g, 8);
    g->MapCollisionMode = 1;
    g->CollisionList.push_back({});
    ASSERT_EQ(Draw("m"), 0);
    ASSERT_EQ(g->CollisionList.size(), 2u);
    const CollisionEntry& e = g->CollisionList[1];
    EXPECT_EQ(e.TileKey, "1");
    EXPECT_EQ(e.Sprite, g->TileTable.Find("1")->Sprite);
    EXPECT_EQ(e.X, 1);
    EXPECT_EQ(e.Y, 1);
    EXPECT_EQ(e.PixelX, 8);
    EXPECT_EQ(e.PixelY, 8);
    EXPECT_EQ(e.Layer, 1);

    // The overlay writes over the map in white.
    ASSERT_GE(g->MapOverlayFont, 0);
    g->MapDebugOverlay = 1;
    ASSERT_EQ(Draw("m"), 0);
    int bright = 0;
    for (int y = 10; y < 24; ++y)
        for (int x = 10; x < kW; ++x) {
            const Rgba c = At(x, y);
            if (c.r > 150 && c.g > 150 && c.b > 150) ++bright;
        }
    EXPECT_GT(bright, 10);
}

TEST_F(MapDrawing, LaterLoadMakesNewPicturesAndCountsThem) {
    // Two records of one key: the second's fields and picture, under one sprite.
    pack.Put("index", Index({"m"}, {"G"}, {{"1", "G"}, {"1", "G", "", 0, 0, 1, 5}}));
    pack.Put("TILES/1", Bands({kRed}, 8, 8));
    PutMap("m", 1, 1, {{1}});
    Load();
    const TileDef& tile = *g->TileTable.Find("1");
    const int first = tile.Sprite;
    ASSERT_NE(first, 0);
    EXPECT_EQ(tile.FrameDelay, 5);
    EXPECT_EQ(plat::NewSpriteNumber(), first + 1);
    EXPECT_EQ(g->TileGroupTable.Find("G")->TileCount, 2);

    // The rebuilt screen dropped every sprite.
    ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, kW, kH, "Test"));
    ASSERT_TRUE(plat::CreateSprite(background, kW, kH));
    Load();
    EXPECT_TRUE(plat::SpriteExists(tile.Sprite));
    EXPECT_EQ(g->TileGroupTable.Find("G")->TileCount, 4);
    SetMapTileSize(*g, 8);
    ASSERT_EQ(Draw("m"), 0);
    EXPECT_EQ(At(4, 4), kRed);

    // A picture gone at a later load leaves the tile without one.
    pack.entries.erase("TILES/1");
    Load();
    EXPECT_EQ(tile.Sprite, 0);
}

}  // namespace

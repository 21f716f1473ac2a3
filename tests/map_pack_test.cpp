/*
 * Builds map packs in memory, loads them into a new Game and checks the tables, records and text
 * properties that come out. The cases go from well-formed packs, through repeated keys and
 * repeated loads, to entries that are cut short or carry impossible counts, where loading must
 * keep what fits. InitMapModule runs on a Game before any load or query. No screen is opened and
 * no pack holds a tile picture, so the DrawMap calls check result codes, not pixels. The last test
 * takes the same path through a real pack file in a temporary directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "map_pack_bytes.h"
#include "maps/map_module.h"
#include "state/game.h"

using namespace ziblet;
using namespace maptest;

namespace {

// Consecutive values let a cell's number tell which word it was read from. The default start of 1
// keeps 0, the empty tile, out of the run: Counting(4) is 1, 2, 3, 4.
std::vector<int16_t> Counting(int count, int16_t first = 1) {
    std::vector<int16_t> v(count);
    for (int i = 0; i < count; ++i) v[i] = static_cast<int16_t>(first + i);
    return v;
}

// gtest builds a new fixture for each test, so the tables and the pack start empty. A test fills
// `pack`, then calls Load, and may change the pack and load again into the same Game to see what a
// later load does.
class MapPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = std::make_unique<Game>();
        InitMapModule(*g);
    }
    void Load() { LoadMapEntries(*g, pack.Reader()); }

    std::unique_ptr<Game> g;
    EntrySource pack;
};

TEST_F(MapPackTest, InitialState) {
    // 20 MiB, the largest entry that can be unpacked unless a test lowers it before loading.
    EXPECT_EQ(g->MapEntryBufferSize, 20971520);
    EXPECT_EQ(g->MapTileSize, 0.0);
    EXPECT_EQ(g->MapOffsetX, 0);
    EXPECT_EQ(g->MapOffsetY, 0);
    EXPECT_EQ(g->MapAnimation, 1);
    EXPECT_EQ(g->MapCollisionMode, 0);
    EXPECT_EQ(g->MapDebugOverlay, 0);
    EXPECT_EQ(g->DefaultMapKey, "");
    EXPECT_EQ(g->MapTable.Size(), 0u);
    EXPECT_EQ(g->TileTable.Size(), 0u);
    EXPECT_EQ(g->TileGroupTable.Size(), 0u);
    EXPECT_TRUE(g->MapKeyList.empty());
    EXPECT_TRUE(g->CollisionList.empty());
}

// The header fields and the groups are read even when the index lists no map. The title and the
// number are the ones IndexHeader writes.
TEST_F(MapPackTest, NoMapsInTheIndex) {
    pack.Put("index", Index({}, {"Floor"}, {}));
    Load();
    EXPECT_TRUE(g->MapKeyList.empty());
    EXPECT_EQ(g->MapTable.Size(), 0u);
    ASSERT_NE(g->TileGroupTable.Find("Floor"), nullptr);
    EXPECT_EQ(g->MapPackTitle, "Test pack");
    EXPECT_EQ(g->MapPackNumber, 7);
}

TEST_F(MapPackTest, MissingOrUnmarkedIndexLoadsNothing) {
    // The pack is still empty, so the reader answers -1 for the index.
    Load();
    EXPECT_TRUE(g->MapKeyList.empty());
    Bytes bad = Index({"1"}, {}, {});
    // Turns the mark INX0 into INX1. The map entry put in below is whole, so the mark alone keeps
    // the map from loading.
    bad.b[3] = '1';
    pack.Put("index", bad);
    pack.Put("MAPS/1", MapEntry(MapShape{}));
    Load();
    EXPECT_TRUE(g->MapKeyList.empty());
    EXPECT_EQ(g->MapTable.Size(), 0u);
}

TEST_F(MapPackTest, KeyListedTwiceNamesOneRecordLoadedTwice) {
    pack.Put("index", Index({"7", "3", "7"}, {}, {}));
    MapShape m;
    m.name = "Seven";
    m.layers = {Counting(4)};
    pack.Put("MAPS/7", MapEntry(m));
    Load();
    EXPECT_EQ(g->MapKeyList, (std::vector<std::string>{"7", "3", "7"}));
    // The key list repeats what the index says, while the table has one record for each distinct
    // key. The entry is unpacked once per mention, hence twice for "7".
    EXPECT_EQ(g->MapTable.Size(), 2u);
    EXPECT_EQ(pack.asked["MAPS/7"], 2);
    EXPECT_EQ(GetMapProperty(*g, "7", 0), "Seven");
    // The missing map keeps only its key.
    EXPECT_EQ(GetMapProperty(*g, "3", 1), "3");
    EXPECT_EQ(GetMapProperty(*g, "3", 2), "0");

    // Starts with an entry of its own to show that CopyMapKeys replaces the contents instead of
    // adding to them.
    std::vector<std::string> keys{"old"};
    CopyMapKeys(*g, keys);
    EXPECT_EQ(keys, g->MapKeyList);
}

TEST_F(MapPackTest, LayerCountZeroHasNoLayers) {
    pack.Put("index", Index({"a"}, {}, {}));
    MapShape m;
    pack.Put("MAPS/a", MapEntry(m));
    Load();
    EXPECT_EQ(GetMapProperty(*g, "a", 6), "0");
    // Without layers no layer number is valid, so the answer is -1 and not 1, which would mean an
    // empty cell.
    EXPECT_EQ(IsTileEmpty(*g, "a", 0, 0, 0), -1);
}

TEST_F(MapPackTest, LayerWordsRunColumnByColumn) {
    pack.Put("index", Index({"m"}, {}, {}));
    MapShape m;
    m.width = 15;
    m.height = 14;
    // The ranges 1000 to 1209 and 2000 to 2209 do not overlap, so mixed-up layers show. Mixed-up
    // axes show too: cell (1, 0) is the fifteenth word, 1014, where row order would give 1001.
    m.layers = {Counting(210, 1000), Counting(210, 2000)};
    pack.Put("MAPS/m", MapEntry(m));
    Load();
    const MapRecord& rec = FindMapRecord(*g, "m");
    ASSERT_EQ(rec.LayerCount, 2);
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 14; ++y) {
            ASSERT_EQ(rec.Layers[0].Tile(x, y), 1000 + x * 14 + y) << x << "," << y;
            ASSERT_EQ(rec.Layers[1].Tile(x, y), 2000 + x * 14 + y) << x << "," << y;
        }
    EXPECT_EQ(rec.Layers[1].Name, "Layer 1");
    EXPECT_EQ(rec.Layers[1].Number3, 3);
    EXPECT_EQ(rec.Layers[1].Flag, -1);
    EXPECT_EQ(rec.Layers[1].Present, 1);
    EXPECT_EQ(rec.Layers[2].Present, 0);
    // Beyond the map but inside the grid: empty.
    EXPECT_EQ(IsTileEmpty(*g, "m", 1, 15, 0), 1);
    // (14, 13) is the last cell of the map, word 14 * 14 + 13 = 209 counted from 0. Layer 2 below
    // is not present, which gives -1 even for a cell inside the map.
    EXPECT_EQ(IsTileEmpty(*g, "m", 1, 14, 13), 0);
    EXPECT_EQ(IsTileEmpty(*g, "m", 2, 0, 0), -1);
}

// The two records differ in each field after the key, so anything left over from the first would
// show.
TEST_F(MapPackTest, SecondTileRecordOfAKeyOverwritesTheFirst) {
    pack.Put("index", Index({}, {"A", "B"},
                            {{"5", "A", "x", 1, 0, 1, 3}, {"5", "B", "y", 0, 1, 4, 9}}));
    Load();
    ASSERT_EQ(g->TileTable.Size(), 1u);
    const TileDef& t = *g->TileTable.Find("5");
    EXPECT_EQ(t.Group, "B");
    EXPECT_EQ(t.SecondName, "y");
    EXPECT_EQ(t.Collision, 0);
    EXPECT_EQ(t.Alpha, 1);
    EXPECT_EQ(t.FrameCount, 4);
    EXPECT_EQ(t.FrameDelay, 9);
    EXPECT_EQ(t.Frame, 0);
    EXPECT_EQ(t.DelayCounter, 0);
    EXPECT_EQ(t.Sprite, 0);  // no picture in the pack
}

// The table is keyed by the text as it stands, without reading it as a number, so "07" and "7" are
// different keys and four records stay four.
TEST_F(MapPackTest, TileKeysThatAreNotDecimalAreKeptAsWritten) {
    pack.Put("index", Index({}, {}, {{"07"}, {"+7"}, {"tree"}, {"-3"}}));
    Load();
    EXPECT_EQ(g->TileTable.Size(), 4u);
    EXPECT_NE(g->TileTable.Find("07"), nullptr);
    EXPECT_EQ(g->TileTable.Find("7"), nullptr);
}

TEST_F(MapPackTest, FullWidthTextsHaveNoTerminator) {
    const std::string key = "abcdefghijklmnopqrstuvwxyz012345";  // 32 characters
    pack.Put("index", Index({key}, {}, {}));
    MapShape m;
    // The width, 2, follows the name directly in the header, so a read past the 256 units would
    // add a stray character to the name.
    m.name = std::string(256, 'n');
    m.texts[0] = std::string(512, 'p');
    m.layers = {Counting(4)};
    pack.Put("MAPS/" + key, MapEntry(m));
    Load();
    ASSERT_EQ(g->MapKeyList.size(), 1u);
    EXPECT_EQ(g->MapKeyList[0], key);
    EXPECT_EQ(GetMapProperty(*g, key, 0), m.name);
    EXPECT_EQ(GetMapProperty(*g, key, 10), m.texts[0]);
    EXPECT_EQ(GetMapProperty(*g, key, 11), "");
}

TEST_F(MapPackTest, TextsAreUtf16) {
    Bytes index = IndexHeader(1);
    // "Ö" and U+1F600 as a surrogate pair, then a lone low surrogate.
    index.Word(0xD6).Word(static_cast<int16_t>(0xD83D)).Word(static_cast<int16_t>(0xDE00));
    index.Word(static_cast<int16_t>(0xDC00));
    // Four units are written by now; 28 zeros fill the key up to its 32.
    for (int i = 4; i < 32; ++i) index.Word(0);
    // No groups, no tiles, and the closing zero that Index writes too.
    index.Long(0).Long(0).Long(0);
    pack.Put("index", index);
    Load();
    ASSERT_EQ(g->MapKeyList.size(), 1u);
    // Two bytes for U+00D6, four for the joined pair, and EF BF BD, the replacement character
    // U+FFFD, for the surrogate without a partner.
    EXPECT_EQ(g->MapKeyList[0], "\xC3\x96\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

// A second load refreshes the records where they are, so pointers taken after the first load stay
// valid. What comes from the pack is replaced and the key list is rebuilt, not extended, but a
// tile's running frame is kept so that its animation does not jump.
TEST_F(MapPackTest, LaterLoadRefreshesInPlace) {
    pack.Put("index", Index({"m"}, {"G"}, {{"4", "G", "m", 0, 0, 2, 0}}));
    MapShape m;
    m.layers = {{4, 4, 4, 4}};
    pack.Put("MAPS/m", MapEntry(m));
    Load();
    TileDef* tile = g->TileTable.Find("4");
    ASSERT_NE(tile, nullptr);
    tile->Frame = 2;
    tile->DelayCounter = 0;
    const MapRecord* rec = g->MapTable.Find("m");

    m.name = "Renamed";
    m.layers = {{4, 0, 0, 4}};
    pack.Put("MAPS/m", MapEntry(m));
    Load();
    EXPECT_EQ(g->MapTable.Find("m"), rec);
    EXPECT_EQ(g->TileTable.Find("4"), tile);
    EXPECT_EQ(rec->Name, "Renamed");
    // Words run down the columns, so (0, 1) is the second word, now 0.
    EXPECT_EQ(IsTileEmpty(*g, "m", 0, 0, 1), 1);
    EXPECT_EQ(tile->Frame, 2);
    EXPECT_EQ(g->MapKeyList, (std::vector<std::string>{"m"}));

    // A map entry gone at the later load keeps what the record held.
    pack.entries.erase("MAPS/m");
    Load();
    EXPECT_EQ(rec->Name, "Renamed");
}

TEST_F(MapPackTest, EntryLargerThanTheBufferIsSkipped) {
    // Lies between the two map sizes. A header takes 5732 bytes; with a layer of 4 tiles the entry
    // has 5732 + 277 = 6009 bytes, with one of 100 tiles 5732 + 469 = 6201. The index, at 1212
    // bytes, has to fit as well.
    g->MapEntryBufferSize = 6100;
    pack.Put("index", Index({"small", "big"}, {}, {}));
    MapShape m;
    m.layers = {Counting(4)};
    pack.Put("MAPS/small", MapEntry(m));
    m.width = m.height = 10;
    m.layers = {Counting(100)};
    pack.Put("MAPS/big", MapEntry(m));
    Load();
    EXPECT_EQ(GetMapProperty(*g, "small", 6), "1");
    EXPECT_EQ(GetMapProperty(*g, "big", 2), "0");
    EXPECT_EQ(GetMapProperty(*g, "big", 1), "big");
}

// Every entry is unpacked into a buffer that reads as zeros wherever the unpack wrote nothing,
// whatever an entry before it left there, also one whose unpack failed halfway.
TEST_F(MapPackTest, EachEntryFindsZerosWhereItsUnpackWroteNothing) {
    MapShape full;
    full.layers = {{7, 7, 7, 7}};
    const Bytes fullEntry = MapEntry(full);
    MapShape sparse;
    sparse.layerCount = 1;
    const Bytes header = MapHeader(sparse);
    // The order of the keys matters. `sparse` follows a full map and `after` follows a failed
    // unpack, so in a buffer that was not cleared they would pick up the 7s or the 0x55 bytes left
    // there.
    const Bytes index = Index({"full", "sparse", "broken", "after"}, {}, {});
    LoadMapEntries(*g, [&](void* buffer, int64_t size, std::string_view name) -> int64_t {
        auto* bytes = static_cast<uint8_t*>(buffer);
        if (name == "MAPS/broken") {
            // The minimum keeps the fill inside the buffer, and 20000 bytes reach well past the
            // 6009 that the next map claims.
            std::memset(bytes, 0x55, static_cast<size_t>(std::min<int64_t>(size, 20000)));
            return -1;
        }
        const Bytes& entry = name == "index" ? index : name == "MAPS/full" ? fullEntry : header;
        std::memcpy(bytes, entry.b.data(), entry.b.size());
        // The sparse maps claim their layer block without writing it.
        return name == "MAPS/sparse" || name == "MAPS/after" ? static_cast<int64_t>(fullEntry.b.size())
                                                             : static_cast<int64_t>(entry.b.size());
    });
    EXPECT_EQ(FindMapRecord(*g, "full").Layers[0].Tile(1, 1), 7);
    for (const char* key : {"sparse", "after"}) {
        const MapRecord& rec = FindMapRecord(*g, key);
        ASSERT_EQ(rec.LayerCount, 1) << key;
        EXPECT_EQ(rec.Layers[0].Name, "") << key;
        EXPECT_EQ(rec.Layers[0].Number1, 0) << key;
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y) EXPECT_EQ(rec.Layers[0].Tile(x, y), 0) << key << " " << x << "," << y;
    }
}

// Damaged input: each case names what the map or index keeps.
struct DamageCase {
    const char* name;
    // A function instead of the bytes, so a case builds its entry when its test runs. The lambdas
    // in the table convert to this pointer type because they capture nothing.
    std::vector<uint8_t> (*entry)();
    int keys;          // MapKeyList size after loading
    int width;         // of map "m" (-1: the record keeps only its key)
    int layerCount;    // of map "m"
};

std::vector<uint8_t> MapWith(MapShape m) { return MapEntry(m).b; }

// A map whose sizes are out of range or whose header is incomplete is refused whole. Otherwise its
// layers are kept until one does not fit in the entry, and at most 16 of them; a negative count
// gives none. In HeightNegative both sizes are -2: their product is 4, just the number of words
// supplied, so a check of the product alone would let it through.
const DamageCase kDamage[] = {
    {"WidthAbove129",
     [] { MapShape m; m.width = 130; m.height = 1; m.layers = {Counting(130)}; return MapWith(m); },
     1, -1, 0},
    {"HeightNegative",
     [] { MapShape m; m.width = -2; m.height = -2; m.layers = {Counting(4)}; return MapWith(m); },
     1, -1, 0},
    {"Width129Fits",
     [] { MapShape m; m.width = 129; m.height = 1; m.layers = {Counting(129)}; return MapWith(m); },
     1, 129, 1},
    {"SeventeenLayersKeepSixteen",
     [] { MapShape m; m.layers.assign(17, Counting(4)); return MapWith(m); }, 1, 2, 16},
    {"NegativeLayerCount",
     [] { MapShape m; m.layerCount = -1000; m.layers = {Counting(4)}; return MapWith(m); }, 1, 2, 0},
    {"LayersRunPastTheEnd",
     [] { MapShape m; m.layerCount = 5; m.layers = {Counting(4), Counting(4)}; return MapWith(m); },
     1, 2, 2},
    {"LastLayerCut",
     [] {
         // One missing byte leaves the last word of the second layer incomplete. The whole layer
         // is then left out, and the count becomes 1 instead of 2.
         MapShape m; m.layers = {Counting(4), Counting(4)};
         auto b = MapWith(m); b.pop_back(); return b;
     },
     1, 2, 1},
    {"HeaderCut",
     [] { auto b = MapWith(MapShape{}); b.resize(3000); return b; }, 1, -1, 0},
    {"OnlyTheMagic", [] { return std::vector<uint8_t>{'M', 'A', 'P', '0'}; }, 1, -1, 0},
    {"EmptyEntry", [] { return std::vector<uint8_t>{}; }, 1, -1, 0},
};

class MapPackDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(MapPackDamage, LoadsWhatFits) {
    auto g = std::make_unique<Game>();
    InitMapModule(*g);
    EntrySource pack;
    pack.Put("index", Index({"m"}, {}, {}));
    pack.entries["MAPS/m"] = GetParam().entry();
    LoadMapEntries(*g, pack.Reader());
    EXPECT_EQ(static_cast<int>(g->MapKeyList.size()), GetParam().keys);
    const MapRecord& rec = FindMapRecord(*g, "m");
    EXPECT_EQ(rec.Key, "m");
    if (GetParam().width < 0) {
        // A refused map still has a record under its key, with the name and sizes at their
        // defaults.
        EXPECT_EQ(rec.Name, "");
        EXPECT_EQ(rec.Width, 0);
    } else {
        EXPECT_EQ(rec.Width, GetParam().width);
    }
    EXPECT_EQ(rec.LayerCount, GetParam().layerCount);
    // Drawing and the tile test stay inside the record whatever it holds.
    EXPECT_EQ(DrawMap(*g, "m"), 0);
    // Runs past both ends of the 16 layer slots at column 128, the last one a map of the full
    // width 129 has. The answers are not compared; the point is that the calls return.
    for (int layer = -1; layer <= 17; ++layer) IsTileEmpty(*g, "m", layer, 128, 128);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapPackDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

struct IndexDamageCase {
    const char* name;
    Bytes (*index)();
    size_t keys;
    size_t tiles;
};

// A count above what the entry holds gives as many whole items as there are bytes for. HeaderCut
// leaves 1070 of the header's 1072 bytes, so its count is never complete and no key is read. A
// negative group count ends the reading: the tile record behind it is whole, yet it is not loaded.
const IndexDamageCase kIndexDamage[] = {
    {"NegativeMapCount",
     [] { Bytes b = IndexHeader(-5); b.Long(0).Long(0); return b; }, 0, 0},
    {"HugeMapCount",
     [] { Bytes b = IndexHeader(0x7fffffff); b.Text("1", 32).Text("2", 32); return b; }, 2, 0},
    {"HeaderCut", [] { Bytes b = IndexHeader(1); b.b.resize(1070); return b; }, 0, 0},
    {"MagicOnly", [] { Bytes b; b.Raw("INX0"); return b; }, 0, 0},
    {"NegativeGroupCount",
     [] { Bytes b = IndexHeader(1); b.Text("1", 32).Long(-1).Long(1).Append(TileRecord({"1"})); return b; },
     1, 0},
    {"HugeTileCount",
     [] {
         Bytes b = IndexHeader(0); b.Long(0).Long(1000000).Append(TileRecord({"1"}));
         // The second record loses the last byte of its delay, so of the million tiles claimed
         // just the first is kept.
         b.Append(TileRecord({"2"})); b.b.resize(b.b.size() - 1); return b;
     },
     0, 1},
    {"NegativeTileCount",
     [] { Bytes b = IndexHeader(0); b.Long(0).Long(-7).Append(TileRecord({"1"})); return b; }, 0, 0},
};

class MapIndexDamage : public ::testing::TestWithParam<IndexDamageCase> {};

TEST_P(MapIndexDamage, LoadsWhatFits) {
    auto g = std::make_unique<Game>();
    InitMapModule(*g);
    EntrySource pack;
    pack.Put("index", GetParam().index());
    LoadMapEntries(*g, pack.Reader());
    EXPECT_EQ(g->MapKeyList.size(), GetParam().keys);
    EXPECT_EQ(g->TileTable.Size(), GetParam().tiles);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapIndexDamage, ::testing::ValuesIn(kIndexDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// Properties by number.
struct PropertyCase {
    int number;
    const char* text;
};

class MapProperty : public ::testing::TestWithParam<PropertyCase> {
public:
    // Loaded once for the whole suite, which works because the cases only read from it. A case
    // that changed this Game would affect those run after it.
    static void SetUpTestSuite() {
        game = new Game;
        InitMapModule(*game);
        EntrySource pack;
        pack.Put("index", Index({"L1"}, {}, {}));
        MapShape m;
        m.name = "Water";
        m.width = 3;
        m.height = 2;
        // The tile is not square, so the two pixel sizes differ in their factors: property 4 is 3
        // * 128 = 384 and property 5 is 2 * 64 = 128.
        m.tileWidth = 128;
        m.tileHeight = 64;
        m.extra = -3;
        m.texts[0] = "H7,1,0|O1,2,1";
        m.texts[1] = "H7,0,0|O1,1,1";
        m.texts[2] = "12,18,25";
        m.texts[3] = "four";
        m.texts[4] = "five";
        m.layers = {Counting(6), Counting(6)};
        pack.Put("MAPS/L1", MapEntry(m));
        LoadMapEntries(*game, pack.Reader());
    }
    static void TearDownTestSuite() { delete game; }
    static Game* game;
};
Game* MapProperty::game = nullptr;

TEST_P(MapProperty, ReadsAsText) {
    EXPECT_EQ(GetMapProperty(*game, "L1", GetParam().number), GetParam().text);
}

// Numbers 10 to 14 are the five texts in order, and 15 and -1, just outside the range, read as an
// empty text. Property 1 shows that the key comes from the index, since MapHeader leaves the text
// after its mark blank.
INSTANTIATE_TEST_SUITE_P(Maps, MapProperty,
                         ::testing::Values(PropertyCase{0, "Water"}, PropertyCase{1, "L1"},
                                           PropertyCase{2, "3"}, PropertyCase{3, "2"},
                                           PropertyCase{4, "384"}, PropertyCase{5, "128"},
                                           PropertyCase{6, "2"}, PropertyCase{7, "128"},
                                           PropertyCase{8, "64"}, PropertyCase{9, "-3"},
                                           PropertyCase{10, "H7,1,0|O1,2,1"},
                                           PropertyCase{11, "H7,0,0|O1,1,1"},
                                           PropertyCase{12, "12,18,25"}, PropertyCase{13, "four"},
                                           PropertyCase{14, "five"}, PropertyCase{15, ""},
                                           PropertyCase{-1, ""}),
                         [](const auto& info) {
                             const int n = info.param.number;
                             // A gtest name cannot contain a minus sign, so -1 is spelled out.
                             return n < 0 ? std::string("Minus1") : "Number" + std::to_string(n);
                         });

// A key that was never listed reads like a blank record: numbers as "0", texts as "". DrawMap
// tells the cases apart, with -1 here but 0 for a listed map whose entry was refused. An empty key
// falls back on DefaultMapKey, which is empty here too, so it also gives -1.
TEST(MapQueries, UnknownKeyReadsAsAnEmptyRecord) {
    auto g = std::make_unique<Game>();
    InitMapModule(*g);
    EXPECT_EQ(GetMapProperty(*g, "none", 0), "");
    EXPECT_EQ(GetMapProperty(*g, "none", 2), "0");
    EXPECT_EQ(GetMapProperty(*g, "none", 12), "");
    EXPECT_EQ(IsTileEmpty(*g, "none", 0, 0, 0), -1);
    EXPECT_EQ(DrawMap(*g, "none"), -1);
    EXPECT_EQ(DrawMap(*g, ""), -1);
}

TEST(MapQueries, NegativeTileIsNotEmpty) {
    auto g = std::make_unique<Game>();
    InitMapModule(*g);
    EntrySource pack;
    pack.Put("index", Index({"m"}, {}, {}));
    MapShape m;
    // By columns: (0, 0) is 0, (0, 1) is -5, (1, 0) is 3 and (1, 1) is 0. The -5 counts as filled
    // although it is below zero; -1 is the answer only for a layer or cell that does not exist,
    // such as column 129, the first outside the grid.
    m.layers = {{0, -5, 3, 0}};
    pack.Put("MAPS/m", MapEntry(m));
    LoadMapEntries(*g, pack.Reader());
    EXPECT_EQ(IsTileEmpty(*g, "m", 0, 0, 0), 1);
    EXPECT_EQ(IsTileEmpty(*g, "m", 0, 0, 1), 0);
    EXPECT_EQ(IsTileEmpty(*g, "m", 0, 1, 0), 0);
    EXPECT_EQ(IsTileEmpty(*g, "m", -1, 0, 0), -1);
    EXPECT_EQ(IsTileEmpty(*g, "m", 0, 129, 0), -1);
}

// The setters store what they are given: a negative offset and a fractional tile size are both
// valid.
TEST(MapQueries, OffsetsAndTileSizeAreKept) {
    auto g = std::make_unique<Game>();
    InitMapModule(*g);
    SetMapOffsetX(*g, 480);
    SetMapOffsetY(*g, -92);
    SetMapTileSize(*g, 45.5);
    EXPECT_EQ(g->MapOffsetX, 480);
    EXPECT_EQ(g->MapOffsetY, -92);
    EXPECT_EQ(g->MapTileSize, 45.5);
}

}  // namespace

#include <unistd.h>

#include "brieflz_coder.h"

namespace {

TEST(MapPackFile, LoadsFromAPackWrittenOnTheFly) {
    // mkdtemp writes the name it picks over the Xs, so this has to be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/ziblet_maps_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/Ziblet.maps";
    MapShape m;
    m.name = "Packed";
    m.width = 15;
    m.height = 14;
    m.texts[2] = "12,18,25";
    m.layers = {Counting(210), Counting(210, 500)};
    // The same entry names as in the packs kept in memory: `index`, and `MAPS/` followed by the
    // key.
    std::vector<PackInput> entries = {{"index", Index({"L1"}, {}, {}).b},
                                      {"MAPS/L1", MapEntry(m).b}};
    std::string error;
    ASSERT_TRUE(WritePackFile(path, entries, 9, error)) << error;

    auto g = std::make_unique<Game>();
    InitMapModule(*g);
    LoadMapPack(*g, path, plat::PackFormat::BriefLz);
    EXPECT_EQ(GetMapProperty(*g, "L1", 0), "Packed");
    EXPECT_EQ(GetMapProperty(*g, "L1", 12), "12,18,25");
    // The last word of the last layer, 500 + 209 = 709, so the entry came through packing and
    // unpacking up to its end.
    EXPECT_EQ(FindMapRecord(*g, "L1").Layers[1].Tile(14, 13), 500 + 14 * 14 + 13);
    // A file that is not there loads nothing and leaves the tables as they were.
    LoadMapPack(*g, std::string(dir) + "/none.maps", plat::PackFormat::BriefLz);
    EXPECT_EQ(g->MapKeyList.size(), 1u);
    // rmdir removes only an empty directory, so the file has to go first.
    unlink(path.c_str());
    rmdir(dir);
}

}  // namespace

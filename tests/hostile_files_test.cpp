// Hostile files, one a row: each is read as the game reads it and ends as the game treats a
// damaged file, within a bound on what it costs: the bytes read or the read calls (the process's
// own count of them), or the bytes of pictures decoded. Huge files are sparse, so they cost no disk.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lang/language_pack.h"
#include "map_pack_bytes.h"
#include "maps/map_module.h"
#include "platform/images.h"
#include "platform/pack.h"
#include "platform/picture_budget.h"
#include "platform/sprites.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "png_bytes.h"
#include "zip_bytes.h"
#include "puzzle/level_table.h"
#include "shell/preferences.h"
#include "state/game.h"

namespace fs = std::filesystem;
using namespace ziblet;

namespace {

constexpr uint64_t kKiB = 1024, kMiB = kKiB * 1024, kGiB = kMiB * 1024;

// What this process has read so far, by every read call: "rchar" the bytes, "syscr" the calls.
int64_t ReadSoFar(const std::string& what) {
    std::ifstream io("/proc/self/io");
    std::string key;
    int64_t value = 0;
    while (io >> key >> value)
        if (key == what + ":") return value;
    return -1;
}

void Write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// The file made `size` bytes long; what is added reads as zeros and takes no disk.
void Extend(const fs::path& p, uint64_t size) { fs::resize_file(p, size); }

std::string Le(uint64_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A "2zlp" pack entry: its header, its name, the first of its stored bytes.
std::string PackEntry(uint64_t unpacked, uint64_t stored, const std::string& name, const std::string& data) {
    return Le(unpacked, 8) + Le(stored, 8) + Le(name.size(), 2) + name + data;
}

// An 8-bit RGBA PNG of w x h transparent pixels.
std::vector<uint8_t> BlankPng(int w, int h) {
    const pngtest::Bytes raw(static_cast<size_t>(h) * (1 + 4 * static_cast<size_t>(w)), 0);
    return pngtest::File(pngtest::Header(uint32_t(w), uint32_t(h), 8, 6), pngtest::Deflated(raw, 1));
}

const char kPrefsMusicOff[] = "\xEF\xBB\xBF\r\n[Settings]\r\nMusic = 0\r\nGameScreen = 1\r\n";

enum class Cost { BytesRead, ReadCalls, BytesDecoded };

struct HostileCase {
    const char* name;
    Cost measured;
    int64_t bound;
    // Makes the file in the folder and reads it as the game does: true when that ended as the
    // game treats a damaged file.
    std::function<bool(const fs::path& dir)> run;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// A picture of the pack read into a working buffer as the assets are.
int64_t UnpackFromPack(const fs::path& pack, const std::string& name, int64_t bufferSize) {
    const std::unique_ptr<plat::Pack> p = plat::OpenPack(pack.string(), plat::PackFormat::BriefLz);
    if (!p) return -100;
    std::vector<uint8_t> buffer(static_cast<size_t>(bufferSize));
    return p->Unpack(buffer.data(), bufferSize, name);
}

const HostileCase kCases[] = {
    {"PrefsOf2GiB", Cost::BytesRead, 64 * kKiB,
     [](const fs::path& dir) {
         Write(dir / "Ziblet.prefs", kPrefsMusicOff);
         Extend(dir / "Ziblet.prefs", 2 * kGiB);
         Game g;
         SetDefaultPreferences(g);
         // Found (it is there), but every setting takes its default.
         return LoadPreferences(g, dir.string() + "/") == 1 && g.Music == 1 && g.GameScreen == Borderless;
     }},
    {"PrefsOneByteOverTheBound", Cost::BytesRead, 64 * kKiB,
     [](const fs::path& dir) {
         Write(dir / "Ziblet.prefs", kPrefsMusicOff);
         Extend(dir / "Ziblet.prefs", 64 * kKiB + 1);
         Game g;
         SetDefaultPreferences(g);
         return LoadPreferences(g, dir.string() + "/") == 1 && g.Music == 1 && g.GameScreen == Borderless;
     }},
    {"ScoresOf4GiB", Cost::BytesRead, 64 * kKiB,
     [](const fs::path& dir) {
         Write(dir / "Ziblet.scores", "61000\r\n27\r\n2\r\n");
         Extend(dir / "Ziblet.scores", 4 * kGiB);
         Game g;
         // Read as an empty file: what the level held before is gone, as in a damaged one.
         g.LevelTable[0][0].BestSteps = 5;
         LoadScores(g, dir.string() + "/");
         return g.LevelTable[0][0].BestSteps == 0 && g.LevelTable[0][0].BestTime == 0;
     }},
    {"FlagOf3GiB", Cost::BytesRead, 64 * kKiB,
     [](const fs::path& dir) {
         const fs::path langs = dir / "Ziblet.languages";
         Write(langs / "en_GB.language", "[LANGUAGE FILE]\r\ntLangFileNAME = English\r\n");
         Write(langs / "en_GB.flag", std::string(reinterpret_cast<const char*>(BlankPng(4, 3).data()), 0));
         Extend(langs / "en_GB.flag", 3 * kGiB);
         LangState g;
         InitLanguageModule(g);
         ScanLanguages(g, langs.string(), true);
         const LanguageEntry* english = g.LanguageTable.Find("English");
         return english != nullptr && english->FlagImage == 0;
     }},
    // A raw entry's stored size changed to 4 GiB, the file long enough to hold it: no stream's
    // magic, and nothing is read past it.
    {"PackEntryClaiming4GiBStored", Cost::BytesRead, 64 * kKiB,
     [](const fs::path& dir) {
         Write(dir / "Ziblet.data", "2zlp" + PackEntry(1000, 4 * kGiB, "music1.ogg", "OggS" + std::string(996, 'x')));
         Extend(dir / "Ziblet.data", 5 * kGiB);
         return UnpackFromPack(dir / "Ziblet.data", "music1.ogg", 15 * kMiB) == -1;
     }},
    // A block stream of 1000 bytes that says it is 4 GiB long: only what a stream of 1000 bytes
    // can take is read, and its garbage does not decode.
    {"PackStreamClaiming4GiBStored", Cost::BytesRead, 64 * kKiB,
     [](const fs::path& dir) {
         const std::string stream = "1zlb" + Le(0, 4) + Le(1000, 8) + Le(1000, 8) + std::string(4096, '\xFF');
         Write(dir / "Ziblet.data", "2zlp" + PackEntry(1000, 4 * kGiB, "C28.png", stream));
         Extend(dir / "Ziblet.data", 5 * kGiB);
         return UnpackFromPack(dir / "Ziblet.data", "C28.png", 200 * kKiB) == -1;
     }},
    {"PackEntryPastTheFilesEnd", Cost::BytesRead, 64 * kKiB,
     [](const fs::path& dir) {
         Write(dir / "Ziblet.data", "2zlp" + PackEntry(1000, uint64_t{1} << 40, "C28.png", std::string(1000, 'x')));
         return UnpackFromPack(dir / "Ziblet.data", "C28.png", 200 * kKiB) == -1;
     }},
    // A pack followed by a GiB of zeros, as a copy cut short or a file made long beforehand: the
    // list ends at the first empty name, its entries are all there, and the zeros are not read.
    {"DataPackWithAZeroTail", Cost::ReadCalls, 16,
     [](const fs::path& dir) {
         Write(dir / "Ziblet.data", "2zlp" + PackEntry(4, 4, "C28.png", "abcd") + PackEntry(2, 2, "C29.png", "ef"));
         Extend(dir / "Ziblet.data", kGiB);
         return UnpackFromPack(dir / "Ziblet.data", "C29.png", 16) == 2 &&
                UnpackFromPack(dir / "Ziblet.data", "", 16) == -1;
     }},
    {"MapPackWithAZeroTail", Cost::ReadCalls, 64,
     [](const fs::path& dir) {
         Write(dir / "Ziblet.maps", "2zlp" + PackEntry(4, 4, "index", "INX0"));
         Extend(dir / "Ziblet.maps", kGiB);
         Game g;
         InitMapModule(g);
         LoadMapPack(g, (dir / "Ziblet.maps").string(), plat::PackFormat::BriefLz);
         return g.MapKeyList.empty();
     }},
    {"OldFormPackWithAZeroTail", Cost::ReadCalls, 16,
     [](const fs::path& dir) {
         Write(dir / "Ziblet.data", "1zlp" + Le(4, 8) + Le(4, 8) + Le(7, 8) + "C28.pngabcd");
         Extend(dir / "Ziblet.data", kGiB);
         return UnpackFromPack(dir / "Ziblet.data", "C28.png", 16) == 4 &&
                UnpackFromPack(dir / "Ziblet.data", "", 16) == -1;
     }},
    // Language files whose CRCs are all wrong: none is read, and each costs a step of a block or
    // two of 16 KiB, never a walk from the start (for 1000 entries, over ten times the bound).
    {"LanguageZipWithDamagedCrcs", Cost::BytesRead, 1000 * 32 * kKiB,
     [](const fs::path& dir) {
         Write(dir / "Ziblet.languages", ziptest::StoredZip(ziptest::LanguageEntries(1000), false));
         LangState g;
         InitLanguageModule(g);
         return ScanLanguages(g, (dir / "Ziblet.languages").string(), true) == 1 && g.LanguageList.empty();
     }},
    {"LanguageZipWithRightCrcs", Cost::BytesRead, 1000 * 32 * kKiB,
     [](const fs::path& dir) {
         Write(dir / "Ziblet.languages", ziptest::StoredZip(ziptest::LanguageEntries(1000), true));
         LangState g;
         InitLanguageModule(g);
         return ScanLanguages(g, (dir / "Ziblet.languages").string(), true) == 1 && g.LanguageList.size() == 1000;
     }},
    // Twelve tiles of 16 MiB each: those past the load's total have no picture.
    {"TilesPastTheirTotal", Cost::BytesDecoded, static_cast<int64_t>(kMaxTilePictureBytes),
     [](const fs::path&) {
         Game g;
         InitMapModule(g);
         maptest::EntrySource pack;
         std::vector<maptest::TileShape> tiles;
         const std::vector<uint8_t> png = BlankPng(2048, 2048);
         for (int i = 1; i <= 12; ++i) {
             tiles.push_back(maptest::TileShape{std::to_string(i), "walls", "", 0, 1, 1, 0});
             pack.entries["TILES/" + std::to_string(i)] = png;
         }
         pack.Put("index", maptest::Index({}, {"walls"}, tiles));
         LoadMapEntries(g, pack.Reader());
         int pictured = 0;
         for (int i = 1; i <= 12; ++i) {
             const TileDef* t = g.TileTable.Find(std::to_string(i));
             if (t != nullptr && t->Sprite != 0) ++pictured;
         }
         return pictured == static_cast<int>(kMaxTilePictureBytes / (16 * kMiB)) &&
                !g.TileTable.Find("12") ->Sprite;
     }},
};

class HostileFile : public testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ziblet-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        // Tiles become sprites: a screen, headless.
        plat::seam::AllowHeadlessVideo(true);
        ASSERT_TRUE(plat::SetUp());
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, 64, 64, "Test"));
    }
    void TearDown() override {
        plat::CleanUp();
        plat::seam::AllowHeadlessVideo(false);
        plat::seam::Reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_P(HostileFile, EndsAsADamagedFileWithinItsBound) {
    const HostileCase& c = GetParam();
    plat::seam::ResetDecodeTimes();
    const std::string counter = c.measured == Cost::ReadCalls ? "syscr" : "rchar";
    const int64_t before = ReadSoFar(counter);
    ASSERT_GE(before, 0) << "no /proc/self/io here";
    EXPECT_TRUE(c.run(dir_));
    const int64_t cost = c.measured == Cost::BytesDecoded ? plat::seam::DecodeTimes().pictureBytes
                                                          : ReadSoFar(counter) - before;
    EXPECT_LE(cost, c.bound);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& i) { return std::string(i.param.name); });

// The edge of the bounds: a file of exactly the bound is read.
TEST(FileBounds, PreferencesAndScoresOfExactlyTheBoundAreRead) {
    char tmpl[] = "/tmp/ziblet-bound-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    // Padded with blanks, which end the last value.
    Write(dir / "Ziblet.prefs", std::string(kPrefsMusicOff) + std::string(64 * kKiB - sizeof kPrefsMusicOff + 1, ' '));
    ASSERT_EQ(fs::file_size(dir / "Ziblet.prefs"), 64 * kKiB);
    std::string scores = "61000\r\n27\r\n2\r\n";
    Write(dir / "Ziblet.scores", scores + std::string(64 * kKiB - scores.size(), '\n'));
    Game g;
    SetDefaultPreferences(g);
    EXPECT_EQ(LoadPreferences(g, dir.string() + "/"), 1);
    EXPECT_EQ(g.Music, 0);
    EXPECT_EQ(g.GameScreen, Windowed);
    LoadScores(g, dir.string() + "/");
    EXPECT_EQ(g.LevelTable[0][0].BestSteps, 27);
    fs::remove_all(dir);
}

// The budget of a batch of pictures: each that fits takes its size, and one that does not is
// refused before it is decoded.
TEST(PictureBudget, RefusesThePictureThatWouldPassItBeforeDecodingIt) {
    const std::vector<uint8_t> png = BlankPng(256, 256);  // 256 KiB decoded
    plat::seam::ResetDecodeTimes();
    {
        const plat::PictureBudget budget(kMiB + 4);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(plat::LoadImagePng(10 + i, png.data(), png.size())) << i;
        EXPECT_EQ(budget.Left(), 4u);
        EXPECT_FALSE(plat::LoadImagePng(14, png.data(), png.size()));
        EXPECT_FALSE(plat::ImageExists(14));
    }
    EXPECT_EQ(plat::seam::DecodeTimes().pictureBytes, static_cast<int64_t>(kMiB));
    // With the budget gone, the picture decodes.
    EXPECT_TRUE(plat::LoadImagePng(14, png.data(), png.size()));
    for (int i = 10; i <= 14; ++i) plat::FreeImage(i);
}

}  // namespace

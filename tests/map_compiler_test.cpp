// The map pack compiler, run as the build runs it, and the game's loader on what it wrote.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "map_pack_bytes.h"
#include "maps/map_module.h"
#include "state/game.h"

using namespace ziblet;
namespace fs = std::filesystem;

namespace {

// The tests that run the compiler skip themselves when this file does not exist, so a build
// without the tool still passes.
const std::string kCompiler = std::string(ZIBLET_BUILD_DIR) + "/tools/mapc/ziblet-mapc";

// What one run of the compiler left behind. The status stays -1 when the command could not be
// started, so it cannot be mistaken for an exit code of 0 or 1.
struct CompileRun {
    int status = -1;
    std::string output;
};

// Runs the compiler through a shell and waits for it. The single quotes keep a path with spaces in
// one argument, and 2>&1 puts the error messages into the same text as the normal output, where
// the refusal tests search for them.
CompileRun Compile(const fs::path& levels, const fs::path& out) {
    CompileRun run;
    const std::string command = "'" + kCompiler + "' '" + levels.string() + "' '" + out.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // The pipe is read to its end before this, so the child never blocks on a full pipe. pclose
    // gives a wait status, not an exit code: the macros take the code out of it, and an end by
    // signal becomes -1.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

fs::path TempDir() {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal. When it fails the caller gets an empty path.
    char name[] = "/tmp/ziblet_mapc_XXXXXX";
    return mkdtemp(name) ? fs::path(name) : fs::path();
}

// A file that cannot be opened gives an empty vector, the same as an empty file; callers therefore
// check the size before they index into the bytes.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The entries the compiler wrote, read the way the pack would give them.
MapEntryReader FolderReader(const fs::path& root) {
    // The root is captured by value because the reader may be called after FolderReader has
    // returned. It answers with the number of bytes copied, or -1 when the entry is no regular
    // file or is larger than the buffer, in which case nothing is copied.
    return [root](void* buffer, int64_t size, std::string_view name) -> int64_t {
        const fs::path path = root / std::string(name);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return -1;
        const std::vector<uint8_t> bytes = ReadBytes(path);
        if (static_cast<int64_t>(bytes.size()) > size) return -1;
        std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(buffer));
        return static_cast<int64_t>(bytes.size());
    };
}

// Compiles the fixture levels once for the whole suite and loads the result into one Game, which
// the tests share and only read. A null `out` means the compiler was not there; `run` keeps the
// exit status and messages for SetUp to check before each test.
class MapCompiler : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::exists(kCompiler)) return;
        // The output goes one level below the temporary folder, so TearDownTestSuite removes the
        // parent to take both away.
        out = new fs::path(TempDir() / "maps");
        run = new CompileRun(Compile(fs::path(ZIBLET_SOURCE_DIR) / "tests/fixtures/levels", *out));
        game = new Game;
        InitMapModule(*game);
        // The load happens even after a failed compile; nothing is judged here, since SetUp stops
        // each test on a status other than 0.
        LoadMapEntries(*game, FolderReader(*out));
    }
    static void TearDownTestSuite() {
        if (out) fs::remove_all(out->parent_path());
        delete out;
        delete run;
        delete game;
        out = nullptr;
    }
    // The skip has to come first: without a compiler `run` is null too, and the next line would
    // dereference it. A failed ASSERT in SetUp keeps the test body from running on a half-written
    // folder.
    void SetUp() override {
        if (!out) GTEST_SKIP() << "the map compiler is not built";
        ASSERT_EQ(run->status, 0) << run->output;
    }
    static fs::path* out;
    static CompileRun* run;
    static Game* game;
};
fs::path* MapCompiler::out = nullptr;
CompileRun* MapCompiler::run = nullptr;
Game* MapCompiler::game = nullptr;

TEST_F(MapCompiler, WritesTheEntriesInLevelOrder) {
    EXPECT_EQ(game->MapKeyList, (std::vector<std::string>{"fix01", "fix02", "fix03"}));
    // A 7 x 5 map: the header, then three layer blocks of 35 words.
    EXPECT_EQ(ReadBytes(*out / "MAPS/fix01").size(), 5732u + 3 * (269 + 2 * 35));
    const std::vector<uint8_t> index = ReadBytes(*out / "index");
    // Stops the test on a short or absent index, since the next line builds a string from the
    // first four bytes.
    ASSERT_GE(index.size(), 4u);
    EXPECT_EQ(std::string(index.begin(), index.begin() + 4), "INX0");
}

TEST_F(MapCompiler, PropertiesCarryTheLevel) {
    // Properties 4 and 5 are the size in pixels: 7 and 5 squares times the 128 of properties 7 and
    // 8 give 896 and 640. Property 9 counts the entries of property 10, the pieces as code, column
    // and row on the board; property 11 lists the target atoms the same way, counted from the
    // first atom at 0,0.
    const std::pair<int, const char*> expected[] = {
        {0, "Water"}, {1, "fix01"}, {2, "7"}, {3, "5"}, {4, "896"}, {5, "640"}, {6, "3"},
        {7, "128"}, {8, "128"}, {9, "3"}, {10, "H2,1,1|O5,3,1|H4,5,1"},
        {11, "H2,0,0|O5,1,0|H4,2,0"}, {12, "4,6,9"}, {13, ""}, {14, ""}};
    for (const auto& [number, text] : expected)
        EXPECT_EQ(GetMapProperty(*game, "fix01", number), text) << "property " << number;
    EXPECT_EQ(GetMapProperty(*game, "fix03", 2), "15");
    EXPECT_EQ(GetMapProperty(*game, "fix03", 3), "14");
}

TEST_F(MapCompiler, LayersHoldFloorWallsAndVents) {
    // fix01: a wall ring round a 5 x 3 floor with a vent at (2, 2).
    const MapRecord& rec = FindMapRecord(*game, "fix01");
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y) {
            // Layer 0 is the floor, layer 1 the walls and layer 2 the vents. IsTileEmpty gives 1
            // for an empty square, so in this map each square is filled in exactly one of the
            // first two layers: a wall has no floor under it.
            const bool wall = x == 0 || y == 0 || x == 6 || y == 4;
            EXPECT_EQ(IsTileEmpty(*game, "fix01", 1, x, y), wall ? 0 : 1) << x << "," << y;
            EXPECT_EQ(IsTileEmpty(*game, "fix01", 0, x, y), wall ? 1 : 0) << x << "," << y;
            EXPECT_EQ(IsTileEmpty(*game, "fix01", 2, x, y), x == 2 && y == 2 ? 0 : 1);
        }
    // Walls by their joins: a corner joins right and down round the floor's corner at (1, 1), a
    // top run left and right; the floor under the top wall carries its shadow.
    EXPECT_EQ(rec.Layers[1].Tile(0, 0), 64 + 2 + 4 + 16 * 2);
    // A wall tile is 64 plus its joins: 1 up, 2 right, 4 down, 8 left. The top run is 64 + 2 + 8 =
    // 74 and the left side at (0, 2) is 64 + 1 + 4 = 69. The corner at (0, 0) adds another 32 for
    // the floor square diagonally inside it, which makes 102.
    EXPECT_EQ(rec.Layers[1].Tile(3, 0), 64 + 2 + 8);
    EXPECT_EQ(rec.Layers[1].Tile(0, 2), 64 + 1 + 4);
    EXPECT_EQ(rec.Layers[0].Tile(1, 1), 4);  // wall above and to the left
    EXPECT_EQ(rec.Layers[0].Tile(3, 1), 2);  // wall above
    // No wall above or to the left, so this is the plain floor tile, the one the vent test below
    // takes as its background.
    EXPECT_EQ(rec.Layers[0].Tile(3, 2), 1);
    // The vent lies in its own layer over a floor tile: the loop above found layer 0 filled at (2,
    // 2) as well.
    EXPECT_EQ(rec.Layers[2].Tile(2, 2), 40);
    // fix02: the wall at (2, 0) joins right and down and turns round the floor at (3, 1).
    EXPECT_EQ(FindMapRecord(*game, "fix02").Layers[1].Tile(2, 0), 64 + 2 + 4 + 16 * 2);
}

TEST_F(MapCompiler, TilesAreDeclaredWithTheirPictures) {
    // Tiles are looked up by their number written as text, which is also the name of the picture
    // under TILES/.
    const TileDef* vent = game->TileTable.Find("40");
    ASSERT_NE(vent, nullptr);
    EXPECT_EQ(vent->FrameCount, 8);
    EXPECT_EQ(vent->Alpha, 1);
    EXPECT_EQ(vent->SecondName, "fix01");
    // 70 is 64 + 2 + 4, a wall that joins right and down without the extra 32 for a floor corner
    // inside it.
    const TileDef* wall = game->TileTable.Find("70");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->Collision, 1);
    EXPECT_EQ(wall->Group, "Walls");
    // Every tile a map uses is declared and has a PNG picture.
    for (const std::string& key : game->MapKeyList) {
        const MapRecord& rec = FindMapRecord(*game, key);
        for (int i = 0; i < rec.LayerCount; ++i)
            for (int x = 0; x < rec.Width; ++x)
                for (int y = 0; y < rec.Height; ++y) {
                    const int n = rec.Layers[i].Tile(x, y);
                    // 0 marks a square this layer leaves empty; it has no declaration and no
                    // picture to look for.
                    if (n == 0) continue;
                    ASSERT_NE(game->TileTable.Find(std::to_string(n)), nullptr) << n;
                    const std::vector<uint8_t> png = ReadBytes(*out / ("TILES/" + std::to_string(n)));
                    // The width is read from bytes 16 to 19, high byte first, after the 8-byte
                    // signature and the length and type of the first chunk. The letters PNG start
                    // at byte 1 of the signature.
                    ASSERT_GT(png.size(), 24u) << n;
                    EXPECT_EQ(png[1], 'P');
                    // IHDR width: 128, or 8 frames of 128 for the vent.
                    const uint32_t width = png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19];
                    EXPECT_EQ(width, n == 40 ? 1024u : 128u) << n;
                }
    }
}

// RGBA rows of a PNG, empty when it does not decode.
std::vector<uint8_t> DecodePng(const std::vector<uint8_t>& bytes, int& w, int& h) {
    // Uses libpng's simplified reader: the version must be set before the read begins, and the
    // format between the two calls, because the first one fills in the file's own format. Asking
    // for RGBA gives 4 bytes a pixel whatever the file holds. If the header cannot be read, w and
    // h keep the caller's values.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> rgba;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return rgba;
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) rgba.clear();
    w = int(image.width);
    h = int(image.height);
    return rgba;
}

// The vent is an animated detail of the floor: every frame, laid over the plain floor as the map
// draws it, stays close to the floor's own tones, uses nothing of the selection's orange, and
// holds no round shape of a piece's size (no edge that runs all round the centre at one radius).
TEST_F(MapCompiler, TheVentIsFlatFloorDetail) {
    int fw = 0, fh = 0, vw = 0, vh = 0;
    const std::vector<uint8_t> floor = DecodePng(ReadBytes(*out / "TILES/1"), fw, fh);
    const std::vector<uint8_t> vent = DecodePng(ReadBytes(*out / "TILES/40"), vw, vh);
    ASSERT_EQ(fw, 128);
    ASSERT_EQ(fh, 128);
    ASSERT_EQ(vw, 8 * 128);
    ASSERT_EQ(vh, 128);
    // Relative luminance of an sRGB colour: each channel is made linear, then weighted by how
    // bright the eye sees it. Black gives 0 and white gives 1.
    auto lum = [](const double* c) {
        double l = 0;
        const double weight[3] = {0.2126, 0.7152, 0.0722};
        for (int i = 0; i < 3; ++i) {
            const double v = c[i] / 255.0;
            l += weight[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return l;
    };
    for (int f = 0; f < 8; ++f) {
        std::vector<double> diff(128 * 128);
        // The largest contrast ratio found between vent and bare floor, where 1 means equal
        // brightness.
        double worst = 1;
        int orange = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                // The eight frames lie side by side in one picture, so a row is 1024 pixels wide
                // and column x of frame f is at f * 128 + x.
                const uint8_t* v = &vent[(size_t(y) * vw + f * 128 + x) * 4];
                const uint8_t* g = &floor[(size_t(y) * fw + x) * 4];
                double c[3], base[3];
                for (int i = 0; i < 3; ++i) {
                    base[i] = g[i];
                    // Blends the vent over the floor by its alpha: a floor value of 100 under a
                    // vent value of 200 with alpha 51 gives 100 + 100 * 51 / 255 = 120.
                    c[i] = g[i] + (v[i] - g[i]) * v[3] / 255.0;
                }
                // How far the vent changes this pixel, summed over the three channels; the search
                // for round edges below works on this and not on the colours, so the floor's own
                // pattern does not count.
                diff[size_t(y) * 128 + x] = std::abs(c[0] - base[0]) + std::abs(c[1] - base[1]) +
                                            std::abs(c[2] - base[2]);
                const double a = lum(c), b = lum(base);
                worst = std::max(worst, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
                // Orange: red well above blue, green between them.
                const double hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
                // Judged on the blended colour, leaving out nearly transparent vent pixels. For
                // example 255, 140, 0 counts: the spread of 255 is above 76.5 and green lies
                // between 51 and 204. Pure red does not, as its green of 0 is below 51.
                if (v[3] > 25 && hi == c[0] && hi - lo > 0.3 * hi && c[1] > lo + 0.2 * (hi - lo) &&
                    c[1] < lo + 0.8 * (hi - lo))
                    ++orange;
            }
        EXPECT_LT(worst, 2.0) << "frame " << f << " stands out from the floor";
        int moved = 0;  // it is still animated: each frame differs from the next
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const uint8_t* a = &vent[(size_t(y) * vw + f * 128 + x) * 4];
                // The modulo compares the last frame with the first, so the step where the
                // animation starts over is checked too.
                const uint8_t* b = &vent[(size_t(y) * vw + (f + 1) % 8 * 128 + x) * 4];
                moved += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) +
                             std::abs(a[3] - b[3]) > 12;
            }
        EXPECT_GT(moved, 100) << "frames " << f << " and " << (f + 1) % 8 << " are alike";
        EXPECT_EQ(orange, 0) << "frame " << f << " has orange pixels";
        // Around the centre, 16 sectors: the edge of a round shape steps the same way at the same
        // radius in nearly all of them.
        for (int r = 20; r <= 58; ++r) {
            double inner[16] = {}, outer[16] = {};
            int ni[16] = {}, no[16] = {};
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x) {
                    const double dx = x + 0.5 - 64, dy = y + 0.5 - 64, d = std::hypot(dx, dy);
                    if (d < r - 3 || d >= r + 3) continue;
                    // atan2 gives -pi to pi; adding pi and scaling makes it 0 to 16. An angle of
                    // exactly pi would give 16, which the modulo folds back to sector 0.
                    const int k = int((std::atan2(dy, dx) + M_PI) / (2 * M_PI) * 16) % 16;
                    (d < r ? inner[k] : outer[k]) += diff[size_t(y) * 128 + x];
                    ++(d < r ? ni[k] : no[k]);
                }
            // Steps up and steps down are counted apart, because a round shape changes the same
            // way all round while scattered detail goes both ways. A step counts when the mean
            // change on the two sides differs by more than 12; 12 sectors of the 16 still pass, 13
            // fail.
            int in = 0, out = 0;
            for (int k = 0; k < 16; ++k) {
                // A sector without pixels on one side has no mean, and dividing by its count would
                // be a division by zero.
                if (ni[k] == 0 || no[k] == 0) continue;
                in += inner[k] / ni[k] - outer[k] / no[k] > 12;
                out += outer[k] / no[k] - inner[k] / ni[k] > 12;
            }
            EXPECT_LT(std::max(in, out), 13)
                << "frame " << f << " has a round edge of radius " << r;
        }
    }
}

// Levels the game could not play safely, each refused with its line and reason.
struct Refusal {
    // Serves as both the test's name and the level's file name, so it must be unique and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    const char* text;
    // Counted from 1 in the whole file, including the four lines of kHead.
    int line;
    const char* why;
};

constexpr const char* kHead = "name: Test\nstars: 3 5 8\nsolution: 0R\nboard:\n";

const Refusal kRefusals[] = {
    {"PieceOffTheMap", "#####\n#...#\n#####\npieces:\nH2 1 1\nH4 5 1\ntarget:\nH2 0 0\nH4 1 0\n",
     10, "lies off the map"},
    {"PieceNegative", "#####\n#...#\n#####\npieces:\nH2 1 -1\ntarget:\nH2 0 0\n", 9, "lies off the map"},
    {"PieceOnAWall", "#####\n#...#\n#####\npieces:\nH2 0 1\ntarget:\nH2 0 0\n", 9, "stands on a wall"},
    {"PieceOutsideTheBoard", "#####\n#...#\n#######\npieces:\nH2 6 0\ntarget:\nH2 0 0\n", 9,
     "lies outside the board"},
    {"TwoPiecesOnOneSquare", "#####\n#...#\n#####\npieces:\nH2 1 1\nH4 1 1\ntarget:\nH2 0 0\nH4 1 0\n",
     10, "shares its square with the piece of line 9"},
    {"NoPieces", "#####\n#...#\n#####\npieces:\ntarget:\n", 8, "has no pieces"},
    {"BoardOpenToEmptySpace", "#####\n#.. #\n#####\npieces:\nH2 1 1\ntarget:\nH2 0 0\n", 6,
     "not closed by walls"},
    {"BoardRunsOffTheMap", "#####\n#....\n#####\npieces:\nH2 1 1\ntarget:\nH2 0 0\n", 6,
     "runs off the map"},
    {"HoleInTheWall", "#####\n#...#\n## ##\npieces:\nH2 1 1\ntarget:\nH2 0 0\n", 6,
     "opens onto empty space"},
    {"TargetCountDiffers", "#####\n#...#\n#####\npieces:\nH2 1 1\nH4 2 1\ntarget:\nH2 0 0\n", 12,
     "the target has 1 atoms for 2 pieces"},
    {"UnknownPieceCode", "#####\n#...#\n#####\npieces:\nC11 1 1\ntarget:\nC11 0 0\n", 9,
     "'C11' is not an atom code"},
    {"CodeLetterCase", "#####\n#...#\n#####\npieces:\nh2 1 1\ntarget:\nh2 0 0\n", 9,
     "'h2' is not an atom code"},
    {"UnknownTargetCode", "#####\n#...#\n#####\npieces:\nH2 1 1\ntarget:\nXx1 0 0\n", 11,
     "'Xx1' is not an atom code"},
    {"UnknownBoardSquare", "#####\n#.x.#\n#####\npieces:\nH2 1 1\ntarget:\nH2 0 0\n", 6,
     "'x' at column 2, row 1 is no board square"},
};

class MapCompilerRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(MapCompilerRefuses, SaysWhichLevelLineAndWhy) {
    if (!fs::exists(kCompiler)) GTEST_SKIP() << "the map compiler is not built";
    const fs::path dir = TempDir();
    fs::create_directory(dir / "levels");
    const std::string file = std::string(GetParam().name) + ".level";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the compiler starts.
    std::ofstream(dir / "levels" / file) << kHead << GetParam().text;
    const CompileRun run = Compile(dir / "levels", dir / "out");
    // Exactly 1, the compiler's refusal; a run that never started or was cut short would not give
    // this value.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(file + ":" + std::to_string(GetParam().line) + ": "), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(GetParam().why), std::string::npos) << run.output;
    // A refused level must not leave an index behind, or the output folder could pass for a
    // finished one.
    EXPECT_FALSE(fs::exists(dir / "out" / "index"));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, MapCompilerRefuses, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Levels at the limits, written out in full.
std::string BoardText(int width, int height) {
    // Builds a rectangle of floor with a closed wall ring: 5 by 3 gives "#####", "#...#", "#####".
    std::string s;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) s += (r == 0 || c == 0 || r == height - 1 || c == width - 1) ? '#' : '.';
        s += "\n";
    }
    return s;
}

// Fills the squares inside the wall ring row by row, width - 2 to a row, and gives the target the
// same shape moved to start at 0,0. At width 20, piece 17 stands at (18, 1), piece 18 at (1, 2)
// and piece 127 at (2, 8), so the board must be high enough for the count.
std::string PiecesText(int count, int width) {
    std::string pieces = "pieces:\n", target = "target:\n";
    for (int i = 0; i < count; ++i) {
        const int c = 1 + i % (width - 2), r = 1 + i / (width - 2);
        pieces += "C1 " + std::to_string(c) + " " + std::to_string(r) + "\n";
        target += "C1 " + std::to_string(c - 1) + " " + std::to_string(r - 1) + "\n";
    }
    return pieces + target;
}

// Each call needs a folder of its own, because the compiler takes every level in the folder it is
// given and files of an earlier call would be compiled again.
CompileRun CompileOne(const fs::path& dir, const std::string& file, const std::string& text) {
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / file) << text;
    return Compile(dir / "levels", dir / "out");
}

TEST(MapCompilerLimits, PieceCountAndBoardSize) {
    if (!fs::exists(kCompiler)) GTEST_SKIP() << "the map compiler is not built";
    const fs::path dir = TempDir();
    CompileRun run = CompileOne(dir / "a", "many.level", kHead + BoardText(20, 12) + PiecesText(128, 20));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("many.level:" + std::to_string(4 + 12 + 1 + 128) + ": more than 127 pieces"),
              std::string::npos)
        << run.output;
    run = CompileOne(dir / "b", "wide.level", kHead + BoardText(130, 3) + "pieces:\nH2 1 1\ntarget:\nH2 0 0\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("wide.level:5: the board is 130 x 3 squares"), std::string::npos) << run.output;
    // One column less than the refused board: 129 is the widest that is accepted, so the two runs
    // pin the limit from both sides.
    run = CompileOne(dir / "c", "widest.level", kHead + BoardText(129, 3) + "pieces:\nH2 1 1\ntarget:\nH2 0 0\n");
    EXPECT_EQ(run.status, 0) << run.output;
    run = CompileOne(dir / "d", std::string(33, 'k') + ".level",
                     kHead + BoardText(5, 3) + "pieces:\nH2 1 1\ntarget:\nH2 0 0\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(":1: the file name gives the map key"), std::string::npos) << run.output;
    fs::remove_all(dir);
}

// The game's own pack, once the levels are there.
TEST(ShippedMapPack, EveryMapIsALevel) {
    const std::string path = std::string(ZIBLET_BUILD_DIR) + "/Ziblet.maps";
    if (!fs::exists(path)) GTEST_SKIP() << "no Ziblet.maps built";
    auto g = std::make_unique<Game>();
    InitMapModule(*g);
    LoadMapPack(*g, path, plat::PackFormat::BriefLz);
    // A pack without maps is skipped, not failed, since the loop below would otherwise pass
    // without checking anything.
    if (g->MapKeyList.empty()) GTEST_SKIP() << "no levels yet";
    for (const std::string& key : g->MapKeyList) {
        const MapRecord& rec = FindMapRecord(*g, key);
        EXPECT_EQ(rec.LayerCount, 3) << key;
        EXPECT_FALSE(rec.Name.empty()) << key;
        // Needed beside the next check: an empty piece list has no bars and would still count as 0
        // + 1 = 1.
        EXPECT_GT(rec.ExtraNumber, 0) << key;
        // Pieces are parted by bars, so there is one more piece than bars: "H2,2,1|O5,3,1|H4,5,1"
        // has two bars and three pieces.
        EXPECT_EQ(std::count(rec.ExtraText1.begin(), rec.ExtraText1.end(), '|') + 1, rec.ExtraNumber) << key;
        // Two commas mean three numbers, in the form "4,6,9".
        EXPECT_EQ(std::count(rec.ExtraText3.begin(), rec.ExtraText3.end(), ','), 2) << key;
    }
}

}  // namespace

// The drawn pictures of the data pack: every entry of the catalogue is there, decodes, has the
// size (and for strips the frames) the layout expects, and fits the working buffer it is
// unpacked into. Also the pointer file.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cursor.h"

namespace {

namespace fs = std::filesystem;

const std::string kStage = std::string(ZIBLET_BUILD_DIR) + "/stage/data";
// Limits in bytes on the packed PNG file, not on the decoded pixels: 4 MiB here and 200 KiB for
// the small one.
constexpr long kLarge = 4194304;
constexpr long kSmall = 204800;

enum class Kind { Alpha, Keyed, Opaque };

struct Entry {
    std::string name;
    // The size of one frame, not of the whole strip. A negative width accepts a picture of any
    // size.
    int width, height;  // width 0: a background, checked by its aspect instead
    int frames;         // side by side; 1 for a still picture
    long buffer;
    Kind kind;
};

// GoogleTest prints a failing parameter through this operator, so the message shows the file name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Entry& e) { return os << e.name; }

// The one list behind both parameterised suites and the count test. An entry added or removed here
// also changes the total expected in NoEntryTwice.
std::vector<Entry> Catalogue() {
    std::vector<Entry> v;
    // Four kinds by six aspects give 24 backgrounds. The suffix is more than a name: the size test
    // reads the expected ratio from it.
    for (const char* kind : {"title", "vorn", "levelselect", "ingame"})
        for (const char* suffix : {"_3x2", "_4x3", "_5x4", "_16x9", "_16x10", "_17x9"})
            v.push_back({std::string(kind) + suffix + ".png", 0, 0, 1, kLarge, Kind::Opaque});
    v.push_back({"shadow.png", -1, -1, 1, kSmall, Kind::Alpha});
    for (const char* code :
         {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "C12", "C13", "C14", "C15",
          "C19", "C20", "C21", "C22", "C23", "C25", "C28", "F3", "F4", "H1", "H2", "H3", "H4", "H5",
          "H6", "H7", "H8", "N1", "N2", "N3", "N4", "O1", "O2", "O3", "O4", "O5", "O6", "O9", "O10",
          "O11", "Si1", "Br1", "Br2", "Br3"})
        v.push_back({std::string(code) + ".png", 128, 128, 1, kSmall, Kind::Alpha});
    for (int i = 0; i < 4; ++i)
        v.push_back({"ls_overlay_" + std::to_string(i) + ".png", 256, 256, 1, kSmall, Kind::Alpha});
    v.push_back({"selector.png", 128, 128, 4, kSmall, Kind::Alpha});
    v.push_back({"pointer.png", -1, -1, 1, kSmall, Kind::Alpha});
    for (const char* icon : {"gui_time_white", "gui_steps_white", "gui_menu_white", "gui_menu_orange",
                             "gui_atoms_white", "gui_levels_white"})
        v.push_back({std::string(icon) + ".png", 128, 128, 1, kSmall, Kind::Keyed});
    v.push_back({"testtube_orange.png", 384, 128, 1, kSmall, Kind::Alpha});
    v.push_back({"testtube_pink.png", 384, 128, 1, kSmall, Kind::Alpha});
    // Ten frames of 768 side by side, so the file itself must be 7680 wide and 1664 high.
    for (const char* colour : {"blue", "green", "pink", "purple", "red", "yellow"})
        v.push_back({std::string("labtube_") + colour + ".png", 768, 1664, 10, kLarge, Kind::Alpha});
    v.push_back({"console.png", 512, 768, 3, kLarge, Kind::Alpha});
    for (const char* colour : {"green", "pink", "red", "yellow"})
        v.push_back({std::string("bubbling_") + colour + ".png", 768, 640, 10, kLarge, Kind::Alpha});
    for (const char* colour : {"blue", "red", "yellow"})
        v.push_back({std::string("lbm_") + colour + ".png", 768, 1152, 6, kLarge, Kind::Alpha});
    v.push_back({"hanging_cable_1.png", 896, 384, 1, kSmall, Kind::Alpha});
    v.push_back({"hanging_cable_2.png", 512, 768, 1, kSmall, Kind::Alpha});
    v.push_back({"star_white.png", 128, 128, 1, kSmall, Kind::Alpha});
    v.push_back({"star_yellow.png", 128, 128, 1, kSmall, Kind::Alpha});
    v.push_back({"tj_left.png", 256, 256, 1, kSmall, Kind::Alpha});
    v.push_back({"tj_right.png", 256, 256, 1, kSmall, Kind::Alpha});
    for (int n = 1; n <= 40; ++n) {
        char name[32];
        // Two digits with a leading zero: layout01.png to layout40.png.
        std::snprintf(name, sizeof name, "layout%02d.png", n);
        v.push_back({name, 704, 512, 1, kSmall, Kind::Alpha});
    }
    return v;
}

struct Decoded {
    int width = 0, height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> rgba;
    uint8_t A(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    const uint8_t* Px(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Reads the picture as RGBA whatever its own format is, and keeps in hasAlpha whether the file had
// an alpha channel. On false, d may be partly filled.
bool Decode(const std::string& path, Decoded& d) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    d.width = static_cast<int>(image.width);
    d.height = static_cast<int>(image.height);
    // Must be read before the format is replaced on the next line; after that the flag would be
    // set for every picture.
    d.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    d.rgba.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr) != 0;
    // Runs after success and failure alike, so neither outcome leaves libpng's state allocated.
    png_image_free(&image);
    return ok;
}

class ArtCatalogue : public testing::TestWithParam<Entry> {
protected:
    // A skip in SetUp keeps the test body from running. Only a missing directory skips: once it
    // exists, a missing picture in it is a failure.
    void SetUp() override {
        if (!fs::is_directory(kStage)) GTEST_SKIP() << "no drawn pictures in " << kStage;
    }
};

TEST_P(ArtCatalogue, PresentDecodesFitsItsBufferAndSize) {
    const Entry& e = GetParam();
    const std::string path = kStage + "/" + e.name;
    ASSERT_TRUE(fs::exists(path)) << path;
    const auto bytes = static_cast<long>(fs::file_size(path));
    EXPECT_GT(bytes, 0);
    EXPECT_LE(bytes, e.buffer) << "too large for its working buffer";
    Decoded d;
    ASSERT_TRUE(Decode(path, d)) << "not a PNG picture";
    // Three cases by the sign of the width: an exact size, a background checked by its ratio, or
    // any size at all.
    if (e.width > 0) {
        EXPECT_EQ(d.width, e.width * e.frames);
        EXPECT_EQ(d.height, e.height);
    } else if (e.width == 0) {
        // A background for its aspect: the suffix "_AxB" gives the ratio.
        const std::string s = e.name.substr(e.name.rfind('_') + 1);
        // For "title_16x9.png" s is "16x9.png", so a is 16. The second number is parsed from
        // "9.png", where stod stops at the letters and gives 9; the ratio is then 1.778.
        const double a = std::stod(s.substr(0, s.find('x')));
        const double b = std::stod(s.substr(s.find('x') + 1));
        EXPECT_GE(d.width, 1024);
        // The tolerance leaves room for whole-pixel sizes: 1366 by 768 is 1.7786 against 1.7778
        // and passes.
        EXPECT_NEAR(static_cast<double>(d.width) / d.height, a / b, 0.01);
    } else {
        EXPECT_GT(d.width, 0);
    }
    switch (e.kind) {
    case Kind::Alpha:
        EXPECT_TRUE(d.hasAlpha) << "drawn blended, so it needs its alpha channel";
        break;
    case Kind::Opaque:
        // Samples every 37th row and 41st column rather than each pixel, as backgrounds are at
        // least 1024 wide. The first sample that is not opaque ends the test.
        for (int y = 0; y < d.height; y += 37)
            for (int x = 0; x < d.width; x += 41) ASSERT_EQ(d.A(x, y), 255);
        break;
    case Kind::Keyed: {
        // No alpha: pure black is the see-through colour, and the icon is on it.
        int black = 0, lit = 0;
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x) {
                // Decode fills in 255 where the file has no alpha channel, so such icons pass
                // here.
                ASSERT_EQ(d.A(x, y), 255);
                const uint8_t* p = d.Px(x, y);
                // Black must be exactly 0, 0, 0 to count. Lit means a channel sum over 600 of 765,
                // near white; pixels in between, such as soft edges, count as neither.
                if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++black;
                else if (p[0] + p[1] + p[2] > 600) ++lit;
            }
        const uint8_t* corner = d.Px(0, 0);
        EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
        // For a 128 by 128 icon: more than 4096 black pixels, and below, more than 200 lit ones.
        EXPECT_GT(black, d.width * d.height / 4);
        EXPECT_GT(lit, 200);
        break;
    }
    }
}

// Filters the catalogue by frame count, so a new strip gets the frame test without being listed
// twice.
std::vector<Entry> Strips() {
    std::vector<Entry> v;
    for (const Entry& e : Catalogue())
        if (e.frames > 1) v.push_back(e);
    return v;
}

// Test names may hold only letters, digits and underscores. The last four characters, ".png", are
// dropped first, so "Si1.png" becomes "Si1"; a name shorter than that would break the subtraction.
std::string TestName(const testing::TestParamInfo<Entry>& info) {
    std::string n = info.param.name.substr(0, info.param.name.size() - 4);
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

// A suite of its own, so that it can be instantiated with the strips alone, while it keeps the
// Entry parameter and the skip in SetUp.
class ArtStrip : public ArtCatalogue {};

// Each frame of a strip holds a picture, and the frames differ, so the loop moves.
TEST_P(ArtStrip, FramesAreDrawnAndMove) {
    const Entry& e = GetParam();
    Decoded d;
    ASSERT_TRUE(Decode(kStage + "/" + e.name, d));
    // Fatal, because the pixel offsets below are computed from the expected frame width, and a
    // strip of another width would be cut in the wrong places.
    ASSERT_EQ(d.width, e.width * e.frames);
    std::vector<long> opaque(e.frames, 0);
    for (int f = 0; f < e.frames; ++f) {
        long differ = 0;
        // The last frame is compared with the first, so the point where the loop starts again is
        // tested too: with 10 frames, frame 9 against frame 0.
        const int g = (f + 1) % e.frames;
        for (int y = 0; y < e.height; y += 2)
            for (int x = 0; x < e.width; x += 2) {
                const uint8_t* p = d.Px(f * e.width + x, y);
                const uint8_t* q = d.Px(g * e.width + x, y);
                if (p[3] > 0) ++opaque[f];
                // The four channel differences are added up, and a sum of 24 or less counts as the
                // same pixel, so slight noise does not pass for movement.
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) +
                        std::abs(p[3] - q[3]) > 24)
                    ++differ;
            }
        // The 4 allows for sampling every second pixel both ways, and the 50 asks for about two
        // percent of those. For a 128 by 128 frame the bound is 81, so 82 samples with some alpha
        // are enough.
        EXPECT_GT(opaque[f], e.width * e.height / 4 / 50) << "frame " << f << " is empty";
        EXPECT_GT(differ, 0) << "frames " << f << " and " << g << " are the same";
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, ArtCatalogue, testing::ValuesIn(Catalogue()), TestName);
INSTANTIATE_TEST_SUITE_P(Entries, ArtStrip, testing::ValuesIn(Strips()), TestName);

TEST(ArtCatalogueCount, NoEntryTwice) {
    std::vector<std::string> names;
    for (const Entry& e : Catalogue()) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    // adjacent_find sees only neighbours, so the sort above is what brings equal names together.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    EXPECT_EQ(names.size() + 4, 151u) << "with the four sounds, the catalogue has 151 entries";
}

// Little-endian whatever the machine: bytes 02 00 give 2. The caller must make sure that both
// bytes exist.
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
// The high half is widened before the shift, so a value of 0x8000 or more does not run into a sign
// bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return U16(b, at) | static_cast<uint32_t>(U16(b, at + 2)) << 16; }

TEST(PointerFile, IsOneCursorWithItsHotSpotAtTheTopLeft) {
    const std::string path = std::string(ZIBLET_BUILD_DIR) + "/Ziblet.pointer";
    if (!fs::exists(path)) GTEST_SKIP() << "no " << path;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 6-byte file header, one 16-byte directory entry and the 40-byte bitmap header. Fatal,
    // because the fixed offsets below rely on it.
    ASSERT_GE(b.size(), 22u + 40u);
    EXPECT_EQ(U16(b, 0), 0);  // reserved
    EXPECT_EQ(U16(b, 2), 2);  // a cursor, not an icon
    EXPECT_EQ(U16(b, 4), 1);  // one image
    // The directory holds width and height in one byte each.
    const int w = b[6], h = b[7];
    EXPECT_TRUE(w == 32 || w == 48) << w;
    EXPECT_EQ(w, h);
    EXPECT_EQ(U16(b, 10), 0);  // hot spot x
    EXPECT_EQ(U16(b, 12), 0);  // hot spot y
    const uint32_t size = U32(b, 14), offset = U32(b, 18);
    EXPECT_EQ(offset, 22u);
    // The image must end exactly where the file does, with nothing after it.
    ASSERT_EQ(offset + size, b.size());
    // The image: a 32-bit bitmap whose height counts the colour rows and the mask rows.
    EXPECT_EQ(U32(b, offset), 40u);
    EXPECT_EQ(static_cast<int>(U32(b, offset + 4)), w);
    EXPECT_EQ(static_cast<int>(U32(b, offset + 8)), 2 * h);
    EXPECT_EQ(U16(b, offset + 12), 1);
    EXPECT_EQ(U16(b, offset + 14), 32);
    // The mask has one bit a pixel, and each row is padded to 32 bits: 4 bytes for a width of 32,
    // 8 for 48.
    const size_t maskStride = ((w + 31) / 32) * 4;
    // Header, colour rows, then mask: 40 + 4096 + 128 = 4264 bytes at 32 pixels, 40 + 9216 + 384 =
    // 9640 at 48.
    EXPECT_EQ(size, 40 + static_cast<size_t>(w) * h * 4 + maskStride * h);
    // The arrow's tip is at the hot spot: the top-left pixel (the last colour row) is drawn.
    const size_t topRow = offset + 40 + static_cast<size_t>(h - 1) * w * 4;
    // Bitmap rows run from the bottom up, so the top one comes after h - 1 others. The fourth byte
    // of a pixel is its alpha.
    EXPECT_GT(b[topRow + 3], 0) << "the tip of the arrow should cover the hot spot";

    // The game's own reader takes it, and it shows the same arrow as the full-screen pointer.
    plat::CursorImage image;
    ASSERT_TRUE(plat::ParseCursor(b.data(), b.size(), image));
    EXPECT_EQ(image.HotX, 0);
    EXPECT_EQ(image.HotY, 0);
    Decoded png;
    // Returns instead of skipping: the checks above need no stage and their result stands. Only
    // the comparison with the PNG is left out.
    if (!fs::is_directory(kStage)) return;
    ASSERT_TRUE(Decode(kStage + "/pointer.png", png));
    // Both pictures are walked with the same coordinates below, so a difference in size has to
    // stop the test here.
    ASSERT_EQ(png.width, image.Width);
    ASSERT_EQ(png.height, image.Height);
    long diff = 0, drawn = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            const int a = image.Pixels[(static_cast<size_t>(y) * image.Width + x) * 4 + 3];
            diff += std::abs(a - png.A(x, y));
            drawn += a > 128;
        }
    // Guards the comparison below, which two empty pictures would also pass. At 32 by 32 more than
    // 102 pixels must be over half opaque.
    EXPECT_GT(drawn, png.width * png.height / 10);
    // Allows a mean alpha difference of about 5 of 255 a pixel; at 32 by 32 the sum must stay
    // under 5222. Colours are not compared.
    EXPECT_LT(diff, 255L * png.width * png.height / 50);
}

}  // namespace

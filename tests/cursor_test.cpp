/*
 * Builds small cursor files in memory and checks what plat::ParseCursor makes of them, then does
 * the same on disk with plat::LoadCursorFile. A Picture becomes image bytes through EncodeBitmap
 * or EncodePng, MakeCursorFile puts the header and directory in front, and the parsed pixels are
 * compared with Expected of the same Picture. Input that must be refused is mostly made by
 * patching or cutting a good file. The parser tests need no set-up, while the disk tests run
 * between plat::SetUp and plat::CleanUp.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cursor.h"
#include "platform/system.h"
#include "platform/video.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Shifting and casting writes the low byte first whatever the host's byte order, and drops bits
// above the sixteenth: 0x1234 gives 34 12.
void Put16(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A picture of opaque colours and see-through pixels: 0xRRGGBB, or kClear.
constexpr uint32_t kClear = 0xFFFFFFFFu;
// Pixel (x, y) is px[y * w + x]. Colours use only 24 bits, so none can equal kClear.
struct Picture {
    int w, h;
    std::vector<uint32_t> px;  // top row first
};

// The few pictures the tests need; odd widths exercise the row padding.
const Picture kMono{5, 3, {0xFFFFFF, 0x000000, kClear,   0xFFFFFF, 0x000000,   //
                           kClear,   kClear,   0xFFFFFF, 0x000000, kClear,     //
                           0x000000, 0xFFFFFF, 0x000000, kClear,   0xFFFFFF}};
// Four colours and the black that EncodeBitmap adds make a palette of five, which fits 4 bits but
// not 1, so this picture has no 1-bit case.
const Picture kColour{3, 2, {0xFF0000, 0x00FF00, kClear,  //
                             0x0000FF, kClear,   0x804020}};

// The bitmap of a cursor image at the given depth: header, palette, colours, AND mask.
Bytes EncodeBitmap(const Picture& pic, int bits, bool withMask = true) {
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        // Black goes in first so that index 0 exists for see-through pixels. They must be black
        // under the mask, because a set mask bit over white means something else, as
        // MaskOverWhiteInvertsAndShowsAsBlack shows.
        palette.push_back(0x000000);
        for (uint32_t c : pic.px)
            if (c != kClear && std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
    }
    auto index = [&](uint32_t c) {
        if (c == kClear) c = 0;
        return uint32_t(std::find(palette.begin(), palette.end(), c) - palette.begin());
    };
    Bytes out;
    Put32(out, 40);
    Put32(out, uint32_t(pic.w));
    // The header counts colour rows and mask rows together, so a picture of 3 rows says 6. The
    // height stays doubled even when withMask is false.
    Put32(out, uint32_t(pic.h * 2));
    Put16(out, 1);
    Put16(out, uint32_t(bits));
    for (int i = 0; i < 4; ++i) Put32(out, 0);  // compression, size, resolutions
    Put32(out, uint32_t(palette.size()));
    Put32(out, 0);
    for (uint32_t c : palette) Put32(out, c);  // B, G, R, 0 in little-endian order
    // Rows are padded to a multiple of four bytes. Width 5 at 24 bits needs 120 bits: (120 + 31) /
    // 32 * 4 = 16 bytes, of which 15 are used.
    const size_t stride = (size_t(pic.w) * bits + 31) / 32 * 4;
    // Bitmap rows are stored bottom row first while px starts at the top, so y runs downwards here
    // and in the mask loop.
    for (int y = pic.h - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < pic.w; ++x) {
            const uint32_t c = pic.px[size_t(y * pic.w + x)];
            const uint32_t rgb = c == kClear ? 0 : c;
            if (bits == 32 || bits == 24) {
                uint8_t* p = row.data() + x * (bits / 8);
                p[0] = uint8_t(rgb);
                p[1] = uint8_t(rgb >> 8);
                p[2] = uint8_t(rgb >> 16);
                if (bits == 32) p[3] = c == kClear ? 0 : 255;
            } else if (bits == 8) {
                row[size_t(x)] = uint8_t(index(c));
            } else if (bits == 4) {
                // The left pixel of each pair takes the high half of the byte. The top row of
                // kColour has indices 1, 2, 0 and becomes 12 00 before padding.
                row[size_t(x / 2)] |= uint8_t(index(c) << (x % 2 ? 0 : 4));
            } else {
                // The leftmost pixel is the highest bit. The top row of kMono has indices 1, 0, 0,
                // 1, 0 and becomes 0x90; its mask byte is 0x20, as only x = 2 is see-through.
                row[size_t(x / 8)] |= uint8_t(index(c) << (7 - x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    if (withMask) {
        // The mask has one bit a pixel at every colour depth, so its stride does not depend on
        // bits.
        const size_t maskStride = (size_t(pic.w) + 31) / 32 * 4;
        for (int y = pic.h - 1; y >= 0; --y) {
            Bytes row(maskStride, 0);
            for (int x = 0; x < pic.w; ++x)
                if (pic.px[size_t(y * pic.w + x)] == kClear) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            out.insert(out.end(), row.begin(), row.end());
        }
    }
    return out;
}

Bytes EncodePng(const Picture& pic) {
    std::vector<uint8_t> rgba;
    for (uint32_t c : pic.px) {
        const uint32_t rgb = c == kClear ? 0 : c;
        rgba.insert(rgba.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), uint8_t(c == kClear ? 0 : 255)});
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(pic.w);
    image.height = uint32_t(pic.h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer the call only reports the size needed, and the second call does the writing.
    // EXPECT is used because the fatal ASSERT forms cannot stand in a function that returns a
    // value.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
    // The second call sets size to the bytes really written, and anything beyond that must not
    // count as part of the image.
    out.resize(size);
    return out;
}

struct Entry {
    int w, h, hotX, hotY;
    Bytes image;
};

// The directory takes its width and height from the Entry, not from the image bytes, so a test can
// make the two disagree.
Bytes MakeCursorFile(const std::vector<Entry>& entries) {
    Bytes out;
    Put16(out, 0);
    Put16(out, 2);
    Put16(out, uint32_t(entries.size()));
    // The first image starts right after the 6-byte header and the 16-byte entries: at 22 for one
    // entry, at 54 for three. Each later offset adds the sizes before it, so the images must be
    // appended in the same order as the entries.
    uint32_t offset = uint32_t(6 + 16 * entries.size());
    for (const Entry& e : entries) {
        out.push_back(uint8_t(e.w));
        out.push_back(uint8_t(e.h));
        out.push_back(0);
        out.push_back(0);
        // In a cursor file (type 2) these two fields hold the hot spot; an icon file uses them for
        // planes and bit depth.
        Put16(out, uint32_t(e.hotX));
        Put16(out, uint32_t(e.hotY));
        Put32(out, uint32_t(e.image.size()));
        Put32(out, offset);
        offset += uint32_t(e.image.size());
    }
    for (const Entry& e : entries) out.insert(out.end(), e.image.begin(), e.image.end());
    return out;
}

Bytes OneImage(const Picture& pic, const Bytes& image, int hotX = 1, int hotY = 1) {
    return MakeCursorFile({{pic.w, pic.h, hotX, hotY, image}});
}

// The pixels the parser should give: see-through pixels are all zero.
std::vector<uint8_t> Expected(const Picture& pic) {
    std::vector<uint8_t> out;
    for (uint32_t c : pic.px) {
        if (c == kClear)
            out.insert(out.end(), {0, 0, 0, 0});
        else
            out.insert(out.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
    }
    return out;
}

// The case keeps a pointer, so the picture must outlive the registered tests; kMono and kColour
// are globals for that reason.
struct DepthCase {
    const char* name;
    const Picture* picture;
    int bits;  // 0 for PNG
};

class CursorDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(CursorDepthTest, GivesThePictureAndItsHotSpot) {
    const DepthCase c = GetParam();
    const Picture& pic = *c.picture;
    const Bytes file = OneImage(pic, c.bits ? EncodeBitmap(pic, c.bits) : EncodePng(pic));
    plat::CursorImage image;
    ASSERT_TRUE(plat::ParseCursor(file.data(), file.size(), image));
    EXPECT_EQ(image.Width, pic.w);
    EXPECT_EQ(image.Height, pic.h);
    EXPECT_EQ(image.HotX, 1);
    EXPECT_EQ(image.HotY, 1);
    EXPECT_EQ(image.Pixels, Expected(pic));
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Depths, CursorDepthTest,
                         ::testing::Values(DepthCase{"mono1", &kMono, 1}, DepthCase{"mono4", &kMono, 4},
                                           DepthCase{"mono8", &kMono, 8}, DepthCase{"mono24", &kMono, 24},
                                           DepthCase{"mono32", &kMono, 32}, DepthCase{"colour4", &kColour, 4},
                                           DepthCase{"colour8", &kColour, 8}, DepthCase{"colour24", &kColour, 24},
                                           DepthCase{"colour32", &kColour, 32}, DepthCase{"png", &kColour, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CursorTest, ThirtyTwoBitsWithoutAlphaTakeTheMask) {
    Bytes bitmap = EncodeBitmap(kColour, 32);
    // Alpha is the fourth byte of each pixel and the colours follow the 40-byte header, as 32 bits
    // has no palette. The loop visits 43, 47 and so on to 63: six bytes for 3 x 2 pixels.
    for (size_t i = 40 + 3; i < 40 + 3 * 4 * 2; i += 4) bitmap[i] = 0;  // every alpha byte
    const Bytes file = OneImage(kColour, bitmap);
    plat::CursorImage image;
    ASSERT_TRUE(plat::ParseCursor(file.data(), file.size(), image));
    EXPECT_EQ(image.Pixels, Expected(kColour));
}

TEST(CursorTest, ThirtyTwoBitsWithAlphaNeedNoMask) {
    const Bytes file = OneImage(kColour, EncodeBitmap(kColour, 32, false));
    plat::CursorImage image;
    ASSERT_TRUE(plat::ParseCursor(file.data(), file.size(), image));
    EXPECT_EQ(image.Pixels, Expected(kColour));
}

TEST(CursorTest, MaskOverWhiteInvertsAndShowsAsBlack) {
    // 1 x 1, white, AND bit set: the screen-inverting pixel of monochrome pointers.
    Bytes bitmap = EncodeBitmap(Picture{1, 1, {0xFFFFFF}}, 1);
    // The mask of a one-row picture is the last four bytes, and 0x80 in the first of them is the
    // pixel at x = 0.
    bitmap[bitmap.size() - 4] = 0x80;
    const Bytes file = OneImage(Picture{1, 1, {}}, bitmap, 0, 0);
    plat::CursorImage image;
    ASSERT_TRUE(plat::ParseCursor(file.data(), file.size(), image));
    EXPECT_EQ(image.Pixels, (std::vector<uint8_t>{0, 0, 0, 255}));
}

TEST(CursorTest, PrefersThePictureNearestToThirtyTwo) {
    const Picture small{16, 16, std::vector<uint32_t>(256, 0x112233)};
    const Picture usual{32, 32, std::vector<uint32_t>(1024, 0x445566)};
    const Picture large{48, 48, std::vector<uint32_t>(2304, 0x778899)};
    // The 32-pixel picture comes last and is a PNG, so taking the first or the largest entry would
    // fail. Each entry has its own hot spot, which shows that it comes from the chosen one.
    const Bytes file = MakeCursorFile({{16, 16, 1, 1, EncodeBitmap(small, 32)},
                                       {48, 48, 3, 3, EncodeBitmap(large, 32)},
                                       {32, 32, 2, 2, EncodePng(usual)}});
    plat::CursorImage image;
    ASSERT_TRUE(plat::ParseCursor(file.data(), file.size(), image));
    EXPECT_EQ(image.Width, 32);
    EXPECT_EQ(image.HotX, 2);
    EXPECT_EQ(image.Pixels[0], 0x44);
}

TEST(CursorTest, FallsBackWhenTheBestPictureIsBroken) {
    Bytes broken = EncodeBitmap(kMono, 8);
    broken[14] = 16;  // 16 bits a pixel: not a cursor depth
    // The broken bitmap is listed as 32 x 32 although it holds 5 x 3, which makes it the best by
    // the directory. Width 5 and hot spot 4 can only come from the second entry.
    const Bytes file = MakeCursorFile({{32, 32, 0, 0, broken}, {5, 3, 4, 0, EncodeBitmap(kMono, 1)}});
    plat::CursorImage image;
    ASSERT_TRUE(plat::ParseCursor(file.data(), file.size(), image));
    EXPECT_EQ(image.Width, 5);
    EXPECT_EQ(image.HotX, 4);
}

// kMono is 5 x 3, so 40 and 300 must come back as the last column and row, 4 and 2.
TEST(CursorTest, HotSpotOutsideThePictureIsKeptInside) {
    const Bytes file = OneImage(kMono, EncodeBitmap(kMono, 1), 40, 300);
    plat::CursorImage image;
    ASSERT_TRUE(plat::ParseCursor(file.data(), file.size(), image));
    EXPECT_EQ(image.HotX, 4);
    EXPECT_EQ(image.HotY, 2);
}

struct BrokenCase {
    const char* name;
    Bytes bytes;
};

// Takes a copy, so one good file serves many cases. at() throws if a patch runs past the end, so a
// wrong offset cannot go unnoticed.
Bytes Patched(Bytes bytes, size_t at, std::initializer_list<uint8_t> values) {
    for (uint8_t v : values) bytes.at(at++) = v;
    return bytes;
}

// Offsets in a file with one entry: the directory entry at 6, the bitmap header at 22.
std::vector<BrokenCase> BrokenFiles() {
    // The image is 84 bytes: header 40, palette 8, colours 3 x 8, mask 3 x 4. With the 22 bytes
    // before it the file has 106.
    const Bytes good = OneImage(kMono, EncodeBitmap(kMono, 8));
    // The last 12 bytes are the three mask rows. At 24 bits there is no alpha to replace them,
    // unlike in ThirtyTwoBitsWithAlphaNeedNoMask.
    const Bytes bitmap24 = EncodeBitmap(kMono, 24);
    const Bytes png = OneImage(kColour, EncodePng(kColour));
    // Some numbers behind the patches: 40 images would need a directory ending at byte 646 of a
    // 106-byte file; a height of 1 halves to 0; 0x012C asks for 300 palette entries where 8 bits
    // can index 256; an image size of 60 leaves 12 of the 24 colour bytes.
    std::vector<BrokenCase> cases = {
        {"empty", {}},
        {"short_header", Bytes(good.begin(), good.begin() + 5)},
        {"reserved_set", Patched(good, 0, {1})},
        {"icon_type", Patched(good, 2, {1})},
        {"no_images", Patched(good, 4, {0, 0})},
        {"more_images_than_directory", Patched(good, 4, {40, 0})},
        {"count_beyond_everything", Patched(good, 4, {0xFF, 0xFF})},
        {"offset_past_end", Patched(good, 18, {0xFF, 0xFF, 0, 0})},
        {"size_past_end", Patched(good, 14, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"size_zero", Patched(good, 14, {0, 0, 0, 0})},
        {"header_size_12", Patched(good, 22, {12})},
        {"header_size_past_image", Patched(good, 22, {0xFF, 0xFF})},
        {"width_zero", Patched(good, 26, {0, 0, 0, 0})},
        {"width_negative", Patched(good, 26, {0xFB, 0xFF, 0xFF, 0xFF})},
        {"width_huge", Patched(good, 26, {0, 0, 1, 0})},
        {"height_one", Patched(good, 30, {1, 0, 0, 0})},
        {"height_negative", Patched(good, 30, {0xFA, 0xFF, 0xFF, 0xFF})},
        {"sixteen_bits", Patched(good, 36, {16})},
        {"run_length_compressed", Patched(good, 38, {1})},
        {"palette_too_large", Patched(good, 54, {0x2C, 0x01})},
        {"colours_cut", Patched(good, 14, {60, 0, 0, 0})},
        {"mask_missing_24", OneImage(kMono, Bytes(bitmap24.begin(), bitmap24.end() - 12))},
        {"png_cut", Bytes(png.begin(), png.begin() + long(png.size() / 2))},
        {"png_signature_only", OneImage(kColour, Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})},
    };
    // The directory still claims the whole image: cut files say more than they hold.
    cases.push_back({"file_cut", Bytes(good.begin(), good.end() - 1)});
    return cases;
}

class BrokenCursorTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCursorTest, IsRefused) {
    const Bytes& bytes = GetParam().bytes;
    plat::CursorImage image;
    EXPECT_FALSE(plat::ParseCursor(bytes.data(), bytes.size(), image));
    // A refusal must also leave no half-read pixels in the result.
    EXPECT_TRUE(image.Pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenCursorTest, ::testing::ValuesIn(BrokenFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CursorTest, EveryCutOfAFileIsRefused) {
    // Below 22 bytes the directory itself is cut; from there on it still claims the full image
    // size. At n = 0 data() may be null, so the parser has to go by the size first.
    for (const Bytes& file : {OneImage(kMono, EncodeBitmap(kMono, 4)), OneImage(kColour, EncodePng(kColour))}) {
        for (size_t n = 0; n < file.size(); ++n) {
            // A copy of exactly n bytes, so a read past it is a read outside the buffer.
            const Bytes cut(file.begin(), file.begin() + long(n));
            plat::CursorImage image;
            ASSERT_FALSE(plat::ParseCursor(cut.data(), cut.size(), image)) << n;
        }
    }
}

class CursorFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The plat:: prefix matters: a plain SetUp() would call this method again. If a check here
        // fails, the test body is skipped but TearDown still runs.
        ASSERT_TRUE(plat::SetUp());
        ASSERT_TRUE(plat::InitSprite());
    }
    void TearDown() override {
        // Cursors are freed while the platform is still up, so this has to come before CleanUp.
        plat::FreeCursors();
        plat::CleanUp();
    }
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = plat::TempFolder() + name;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the caller gets the path. An existing file of that name is replaced.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        return path;
    }
};

TEST_F(CursorFileTest, LoadsAPointerAndSetsIt) {
    // SDL's dummy video has no pointers; cursor_xtest.sh runs this under a real X server.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The null test comes first because a std::string cannot be built from a null pointer.
    if (driver && std::string(driver) == "dummy") GTEST_SKIP() << "no pointers without a display";
    const int cursor = plat::LoadCursorFile(Write("Ziblet.pointer", OneImage(kColour, EncodePng(kColour))));
    ASSERT_GT(cursor, 0);
    // Same path, new content: the second load must get a higher number of its own, not the first
    // one's again.
    const int second = plat::LoadCursorFile(Write("Ziblet.pointer", OneImage(kMono, EncodeBitmap(kMono, 1))));
    EXPECT_GT(second, cursor);
    plat::SetWindowCursor(0, cursor);
    plat::SetWindowCursor(0, 0);
}

TEST_F(CursorFileTest, MissingOrBrokenFileGivesNoPointer) {
    EXPECT_EQ(plat::LoadCursorFile(plat::TempFolder() + "missing.pointer"), 0);
    // These six bytes are a valid header announcing one cursor, with no directory entry after it.
    EXPECT_EQ(plat::LoadCursorFile(Write("broken.pointer", Bytes{0, 0, 2, 0, 1, 0})), 0);
    plat::SetWindowCursor(0, 7);  // no such cursor: the system's pointer
}

}  // namespace

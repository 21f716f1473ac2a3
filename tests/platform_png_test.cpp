// The picture decoder: every picture the game ships decodes to the same pixels as before;
// plain files under every filter are read the quick way and right; damaged files are refused
// exactly where libpng refuses them; files of other kinds still decode through libpng.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "picture_reference.h"
#include "platform/pack.h"
#include "platform/png_decode.h"
#include "png_bytes.h"

namespace {

using plat::detail::Pixels;
using pngtest::Bytes;

// The source bytes (R, G, B and A when there is one) as the pixels 0xAARRGGBB.
std::vector<uint32_t> AsPixels(const Bytes& bytes, int bpp) {
    // Three-byte pixels get alpha 255, so 1, 2, 3 becomes 0xFF010203. The loop condition drops an
    // incomplete pixel at the end.
    std::vector<uint32_t> px;
    for (size_t i = 0; i + size_t(bpp) <= bytes.size(); i += size_t(bpp))
        px.push_back((bpp == 4 ? uint32_t(bytes[i + 3]) : 0xFFu) << 24 | uint32_t(bytes[i]) << 16 |
                     uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]);
    return px;
}

// --- Every picture of the built data files ------------------------------------------------

struct Shipped {
    std::string file, name;
};

// GoogleTest finds this overload through the type's namespace and names the case in its messages
// by it, where it would otherwise dump the object's bytes.
void PrintTo(const Shipped& s, std::ostream* os) { *os << s.file << ":" << s.name; }

std::string DataPath(const std::string& file) { return std::string(ZIBLET_BUILD_DIR) + "/" + file; }

bool Picture(const std::string& name) {
    // The length is compared first because the subtraction is unsigned and would wrap for a name
    // shorter than the tail.
    auto ends = [&](const std::string& tail) {
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    return ends(".png") || ends(".flag") || name.rfind("TILES/", 0) == 0;
}

plat::PackFormat FormatOf(const std::string& file) {
    return file == "Ziblet.languages" ? plat::PackFormat::Zip : plat::PackFormat::BriefLz;
}

std::vector<Shipped> ShippedPictures() {
    std::vector<Shipped> out;
    // Called to make the list of cases, before any test runs. A pack that can't be opened is
    // skipped, so without built data files the list is shorter or empty, not a failure.
    for (const std::string file : {"Ziblet.data", "Ziblet.maps", "Ziblet.languages"}) {
        auto pack = plat::OpenPack(DataPath(file), FormatOf(file));
        if (!pack) continue;
        pack->WalkStart();
        while (pack->WalkNext())
            if (pack->EntryKind() == 0 && Picture(pack->EntryName())) out.push_back({file, pack->EntryName()});
    }
    return out;
}

Bytes Unpacked(const Shipped& s) {
    auto pack = plat::OpenPack(DataPath(s.file), FormatOf(s.file));
    if (!pack) return {};
    // Room for 16 MiB, cut down afterwards to the length Unpack returns. A negative result counts
    // as zero, and the empty vector then stops the test at its first assertion.
    Bytes bytes(16 << 20);
    const int64_t n = pack->Unpack(bytes.data(), int64_t(bytes.size()), s.name);
    bytes.resize(size_t(std::max<int64_t>(n, 0)));
    return bytes;
}

class ShippedPicture : public testing::TestWithParam<Shipped> {};
// With no data files the suite has no cases, which GoogleTest would otherwise report as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedPicture);

TEST_P(ShippedPicture, DecodesToTheSamePixelsAsBefore) {
    const Bytes bytes = Unpacked(GetParam());
    ASSERT_FALSE(bytes.empty());
    Pixels before, now;
    // Both decodes are asserted, since comparing the pixels of a failed one would tell nothing.
    ASSERT_TRUE(ziblet::reference::DecodePng(bytes.data(), bytes.size(), before));
    ASSERT_TRUE(plat::detail::DecodePng(bytes.data(), bytes.size(), now));
    EXPECT_EQ(now.w, before.w);
    EXPECT_EQ(now.h, before.h);
    EXPECT_TRUE(now.px == before.px);
    // The strips and backgrounds, where the time goes, are all read the quick way.
    Pixels quick;
    // From 65,536 pixels up the quick way is required. A 320 x 200 picture has 64,000, so it may
    // go through either path as long as its pixels agree.
    if (before.px.size() >= 256 * 256) {
        EXPECT_TRUE(plat::detail::DecodePlainPng(bytes.data(), bytes.size(), quick));
    }
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedPicture, testing::ValuesIn(ShippedPictures()),
                         [](const testing::TestParamInfo<Shipped>& info) {
                             // Dropping the 7 characters of "Ziblet." and replacing what
                             // GoogleTest doesn't accept in a name turns a/b.png in Ziblet.maps
                             // into maps_a_b_png. The names must still differ after this, as
                             // GoogleTest refuses duplicates.
                             std::string name = info.param.file.substr(7) + "_" + info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// --- Plain files under every filter ----------------------------------------------------------

struct PlainCase {
    const char* label;
    int w, h, bpp;
    // PNG filter types by number: 0 none, 1 sub, 2 up, 3 average, 4 Paeth.
    std::vector<int> filters;
    // The zlib compression level; 0 stores the data without compressing it.
    int level;
    size_t piece;  // IDAT size, 0 for one
};

void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.label; }

class PlainFile : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainFile, IsReadTheQuickWayToItsOwnPixels) {
    const PlainCase& c = GetParam();
    // The seed comes from the size alone, 17 * 31 + 9 = 536 for the 17 x 9 cases, so a failing
    // case gets the same pixels on every run.
    const Bytes pixels = pngtest::Noise(c.w, c.h, c.bpp, uint32_t(c.w * 31 + c.h));
    const Bytes file = pngtest::File(pngtest::Header(uint32_t(c.w), uint32_t(c.h), 8, c.bpp == 4 ? 6 : 2),
                                     pngtest::Deflated(pngtest::FilteredRows(pixels, c.w, c.h, c.bpp, c.filters), c.level),
                                     c.piece);
    Pixels quick, before;
    // The quick reader is called directly: through DecodePng, a file it turned down could still be
    // read by libpng and the case would pass unnoticed.
    ASSERT_TRUE(plat::detail::DecodePlainPng(file.data(), file.size(), quick));
    EXPECT_EQ(quick.w, c.w);
    EXPECT_EQ(quick.h, c.h);
    // Checked against the source bytes as well as the reference, so a mistake common to both
    // decoders would show.
    EXPECT_TRUE(quick.px == AsPixels(pixels, c.bpp));
    ASSERT_TRUE(ziblet::reference::DecodePng(file.data(), file.size(), before));
    EXPECT_TRUE(quick.px == before.px);
}

// The one-pixel, one-column and one-row cases lack a left neighbour, a row above or both, which
// the filters must take as zero. With IDATs of 1 byte even the two-byte zlib header is split
// between chunks.
INSTANTIATE_TEST_SUITE_P(Filters, PlainFile, testing::Values(
    PlainCase{"RGBA, no filter", 17, 9, 4, {0}, 6, 0},
    PlainCase{"RGBA, sub", 17, 9, 4, {1}, 6, 0},
    PlainCase{"RGBA, up", 17, 9, 4, {2}, 6, 0},
    PlainCase{"RGBA, average", 17, 9, 4, {3}, 6, 0},
    PlainCase{"RGBA, Paeth", 17, 9, 4, {4}, 6, 0},
    PlainCase{"RGB, no filter", 17, 9, 3, {0}, 6, 0},
    PlainCase{"RGB, sub", 17, 9, 3, {1}, 6, 0},
    PlainCase{"RGB, up", 17, 9, 3, {2}, 6, 0},
    PlainCase{"RGB, average", 17, 9, 3, {3}, 6, 0},
    PlainCase{"RGB, Paeth", 17, 9, 3, {4}, 6, 0},
    PlainCase{"RGBA, every filter in turn", 31, 20, 4, {4, 0, 3, 1, 2, 4, 4}, 9, 0},
    PlainCase{"RGB, every filter in turn", 31, 20, 3, {2, 4, 1, 0, 3}, 9, 0},
    PlainCase{"RGBA, one pixel", 1, 1, 4, {4}, 6, 0},
    PlainCase{"RGB, one column", 1, 12, 3, {4, 3, 2, 1}, 6, 0},
    PlainCase{"RGBA, one row", 40, 1, 4, {3}, 6, 0},
    PlainCase{"RGBA, stored blocks", 23, 11, 4, {4, 2}, 0, 0},
    PlainCase{"RGBA, a stream in IDATs of 7 bytes", 23, 11, 4, {4, 1}, 6, 7},
    PlainCase{"RGB, a stream in IDATs of 1 byte", 13, 5, 3, {4, 3}, 6, 1}));

TEST(PlainFileWithABackgroundColour, IsReadTheQuickWay) {
    const Bytes pixels = pngtest::Noise(8, 6, 3, 5);
    Bytes file = pngtest::File(pngtest::Header(8, 6, 8, 2),
                               pngtest::Deflated(pngtest::FilteredRows(pixels, 8, 6, 3, {4})));
    // For RGB the body is three 16-bit values, here 255 each. The chunk has to stand before the
    // image data, and as the pixels are opaque it must not change them.
    const Bytes background = pngtest::Chunk("bKGD", {0, 255, 0, 255, 0, 255});
    file.insert(file.begin() + long(pngtest::First(file, "IDAT").at), background.begin(), background.end());
    Pixels quick;
    ASSERT_TRUE(plat::detail::DecodePlainPng(file.data(), file.size(), quick));
    EXPECT_TRUE(quick.px == AsPixels(pixels, 3));
}

// --- Damaged files -------------------------------------------------------------------------

// A 24 x 16 RGBA picture under mixed filters with its stream in three IDATs.
Bytes Sound() {
    // The fixed seed makes each call return the same bytes. The cuts below rely on it: they
    // measure an offset in one copy and apply it to another.
    const Bytes pixels = pngtest::Noise(24, 16, 4, 7);
    const Bytes stream = pngtest::Deflated(pngtest::FilteredRows(pixels, 24, 16, 4, {4, 2, 1, 3, 0}));
    return pngtest::File(pngtest::Header(24, 16, 8, 6), stream, stream.size() / 3 + 1);
}

// The sound file with its IHDR body changed (and its CRC made right again).
Bytes WithHeader(const std::function<void(Bytes&, size_t)>& change) {
    Bytes f = Sound();
    const pngtest::ChunkAt ihdr = pngtest::First(f, "IHDR");
    // A chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, so the body starts at
    // 8. Within IHDR the width ends at byte 3 and the height at byte 7, then come depth at 8,
    // colour type at 9 and interlace at 12.
    change(f, ihdr.at + 8);
    // Without this the file would be refused for its CRC, and the changed field would never be put
    // to the test.
    pngtest::FixCrc(f, ihdr);
    return f;
}

// The file of the same picture with other rows or another stream.
Bytes WithStream(const std::function<void(Bytes& raw, Bytes& stream)>& change) {
    const Bytes pixels = pngtest::Noise(24, 16, 4, 7);
    Bytes raw = pngtest::FilteredRows(pixels, 24, 16, 4, {4, 2, 1, 3, 0});
    Bytes stream;
    // A change either edits raw and leaves stream empty, in which case the rows are compressed
    // afterwards with a matching checksum, or fills stream itself to damage the compressed bytes.
    change(raw, stream);
    if (stream.empty()) stream = pngtest::Deflated(raw);
    return pngtest::File(pngtest::Header(24, 16, 8, 6), stream);
}

Bytes Cut(size_t keep) {
    Bytes f = Sound();
    // The minimum keeps a length beyond the end from padding the file with zeros.
    f.resize(std::min(keep, f.size()));
    return f;
}

struct Damage {
    const char* label;
    // Run inside the test, not when the list is built, so the multi-megabyte rows of the last case
    // exist only while that case runs.
    std::function<Bytes()> make;
    bool libpngReads;  // what libpng does with it; the game's decoder must do the same
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.label; }

// Each case marked as read still holds every row its header asks for; what is wrong comes after
// them. The reverse doesn't hold: a wrong Adler-32 is refused although the rows are whole.
std::vector<Damage> Damages() {
    const auto crcOf = [](const char* type) {
        return [type] {
            Bytes f = Sound();
            const pngtest::ChunkAt c = pngtest::First(f, type);
            // Flips one bit in the first CRC byte, which follows the 8 bytes of length and type
            // and the body. The body itself stays right, so only the checksum can give the damage
            // away.
            f[c.at + 8 + c.length] ^= 0x01;
            return f;
        };
    };
    return {
        {"nothing at all", [] { return Bytes{}; }, false},
        {"cut inside the signature", [] { return Cut(5); }, false},
        {"cut inside the header", [] { return Cut(20); }, false},
        {"cut inside the image data", [] { return Cut(pngtest::First(Sound(), "IDAT").at + 30); }, false},
        {"cut after the first IDAT", [] {
             const Bytes f = Sound();
             const pngtest::ChunkAt c = pngtest::First(f, "IDAT");
             // 12 is the length, type and CRC around the body, so the first IDAT stays whole and
             // the file ends exactly where the second would begin.
             return Cut(c.at + 12 + c.length);
         }, false},
        {"cut before IEND", [] { return Cut(Sound().size() - 12); }, true},
        {"cut inside IEND", [] { return Cut(Sound().size() - 1); }, true},
        {"a wrong signature byte", [] { Bytes f = Sound(); f[3] ^= 0x20; return f; }, false},
        {"a bad IHDR CRC", crcOf("IHDR"), false},
        {"a bad IDAT CRC", crcOf("IDAT"), false},
        {"a bad IEND CRC", crcOf("IEND"), true},
        {"damaged deflate data", [] {
             return WithStream([](Bytes& raw, Bytes& stream) {
                 stream = pngtest::Deflated(raw);
                 // Starting at 10 and stopping 10 short leaves the two-byte zlib header and the
                 // four-byte checksum as they were; the damage is in the compressed data between
                 // them.
                 for (size_t i = 10; i < stream.size() - 10; i += 37) stream[i] ^= 0x5A;
             });
         }, false},
        {"a wrong Adler-32", [] {
             return WithStream([](Bytes& raw, Bytes& stream) {
                 stream = pngtest::Deflated(raw);
                 // The last four bytes of a zlib stream are its Adler-32, so the rows still unpack
                 // in full and only the final check fails.
                 stream.back() ^= 0x01;
             });
         }, false},
        {"a stream cut short", [] {
             return WithStream([](Bytes& raw, Bytes& stream) {
                 stream = pngtest::Deflated(raw);
                 // Takes the 4 checksum bytes and 36 bytes of compressed data before them.
                 stream.resize(stream.size() - 40);
             });
         }, false},
        {"a row too few", [] {
             // A row is one filter byte and 24 * 4 bytes of pixels, 97 in all. The stream is sound
             // in itself but holds 15 rows where the header says 16.
             return WithStream([](Bytes& raw, Bytes&) { raw.erase(raw.end() - (24 * 4 + 1), raw.end()); });
         }, false},
        {"a row too many", [] {
             return WithStream([](Bytes& raw, Bytes&) { raw.insert(raw.end(), 24 * 4 + 1, 0); });
         }, true},
        {"bytes after the stream", [] {
             return WithStream([](Bytes& raw, Bytes& stream) {
                 stream = pngtest::Deflated(raw);
                 // The extra bytes follow the checksum inside the IDAT, after the stream has
                 // already ended.
                 stream.insert(stream.end(), {1, 2, 3, 4});
             });
         }, true},
        {"a filter type that does not exist", [] {
             // Rows count from 0, so byte 97 * 5 = 485 is the filter byte of the sixth row. The
             // types end at 4.
             return WithStream([](Bytes& raw, Bytes&) { raw[(24 * 4 + 1) * 5] = 5; });
         }, false},
        {"a width one too large", [] { return WithHeader([](Bytes& f, size_t at) { f[at + 3] += 1; }); }, false},
        {"a height one too large", [] { return WithHeader([](Bytes& f, size_t at) { f[at + 7] += 1; }); }, false},
        {"a height one too small", [] { return WithHeader([](Bytes& f, size_t at) { f[at + 7] -= 1; }); }, true},
        {"no width", [] { return WithHeader([](Bytes& f, size_t at) { f[at + 3] = 0; }); }, false},
        {"a bit depth of 7", [] { return WithHeader([](Bytes& f, size_t at) { f[at + 8] = 7; }); }, false},
        {"a colour type of 5", [] { return WithHeader([](Bytes& f, size_t at) { f[at + 9] = 5; }); }, false},
        {"an unknown interlace method", [] { return WithHeader([](Bytes& f, size_t at) { f[at + 12] = 2; }); }, false},
        {"no image data", [] {
             const Bytes f = Sound();
             Bytes out(f.begin(), f.begin() + long(pngtest::First(f, "IDAT").at));
             const Bytes iend = pngtest::Chunk("IEND", {});
             out.insert(out.end(), iend.begin(), iend.end());
             return out;
         }, false},
        {"a side beyond libpng's limit", [] {
             // One filter byte and 2,000,000 * 3 bytes make the single row complete. Two million
             // pixels are also well under the reference's own bound of 2^26, so the refusal comes
             // from libpng's limit on a side, one million by default.
             const Bytes rows(6000001, 0);
             return pngtest::File(pngtest::Header(2000000, 1, 8, 2), pngtest::Deflated(rows));
         }, false},
    };
}

class DamagedFile : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsRefusedExactlyWhereLibpngRefusesIt) {
    const Bytes file = GetParam().make();
    Pixels before, now;
    const bool libpng = ziblet::reference::DecodePng(file.data(), file.size(), before);
    // Pins what libpng itself does, so a library that judges a file differently shows up here and
    // not as a fault of the decoder. The comparison below uses its actual answer, not the table's.
    EXPECT_EQ(libpng, GetParam().libpngReads);
    ASSERT_EQ(plat::detail::DecodePng(file.data(), file.size(), now), libpng);
    if (libpng) {
        EXPECT_TRUE(now.px == before.px);
    } else {
        // A refusal must not leave behind rows that were decoded before the damage was found.
        EXPECT_TRUE(now.px.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFile, testing::ValuesIn(Damages()));

// --- Files only libpng reads ---------------------------------------------------------------

struct OtherKind {
    const char* label;
    std::function<Bytes()> make;
};

void PrintTo(const OtherKind& k, std::ostream* os) { *os << k.label; }

// Here bpp is bytes for a whole pixel, so 16-bit RGBA has 8. Given rawRows are used as they are,
// filter bytes included, and bpp then plays no part.
Bytes Simple(int w, int h, int depth, int colour, int bpp, const std::vector<Bytes>& chunksBeforeData = {},
             int interlace = 0, const Bytes* rawRows = nullptr) {
    Bytes raw = rawRows ? *rawRows : pngtest::FilteredRows(pngtest::Noise(w, h, bpp, 3), w, h, bpp, {4, 1});
    Bytes f = pngtest::File(pngtest::Header(uint32_t(w), uint32_t(h), depth, colour, interlace), pngtest::Deflated(raw));
    const size_t at = pngtest::First(f, "IDAT").at;
    // Every chunk goes in at the same offset, so walking backwards leaves them in the order given:
    // for A and B, B is put in first and A lands before it.
    for (auto it = chunksBeforeData.rbegin(); it != chunksBeforeData.rend(); ++it)
        f.insert(f.begin() + long(at), it->begin(), it->end());
    return f;
}

std::vector<OtherKind> OtherKinds() {
    return {
        {"grey", [] { return Simple(9, 7, 8, 0, 1); }},
        {"grey with alpha", [] { return Simple(9, 7, 8, 4, 2); }},
        {"16-bit RGBA", [] { return Simple(9, 7, 16, 6, 8); }},
        {"16-bit RGB", [] { return Simple(9, 7, 16, 2, 6); }},
        {"a palette", [] {
             Bytes palette;
             // All 256 entries are filled, so any byte of noise is a valid index. Entry 2 is 2,
             // 253, 14.
             for (int i = 0; i < 256; ++i) palette.insert(palette.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
             return Simple(9, 7, 8, 3, 1, {pngtest::Chunk("PLTE", palette)});
         }},
        {"RGB with a transparent colour", [] {
             // Three 16-bit values name the colour 10, 20, 30; pixels of exactly that colour
             // become transparent, so the file can't be read as plain opaque RGB.
             return Simple(9, 7, 8, 2, 3, {pngtest::Chunk("tRNS", {0, 10, 0, 20, 0, 30})});
         }},
        {"RGBA with a gamma", [] { return Simple(9, 7, 8, 6, 4, {pngtest::Chunk("gAMA", {0, 1, 0x86, 0xA0})}); }},
        {"RGBA with a text", [] {
             // The chunk is a keyword, a zero byte and the text. The zero is added as a character
             // of its own because a string literal would end at it when converted.
             const std::string text = std::string("Comment") + '\0' + "made by hand";
             return Simple(9, 7, 8, 6, 4, {pngtest::Chunk("tEXt", Bytes(text.begin(), text.end()))});
         }},
        {"RGBA, interlaced", [] {
             // 2 x 2 in Adam7: pixel (0, 0) alone, then (1, 0) alone, then the row below.
             const Bytes raw = {0, 1, 2, 3, 255, 0, 4, 5, 6, 128, 0, 7, 8, 9, 0, 10, 11, 12, 64};
             // Each row of each pass has its own filter byte, giving 5 + 5 + 9 = 19 bytes, where
             // the same picture without interlacing takes 18.
             return Simple(2, 2, 8, 6, 4, {}, 1, &raw);
         }},
        {"RGBA with a small window", [] {
             // As libpng writes small pictures: a stream whose header names a 1 KiB window.
             Bytes f = Simple(4, 4, 8, 6, 4);
             const pngtest::ChunkAt idat = pngtest::First(f, "IDAT");
             // The low four bits, 8, mean deflate and the high four, 2, a window of 2^(2 + 8) =
             // 1024 bytes. The unpacked rows are only 4 * 17 = 68 bytes, so no match can reach
             // further back than that.
             f[idat.at + 8] = 0x28;
             // The two header bytes read as one number must divide by 31: 0x28 * 256 = 10240
             // leaves 10, so the second byte is 21 and 10261 is 31 * 331.
             f[idat.at + 9] = uint8_t(31 - (0x28 * 256) % 31);
             pngtest::FixCrc(f, idat);
             return f;
         }},
    };
}

class OtherKindOfFile : public testing::TestWithParam<OtherKind> {};

TEST_P(OtherKindOfFile, DecodesThroughLibpng) {
    const Bytes file = GetParam().make();
    Pixels quick, before, now;
    // Shows that the quick reader turns the file down, so the pixels DecodePng returns below must
    // have come by the other way.
    EXPECT_FALSE(plat::detail::DecodePlainPng(file.data(), file.size(), quick));
    ASSERT_TRUE(ziblet::reference::DecodePng(file.data(), file.size(), before));
    ASSERT_TRUE(plat::detail::DecodePng(file.data(), file.size(), now));
    EXPECT_EQ(now.w, before.w);
    EXPECT_EQ(now.h, before.h);
    EXPECT_TRUE(now.px == before.px);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OtherKindOfFile, testing::ValuesIn(OtherKinds()));

TEST(InterlacedFile, HasItsPixelsInPlace) {
    // Index 8, counted from 0, is the interlaced file. Adding or moving an entry before it in
    // OtherKinds means changing this number too.
    const Bytes file = OtherKinds()[8].make();
    Pixels now;
    ASSERT_TRUE(plat::detail::DecodePng(file.data(), file.size(), now));
    // Worked out by hand from the raw bytes, not taken from the reference. The third pixel keeps
    // its colour 7, 8, 9 although its alpha is 0.
    EXPECT_EQ(now.px, (std::vector<uint32_t>{0xFF010203u, 0x80040506u, 0x00070809u, 0x400A0B0Cu}));
}

}  // namespace

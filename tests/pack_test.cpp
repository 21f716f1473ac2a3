/*
 * Builds pack and zip archives byte by byte in memory, reads them back through plat::OpenPack or
 * plat::OpenPackMemory, and checks counts, bytes and failure codes. For BriefLZ, BlockBuilder
 * codes one block, Stream puts a header before the blocks, and PackBytes wraps the results as
 * named entries, so a test can spoil any single layer. Zip archives come from libarchive and are
 * then damaged at known offsets. TempDir gives each test a folder of its own that goes away with
 * it. The last part packs with the project's own writer and tool and reads the result back.
 */
#include "platform/pack.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#if __has_include("brieflz_coder.h")
#include "brieflz_coder.h"
// Set only when the writer's header can be found, so the reader tests still build without it; the
// round trips, the tool tests and the block size table then drop out.
#define ZIBLET_HAVE_PACK_WRITER 1
#endif

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// A plain literal becomes a string_view that ends at its first NUL, so data with NULs inside must
// come in as a string built with its length.
Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Appends the low n bytes of v, lowest first: v = 0x8000 with n = 2 gives 00 80. n may be at most
// 8, or the shift would reach the width of v.
void Le(Bytes& out, uint64_t v, int n) {
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Hand coding of one block: a first byte, then literals and matches with their control bits.
class BlockBuilder {
public:
    // The first byte of a block is a literal without a control bit, so a one-byte block has no tag
    // at all.
    explicit BlockBuilder(uint8_t first) { out_.push_back(first); }
    BlockBuilder& Lit(uint8_t c) {
        Bit(0);
        out_.push_back(c);
        return *this;
    }
    // len must be at least 4 and off at least 1. The offset is coded as off - 1, with the part
    // above 8 bits as a gamma number raised by 2 to stay codable. For off = 300, 299 >> 8 is 1, so
    // gamma 3 is written, then the low byte 43.
    BlockBuilder& Match(size_t len, size_t off) {
        Bit(1);
        Gamma(len - 2);
        Gamma(((off - 1) >> 8) + 2);
        out_.push_back(static_cast<uint8_t>((off - 1) & 0xFF));
        return *this;
    }
    // Fills the pending tag into a copy, because Bit writes a tag back only when the next one
    // opens. BlockBuilder('x').Match(10, 1) puts out nine control bits, 1 010100 00, so the tag is
    // 0xA800 and the block is 'x', 00, A8, 00.
    Bytes Done() {
        Bytes r = out_;
        if (tagAt_ != SIZE_MAX) {
            r[tagAt_] = static_cast<uint8_t>(tag_);
            r[tagAt_ + 1] = static_cast<uint8_t>(tag_ >> 8);
        }
        return r;
    }

private:
    // Control bits gather in 16-bit tags, highest bit first, stored low byte first.
    void Bit(unsigned b) {
        if (left_ == 0) {
            if (tagAt_ != SIZE_MAX) {
                out_[tagAt_] = static_cast<uint8_t>(tag_);
                out_[tagAt_ + 1] = static_cast<uint8_t>(tag_ >> 8);
            }
            // The two bytes are reserved when the first bit of a tag is needed, not when the tag
            // is full. They therefore stand before the literal or offset bytes that follow, where
            // a reader that runs out of bits looks for the next tag. Opening a new tag first
            // writes the finished one into its slot.
            tagAt_ = out_.size();
            out_.push_back(0);
            out_.push_back(0);
            tag_ = 0;
            left_ = 16;
        }
        --left_;
        tag_ |= b << left_;
    }
    // Codes the bits below the top one, each followed by a flag that says whether another comes: 8
    // is 1000 in binary and becomes 01 01 00. v must be at least 2, as 1 would put out no bits and
    // 0 has no top bit to find.
    void Gamma(size_t v) {
        int top = 63;
        while (!((v >> top) & 1))
            --top;
        for (int i = top - 1; i >= 0; --i) {
            Bit((v >> i) & 1);
            Bit(i > 0);
        }
    }
    Bytes out_;
    // SIZE_MAX means that no tag is open yet, so there is nothing to write back.
    size_t tagAt_ = SIZE_MAX;
    uint32_t tag_ = 0;
    int left_ = 0;
};

// The header takes 24 bytes: magic, reserved field, total size and block size. Blocks follow with
// no lengths between them, so a reader finds the next block only by counting the bytes the last
// one used. total and blockSize are written as given and need not agree with the blocks, which the
// damage cases rely on.
Bytes Stream(uint64_t total, uint64_t blockSize, const std::vector<Bytes>& blocks) {
    Bytes s = B("1zlb");
    Le(s, 0xDEADBEEF, 4);  // reserved: ignored
    Le(s, total, 8);
    Le(s, blockSize, 8);
    for (const Bytes& b : blocks)
        s.insert(s.end(), b.begin(), b.end());
    return s;
}

struct RawEntry {
    std::string name;
    // An entry whose unpacked size equals its stored size is held as plain bytes; when the two
    // differ, the stored bytes are read as a stream. Cases meant for the decoder must keep them
    // different.
    uint64_t unpacked;
    Bytes stored;
    // UINT64_MAX marks the field as unset, so that one value cannot be written into a header.
    uint64_t storedField = UINT64_MAX;  // when set, written instead of stored.size()
};

// An entry header takes 18 bytes in the new form and 24 in the old one, where the name length has
// 4 bytes and 4 more follow. nameHigh fills the upper half of the old length field, to show that
// the reader goes by the low 16 bits.
Bytes PackBytes(const std::vector<RawEntry>& entries, bool oldForm = false, uint32_t nameHigh = 0) {
    Bytes p = oldForm ? B("1zlp") : B("2zlp");
    for (const RawEntry& e : entries) {
        Le(p, e.unpacked, 8);
        Le(p, e.storedField != UINT64_MAX ? e.storedField : e.stored.size(), 8);
        if (oldForm) {
            Le(p, static_cast<uint32_t>(e.name.size()) | nameHigh, 4);
            Le(p, 0xFFFFFFFF, 4);
        } else {
            Le(p, e.name.size(), 2);
        }
        p.insert(p.end(), e.name.begin(), e.name.end());
        p.insert(p.end(), e.stored.begin(), e.stored.end());
    }
    return p;
}

// Both sizes come from the same data, which makes this a plain entry.
RawEntry Raw(std::string name, std::string_view data) { return {std::move(name), data.size(), B(data)}; }

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/ziblet_pack_test_XXXXXX";
        // mkdtemp replaces the X's in tmpl with a unique ending and creates the folder, so tmpl
        // has to be a writable array and not a pointer to a literal.
        path_ = mkdtemp(tmpl);
    }
    ~TempDir() {
        // With an error code passed in, remove_all reports trouble there and does not throw out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Replaces any earlier content. A name with folders in it needs those folders to exist first,
    // since ofstream does not make them.
    std::string Write(const std::string& name, const Bytes& data) const {
        const std::string p = File(name);
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the path is handed back to be opened.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                 static_cast<std::streamsize>(data.size()));
        return p;
    }

private:
    fs::path path_;
};

// A file that cannot be opened gives empty bytes, the same as an empty file, so tests that care
// about the difference ask fs::exists.
Bytes ReadFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Unpacks name from a BriefLZ pack made of bytes; the bytes given back when the count is >= 0.
int64_t UnpackFrom(const Bytes& pack, const std::string& name, Bytes& out, int64_t bufferSize = 1 << 20) {
    // Declared before the pack, so the pack is destroyed before its folder is deleted.
    TempDir dir;
    auto p = plat::OpenPack(dir.Write("t.pack", pack), plat::PackFormat::BriefLz);
    if (!p)
        return -100;
    // A negative size still goes to Unpack as it is; only the allocation is held at zero. The 0xCC
    // fill makes bytes that were never written stand out in a comparison.
    out.assign(static_cast<size_t>(std::max<int64_t>(bufferSize, 0)), 0xCC);
    const int64_t n = p->Unpack(out.data(), bufferSize, name);
    if (n >= 0)
        out.resize(static_cast<size_t>(n));
    return n;
}

// ---------------------------------------------------------------------------------------------
// Opening

TEST(PackOpen, OnlyMagicsOpen) {
    // Both the new and the old magic open with no entries behind them. Three bytes are too few for
    // a magic, and a valid pack does not open under the other format.
    TempDir dir;
    EXPECT_TRUE(plat::OpenPack(dir.Write("a", B("2zlp")), plat::PackFormat::BriefLz));
    EXPECT_TRUE(plat::OpenPack(dir.Write("b", B("1zlp")), plat::PackFormat::BriefLz));
    EXPECT_FALSE(plat::OpenPack(dir.Write("c", B("3zlp")), plat::PackFormat::BriefLz));
    EXPECT_FALSE(plat::OpenPack(dir.Write("d", B("2zl")), plat::PackFormat::BriefLz));
    EXPECT_FALSE(plat::OpenPack(dir.File("missing"), plat::PackFormat::BriefLz));
    EXPECT_FALSE(plat::OpenPack(dir.Write("e", B("2zlp")), plat::PackFormat::Zip));
}

// An empty name has to miss as well: with no entries there is nothing it could match.
TEST(PackOpen, MagicOnlyPackFindsNothing) {
    Bytes out;
    EXPECT_EQ(UnpackFrom(B("2zlp"), "", out), -1);
    EXPECT_EQ(UnpackFrom(B("2zlp"), "index", out), -1);
}

// ---------------------------------------------------------------------------------------------
// Finding and unpacking entries: table of packs, names and results

struct FindCase {
    const char* label;
    Bytes pack;
    std::string name;
    // Given to Unpack as the buffer size. The exact and one-short rows show that a pack entry
    // either fits whole or fails; it is not cut to the buffer.
    int64_t bufferSize;
    int64_t result;
    std::string expected;  // the bytes when result >= 0
};

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// Small packs, each made for one rule of the search or of the decoder, with the byte count or -1
// that must come back.
std::vector<FindCase> FindCases() {
    // Three names that differ only in case or in a trailing blank, so a search that folds case or
    // trims returns the wrong text.
    const Bytes names = PackBytes({Raw("a.png", "lower"), Raw("A.png", "upper"), Raw("a.png ", "blank")});
    // One byte and a match of length 10 at distance 1. The match copies bytes it has just written
    // itself, so the decoder must copy forward byte by byte: 'x' grows to eleven.
    const Bytes rle = Stream(11, 1024, {BlockBuilder('x').Match(10, 1).Done()});
    // The first block gives ababab, exactly the block size of 6, and the second the remaining four
    // bytes, cdef. The decoder must restart with a fresh first byte and a fresh tag at the border.
    const Bytes twoBlocks = Stream(10, 6, {BlockBuilder('a').Lit('b').Match(4, 2).Done(),
                                           BlockBuilder('c').Lit('d').Lit('e').Lit('f').Done()});
    // After 300 bytes, distance 300 reaches back to the very first one. 299 does not fit in 8
    // bits, so the high part of the offset is put to use; the match adds 01234 and brings the
    // total to 305.
    const Bytes farOffset = [] {
        BlockBuilder b('0');
        for (int i = 1; i < 300; ++i)
            b.Lit(static_cast<uint8_t>('0' + i % 10));
        b.Match(5, 300);
        return Stream(305, 1 << 20, {b.Done()});
    }();
    std::string farText;
    for (int i = 0; i < 300; ++i)
        farText += static_cast<char>('0' + i % 10);
    farText += "01234";
    // With a block size of 1, each block is its first byte alone, and the decoder must not try to
    // read a tag after it.
    const Bytes oneByteBlocks = Stream(3, 1, {Bytes{'p'}, Bytes{'q'}, Bytes{'r'}});

    // Two rows guard the bounds arithmetic. In huge_stored_size the data starts at 4 + 18 + 1 =
    // 23, and adding UINT64_MAX - 3 in 64 bits wraps to 19, which looks as if it were inside the
    // file. In block_larger_than_entry a block size of 1 << 30 must be limited to the 11 bytes
    // that are left.
    return {
        {"raw", PackBytes({Raw("x", "hello")}), "x", 64, 5, "hello"},
        {"empty_entry", PackBytes({Raw("e", "")}), "e", 64, 0, ""},
        {"duplicates_first_wins", PackBytes({Raw("d", "first"), Raw("d", "second")}), "d", 64, 5, "first"},
        {"case_lower", names, "a.png", 64, 5, "lower"},
        {"case_upper", names, "A.png", 64, 5, "upper"},
        {"trailing_blank", names, "a.png ", 64, 5, "blank"},
        {"no_such_name", names, "A.PNG", 64, -1, ""},
        {"slash_is_plain", PackBytes({Raw("MAPS/a", "m")}), "MAPS/a", 64, 1, "m"},
        {"raw_buffer_exact", PackBytes({Raw("x", "hello")}), "x", 5, 5, "hello"},
        {"raw_buffer_one_short", PackBytes({Raw("x", "hello")}), "x", 4, -1, ""},
        {"negative_buffer", PackBytes({Raw("x", "hello")}), "x", -1, -1, ""},
        {"offset_1_length_10", PackBytes({{"r", 11, rle}}), "r", 64, 11, Repeat('x', 11)},
        {"packed_buffer_one_short", PackBytes({{"r", 11, rle}}), "r", 10, -1, ""},
        {"two_blocks", PackBytes({{"t", 10, twoBlocks}}), "t", 64, 10, "ababa" "bcdef"},
        {"one_byte_blocks", PackBytes({{"o", 3, oneByteBlocks}}), "o", 64, 3, "pqr"},
        {"offset_high_part", PackBytes({{"f", 305, farOffset}}), "f", 1024, 305, farText},
        {"block_larger_than_entry", PackBytes({{"r", 11, Stream(11, 1 << 30, {BlockBuilder('x').Match(10, 1).Done()})}}),
         "r", 64, 11, Repeat('x', 11)},
        {"old_form", PackBytes({Raw("first", "1"), Raw("name", "old")}, true), "name", 64, 3, "old"},
        {"old_form_high_name_bits", PackBytes({Raw("first", "1"), Raw("name", "old")}, true, 0xABCD0000u), "name",
         64, 3, "old"},
        {"stored_past_end", PackBytes({{"x", 5, B("hel"), 5}}), "x", 64, -1, ""},
        {"huge_stored_size", PackBytes({{"x", 5, B("hello"), UINT64_MAX - 3}}), "x", 64, -1, ""},
    };
}

// googletest finds this by argument type and prints the label in its messages where it would
// otherwise dump the bytes of the whole struct.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.label; }

class PackFind : public testing::TestWithParam<FindCase> {};

TEST_P(PackFind, Unpacks) {
    const FindCase& c = GetParam();
    Bytes out;
    ASSERT_EQ(UnpackFrom(c.pack, c.name, out, c.bufferSize), c.result);
    if (c.result >= 0) {
        EXPECT_EQ(std::string(out.begin(), out.end()), c.expected.substr(0, static_cast<size_t>(c.result)));
    }
}

// The label becomes part of the test name, so labels must be unique within a table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PackFind, testing::ValuesIn(FindCases()),
                         [](const testing::TestParamInfo<FindCase>& i) { return std::string(i.param.label); });

TEST(PackFind, RawEntryWithStreamMagicKeepsItsBytes) {
    // The length is given because the text has NULs inside: 4 + 4 + 7 = 15 bytes. Stored and
    // unpacked size are equal, and that alone decides that the entry is plain, whatever magic it
    // starts with.
    const std::string data("1zlb\0\0\0\0garbage", 15);
    Bytes out;
    ASSERT_EQ(UnpackFrom(PackBytes({Raw("s", data)}), "s", out), 15);
    EXPECT_EQ(std::string(out.begin(), out.end()), data);
}

// ---------------------------------------------------------------------------------------------
// Broken packs: damaged streams and headers

struct DamageCase {
    const char* label;
    // The size named in the entry header. In most rows it agrees with the stream, so that only the
    // damage the row is named for can cause the failure.
    uint64_t unpacked;
    Bytes stream;
};

// Each stream breaks one rule of the format, and all of them must end in -1 without a read or
// write outside the buffers.
std::vector<DamageCase> DamageCases() {
    // Decodes to 1 + 10 = 11 bytes, which is where the 11 in the rows comes from.
    const Bytes good = BlockBuilder('x').Match(10, 1).Done();
    // The byte taken off is the low part of the match offset, so the tag is whole and the data
    // ends in the middle of the match.
    Bytes cut = Stream(11, 1024, {good});
    cut.pop_back();
    Bytes badMagic = Stream(11, 1024, {good});
    badMagic[3] = 'c';
    // In writes_past_the_entry the match makes 12 bytes for an entry of 11. In
    // total_larger_than_buffer the stream claims 2 MiB while the entry says 11 bytes and the
    // buffer holds 1 MiB. In endless_gamma the five tags hold 80 one bits: a match whose length
    // asks for another bit each time, until the stored bytes run out.
    return {
        {"match_before_output_start", 11, Stream(11, 1024, {BlockBuilder('x').Match(10, 2).Done()})},
        {"far_match_before_output_start", 11, Stream(11, 1024, {BlockBuilder('x').Match(10, 300).Done()})},
        {"reads_past_stored_bytes", 11, cut},
        {"literal_past_stored_bytes", 3, Stream(3, 1024, {Bytes{'a', 0x00, 0x00, 'b'}})},
        {"writes_past_the_entry", 11, Stream(11, 1024, {BlockBuilder('x').Match(11, 1).Done()})},
        {"writes_past_the_block", 11, Stream(11, 6, {BlockBuilder('x').Match(10, 1).Done()})},
        {"bad_magic", 11, badMagic},
        {"total_differs_from_entry", 12, Stream(11, 1024, {good})},
        {"total_larger_than_buffer", 11, Stream(1 << 21, 1024, {good})},
        {"zero_block_size", 11, Stream(11, 0, {good})},
        {"shorter_than_stream_header", 11, B("1zlb")},
        {"no_block_bytes", 11, Stream(11, 1024, {})},
        {"endless_gamma", 11, Stream(11, 1024, {Bytes{'x', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}})},
    };
}

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

class PackDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(PackDamage, FailsWithMinusOne) {
    const DamageCase& c = GetParam();
    Bytes out;
    // The plain entry after the damaged one can be reached only if the list steps on by the stored
    // size in the header and not by what the decoder used up.
    const Bytes pack = PackBytes({{"d", c.unpacked, c.stream}, Raw("next", "ok")});
    EXPECT_EQ(UnpackFrom(pack, "d", out, 1 << 20), -1);
    EXPECT_EQ(UnpackFrom(pack, "next", out), 2);  // the list goes on past a damaged stream
}

INSTANTIATE_TEST_SUITE_P(Table, PackDamage, testing::ValuesIn(DamageCases()),
                         [](const testing::TestParamInfo<DamageCase>& i) { return std::string(i.param.label); });

TEST(PackDecoder, StaysInsideItsBuffers) {
    // Each failure is found by the decoder itself, with the output sized to the block.
    const Bytes block = BlockBuilder('x').Lit('y').Match(6, 2).Done();
    uint8_t out[8];
    // On success the decoder returns the number of input bytes it used, not the number it wrote;
    // Stream has no block lengths, so that count is what leads to the next block.
    EXPECT_EQ(plat::DecodeBriefLzBlock(block.data(), block.size(), out, 8), static_cast<int64_t>(block.size()));
    EXPECT_EQ(std::string(out, out + 8), "xyxyxyxy");
    EXPECT_EQ(plat::DecodeBriefLzBlock(block.data(), block.size(), out, 7), -1);
    EXPECT_EQ(plat::DecodeBriefLzBlock(block.data(), block.size() - 1, out, 8), -1);
    // For one byte of output, one byte of input is enough; the tag behind it is not needed.
    EXPECT_EQ(plat::DecodeBriefLzBlock(block.data(), 1, out, 1), 1);
    EXPECT_EQ(plat::DecodeBriefLzBlock(block.data(), 0, out, 1), -1);
}

TEST(PackHeaders, TruncatedHeaderEndsTheList) {
    Bytes pack = PackBytes({Raw("a", "1"), Raw("b", "2")});
    // Takes off the data byte, the name byte and the 2-byte name length, which leaves 16 of the
    // second header's 18 bytes.
    pack.resize(pack.size() - 2 - 1 - 1);  // into the second header
    Bytes out;
    EXPECT_EQ(UnpackFrom(pack, "a", out), 1);
    EXPECT_EQ(UnpackFrom(pack, "b", out), -1);
}

TEST(PackHeaders, TruncatedNameEndsTheList) {
    Bytes pack = PackBytes({Raw("a", "1"), Raw("bbbb", "")});
    // Leaves bb of the name bbbb. The shortened name must not be found either, so a name is
    // compared only once it is there in full.
    pack.resize(pack.size() - 2);
    Bytes out;
    EXPECT_EQ(UnpackFrom(pack, "a", out), 1);
    EXPECT_EQ(UnpackFrom(pack, "bb", out), -1);
    EXPECT_EQ(UnpackFrom(pack, "bbbb", out), -1);
}

TEST(PackHeaders, NameLengthOf32768EndsTheList) {
    Bytes pack = PackBytes({Raw("a", "1")});
    // A header that is consistent apart from its name length: 0x8000 name bytes and one data byte
    // really follow. A reader that accepted the length would step over them and find c, so the -1
    // for c shows that the list ends here.
    Le(pack, 1, 8);
    Le(pack, 1, 8);
    Le(pack, 0x8000, 2);
    pack.resize(pack.size() + 0x8000 + 1, 'z');
    const Bytes after = PackBytes({Raw("c", "3")});
    // Skips the 4-byte magic of the second pack, so that only its entry is appended.
    pack.insert(pack.end(), after.begin() + 4, after.end());
    Bytes out;
    EXPECT_EQ(UnpackFrom(pack, "a", out), 1);
    EXPECT_EQ(UnpackFrom(pack, "c", out), -1);
}

TEST(PackWalk, ListsEntriesInFileOrder) {
    TempDir dir;
    auto p = plat::OpenPack(dir.Write("w", PackBytes({Raw("b", "12"), Raw("a", ""), Raw("b", "3")})),
                            plat::PackFormat::BriefLz);
    ASSERT_TRUE(p);
    std::vector<std::string> seen;
    // WalkStart stands before the first entry, so WalkNext must be called once before EntryName or
    // EntrySize means anything. The walk shows both entries named b, while a search by name stops
    // at the first.
    p->WalkStart();
    while (p->WalkNext()) {
        seen.push_back(p->EntryName() + ":" + std::to_string(p->EntrySize()));
        EXPECT_EQ(p->EntryKind(), 0);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b:2", "a:0", "b:1"}));
}

// The limit is checked before the output is created, and a limit equal to the entry's size passes:
// 4 fails for hello, 5 works. An empty entry still leaves an empty file behind, while a name that
// is not found leaves none.
TEST(PackToFile, WritesTheEntryAndFailsWithoutAFile) {
    TempDir dir;
    auto p = plat::OpenPack(dir.Write("f", PackBytes({Raw("x", "hello"), Raw("e", ""),
                                                      {"bad", 11, Stream(11, 1024, {Bytes{'x'}})}})),
                            plat::PackFormat::BriefLz);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->UnpackToFile(dir.File("x.out"), "x", 4), -1);  // longer than the limit
    EXPECT_FALSE(fs::exists(dir.File("x.out")));
    EXPECT_EQ(p->UnpackToFile(dir.File("x.out"), "x", 5), 5);
    EXPECT_EQ(ReadFile(dir.File("x.out")), B("hello"));
    EXPECT_EQ(p->UnpackToFile(dir.File("e.out"), "e"), 0);
    EXPECT_TRUE(fs::exists(dir.File("e.out")));
    EXPECT_EQ(fs::file_size(dir.File("e.out")), 0u);
    dir.Write("bad.out", B("old"));
    EXPECT_EQ(p->UnpackToFile(dir.File("bad.out"), "bad"), -1);
    EXPECT_EQ(p->UnpackToFile(dir.File("none.out"), "none"), -1);
    EXPECT_FALSE(fs::exists(dir.File("none.out")));
}

TEST(PackMemory, ReadsLikeAFile) {
    const Bytes pack = PackBytes({{"r", 11, Stream(11, 1024, {BlockBuilder('x').Match(10, 1).Done()})}});
    auto p = plat::OpenPackMemory(pack.data(), pack.size(), plat::PackFormat::BriefLz);
    ASSERT_TRUE(p);
    uint8_t out[16];
    EXPECT_EQ(p->Unpack(out, sizeof out, "r"), 11);
    EXPECT_EQ(std::string(out, out + 11), Repeat('x', 11));
    EXPECT_FALSE(plat::OpenPackMemory("2zl", 3, plat::PackFormat::BriefLz));
}

// ---------------------------------------------------------------------------------------------
// Zip archives, written with libarchive

struct ZipItem {
    std::string name;
    std::string data;
    bool folder = false;
};

// How an archive is laid out: stored or deflated; the sizes before the data, or only after it in
// data descriptors (as a writer that streams leaves them); bytes before the archive itself (as
// in a self-extracting one).
struct ZipShape {
    const char* label;
    bool deflate;
    bool sizesAfterData;
    size_t prefix;
};

void PrintTo(const ZipShape& s, std::ostream* os) { *os << s.label; }

Bytes MakeZip(const std::vector<ZipItem>& items, const ZipShape& shape) {
    // All the output has to fit in these 8 MiB, since libarchive writes into the block it is given
    // and does not grow it.
    std::vector<uint8_t> buf(8 << 20);
    size_t used = 0;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // Options belong to the chosen format, so they come after the format is set and before the
    // archive is opened.
    archive_write_set_options(a, shape.deflate ? "zip:compression=deflate" : "zip:compression=store");
    archive_write_set_options(a, "zip:hdrcharset=UTF-8");  // names flagged as UTF-8
    archive_write_open_memory(a, buf.data(), buf.size(), &used);
    for (const ZipItem& it : items) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, it.name.c_str());
        archive_entry_set_filetype(e, it.folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(e, it.folder ? 0755 : 0644);
        // With no size set, libarchive cannot put one in the local header and writes it after the
        // data. Folders have no data and keep their size in each shape.
        if (!shape.sizesAfterData || it.folder)
            archive_entry_set_size(e, static_cast<la_int64_t>(it.data.size()));
        archive_write_header(a, e);
        if (!it.data.empty())
            archive_write_data(a, it.data.data(), it.data.size());
        archive_entry_free(e);
    }
    // Closing writes the central directory, so used holds the full length only after this.
    archive_write_close(a);
    archive_write_free(a);
    buf.resize(used);
    Bytes out;
    // The text is 17 bytes long and repeats until the prefix is full. The offsets inside the
    // archive were written without the prefix, so the reader has to allow for the shift itself.
    for (size_t i = 0; i < shape.prefix; ++i)
        out.push_back(static_cast<uint8_t>("#!/bin/sh\nexit 0\n"[i % 17]));
    out.insert(out.end(), buf.begin(), buf.end());
    return out;
}

Bytes MakeZip(const std::vector<ZipItem>& items, bool deflate = true) {
    return MakeZip(items, ZipShape{"", deflate, false, 0});
}

// The same words each time, cut to n bytes, so a shorter text is a prefix of a longer one; the
// test that cuts at the buffer size depends on that.
std::string Text(size_t n) {
    std::string s;
    for (size_t i = 0; s.size() < n; ++i)
        s += "word" + std::to_string(i % 97) + " ";
    s.resize(n);
    return s;
}

class ZipTest : public testing::TestWithParam<ZipShape> {
protected:
    void SetUp() override {
        // The name de.language appears twice with different lengths, and De.language differs only
        // in case, so the returned count tells which entry was taken: 5000, 6 or 5.
        zip_ = MakeZip({{"de/", "", true}, {"de.language", Text(5000)}, {"de.flag", "FLAG"},
                        {"empty.language", ""}, {"De.language", "other"}, {"de.language", "second"}},
                       GetParam());
        path_ = dir_.Write("l.zip", zip_);
        pack_ = plat::OpenPack(path_, plat::PackFormat::Zip);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use pack_
        // without checking it.
        ASSERT_TRUE(pack_);
    }
    // Members are destroyed in reverse order, so pack_ goes before the folder its file lies in.
    TempDir dir_;
    Bytes zip_;
    std::string path_;
    std::unique_ptr<plat::Pack> pack_;
};

TEST_P(ZipTest, FindsByExactNameFirstMatch) {
    std::vector<char> buf(10000);
    EXPECT_EQ(pack_->Unpack(buf.data(), 10000, "de.language"), 5000);
    EXPECT_EQ(std::string(buf.data(), 5000), Text(5000));
    EXPECT_EQ(pack_->Unpack(buf.data(), 10000, "De.language"), 5);
    EXPECT_EQ(pack_->Unpack(buf.data(), 10000, "de.language "), -1);
    EXPECT_EQ(pack_->Unpack(buf.data(), 10000, "empty.language"), 0);
}

TEST_P(ZipTest, CutsAtTheBufferSize) {
    // One byte more than the size passed on, so the last # shows whether Unpack wrote past the
    // limit. Unlike a BriefLZ pack, a zip entry that is too long is cut and counted as 4999, not
    // refused.
    std::vector<char> buf(5000, '#');
    EXPECT_EQ(pack_->Unpack(buf.data(), 4999, "de.language"), 4999);
    EXPECT_EQ(std::string(buf.data(), 4999), Text(4999));
    EXPECT_EQ(buf[4999], '#');
}

TEST_P(ZipTest, WalksAndSearchMovesTheWalk) {
    std::vector<std::string> seen;
    pack_->WalkStart();
    while (pack_->WalkNext())
        seen.push_back(pack_->EntryName() + ":" + std::to_string(pack_->EntryKind()));
    EXPECT_EQ(seen, (std::vector<std::string>{"de/:1", "de.language:0", "de.flag:0", "empty.language:0",
                                              "De.language:0", "de.language:0"}));

    // Unpack the current entry by its own name, then step on; a failed search keeps the walk.
    char buf[8];
    pack_->WalkStart();
    // Three steps, past the folder and the first de.language, to de.flag.
    ASSERT_TRUE(pack_->WalkNext());
    ASSERT_TRUE(pack_->WalkNext());
    ASSERT_TRUE(pack_->WalkNext());
    EXPECT_EQ(pack_->EntryName(), "de.flag");
    EXPECT_EQ(pack_->Unpack(buf, sizeof buf, "de.flag"), 4);
    EXPECT_EQ(pack_->Unpack(buf, sizeof buf, "missing"), -1);
    ASSERT_TRUE(pack_->WalkNext());
    EXPECT_EQ(pack_->EntryName(), "empty.language");
    // A search goes back to the start and then on from the entry it found.
    EXPECT_EQ(pack_->Unpack(buf, sizeof buf, "de.language"), 8);
    ASSERT_TRUE(pack_->WalkNext());
    EXPECT_EQ(pack_->EntryName(), "de.flag");
}

TEST_P(ZipTest, UnpacksToAFile) {
    const std::string out = dir_.File("out");
    // Longer than FLAG, so leftovers would show if the file were overwritten without being emptied
    // first.
    dir_.Write("out", B("previous content that is longer"));
    EXPECT_EQ(pack_->UnpackToFile(out, "de.flag"), 4);
    EXPECT_EQ(ReadFile(out), B("FLAG"));
    EXPECT_EQ(pack_->UnpackToFile(out, "empty.language"), 0);
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(fs::file_size(out), 0u);
    EXPECT_EQ(pack_->UnpackToFile(dir_.File("none"), "nothing"), -1);
    EXPECT_FALSE(fs::exists(dir_.File("none")));
    EXPECT_EQ(pack_->UnpackToFile(dir_.File("no/such/folder"), "de.flag"), -1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ZipTest,
                         testing::Values(ZipShape{"stored", false, false, 0}, ZipShape{"deflated", true, false, 0},
                                         ZipShape{"stored_sizes_after_data", false, true, 0},
                                         ZipShape{"deflated_sizes_after_data", true, true, 0},
                                         ZipShape{"deflated_after_a_prefix", true, false, 300},
                                         ZipShape{"stored_sizes_after_data_after_a_prefix", false, true, 2000}),
                         [](const testing::TestParamInfo<ZipShape>& i) { return std::string(i.param.label); });

// Damaging the deflated data of the one entry: unpacks fail, the partial file is deleted.
TEST(ZipDamage, DamagedDataFailsAndDeletesThePartialFile) {
    // A fixed seed gives the same data and the same damage in each run. Four random letters need
    // about two bits each, so the deflated data is tens of thousands of bytes long and the damaged
    // stretch lies well inside it.
    std::mt19937 rng(7);
    std::string data;
    for (int i = 0; i < 300000; ++i)
        data += static_cast<char>('a' + rng() % 4);
    Bytes zip = MakeZip({{"big.language", data}});
    // The deflated data starts after the 30-byte local header, its name and extra field.
    const size_t nameLen = zip[26] | (zip[27] << 8), extraLen = zip[28] | (zip[29] << 8);
    const size_t start = 30 + nameLen + extraLen;
    for (size_t i = start + 100; i < start + 400; ++i)
        zip[i] = static_cast<uint8_t>(rng());
    TempDir dir;
    auto pack = plat::OpenPack(dir.Write("d.zip", zip), plat::PackFormat::Zip);
    ASSERT_TRUE(pack);
    std::vector<char> buf(data.size());
    const int64_t n = pack->Unpack(buf.data(), static_cast<int64_t>(buf.size()), "big.language");
    EXPECT_LT(n, 0);
    // Unpack keeps -1 for a name that is not there and reports damaged data with another negative
    // value. UnpackToFile gives -1 for both.
    EXPECT_NE(n, -1);
    EXPECT_EQ(pack->UnpackToFile(dir.File("partial"), "big.language"), -1);
    EXPECT_FALSE(fs::exists(dir.File("partial")));
}

TEST(ZipNames, FindsNamesBeyondAscii) {
    // The literal is split after \xA9 because a hex escape takes in as many hex digits as follow,
    // and the a of the next part would be one of them.
    const std::string name = "s\xC3\xA9" "ance/\xD0\xB4\xD0\xB0.language";
    const Bytes zip = MakeZip({{name, "text"}});
    auto pack = plat::OpenPackMemory(zip.data(), zip.size(), plat::PackFormat::Zip);
    ASSERT_TRUE(pack);
    pack->WalkStart();
    ASSERT_TRUE(pack->WalkNext());
    EXPECT_EQ(pack->EntryName(), name);
    char buf[8];
    EXPECT_EQ(pack->Unpack(buf, sizeof buf, name), 4);
}

// Once the entry list is read, an entry is read at its own local header: with the first entry's
// header broken afterwards, a walk from the start could no longer reach the last one.
TEST(ZipSearch, ReadsAnEntryWithoutWalkingTheArchiveAgain) {
    Bytes zip = MakeZip({{"a.language", "first"}, {"b.flag", "second"}, {"c.language", Text(3000)}});
    auto pack = plat::OpenPackMemory(zip.data(), zip.size(), plat::PackFormat::Zip);
    ASSERT_TRUE(pack);
    pack->WalkStart();
    ASSERT_EQ(std::string(zip.begin(), zip.begin() + 4), "PK\3\4");
    // The change is made in the caller's own bytes after opening, and the failing read of the
    // first entry below depends on the pack reading those bytes in place. The buffer must
    // therefore outlive the pack.
    zip[0] = 'X';
    std::vector<char> buf(4000);
    ASSERT_EQ(pack->Unpack(buf.data(), 4000, "c.language"), 3000);
    EXPECT_EQ(std::string(buf.data(), 3000), Text(3000));
    EXPECT_EQ(pack->Unpack(buf.data(), 4000, "b.flag"), 6);
    EXPECT_EQ(std::string(buf.data(), 6), "second");
    EXPECT_LT(pack->Unpack(buf.data(), 4000, "a.language"), -1);  // its header is gone
    // A fresh open reads the broken archive as the walk does: the first entry ends it.
    auto again = plat::OpenPackMemory(zip.data(), zip.size(), plat::PackFormat::Zip);
    // Either outcome will do: the archive may fail to open at all, or open and not reach the
    // entry.
    EXPECT_TRUE(!again || again->Unpack(buf.data(), 4000, "c.language") < 0);
}

TEST(ZipLimit, AnEntryThatSaysItIsLongerThanTheLimitIsNotUnpacked) {
    const Bytes zip = MakeZip({{"big.language", Text(5000)}, {"small.language", "tiny"}});
    auto pack = plat::OpenPackMemory(zip.data(), zip.size(), plat::PackFormat::Zip);
    ASSERT_TRUE(pack);
    TempDir dir;
    const std::string out = dir.Write("out", B("kept"));
    EXPECT_EQ(pack->UnpackToFile(out, "big.language", 4999), -1);
    EXPECT_EQ(ReadFile(out), B("kept"));  // never opened for writing
    EXPECT_EQ(pack->UnpackToFile(out, "big.language", 5000), 5000);
    // Writing 4 bytes over a file of 5000 must leave exactly 4, and a limit equal to the size is
    // again enough.
    EXPECT_EQ(pack->UnpackToFile(out, "small.language", 4), 4);
    EXPECT_EQ(ReadFile(out), B("tiny"));
}

// The sizes in both headers say 10 bytes; the deflated data gives 5,000.
TEST(ZipLimit, AnArchiveThatUnderstatesASizeIsStoppedAtTheLimit) {
    Bytes zip = MakeZip({{"big.language", Text(5000)}});
    const std::string text(zip.begin(), zip.end());
    const size_t central = text.find("PK\1\2");
    ASSERT_NE(central, std::string::npos);
    // The uncompressed size stands at offset 22 of the local header, which begins the archive
    // here, and at offset 24 of the central one. Both are changed so that the headers agree with
    // each other.
    for (const size_t at : {size_t{22}, central + 24})
        for (int i = 0; i < 4; ++i)
            zip[at + i] = static_cast<uint8_t>(i == 0 ? 10 : 0);
    auto pack = plat::OpenPackMemory(zip.data(), zip.size(), plat::PackFormat::Zip);
    ASSERT_TRUE(pack);
    pack->WalkStart();
    ASSERT_TRUE(pack->WalkNext());
    ASSERT_EQ(pack->EntrySize(), 10);
    TempDir dir;
    EXPECT_EQ(pack->UnpackToFile(dir.File("whole"), "big.language"), 5000);
    // The stated 10 bytes pass a check against the limit of 100, so the excess can be noticed only
    // while data is being written. The file already begun must then be deleted.
    EXPECT_EQ(pack->UnpackToFile(dir.File("cut"), "big.language", 100), -1);
    EXPECT_FALSE(fs::exists(dir.File("cut")));
}

TEST(ZipDamage, NotAnArchiveDoesNotOpen) {
    TempDir dir;
    EXPECT_FALSE(plat::OpenPack(dir.Write("x.zip", B("this is no zip archive at all")), plat::PackFormat::Zip));
    EXPECT_FALSE(plat::OpenPack(dir.File("missing.zip"), plat::PackFormat::Zip));
}

TEST(ZipDamage, DamagedHeaderEndsTheWalk) {
    Bytes zip = MakeZip({{"a", "1"}, {"b", "2"}}, false);
    // Break the second local header's signature; a walk sees the first entry only.
    const std::string sig("PK\3\4");
    const std::string text(zip.begin(), zip.end());
    // Starts at 1 to pass over the first entry's own signature at offset 0.
    const size_t second = text.find(sig, 1);
    ASSERT_NE(second, std::string::npos);
    zip[second] = 'X';
    auto pack = plat::OpenPackMemory(zip.data(), zip.size(), plat::PackFormat::Zip);
    ASSERT_TRUE(pack);
    int count = 0;
    pack->WalkStart();
    // The bound of 10 ends the loop even if a walk over the damaged archive kept returning
    // entries.
    while (pack->WalkNext() && count < 10)
        ++count;
    EXPECT_LE(count, 1);
}

// ---------------------------------------------------------------------------------------------
// Writer to reader round trips

#ifdef ZIBLET_HAVE_PACK_WRITER
struct RoundTrip {
    const char* label;
    Bytes data;
    int level;
    // Whether the writer should store a compressed stream; if not, it stores the plain bytes and
    // both sizes in the header are equal.
    bool shouldPack;
};

std::vector<RoundTrip> RoundTrips() {
    std::mt19937 rng(42);
    Bytes random(200000);
    for (auto& b : random)
        b = static_cast<uint8_t>(rng());
    Bytes repetitive;
    for (int i = 0; repetitive.size() < 300000; ++i) {
        const std::string s = "<tile x=\"" + std::to_string(i % 40) + "\" y=\"" + std::to_string(i % 7) + "\"/>\n";
        repetitive.insert(repetitive.end(), s.begin(), s.end());
    }
    // Random bytes, repeated markup, zeros and the first random bytes again, about 421,000 in all.
    // That makes 52 blocks of 8 KiB at level 0, 5 of 96 KiB at level 3, and a single block at
    // level 9.
    Bytes mixed = random;
    mixed.resize(50000);
    mixed.insert(mixed.end(), repetitive.begin(), repetitive.end());
    mixed.insert(mixed.end(), 70000, 0);
    mixed.insert(mixed.end(), random.begin(), random.begin() + 1000);
    return {
        {"empty", {}, 9, false},
        {"one_byte", {'z'}, 9, false},
        {"incompressible", random, 9, false},
        {"repetitive", repetitive, 9, true},
        {"multi_block_level0", mixed, 0, true},
        {"multi_block_level3", mixed, 3, true},
        {"one_block_level9", mixed, 9, true},
        {"zeros", Bytes(3 << 20, 0), 9, true},
    };
}

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.label; }

class PackRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(PackRoundTrip, ReadsBackWhatWasWritten) {
    const RoundTrip& c = GetParam();
    TempDir dir;
    std::string error;
    ASSERT_TRUE(ziblet::WritePackFile(dir.File("r.pack"), {{"first", B("1")}, {"entry", c.data}}, c.level, error))
        << error;
    const Bytes file = ReadFile(dir.File("r.pack"));
    ASSERT_GE(file.size(), 4u + 18 + 5 + 1 + 18 + 5);
    // The second header follows the magic (4), the first header (18), the name first (5) and its
    // one data byte: offset 28. Its stored size is 8 bytes further on, lowest byte first, so the
    // loop builds it from the top byte down.
    const size_t second = 4 + 18 + 5 + 1;
    uint64_t stored = 0;
    for (int i = 7; i >= 0; --i)
        stored = (stored << 8) | file[second + 8 + i];
    EXPECT_EQ(stored != c.data.size(), c.shouldPack);
    if (c.shouldPack) {
        EXPECT_LT(stored, c.data.size() / 2);
    }

    auto p = plat::OpenPack(dir.File("r.pack"), plat::PackFormat::BriefLz);
    ASSERT_TRUE(p);
    // The extra byte gives Unpack a real address even when the entry is empty.
    Bytes out(c.data.size() + 1, 0xCC);
    ASSERT_EQ(p->Unpack(out.data(), static_cast<int64_t>(c.data.size()), "entry"),
              static_cast<int64_t>(c.data.size()));
    out.resize(c.data.size());
    EXPECT_EQ(out, c.data);
    // For an empty entry, one byte less would be a negative size, which is a different case.
    if (!c.data.empty()) {
        EXPECT_EQ(p->Unpack(out.data(), static_cast<int64_t>(c.data.size()) - 1, "entry"), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PackRoundTrip, testing::ValuesIn(RoundTrips()),
                         [](const testing::TestParamInfo<RoundTrip>& i) { return std::string(i.param.label); });

// The tool itself: a folder packed in byte order of its names, then extracted again.
class PackTool : public testing::Test {
protected:
    static std::string Tool() { return std::string(ZIBLET_BUILD_DIR) + "/tools/pack/ziblet-pack"; }
    int Run(const std::string& args) const {
        // The arguments go through the shell without quotes, so paths must not contain blanks; the
        // names TempDir makes have none. The result is a raw status, good only for comparing with
        // zero.
        return std::system((Tool() + " " + args + " 2>/dev/null").c_str());
    }
    TempDir dir_;
};

TEST_F(PackTool, PacksAFolderAndExtractsItAgain) {
    // The folders must exist before Write puts files in them.
    fs::create_directories(dir_.File("root/a/deep"));
    dir_.Write("root/B", B("upper"));
    dir_.Write("root/a.txt", Bytes(5000, 'a'));
    dir_.Write("root/a/b", B("in a folder"));
    dir_.Write("root/a/deep/empty", {});
    ASSERT_EQ(Run("-l 0 " + dir_.File("out.pack") + " " + dir_.File("root")), 0);

    auto p = plat::OpenPack(dir_.File("out.pack"), plat::PackFormat::BriefLz);
    ASSERT_TRUE(p);
    std::vector<std::string> names;
    p->WalkStart();
    while (p->WalkNext())
        names.push_back(p->EntryName());
    // Whole paths are compared by byte value: B (0x42) comes before a (0x61), and a.txt before a/b
    // because '.' is 0x2E and '/' is 0x2F.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a.txt", "a/b", "a/deep/empty"}));

    ASSERT_EQ(Run("-x " + dir_.File("out.pack") + " " + dir_.File("back")), 0);
    for (const char* name : {"B", "a.txt", "a/b", "a/deep/empty"})
        EXPECT_EQ(ReadFile(dir_.File(std::string("back/") + name)), ReadFile(dir_.File(std::string("root/") + name)))
            << name;
}

TEST_F(PackTool, RefusesNamesOutsideTheFolder) {
    dir_.Write("bad.pack", PackBytes({Raw("../evil", "x"), Raw("/abs", "x"), Raw("a/../../evil2", "x"),
                                      Raw("ok/fine", "fine")}));
    // Extraction goes one level below out, so ../evil and a/../../evil2 would both land in out,
    // inside the temporary folder, where the test can look for them.
    fs::create_directories(dir_.File("out/inner"));
    EXPECT_NE(Run("-x " + dir_.File("bad.pack") + " " + dir_.File("out/inner")), 0);
    // The good entry comes last, so it shows that the tool carries on past refused names and yet
    // ends with a failure status.
    EXPECT_EQ(ReadFile(dir_.File("out/inner/ok/fine")), B("fine"));
    EXPECT_FALSE(fs::exists(dir_.File("out/evil")));
    EXPECT_FALSE(fs::exists(dir_.File("out/evil2")));
    EXPECT_FALSE(fs::exists("/abs"));
}

TEST(PackWriter, BlockSizesByLevel) {
    // Sizes stop growing at 1 MiB: levels 8 and 9 share it, and -1, which is outside the range of
    // levels, gets it too.
    const std::vector<std::pair<int, size_t>> table = {
        {0, 8 << 10},   {1, 32 << 10},  {2, 64 << 10},  {3, 96 << 10}, {4, 128 << 10},
        {5, 256 << 10}, {6, 512 << 10}, {7, 768 << 10}, {8, 1 << 20},  {9, 1 << 20}, {-1, 1 << 20}};
    for (const auto& [level, size] : table)
        EXPECT_EQ(ziblet::BlockSizeForLevel(level), size) << level;
}
#endif

}  // namespace

/*
 * Checks PrefsReader's parsing and lookups and PrefsWriter's output against exact bytes and
 * values. Parse or Open fills a reader, SelectGroup picks the group, and ReadNumber or ReadText
 * then looks up a key in it, falling back to the caller's default. The table-driven cases take
 * that path over strings in memory. The remaining tests walk the parsed groups, compare written
 * text, and save and open files in a temporary folder.
 */
#include "platform/prefs_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using plat::PrefsReader;
using plat::PrefsWriter;

// One lookup in one file: a text read (number_fallback unused) or a number read.
struct ReadCase {
    // Becomes the last part of the test's name, so gtest needs it unique within the table and free
    // of blanks and punctuation.
    const char* name;
    std::string file;
    const char* group;
    const char* key;
    // Chooses the read to make and with it the fallback and expected field that count; the other
    // pair is filler.
    bool number;
    const char* text_fallback;
    int32_t number_fallback;
    const char* text;
    int32_t value;
};

// The braces fill ReadCase by position, so a change to the order of its fields must be repeated
// here and in Text.
ReadCase Num(const char* name, std::string file, const char* key, int32_t fallback,
             int32_t value) {
    return {name, std::move(file), "Settings", key, true, "", fallback, "", value};
}
ReadCase Text(const char* name, std::string file, const char* key, const char* fallback,
              const char* text) {
    return {name, std::move(file), "Settings", key, false, fallback, 0, text, 0};
}

class PrefsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PrefsRead, Reads) {
    const ReadCase& c = GetParam();
    PrefsReader r;
    r.Parse(c.file.data(), c.file.size());
    // The result goes unchecked because some cases name a group the file lacks and expect the
    // fallback from the read that follows.
    r.SelectGroup(c.group);
    if (c.number) {
        EXPECT_EQ(r.ReadNumber(c.key, c.number_fallback), c.value);
    } else {
        EXPECT_EQ(r.ReadText(c.key, c.text_fallback), c.text);
    }
}

const std::string kBom = "\xEF\xBB\xBF";

// Most number cases store 0 and fall back to 1, so a found value can't pass for a missing one:
// "Music =" gives 0, while no Music key gives 1. Of two groups with one name only the first is
// searched, and of two equal keys the first wins. Numbers outside int32_t stop at its ends.
// Without the signature bytes are Latin-1, so E9 is read as C3 A9; with it they are UTF-8, and a
// cut-off C3 turns into EF BF BD.
INSTANTIATE_TEST_SUITE_P(
    Syntax, PrefsRead,
    ::testing::Values(
        Num("CaseOfGroupAndKey", "[SETTINGS]\r\nmusic = 0\r\n", "Music", 1, 0),
        Num("EmptyNumberIsZero", "[Settings]\r\nMusic =\r\n", "Music", 1, 0),
        Num("WordIsZero", "[Settings]\r\nMusic = loud\r\n", "Music", 1, 0),
        Num("DigitsThenLetters", "[Settings]\r\nResolution = 3abc\r\n", "Resolution", 1, 3),
        Num("MissingKeyGivesDefault", "[Settings]\r\nLanguage = en_GB\r\n", "Music", 1, 1),
        Num("MissingGroupGivesDefault", "[Other]\r\nMusic = 0\r\n", "Music", 1, 1),
        Num("Negative", "[Settings]\r\nMusic = -12\r\n", "Music", 1, -12),
        Num("PlusSign", "[Settings]\r\nMusic = +7\r\n", "Music", 1, 7),
        Num("SignWithoutDigit", "[Settings]\r\nMusic = -x\r\n", "Music", 1, 0),
        Num("TooLargeIsHeld", "[Settings]\r\nMusic = 99999999999\r\n", "Music", 1, 2147483647),
        Num("TooSmallIsHeld", "[Settings]\r\nMusic = -99999999999\r\n", "Music", 1,
            -2147483647 - 1),
        Num("SecondGroupNeverRead", "[Settings]\r\nA = 1\r\n[Settings]\r\nMusic = 0\r\n",
            "Music", 1, 1),
        Num("FirstOfTwoKeys", "[Settings]\r\nMusic = 0\r\nMusic = 1\r\n", "Music", 1, 0),
        Num("KeyOnlyInItsGroup", "[Settings]\r\n[Other]\r\nMusic = 0\r\n", "Music", 1, 1),
        Num("LfOnly", "[Settings]\nLanguage\nMusic = 0\n", "Music", 1, 0),
        Num("CrOnly", "[Settings]\rMusic = 0\r", "Music", 1, 0),
        Num("EmptyLinesSkipped", "\r\n\r\n[Settings]\r\n\n\r\r\nMusic = 0\r\n\r\n", "Music", 1,
            0),
        Num("CommentPassedOver", "[Settings]\r\n; Music = 0\r\n", "Music", 1, 1),
        Num("IndentedCommentHeaderAndKey", " \t; x\r\n\t [Settings]\r\n \tMusic\t = 0\r\n",
            "Music", 1, 0),
        Num("KeysAboveFirstHeaderInNoGroup", "Music = 0\r\n[Settings]\r\n", "Music", 1, 1),
        Num("HeaderWithoutBracket", "[Settings\r\nMusic = 0\r\n", "Music", 1, 0),
        Num("RestAfterBracketIgnored", "[Settings] old\r\nMusic = 0\r\n", "Music", 1, 0),
        Num("BlanksInHeaderCount", "[ Settings ]\r\nMusic = 0\r\n", "Music", 1, 1),
        Num("BomAndLf", kBom + "[Settings]\nMusic=0", "Music", 1, 0),
        Text("ValueTrimmed", "[Settings]\r\nLanguage =  \t de_DE \t \r\n", "Language", "x",
             "de_DE"),
        Text("KeyWithoutEqualsHasEmptyValue", "[Settings]\nLanguage\nMusic = 0\n", "Language",
             "x", ""),
        Text("EmptyValue", "[Settings]\r\nLanguage = \r\n", "Language", "x", ""),
        Text("MissingTextGivesDefault", "[Settings]\r\n", "Language", "en_GB", "en_GB"),
        Text("ValueKeepsInnerBlanksAndEquals", "[Settings]\r\nA = b  c = d\r\n", "A", "",
             "b  c = d"),
        Text("Latin1WithoutSignature", "[Settings]\r\nLanguage = caf\xE9\r\n", "Language", "",
             "caf\xC3\xA9"),
        Text("Utf8AfterSignature", kBom + "[Settings]\r\nLanguage = caf\xC3\xA9\r\n",
             "Language", "", "caf\xC3\xA9"),
        Text("BrokenUtf8BecomesReplacement", kBom + "[Settings]\r\nA = x\xC3\r\n", "A", "",
             "x\xEF\xBF\xBD"),
        Text("OnlyAsciiLettersFolded", kBom + "[Settings]\r\n\xC3\xA9 = 1\r\n", "\xC3\x89",
             "none", "none"),
        Text("TwoBytesOfSignatureAreLatin1", "\xEF\xBB", "A", "none", "none")),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// The key above the first header creates no group, the empty [A] still gets an entry, and the
// second [B] stays separate instead of merging with the first, which makes three.
TEST(PrefsRead, WalksGroupsAndKeysInFileOrder) {
    const std::string file =
        "top = 1\r\n[B]\r\nz = 1 \r\ny\t=\t2\r\n;c\r\n[A]\r\n[B]\r\nx = 3\r\n";
    PrefsReader r;
    r.Parse(file.data(), file.size());
    const auto& groups = r.Groups();
    // The size checks are ASSERTs because the lines after them index into the vectors.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Name, "B");
    ASSERT_EQ(groups[0].Keys.size(), 2u);
    EXPECT_EQ(groups[0].Keys[0].Name, "z");
    EXPECT_EQ(groups[0].Keys[0].Value, "1");
    EXPECT_EQ(groups[0].Keys[1].Name, "y");
    EXPECT_EQ(groups[0].Keys[1].Value, "2");
    EXPECT_EQ(groups[1].Name, "A");
    EXPECT_TRUE(groups[1].Keys.empty());
    EXPECT_EQ(groups[2].Keys.at(0).Name, "x");
}

TEST(PrefsRead, EmptyInputHasNoGroups) {
    PrefsReader r;
    r.Parse(nullptr, 0);
    EXPECT_TRUE(r.Groups().empty());
    // Even an empty name selects nothing here, as there is no nameless group; the read after this
    // failed selection gives its fallback, 4.
    EXPECT_FALSE(r.SelectGroup(""));
    EXPECT_EQ(r.ReadNumber("Music", 4), 4);
}

// The signature is expected on a line of its own ahead of the comment, and an empty text still
// leaves the blank after its equals sign.
TEST(PrefsWrite, WritesSignatureCrLfAndItems) {
    PrefsWriter w;
    w.WriteComment("Ziblet Preferences");
    w.WriteGroup("Settings");
    w.WriteText("Language", "");
    w.WriteNumber("Music", 1);
    w.WriteNumber("GameScreen", -2);
    EXPECT_EQ(w.Bytes(),
              "\xEF\xBB\xBF\r\n"
              "; Ziblet Preferences\r\n"
              "[Settings]\r\n"
              "Language = \r\n"
              "Music = 1\r\n"
              "GameScreen = -2\r\n");
}

class PrefsFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, since mkdtemp puts the folder's real name over the X's in place.
        char tmpl[] = "/tmp/ziblet-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // rmdir takes only empty folders, so the contents go first. Results are ignored because a
        // test may have created neither the file nor the subfolder.
        std::remove((dir_ + "/a.prefs").c_str());
        rmdir((dir_ + "/sub").c_str());
        rmdir(dir_.c_str());
    }
    std::string dir_;
};

TEST_F(PrefsFileOnDisk, SavedFileReadsBackAndReplacesTheOld) {
    const std::string path = dir_ + "/a.prefs";
    {
        // The enclosing block closes this stream, so the old contents are on disk before Save
        // runs.
        std::ofstream old(path, std::ios::binary);
        old << "[Settings]\r\nMusic = 0\r\nLanguage = fr_FR\r\n";
    }
    PrefsWriter w;
    w.WriteGroup("Settings");
    w.WriteText("Language", "caf\xC3\xA9");
    ASSERT_TRUE(w.Save(path));
    std::ifstream in(path, std::ios::binary);
    // The empty braces make a default iterator, which marks the end of the stream.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, w.Bytes());
    PrefsReader r;
    ASSERT_TRUE(r.Open(path, 1 << 20));
    // The lower-case name must find the group written as "Settings".
    ASSERT_TRUE(r.SelectGroup("settings"));
    EXPECT_EQ(r.ReadText("Language", ""), "caf\xC3\xA9");
    // The old file held Music = 0 and the new one has no Music, so getting the fallback 1 shows
    // that nothing of the old file survived.
    EXPECT_EQ(r.ReadNumber("Music", 1), 1);
}

TEST_F(PrefsFileOnDisk, MissingFileAndFolderDoNotOpen) {
    PrefsReader r;
    EXPECT_FALSE(r.Open(dir_ + "/none.prefs", 1 << 20));
    // The folder has to exist, or the next check would only repeat the missing-file case.
    ASSERT_EQ(mkdir((dir_ + "/sub").c_str(), 0700), 0);
    EXPECT_FALSE(r.Open(dir_ + "/sub", 1 << 20));
}

// Save reports failure by returning false and does not create the folder.
TEST_F(PrefsFileOnDisk, SaveIntoMissingFolderFails) {
    PrefsWriter w;
    EXPECT_FALSE(w.Save(dir_ + "/none/a.prefs"));
}

}  // namespace

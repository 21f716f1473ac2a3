/*
 * Exercises the language module from pack to text: languages are scanned from a folder or a zip
 * into a table and a hash-ordered list, one is made current, and its texts are loaded by key. The
 * fixture writes each pack into a temporary game folder and keeps one language state, so a test
 * makes its pack first, then scans or loads, then looks at the state. Tests that must hold for
 * both pack forms run twice through a bool parameter. The last suites take the shipped languages
 * instead: their keys, their place in the built pack, their flags, and the width of their texts in
 * the smallest window.
 */
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "lang/language_pack.h"
#include "lang/text_table.h"
#include "platform/images.h"
#include "platform/pack.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/video.h"

namespace {

using namespace ziblet;
namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

// Ends in a line break, so a caller can append a group such as "[Menu]\r\n" or filler straight
// after it. No date is written, which is why entries made from it have an empty Date.
std::string Header(const std::string& name, const std::string& version = "1.0") {
    return "[LANGUAGE FILE]\r\ntLangFileNAME = " + name + "\r\ntLangFileVERSION = " + version +
           "\r\n";
}

// Writes the entries in the order given and keeps repeated names, which the tests of duplicates
// need. The names go in as they are, "../" and absolute paths included. The assertion ends only
// this function, not the test that called it.
void WriteZip(const std::string& path, const Files& entries) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    for (const auto& [name, data] : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.c_str());
        // A name ending in a slash, such as "lang/", becomes a folder entry; an empty name is
        // tested first because back() needs at least one character.
        const bool folder = !name.empty() && name.back() == '/';
        archive_entry_set_filetype(e, folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(e, 0644);
        // The size belongs to the entry's header, so it is set before the header is written and
        // the data follows.
        archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
        archive_write_header(a, e);
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// Gives each test its own temporary game folder and a freshly initialised state. Folder and Zip
// both write to "Ziblet.languages" in it, one as a directory and the other as a file, so a test
// uses one form or the other, not both.
class Lang : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/ziblet-lang-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        // The closing slash is part of dir_: file names are appended to it directly, and it is
        // passed on as the game folder in that form.
        dir_ = std::string(tmpl) + "/";
        InitLanguageModule(g_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A pack folder "Ziblet.languages" in the game folder.
    std::string Folder(const Files& files) {
        const std::string pack = dir_ + "Ziblet.languages";
        fs::create_directory(pack);
        // Only the pack folder itself is made, so the names must be plain: a stream opened in a
        // subfolder that does not exist would write nothing and report nothing here.
        for (const auto& [name, data] : files) {
            std::ofstream(pack + "/" + name, std::ios::binary) << data;
        }
        return pack;
    }
    std::string Zip(const Files& entries) {
        const std::string pack = dir_ + "Ziblet.languages";
        WriteZip(pack, entries);
        return pack;
    }
    // Keeps the order of LanguageList, the order that LanguageIndex counts in, so the position of
    // a name here is the index expected for it.
    std::vector<std::string> ListedNames() const {
        std::vector<std::string> names;
        for (const LanguageListEntry& e : g_.LanguageList) names.push_back(e.Name);
        return names;
    }
    const std::string& T(const char* key) const { return GetText(g_, key); }

    LangState g_;
    std::string dir_;
};

// The files are named a, b, c for Deutsch, Magyar, English, yet the list gives English, Magyar,
// Deutsch: its order comes from the hash of the name. After a scan the current entry is the one at
// the list's end, here index 2.
TEST_F(Lang, ListIsInHashOrderWhateverTheFileOrder) {
    const std::string pack = Folder({{"a.language", Header("Deutsch")},
                                     {"b.language", Header("Magyar")},
                                     {"c.language", Header("English")}});
    ASSERT_EQ(ScanLanguages(g_, pack, true), 1);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"English", "Magyar", "Deutsch"}));
    EXPECT_EQ(g_.LanguageList[0].Code, "c");
    ASSERT_NE(CurrentLanguageEntry(g_), nullptr);
    EXPECT_EQ(CurrentLanguageEntry(g_)->Name, "Deutsch");  // the last appended
}

// "A" and "AB" fall into the same hash slot, and within a slot the newer entry comes first. The
// result also depends on 1.language being scanned before 2.language, so a change to the folder's
// reading order shows up here.
TEST_F(Lang, TwoNamesInOneSlotListTheLaterScannedFirst) {
    const std::string pack = Folder({{"1.language", Header("A")}, {"2.language", Header("AB")}});
    ScanLanguages(g_, pack, true);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"AB", "A"}));
}

// The table is keyed by the name in the header, so the second "English" takes the place of the
// first: code en_US and version 2 remain. Date and flag stay at their empty values, as neither
// file has them.
TEST_F(Lang, TwoFilesWithOneNameMakeOneEntryOfTheLastScanned) {
    const std::string pack = Folder({{"en_GB.language", Header("English", "1")},
                                     {"en_US.language", Header("English", "2")}});
    ScanLanguages(g_, pack, true);
    ASSERT_EQ(g_.LanguageTable.Size(), 1u);
    const LanguageEntry* e = g_.LanguageTable.Find("English");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Code, "en_US");
    EXPECT_EQ(e->Version, "2");
    EXPECT_EQ(e->Date, "");
    EXPECT_EQ(e->FlagImage, 0);
}

// A file with no tLangFileNAME is still listed, under the key "". Both xx and yy land there and
// the later yy wins, with its date read although it has no name; with Zed that makes two entries
// for three files.
TEST_F(Lang, FilesWithoutHeaderShareTheEmptyName) {
    const std::string pack = Folder({{"xx.language", "[Texts]\r\ntMenuSTART = GO\r\n"},
                                     {"yy.language", "[LANGUAGE FILE]\r\ntLangFileDATE = 2026\r\n"},
                                     {"zz.language", Header("Zed")}});
    ScanLanguages(g_, pack, true);
    ASSERT_EQ(g_.LanguageTable.Size(), 2u);
    const LanguageEntry* e = g_.LanguageTable.Find("");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Code, "yy");
    EXPECT_EQ(e->Date, "2026");
}

// The pattern has to match the whole file name, so ".language.bak" is left out, while upper case
// is accepted. The code is the file name without its extension and keeps its case: "EN_GB", not
// "en_GB".
TEST_F(Lang, FolderWildcardIgnoresCaseAndOnlyLanguageFiles) {
    const std::string pack = Folder({{"EN_GB.LANGUAGE", Header("English")},
                                     {"de_DE.language.bak", Header("Deutsch")},
                                     {"fr_FR.txt", Header("Francais")}});
    fs::create_directory(pack + "/hu_HU.language");  // a folder of that name is no file
    ScanLanguages(g_, pack, true);
    ASSERT_EQ(g_.LanguageList.size(), 1u);
    EXPECT_EQ(g_.LanguageList[0].Code, "EN_GB");
}

// A zip is stricter than a folder: the extension must match in case, the entry must not lie in a
// subfolder, and it must not be empty. Of the five entries only de_DE.language passes.
TEST_F(Lang, ZipTakesOnlyPlainExactLanguageEntries) {
    const std::string pack = Zip({{"en_GB.LANGUAGE", Header("Shouting")},
                                  {"lang/", ""},
                                  {"lang/hu_HU.language", Header("Magyar")},
                                  {"empty.language", ""},
                                  {"de_DE.language", Header("Deutsch")}});
    ASSERT_EQ(ScanLanguages(g_, pack, true), 1);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Deutsch"}));
    EXPECT_EQ(g_.LanguageList[0].Code, "de_DE");
}

// Entries are fetched by name, so the second en_GB.language is never the one read and version 1
// stays. Two folder files sharing a header name behave the other way round: there the later one
// wins.
TEST_F(Lang, ZipWithTwoEntriesOfOneNameIsScannedOnce) {
    const std::string pack = Zip({{"en_GB.language", Header("English", "1")},
                                  {"de_DE.language", Header("Deutsch")},
                                  {"en_GB.language", Header("English", "2")}});
    ASSERT_EQ(ScanLanguages(g_, pack, true), 1);
    EXPECT_EQ(g_.LanguageTable.Size(), 2u);
    EXPECT_EQ(g_.LanguageTable.Find("English")->Version, "1");  // a search finds the first
}

// With the last argument false the table's key is the code instead of the header's name, and Name
// stays empty. Code that looks entries up has to know which way the scan was made.
TEST_F(Lang, WithoutPicturesKeysByCode) {
    const std::string pack = Zip({{"de_DE.language", Header("Deutsch")},
                                  {"hu_HU.language", Header("Magyar")}});
    ScanLanguages(g_, pack, false);
    ASSERT_EQ(g_.LanguageTable.Size(), 2u);
    const LanguageEntry* e = g_.LanguageTable.Find("de_DE");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Code, "de_DE");
    EXPECT_EQ(e->Name, "");
}

// A missing pack and a file that is no zip give the same result: 0, an empty list and no current
// entry. The second scan runs on the state the first one left.
TEST_F(Lang, MissingOrBrokenPackScansNothing) {
    EXPECT_EQ(ScanLanguages(g_, dir_ + "Ziblet.languages", true), 0);
    std::ofstream(dir_ + "Ziblet.languages") << "not a zip at all";
    EXPECT_EQ(ScanLanguages(g_, dir_ + "Ziblet.languages", true), 0);
    EXPECT_TRUE(g_.LanguageList.empty());
    EXPECT_EQ(CurrentLanguageEntry(g_), nullptr);
}

// Every entry is found without reading the archive from its start again; how fast that is, is
// bench/bench_lang_zip.cpp's figure.
TEST_F(Lang, ZipOfFiveThousandEntriesIsScannedAndLoaded) {
    // Languages and flags alternate, 2500 of each. The load asks for l2499, whose file is entry
    // 4999 of 5000, so nearly the whole archive lies before it.
    Files entries;
    for (int i = 0; i < 2500; ++i) {
        const std::string n = std::to_string(i);
        entries.push_back({"l" + n + ".language",
                           Header("Language " + n) + "[Menu]\r\ntMenuSTART = GO " + n + "\r\n"});
        entries.push_back({"l" + n + ".flag", "not a picture " + n});
    }
    const std::string pack = Zip(entries);
    ASSERT_EQ(ScanLanguages(g_, pack, true), 1);
    ASSERT_EQ(g_.LanguageList.size(), 2500u);
    EXPECT_EQ(g_.LanguageTable.Find("Language 1234")->Code, "l1234");
    ASSERT_EQ(LoadLanguage(g_, pack, "l2499"), 1);
    EXPECT_EQ(T("tMenuSTART"), "GO 2499");
}

TEST_F(Lang, ZipFlagIsUnpackedForEachLanguage) {
    // The flag's picture decoding belongs to the image layer; here only its unpacking counts:
    // undecodable bytes leave no flag.
    const std::string pack = Zip({{"de_DE.language", Header("Deutsch")},
                                  {"de_DE.flag", "not a picture"}});
    ScanLanguages(g_, pack, true);
    ASSERT_NE(g_.LanguageTable.Find("Deutsch"), nullptr);
    EXPECT_EQ(g_.LanguageTable.Find("Deutsch")->FlagImage, 0);
}

// The language argument goes in as the code asked for and comes back as the code taken, so callers
// check both it and the returned log lines. The pack is not passed: it is found in game_dir under
// its fixed name.
std::vector<std::string> StartLog(LangState& g, const std::string& game_dir,
                                  std::string& language) {
    std::vector<std::string> lines;
    SelectStartupLanguage(g, game_dir, language,
                          [&](const std::string& line) { lines.push_back(line); });
    return lines;
}

// fr_FR is not in the pack, so the code is rewritten to en_GB before the load, and the log names
// en_GB. The languages are logged in list order, which puts English at index 0 although both files
// are scanned.
TEST_F(Lang, UnknownLanguageFallsBackToBritishEnglish) {
    Folder({{"en_GB.language", Header("English") + "[Menu]\r\ntMenuSTART = START\r\n"},
            {"de_DE.language", Header("Deutsch") + "[Menu]\r\ntMenuSTART = LOS\r\n"}});
    std::string language = "fr_FR";
    const auto lines = StartLog(g_, dir_, language);
    EXPECT_EQ(language, "en_GB");
    EXPECT_EQ(lines, (std::vector<std::string>{"", "[AVAILABLE LANGUAGES]",
                                               "Language:\t\tEnglish", "Language:\t\tDeutsch",
                                               "", "[STARTING GAME]",
                                               "Load language (en_GB):\t\tOK"}));
    EXPECT_EQ(T("tMenuSTART"), "START");
    EXPECT_EQ(g_.LanguageIndex, 0);
    EXPECT_EQ(CurrentLanguageEntry(g_)->Code, "en_GB");
}

// The same two languages as in the fallback test, so Deutsch stands at index 1; a code that is
// found comes back unchanged.
TEST_F(Lang, KnownLanguageIsLoadedAndMadeCurrent) {
    Zip({{"en_GB.language", Header("English") + "[Menu]\r\ntMenuSTART = START\r\n"},
         {"de_DE.language", Header("Deutsch") + "[Menu]\r\ntMenuSTART = LOS\r\n"}});
    std::string language = "de_DE";
    const auto lines = StartLog(g_, dir_, language);
    EXPECT_EQ(language, "de_DE");
    EXPECT_EQ(lines.back(), "Load language (de_DE):\t\tOK");
    EXPECT_EQ(T("tMenuSTART"), "LOS");
    EXPECT_EQ(g_.LanguageIndex, 1);
}

// The fallback to en_GB happens even with no pack at all, and then its load fails. Texts that were
// never loaded read as "", and LanguageIndex is 0 although the list is empty, so the index alone
// does not prove that there is a current entry.
TEST_F(Lang, NoLanguageAtAllFailsWithEmptyTexts) {
    std::string language = "de_DE";
    const auto lines = StartLog(g_, dir_, language);
    EXPECT_EQ(language, "en_GB");
    EXPECT_EQ(lines, (std::vector<std::string>{"", "[AVAILABLE LANGUAGES]", "",
                                               "[STARTING GAME]",
                                               "Load language (en_GB):\t\tFAILED"}));
    EXPECT_EQ(T("tMenuSTART"), "");
    EXPECT_EQ(T("tErrorERROR"), "");
    EXPECT_EQ(g_.LanguageIndex, 0);
    EXPECT_EQ(CurrentLanguageEntry(g_), nullptr);
}

// The list is English (c), Magyar (b), Deutsch (a). "b" gives 1 and becomes current. "B" matches
// nothing, since codes are compared with their case: the result is 0, but the walk leaves the last
// entry, "a", current. A caller that must tell a miss from a match at index 0 has to compare the
// current entry's code.
TEST_F(Lang, FindLanguageIndexLeavesTheLastCurrentWhenNotListed) {
    const std::string pack = Folder({{"a.language", Header("Deutsch")},
                                     {"b.language", Header("Magyar")},
                                     {"c.language", Header("English")}});
    ScanLanguages(g_, pack, true);
    EXPECT_EQ(FindLanguageIndex(g_, "b"), 1);
    EXPECT_EQ(CurrentLanguageEntry(g_)->Code, "b");
    EXPECT_EQ(FindLanguageIndex(g_, "B"), 0);
    EXPECT_EQ(CurrentLanguageEntry(g_)->Code, "a");
}

// Loads of one file into a table that already holds a full language, in both pack forms.
class LangLoad : public Lang, public ::testing::WithParamInterface<bool> {
protected:
    std::string Pack(const Files& files) { return GetParam() ? Zip(files) : Folder(files); }
};

// A load does not clear the table first: xx holds one key, so tMenuSTART changes to GO while
// tMenuQUIT stays from en_GB. This is what lets a partial translation sit on top of a full one.
TEST_P(LangLoad, PartialFileReplacesOnlyItsKeys) {
    const std::string pack =
        Pack({{"en_GB.language", Header("English") +
                                     "[Menu]\r\ntMenuSTART = START\r\ntMenuQUIT = QUIT\r\n"},
              {"xx.language", "[Menu]\r\ntMenuSTART = GO\r\n"}});
    ASSERT_EQ(LoadLanguage(g_, pack, "en_GB"), 1);
    ASSERT_EQ(LoadLanguage(g_, pack, "xx"), 1);
    EXPECT_EQ(T("tMenuSTART"), "GO");
    EXPECT_EQ(T("tMenuQUIT"), "QUIT");
    EXPECT_EQ(T("tLangFileNAME"), "English");  // header keys are loaded too
}

// Groups do not separate keys: tGameLEVEL stands in [A] and in [B], and the later value remains. A
// key above the first group is dropped, as is a line starting with a semicolon. Contains is used
// for those, because GetText gives "" both for an absent key and for an empty value.
TEST_P(LangLoad, KeysKeepTheirCaseAndValuesAreTrimmed) {
    const std::string pack = Pack({{"xx.language",
                                    "tMenuOK = above the first group\r\n"
                                    "[A]\r\ntmenustart = go\r\ntMenuQUIT = \t QUIT  \r\n"
                                    "; tMenuRESUME = comment\r\ntGameLEVEL = LEVEL ###\r\n"
                                    "[B]\r\ntGameLEVEL = LEVEL ### NOW\r\n"}});
    ASSERT_EQ(LoadLanguage(g_, pack, "xx"), 1);
    EXPECT_EQ(T("tMenuSTART"), "");
    EXPECT_EQ(T("tmenustart"), "go");
    EXPECT_EQ(T("tMenuQUIT"), "QUIT");
    EXPECT_EQ(T("tGameLEVEL"), "LEVEL ### NOW");
    EXPECT_FALSE(g_.TextTable.Contains("tMenuOK"));
    EXPECT_FALSE(g_.TextTable.Contains("; tMenuRESUME"));
    EXPECT_FALSE(g_.TextTable.Contains("tMenuRESUME"));
}

// A failed load returns 0 and touches nothing, so the texts loaded before stay usable; the size of
// 1 shows that no stray key was added.
TEST_P(LangLoad, MissingCodeFailsAndLeavesTheTable) {
    const std::string pack = Pack({{"en_GB.language", "[M]\r\ntMenuSTART = START\r\n"}});
    ASSERT_EQ(LoadLanguage(g_, pack, "en_GB"), 1);
    EXPECT_EQ(LoadLanguage(g_, pack, "fr_FR"), 0);
    EXPECT_EQ(T("tMenuSTART"), "START");
    EXPECT_EQ(g_.TextTable.Size(), 1u);
}

// The two forms differ here on purpose of the test: an empty file in a folder loads as a file with
// no keys, giving 1, while an empty zip entry counts as not found, giving 0.
TEST_P(LangLoad, EmptyFileLoadsFromAFolderButNotFromAZip) {
    const std::string pack = Pack({{"xx.language", ""}});
    EXPECT_EQ(LoadLanguage(g_, pack, "xx"), GetParam() ? 0 : 1);
}

// The parameter false stands for the folder form and true for the zip. The size-cap test further
// down is covered as well, since GoogleTest pairs suites with their instantiations whatever their
// order in the source.
INSTANTIATE_TEST_SUITE_P(Forms, LangLoad, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Zip") : std::string("Folder");
                         });

// A file of exactly the cap is read; one byte more and it is neither scanned nor loaded.
TEST_P(LangLoad, AFileAboveTheSizeCapIsRefused) {
    // Builds a text of exactly size bytes by filling a comment line with x's, so the filler adds
    // no key. With 80 bytes of start text and a size of 100, 18 x's and the two-byte line break
    // make 100. The size must be at least two more than the start text, or the unsigned
    // subtraction wraps round.
    const auto file = [](const std::string& name, const std::string& start, std::size_t size) {
        std::string text = Header(name) + "[Menu]\r\ntMenuSTART = " + start + "\r\n; ";
        text += std::string(size - text.size() - 2, 'x') + "\r\n";
        return text;
    };
    const auto cap = static_cast<std::size_t>(kMaxLanguageFileSize);
    const std::string pack = Pack({{"big.language", file("Big", "BIG", cap + 1)},
                                   {"fits.language", file("Fits", "FITS", cap)}});
    ASSERT_EQ(ScanLanguages(g_, pack, true), 1);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Fits"}));
    // The refused file is tried first, while the table is still empty, so the empty tMenuSTART
    // after it shows that none of its text got in.
    EXPECT_EQ(LoadLanguage(g_, pack, "big"), 0);
    EXPECT_EQ(T("tMenuSTART"), "");
    EXPECT_EQ(LoadLanguage(g_, pack, "fits"), 1);
    EXPECT_EQ(T("tMenuSTART"), "FITS");
    EXPECT_TRUE(fs::is_empty(plat::TempFolder()));
}

// First there is no pack, then there is one of zero bytes, which is a file but no zip archive;
// both loads give 0.
TEST_F(Lang, MissingPackLoadsNothing) {
    EXPECT_EQ(LoadLanguage(g_, dir_ + "Ziblet.languages", "en_GB"), 0);
    std::ofstream(dir_ + "Ziblet.languages");
    EXPECT_EQ(LoadLanguage(g_, dir_ + "Ziblet.languages", "en_GB"), 0);
}

// Each entry name tries to lead out of the folder that zips are unpacked in: by "..", by an
// absolute path, and by a detour through "a/". Neither the scan nor a load that asks for such a
// name directly may write there.
TEST_F(Lang, ZipWritesNothingOutsideTheTemporaryFolder) {
    const std::string temp = plat::TempFolder();
    ASSERT_FALSE(temp.empty());
    // The process number keeps the names apart from those of another run at the same time, whose
    // files would upset the checks for existence.
    const std::string escape_name = "ziblet-escape-" + std::to_string(getpid());
    // Both "../" and "a/../../" resolve to this one path, so a single check covers the two
    // entries. The join relies on the temporary folder's path ending in a slash.
    const std::string above = temp + "../" + escape_name + ".language";
    const std::string absolute = "/tmp/" + escape_name + "-abs.language";
    const std::string pack = Zip({{"../" + escape_name + ".language", Header("Up")},
                                  {absolute, Header("Root")},
                                  {"..", ""},
                                  {"a/../../" + escape_name + ".language", Header("Twisty")}});
    ScanLanguages(g_, pack, true);
    EXPECT_EQ(g_.LanguageTable.Size(), 0u);
    EXPECT_EQ(LoadLanguage(g_, pack, "../" + escape_name), 0);
    // Loading takes a code and adds the extension itself, so the nine characters of ".language"
    // are cut off to arrive at the entry's exact name.
    EXPECT_EQ(LoadLanguage(g_, pack, absolute.substr(0, absolute.size() - 9)), 0);
    EXPECT_FALSE(fs::exists(above));
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_FALSE(fs::exists(dir_ + escape_name + ".language"));
    // Nothing is left behind inside it either.
    EXPECT_TRUE(fs::is_empty(temp));
}

// A plain name is not empty and has no separator of either kind; the backslash is refused too,
// although it is an ordinary character in a POSIX file name. A bare ".language" passes, so this
// check does not promise that a code stands before the extension.
TEST(LangNames, PlainFileNames) {
    EXPECT_TRUE(IsPlainFileName("en_GB.language"));
    EXPECT_TRUE(IsPlainFileName(".language"));
    EXPECT_FALSE(IsPlainFileName(""));
    EXPECT_FALSE(IsPlainFileName("../en_GB.language"));
    EXPECT_FALSE(IsPlainFileName("/tmp/en_GB.language"));
    EXPECT_FALSE(IsPlainFileName("lang/en_GB.language"));
    EXPECT_FALSE(IsPlainFileName("..\\en_GB.language"));
}

// One locale name with hyphens and the parts expected from it: whole is part 0, language part 1,
// region part 2. The region is simply the second piece, so zh-Hans-CN yields "Hans" and not "CN".
struct LocaleCase {
    const char* locale;
    const char* whole;
    const char* language;
    const char* region;
};

class LangLocale : public ::testing::TestWithParam<LocaleCase> {};

// Parts outside 0 to 2 are empty, never an error. For zh-Hans-CN, part 3 is therefore "" although
// the name has a third piece.
TEST_P(LangLocale, SplitsTheLocaleName) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(LanguageCodePart(c.locale, 0), c.whole);
    EXPECT_EQ(LanguageCodePart(c.locale, 1), c.language);
    EXPECT_EQ(LanguageCodePart(c.locale, 2), c.region);
    EXPECT_EQ(LanguageCodePart(c.locale, 3), "");
    EXPECT_EQ(LanguageCodePart(c.locale, -1), "");
}

INSTANTIATE_TEST_SUITE_P(Names, LangLocale,
                         ::testing::Values(LocaleCase{"de-DE", "de_DE", "de", "DE"},
                                           LocaleCase{"zh-Hans-CN", "zh_Hans_CN", "zh", "Hans"},
                                           LocaleCase{"en", "en", "en", ""},
                                           LocaleCase{"", "", "", ""}));

// LC_ALL takes precedence over the other locale variables, so setting it decides the outcome
// whatever the machine's own locale is. The ".UTF-8" suffix must not reach the code.
TEST(LangSystem, PosixLocaleReadsAsLanguageCode) {
    const char* old = std::getenv("LC_ALL");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards old only
    // tells whether the variable was set at all, so that it is either restored or removed again
    // for the tests that follow.
    const std::string saved = old != nullptr ? old : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(GetSystemLanguageCode(0), "de_DE");
    EXPECT_EQ(GetSystemLanguageCode(1), "de");
    EXPECT_EQ(GetSystemLanguageCode(2), "DE");
    EXPECT_EQ(GetSystemLanguageCode(3), "");
    if (old != nullptr) {
        setenv("LC_ALL", saved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    EXPECT_EQ(GetLanguageModuleVersion(), "2.0");
}

// Every key the game reads, and the header.
const char* const kGameKeys[] = {
    "tMenuSTART", "tMenuSETTINGS", "tMenuCREDITS", "tMenuQUIT", "tMenuOK", "tInGameRESUME",
    "tInGameRESTART", "tLevelSelectTITLE", "tLevelSelectBACK", "tCreditsTITLE",
    "tCreditsCODEDESIGN", "tCreditsGFX", "tCreditsMUSIC", "tCreditsPOINTER", "tCreditsLOGO",
    "tQuitTITLE", "tQuitQUESTION", "tQuitYES", "tQuitNO", "tSettingsTITLE", "tSettingsLANGUAGE",
    "tSettingsMUSIC", "tSettingsON", "tSettingsOFF", "tSettingsSCREENMODE",
    "tSettingsFULLSCREEN", "tSettingsWINDOWED", "tSettingsBORDERLESS", "tSettingsRESOLUTION",
    "tSettingsOK", "tSettingsCANCEL", "tCompleteTITLE", "tCompleteTIME", "tCompleteATOMS",
    "tCompleteSTEPS", "tCompleteNEXT", "tCompleteRETRY", "tCompleteMENU", "tGcCONGRATULATIONS",
    "tGcGAMECOMPLETE", "tGcMENU", "tGameLEVEL", "tErrorERROR", "tErrorSUBSYSTEM",
    "tErrorSCREEN", "tErrorASSET", "tLangFileNAME", "tLangFileVERSION", "tLangFileDATE",
    "tLangFileAUTHOR", "tLangFileLANGID", "tLangFileSOFTWARE"};

class ShippedLanguage : public ::testing::TestWithParam<const char*> {};

// Reads the source folder, not the built pack. An empty value fails just like a missing key, as
// GetText returns "" for both.
TEST_P(ShippedLanguage, HasEveryKeyTheGameReads) {
    LangState g;
    InitLanguageModule(g);
    ASSERT_EQ(LoadLanguage(g, ZIBLET_SOURCE_DIR "/data/languages", GetParam()), 1);
    for (const char* key : kGameKeys) EXPECT_FALSE(GetText(g, key).empty()) << key;
    EXPECT_NE(GetText(g, "tGameLEVEL").find("###"), std::string::npos);
    EXPECT_EQ(GetText(g, "tLangFileSOFTWARE"), "Ziblet");
}

TEST_P(ShippedLanguage, IsInTheBuiltPackWithItsFlag) {
    const std::string pack = ZIBLET_BUILD_DIR "/Ziblet.languages";
    LangState g;
    InitLanguageModule(g);
    ASSERT_EQ(ScanLanguages(g, pack, true), 1);
    // An index of 0 or more is not enough, because a code that is not listed also gives 0; the
    // current entry's code settles it.
    EXPECT_EQ(FindLanguageIndex(g, GetParam()) >= 0 && CurrentLanguageEntry(g) != nullptr &&
                  CurrentLanguageEntry(g)->Code == GetParam(),
              true);
    ASSERT_EQ(LoadLanguage(g, pack, GetParam()), 1);
    EXPECT_FALSE(GetText(g, "tMenuSTART").empty());
    auto zip = plat::OpenPack(pack, plat::PackFormat::Zip);
    ASSERT_TRUE(zip);
    std::vector<unsigned char> flag(16000);
    const int64_t size = zip->Unpack(flag.data(), 16000, std::string(GetParam()) + ".flag");
    // A PNG file starts with a signature of eight bytes, of which the second to fourth spell
    // "PNG"; a longer result means there is something after it.
    ASSERT_GT(size, 8);
    EXPECT_LT(size, 16000);  // whole, not cut at the buffer
    EXPECT_EQ(std::string(flag.begin() + 1, flag.begin() + 4), "PNG");
    const LanguageEntry* entry = nullptr;
    // The table is keyed by the language's name while only the code is known here, so it is walked
    // instead of searched. The pointer kept refers into the table, which is not changed
    // afterwards.
    g.LanguageTable.Walk([&](const std::string&, const LanguageEntry& e) {
        if (e.Code == GetParam()) entry = &e;
    });
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->FlagImage, 0);
    EXPECT_EQ(plat::ImageWidth(entry->FlagImage), 120);
    EXPECT_EQ(plat::ImageHeight(entry->FlagImage), 80);
}

// The flag of the built pack, for the folder form.
std::string ShippedFlag(const char* code) {
    auto zip = plat::OpenPack(ZIBLET_BUILD_DIR "/Ziblet.languages", plat::PackFormat::Zip);
    if (!zip) return "";
    std::string flag(16000, '\0');
    const int64_t size = zip->Unpack(flag.data(), 16000, std::string(code) + ".flag");
    // A failed unpack gives a size below zero, which as an unsigned length would be huge; it is
    // turned into an empty string instead.
    flag.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return flag;
}

// Three flags, one for each outcome: a real picture, an empty file and bytes that do not decode.
// The last two leave FlagImage at 0 while their languages are still listed.
TEST_F(Lang, FolderFlagsAreLoadedAsImages) {
    const std::string pack = Folder({{"de_DE.language", Header("Deutsch")},
                                     {"de_DE.flag", ShippedFlag("de_DE")},
                                     {"hu_HU.language", Header("Magyar")},
                                     {"hu_HU.flag", ""},
                                     {"fr_FR.language", Header("French")},
                                     {"fr_FR.flag", "broken"}});
    ScanLanguages(g_, pack, true);
    const int de = g_.LanguageTable.Find("Deutsch")->FlagImage;
    EXPECT_NE(de, 0);
    EXPECT_EQ(plat::ImageWidth(de), 120);
    EXPECT_EQ(g_.LanguageTable.Find("Magyar")->FlagImage, 0);
    EXPECT_EQ(g_.LanguageTable.Find("French")->FlagImage, 0);
    // The image is held by the image layer, not by the fixture, whose TearDown only removes the
    // folder.
    plat::FreeImage(de);
}

// A further language is tested only once its code is added here and in the list for
// ShippedLanguageFit.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguage,
                         ::testing::Values("en_GB", "de_DE", "fr_FR", "hu_HU"));

}  // namespace

namespace {

// The smallest window (1024 x 576): button faces of W/4 x H/20 with text at half their height,
// the settings panel W/2.6 wide and the level-complete panel W/3 wide, both with 10-pixel
// margins. Every shipped text must fit with room to spare.
class ShippedLanguageFit : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLanguageFit, TextsFitTheSmallestWindow) {
    constexpr double W = 1024, H = 576;
    // The casts make these whole-number divisions, so a button is 28 pixels high, not 28.8, and
    // 256 wide. The font is then 14 pixels high.
    const double bh = static_cast<int>(H) / 20, bw = static_cast<int>(W) / 4;
    ASSERT_TRUE(plat::SetUp());
    const int font = plat::NewFontNumber();
    ASSERT_TRUE(plat::LoadFont(font, "Arial", bh / 2, true));
    LangState g;
    InitLanguageModule(g);
    ASSERT_EQ(LoadLanguage(g, ZIBLET_SOURCE_DIR "/data/languages", GetParam()), 1);
    const auto width = [&](const char* key) { return plat::MeasureText(font, GetText(g, key)).width; };
    // Guards the checks below, which are all upper limits: a font that measured every text as 0
    // wide would pass them.
    ASSERT_GT(width("tMenuSTART"), bh / 2);

    for (const char* key : {"tMenuSTART", "tMenuSETTINGS", "tMenuCREDITS", "tMenuQUIT", "tMenuOK",
                            "tInGameRESUME", "tInGameRESTART", "tLevelSelectBACK", "tQuitYES",
                            "tQuitNO", "tSettingsOK", "tSettingsCANCEL", "tCompleteNEXT",
                            "tCompleteRETRY", "tCompleteMENU", "tGcMENU"}) {
        // One button height is kept free beside the text, so a caption must stay under 256 - 28 =
        // 228 pixels.
        EXPECT_LT(width(key) + bh, bw) << key;
    }
    const double settings = std::lround(W / 2.6);
    // Gathers the widest value a settings row has to show, so that each label is tested against
    // the worst case rather than its own values. The panel is 1024 / 2.6 = 393.8, rounded to 394
    // pixels.
    double value = 0;
    for (const char* key : {"tSettingsON", "tSettingsOFF", "tSettingsFULLSCREEN",
                            "tSettingsWINDOWED", "tSettingsBORDERLESS"}) {
        value = std::max(value, width(key));
    }
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the A would be read as part of \x87.
    value = std::max(value, plat::MeasureText(font, "FRAN\xC3\x87" "AIS").width);
    value = std::max(value, plat::MeasureText(font, "3840x2160").width);
    for (const char* key : {"tSettingsLANGUAGE", "tSettingsMUSIC", "tSettingsSCREENMODE",
                            "tSettingsRESOLUTION"}) {
        // Label and widest value share a row, with 40 pixels kept free: together they must stay
        // under 394 - 40 = 354.
        EXPECT_LT(width(key) + value + 40, settings) << key;
    }
    EXPECT_LT(width("tSettingsTITLE") + bh, settings);
    const double complete = static_cast<int>(W) / 3;
    // The clock's width stands in for the value in all three rows, the atoms and steps included.
    // With the panel at 1024 / 3 = 341 pixels, label and value must stay under 301.
    const double clock = plat::MeasureText(font, "00:00").width;
    for (const char* key : {"tCompleteTIME", "tCompleteATOMS", "tCompleteSTEPS"}) {
        EXPECT_LT(width(key) + clock + 40, complete) << key;
    }
    EXPECT_LT(width("tCompleteTITLE") + bh, complete);
    plat::FreeFont(font);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguageFit,
                         ::testing::Values("en_GB", "de_DE", "fr_FR", "hu_HU"));

}  // namespace

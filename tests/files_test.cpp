// Files as the game reads and saves them: only regular files are read, and a save leaves links,
// modes and read-only files as the user set them.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/pack.h"
#include "platform/prefs_file.h"

namespace {

namespace fs = std::filesystem;

class Folder {
public:
    Folder() {
        char tmpl[] = "/tmp/ziblet-files-test-XXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

mode_t Mode(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Every reader of the game's files; true when it opened the path.
struct Reader {
    const char* name;
    std::function<bool(const std::string&)> open;
};

const Reader kReaders[] = {
    {"WholeFile", [](const std::string& p) { std::string b; return plat::ReadWholeFile(p, b, 1 << 20); }},
    {"FileStart", [](const std::string& p) { std::string b; return plat::ReadFileStart(p, b, 1 << 20); }},
    {"PrefsFile", [](const std::string& p) { plat::PrefsReader r; return r.Open(p, 1 << 20); }},
    {"BriefLzPack", [](const std::string& p) { return !!plat::OpenPack(p, plat::PackFormat::BriefLz); }},
    {"ZipArchive", [](const std::string& p) { return !!plat::OpenPack(p, plat::PackFormat::Zip); }},
};

enum class Kind { Fifo, Folder, Device };

class NotARegularFile : public testing::TestWithParam<std::tuple<Kind, Reader>> {};

// A FIFO without a writer would block an open for ever, and /dev/zero a read: the alarm ends the
// test program instead of letting it hang.
TEST_P(NotARegularFile, CountsAsMissing) {
    Folder dir;
    std::string path = dir / "Ziblet.prefs";
    switch (std::get<0>(GetParam())) {
    case Kind::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
    case Kind::Folder: ASSERT_EQ(mkdir(path.c_str(), 0755), 0); break;
    case Kind::Device:
        path = "/dev/zero";
        if (!fs::is_character_file(path)) GTEST_SKIP() << "no /dev/zero here";
        break;
    }
    alarm(10);
    EXPECT_FALSE(std::get<1>(GetParam()).open(path));
    alarm(0);
}

std::string CaseName(const testing::TestParamInfo<NotARegularFile::ParamType>& i) {
    static const char* const kinds[] = {"Fifo", "Folder", "Device"};
    return std::string(kinds[static_cast<int>(std::get<0>(i.param))]) + "_" + std::get<1>(i.param).name;
}

INSTANTIATE_TEST_SUITE_P(Readers, NotARegularFile,
                         testing::Combine(testing::Values(Kind::Fifo, Kind::Folder, Kind::Device),
                                          testing::ValuesIn(kReaders)),
                         CaseName);

TEST(ReadWholeFile, HoldsTheFileToTheLimit) {
    Folder dir;
    Write(dir / "f", "12345");
    std::string bytes;
    EXPECT_FALSE(plat::ReadWholeFile(dir / "f", bytes, 4));
    ASSERT_TRUE(plat::ReadWholeFile(dir / "f", bytes, 5));
    EXPECT_EQ(bytes, "12345");
}

// Links from the saved name to the file that holds the bytes, made in the test's folder.
struct LinkCase {
    const char* name;
    // Link name and what it points at; "@" starts a path from the test folder, made absolute.
    std::vector<std::pair<std::string, std::string>> links;
    std::string target;                                      // the file the bytes go to
};

class SaveThroughLink : public testing::TestWithParam<LinkCase> {};

TEST_P(SaveThroughLink, KeepsTheLinksAndWritesTheTarget) {
    Folder dir;
    fs::create_directories(dir / "dotfiles");
    const LinkCase& c = GetParam();
    for (const auto& [link, to] : c.links) {
        const std::string where = to.front() == '@' ? dir / to.substr(1) : to;
        ASSERT_EQ(symlink(where.c_str(), (dir / link).c_str()), 0) << link;
    }
    if (c.name != std::string("Dangling")) Write(dir / c.target, "old");
    ASSERT_TRUE(plat::WriteFileReplacing(dir / "Ziblet.prefs", "new bytes"));
    for (const auto& [link, to] : c.links) EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
    EXPECT_EQ(Read(dir / c.target), "new bytes");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / c.target)));
}

INSTANTIATE_TEST_SUITE_P(
    Links, SaveThroughLink,
    testing::Values(LinkCase{"Relative", {{"Ziblet.prefs", "dotfiles/ziblet.prefs"}}, "dotfiles/ziblet.prefs"},
                    LinkCase{"Absolute", {{"Ziblet.prefs", "@dotfiles/ziblet.prefs"}}, "dotfiles/ziblet.prefs"},
                    LinkCase{"Chain",
                             {{"Ziblet.prefs", "dotfiles/current"}, {"dotfiles/current", "ziblet.prefs"}},
                             "dotfiles/ziblet.prefs"},
                    LinkCase{"Dangling", {{"Ziblet.prefs", "dotfiles/ziblet.prefs"}}, "dotfiles/ziblet.prefs"}),
    [](const testing::TestParamInfo<LinkCase>& i) { return std::string(i.param.name); });

TEST(SaveThroughLink, ALoopOfLinksIsNotReplaced) {
    Folder dir;
    ASSERT_EQ(symlink("b", (dir / "Ziblet.prefs").c_str()), 0);
    ASSERT_EQ(symlink("Ziblet.prefs", (dir / "b").c_str()), 0);
    EXPECT_FALSE(plat::WriteFileReplacing(dir / "Ziblet.prefs", "new bytes"));
    EXPECT_TRUE(fs::is_symlink(dir / "Ziblet.prefs"));
    EXPECT_TRUE(fs::is_symlink(dir / "b"));
}

class SaveMode : public testing::TestWithParam<mode_t> {};

TEST_P(SaveMode, AWritableFileKeepsItsMode) {
    Folder dir;
    Write(dir / "f", "old");
    ASSERT_EQ(chmod((dir / "f").c_str(), GetParam()), 0);
    ASSERT_TRUE(plat::WriteFileReplacing(dir / "f", "new"));
    EXPECT_EQ(Read(dir / "f"), "new");
    EXPECT_EQ(Mode(dir / "f"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveMode, testing::Values(0600, 0640, 0664, 0604));

// Read-only is a file without a write bit, so that root, whom no mode stops, leaves it too.
class SaveReadOnly : public testing::TestWithParam<mode_t> {};

TEST_P(SaveReadOnly, LeavesTheFileByteForByte) {
    Folder dir;
    Write(dir / "f", "old bytes\r\n");
    ASSERT_EQ(chmod((dir / "f").c_str(), GetParam()), 0);
    EXPECT_FALSE(plat::WriteFileReplacing(dir / "f", "new"));
    ASSERT_EQ(chmod((dir / "f").c_str(), 0600), 0);  // so that the test can read it, also as a user
    EXPECT_EQ(Read(dir / "f"), "old bytes\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / ""), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveReadOnly, testing::Values(0444, 0400, 0000, 0555));

TEST(Save, ANewFileIsAnOrdinaryOne) {
    Folder dir;
    ASSERT_TRUE(plat::WriteFileReplacing(dir / "f", "new"));
    EXPECT_EQ(Mode(dir / "f"), 0644u);
}

TEST(Save, SomethingOtherThanAFileIsLeftAsItIs) {
    Folder dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
    EXPECT_FALSE(plat::WriteFileReplacing(dir / "fifo", "new"));
    EXPECT_FALSE(plat::WriteFileReplacing(dir / "folder", "new"));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / ""), fs::directory_iterator()), 2);
}

struct StaleCase {
    const char* name;
    bool removed;
};

class StaleTemporaryFile : public testing::TestWithParam<StaleCase> {};

TEST_P(StaleTemporaryFile, IsRemovedOnlyWhenItIsOneOfOurs) {
    Folder dir;
    Write(dir / "Ziblet.prefs", "kept");
    Write(dir / GetParam().name, "left by a save that was stopped");
    plat::RemoveStaleTemporaryFiles(dir / "Ziblet.prefs");
    EXPECT_EQ(fs::exists(dir / GetParam().name), !GetParam().removed);
    EXPECT_EQ(Read(dir / "Ziblet.prefs"), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Names, StaleTemporaryFile,
    testing::Values(StaleCase{"Ziblet.prefs.tmp-Ab12Cd", true}, StaleCase{"Ziblet.prefs.tmp-000000", true},
                    StaleCase{"Ziblet.prefs.tmp-Ab12C", false}, StaleCase{"Ziblet.prefs.tmp-Ab12Cde", false},
                    StaleCase{"Ziblet.prefs.tmp-Ab_2Cd", false}, StaleCase{"Ziblet.prefs.new", false},
                    StaleCase{"Ziblet.prefsX.tmp-Ab12Cd", false}, StaleCase{"Ziblet.scores.tmp-Ab12Cd", false},
                    StaleCase{"ziblet.prefs.tmp-Ab12Cd", false}),
    [](const testing::TestParamInfo<StaleCase>& i) {
        std::string name = i.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(StaleTemporaryFile, OnlyRegularFilesGoAndTheyGoBesideTheLinksTarget) {
    Folder dir;
    fs::create_directories(dir / "dotfiles");
    ASSERT_EQ(symlink("dotfiles/ziblet.prefs", (dir / "Ziblet.prefs").c_str()), 0);
    Write(dir / "dotfiles/ziblet.prefs", "kept");
    Write(dir / "dotfiles/ziblet.prefs.tmp-Ab12Cd", "stale");
    Write(dir / "Ziblet.prefs.tmp-Ab12Cd", "not beside the target");
    fs::create_directories(dir / "dotfiles/ziblet.prefs.tmp-Folder");
    ASSERT_EQ(symlink("ziblet.prefs", (dir / "dotfiles/ziblet.prefs.tmp-Link12").c_str()), 0);
    plat::RemoveStaleTemporaryFiles(dir / "Ziblet.prefs");
    EXPECT_FALSE(fs::exists(dir / "dotfiles/ziblet.prefs.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / "Ziblet.prefs.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::is_directory(dir / "dotfiles/ziblet.prefs.tmp-Folder"));
    EXPECT_TRUE(fs::is_symlink(dir / "dotfiles/ziblet.prefs.tmp-Link12"));
    EXPECT_EQ(Read(dir / "Ziblet.prefs"), "kept");
}

}  // namespace

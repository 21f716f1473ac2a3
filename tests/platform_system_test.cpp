/*
 * Checks the platform layer's random numbers, date patterns, locale names, clock, folders and
 * machine facts, and the filling of descriptors 0 to 2. Pure functions get tables of inputs and
 * expected strings, while calls that read the environment run with a variable replaced for one
 * scope and put back afterwards. The folder tests share one temporary folder held by the platform
 * layer, so a test that needs a fresh one calls RemoveTempFolder first. The descriptor tests do
 * their work in a forked child, which reports through its exit code, because closing the standard
 * descriptors would cut off the test runner itself.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/system.h"
#include "platform/test_seam.h"

namespace {

TEST(RandTest, StaysWithinBothBoundsAndReachesEach) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int n = plat::Rand(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LE(n, 7);
        seen.insert(n);
    }
    // The set drops duplicates and the asserts above have ruled out values outside 3 to 7, so a
    // size of five means that each of 3, 4, 5, 6 and 7 came up.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(plat::Rand(-4, -4), -4);
    // The distance from INT_MIN to INT_MAX does not fit in an int, so a range worked out in int
    // would overflow. Any int is a valid answer there, hence no check on n; the small range drawn
    // next must still hold.
    for (int i = 0; i < 100; ++i) {
        const int n = plat::Rand(INT_MIN, INT_MAX);
        (void)n;
        const int m = plat::Rand(0, 1);
        ASSERT_TRUE(m == 0 || m == 1);
    }
}

TEST(RandTest, GivesEqualChances) {
    int counts[4] = {};
    // The drawn number is the index itself, so this relies on the bounds tested above. Each count
    // should be near 10000 with a standard deviation of about 87, which puts the limits of 9400
    // and 10600 almost seven deviations away.
    for (int i = 0; i < 40000; ++i) ++counts[plat::Rand(0, 3)];
    for (int c : counts) {
        EXPECT_GT(c, 9400);
        EXPECT_LT(c, 10600);
    }
}

TEST(RandTest, EveryRunDrawsTheSameNumbers) {
    plat::seam::ResetRand();
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(plat::Rand(0, 1000));
    plat::seam::ResetRand();
    std::vector<int> again;
    for (int i = 0; i < 50; ++i) again.push_back(plat::Rand(0, 1000));
    EXPECT_EQ(first, again);
    // Two runs of one constant would also compare equal. Fifty draws from 1001 values repeat
    // rarely, so more than 40 different ones shows a real sequence.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 40u);
}

struct DateCase {
    const char* pattern;
    const char* expected;
};

class DateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTest, FillsThePattern) {
    // Month, day, hour, minute and second all have one digit, so a missing leading zero would
    // show. The month counts from 0, so 2 must print as 03.
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 2;  // March
    when.tm_mday = 7;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 1;
    EXPECT_EQ(plat::FormatDateTime(GetParam().pattern, when), GetParam().expected);
}

// Besides full patterns in two orders, the table covers plain text around a token, percent signs
// that start no token and must stay as they are, and an empty pattern.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DateTest,
    ::testing::Values(DateCase{"%yyyy-%mm-%dd--%hh-%ii-%ss", "2026-03-07--09-05-01"},
                      DateCase{"%dd-%mm-%yyyy %hh-%ii-%ss", "07-03-2026 09-05-01"},
                      DateCase{"Log %yyyy.log", "Log 2026.log"}, DateCase{"100% %x %", "100% %x %"},
                      DateCase{"", ""}));

TEST(DateTest, AfternoonHoursUseTheTwentyFourHourClock) {
    std::tm when{};
    when.tm_year = 99;
    when.tm_mon = 11;
    when.tm_mday = 31;
    when.tm_hour = 23;
    when.tm_min = 59;
    when.tm_sec = 59;
    EXPECT_EQ(plat::FormatDateTime("%yyyy-%mm-%dd--%hh-%ii-%ss", when), "1999-12-31--23-59-59");
}

TEST(DateTest, NowHasTheShapeOfTheLogName) {
    const std::string now = plat::FormatDateTime("%yyyy-%mm-%dd--%hh-%ii-%ss");
    // Four digits for the year, ten for the other five fields and six dashes make 20. The time
    // itself changes from run to run, so only the length and the dashes of the date part are
    // compared.
    ASSERT_EQ(now.size(), 20u);
    EXPECT_EQ(now.substr(4, 1) + now.substr(7, 1) + now.substr(10, 2), "----");
}

// A null pointer stands for a variable that is not set, an empty string for one that is set to
// nothing; both make the search go on to the next field.
struct LocaleCase {
    const char *all, *messages, *lang, *expected;
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, ReadsTheFirstSetVariable) {
    const LocaleCase c = GetParam();
    EXPECT_EQ(plat::LocaleNameFrom(c.all, c.messages, c.lang), c.expected);
}

// The part from '.' or '@' on is cut and '_' becomes '-', so "sr_RS@latin" gives "sr-RS". "C" and
// "POSIX" give an empty name, and "C" in the first place ends the search even though "de_DE"
// follows.
INSTANTIATE_TEST_SUITE_P(
    Names, LocaleTest,
    ::testing::Values(LocaleCase{nullptr, nullptr, "de_DE.UTF-8", "de-DE"},
                      LocaleCase{"fr_FR.UTF-8", "de_DE", "en_GB", "fr-FR"},
                      LocaleCase{"", "hu_HU", "en_GB.UTF-8", "hu-HU"},
                      LocaleCase{nullptr, "", "en_US", "en-US"}, LocaleCase{"C", nullptr, "de_DE", ""},
                      LocaleCase{nullptr, nullptr, "POSIX", ""}, LocaleCase{nullptr, nullptr, "C.UTF-8", ""},
                      LocaleCase{nullptr, nullptr, "sr_RS@latin", "sr-RS"},
                      LocaleCase{nullptr, nullptr, "nl", "nl"}, LocaleCase{nullptr, nullptr, nullptr, ""},
                      LocaleCase{"", "", "", ""}));

TEST(LocaleTest, ComesFromTheEnvironment) {
    const char* saved = std::getenv("LC_ALL");
    // The value is copied before setenv, because the pointer from getenv may no longer be valid
    // once the environment changes.
    const std::string keep = saved ? saved : "";
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    EXPECT_EQ(plat::LocaleName(), "pt-BR");
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(ClockTest, CountsMillisecondsFromItsFirstReading) {
    const int64_t start = plat::Millisecs();
    EXPECT_GE(start, 0);
    plat::Delay(5);
    // There is no upper limit, since a sleep may last longer than asked on a busy machine.
    EXPECT_GE(plat::Millisecs() - start, 5);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The old value is copied first, since
    // changing the environment may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (old) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object; the string literals used here do.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(FolderTest, ProgramFolderHoldsTheRunningProgram) {
    const std::string folder = plat::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(plat::PathType(folder + "ziblet_tests"), plat::PathFile);
}

TEST(FolderTest, UserDataFolderFollowsTheXdgRules) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(plat::UserDataFolder(), "/srv/data/");
    }
    {
        // A relative XDG_DATA_HOME is passed over in favour of HOME. The inner scopes put both
        // variables back before the next case sets its own.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(plat::UserDataFolder(), "/home/player/.local/share/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/player/");
        EXPECT_EQ(plat::UserDataFolder(), "/home/player/.local/share/");
    }
    {
        // An empty XDG_DATA_HOME counts as not set, and without HOME there is nothing to build on,
        // so the answer is empty.
        ScopedEnv xdg("XDG_DATA_HOME", "");
        ScopedEnv home("HOME", nullptr);
        EXPECT_EQ(plat::UserDataFolder(), "");
    }
}

TEST(FolderTest, TempFolderIsPrivateAndRemovedWithItsContent) {
    const std::string temp = plat::TempFolder();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '/');
    EXPECT_EQ(plat::PathType(temp), plat::PathFolder);
    // A second call returns the same folder until RemoveTempFolder is called; after that a new one
    // with another name is made.
    EXPECT_EQ(plat::TempFolder(), temp);
    ASSERT_TRUE(plat::CreateFolder(temp + "lang"));
    std::ofstream(temp + "lang/en_GB.language") << "x";
    plat::RemoveTempFolder();
    EXPECT_EQ(plat::PathType(temp), plat::PathNone);
    const std::string next = plat::TempFolder();
    EXPECT_NE(next, temp);
    EXPECT_EQ(plat::PathType(next), plat::PathFolder);
}

TEST(FolderTest, TempFolderLiesUnderTmpdir) {
    // An existing temporary folder would be returned again without a look at TMPDIR, so it has to
    // go first.
    plat::RemoveTempFolder();
    const std::string base = std::string(ZIBLET_BUILD_DIR) + "/tmpdir-test";
    plat::CreateFolder(base);
    ScopedEnv tmpdir("TMPDIR", base.c_str());
    const std::string temp = plat::TempFolder();
    EXPECT_EQ(temp.rfind(base + "/", 0), 0u) << temp;
    // This must come before the base folder is removed, because std::filesystem::remove throws on
    // a folder that is not empty.
    plat::RemoveTempFolder();
    std::filesystem::remove(base);
}

TEST(FolderTest, CreatesListsAndTellsFilesFromFolders) {
    const std::string dir = plat::TempFolder() + "scan";
    EXPECT_EQ(plat::PathType(dir), plat::PathNone);
    ASSERT_TRUE(plat::CreateFolder(dir));
    EXPECT_FALSE(plat::CreateFolder(dir));  // already there
    EXPECT_FALSE(plat::CreateFolder(dir + "/a/b"));  // one level at a time
    EXPECT_EQ(plat::PathType(dir), plat::PathFolder);
    std::ofstream(dir + "/de_DE.language") << "x";
    std::ofstream(dir + "/en_GB.flag") << "";
    // The folder is named like a language file, so it can be missing from the list only because it
    // is a folder, not because of its name.
    ASSERT_TRUE(plat::CreateFolder(dir + "/sub.language"));
    EXPECT_EQ(plat::PathType(dir + "/de_DE.language"), plat::PathFile);

    std::vector<std::string> names;
    ASSERT_TRUE(plat::ListFolder(dir, names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"de_DE.language", "en_GB.flag"}));
    // The vector still holds two names from the call before; a size of 2 rather than 4 shows that
    // ListFolder replaces the content. A failed call empties it as well.
    ASSERT_TRUE(plat::ListFolder(dir + "/", names));
    EXPECT_EQ(names.size(), 2u);
    EXPECT_FALSE(plat::ListFolder(dir + "/missing", names));
    EXPECT_TRUE(names.empty());
    plat::RemoveTempFolder();
}

TEST(SystemFactsTest, DescribeThisMachine) {
    const std::string cpu = plat::CpuName();
#if defined(__x86_64__) || defined(__i386__)
    ASSERT_FALSE(cpu.empty());
    EXPECT_NE(cpu[0], ' ');
#endif
    EXPECT_GE(plat::TotalCpuCores(), 1);
    EXPECT_GE(plat::AvailableCpuCores(), 1);
    EXPECT_GT(plat::TotalMemory(), 0u);
    EXPECT_LE(plat::FreeMemory(), plat::TotalMemory());
    EXPECT_EQ(plat::SystemVersion(), 200);
}

}  // namespace

namespace {

// Which of descriptors 0, 1, 2 a launcher left closed (bit n for descriptor n).
class StandardDescriptors : public testing::TestWithParam<int> {};

std::string Target(int fd) {
    char buf[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. A closed
    // descriptor has no link and gives an empty string, which matches neither expected target.
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

}  // namespace

TEST_P(StandardDescriptors, ClosedOnesReadAsDevNullAndNoFileTakesTheirPlace) {
    const int closed = GetParam();
    const std::string marker = std::filesystem::temp_directory_path() / ("ziblet-fds-" + std::to_string(getpid()));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The open ones point at a file of our own, so that it shows they are left alone.
        const int m = open(marker.c_str(), O_RDWR | O_CREAT, 0600);
        for (int fd = 0; fd <= 2; ++fd) {
            // With closed = 6, binary 110, descriptors 1 and 2 are closed and 0 becomes a copy of
            // m.
            if (closed & (1 << fd)) close(fd);
            else dup2(m, fd);
        }
        if (m > 2) close(m);
        plat::FillStandardDescriptors();
        // open returns the lowest free number, so a result of 2 or less means that a gap was left
        // among the standard descriptors.
        const int later = open(marker.c_str(), O_RDONLY);
        if (later <= 2) _exit(10);
        for (int fd = 0; fd <= 2; ++fd) {
            const std::string want = (closed & (1 << fd)) ? "/dev/null" : marker;
            if (Target(fd) != want) _exit(11 + fd);
        }
        // _exit ends the child at once, so it neither runs the rest of the test program nor
        // flushes buffers copied from the parent.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Removed ahead of the status checks, because a failing ASSERT leaves the test at once and
    // would leave the file behind.
    std::filesystem::remove(marker);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: a file became a standard descriptor; 11+n: descriptor n is wrong";
}

INSTANTIATE_TEST_SUITE_P(Closed, StandardDescriptors, testing::Values(0, 1, 2, 4, 6, 7),
                         [](const testing::TestParamInfo<int>& i) {
                             // The mask 6 becomes "Fd1Fd2". A test name may not be empty, so 0 is
                             // called "None".
                             std::string name;
                             for (int fd = 0; fd <= 2; ++fd)
                                 if (i.param & (1 << fd)) name += "Fd" + std::to_string(fd);
                             return name.empty() ? std::string("None") : name;
                         });

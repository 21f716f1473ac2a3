// Files as the game reads and saves them: only regular files are read, and a save leaves links,
// modes and read-only files as the user set them.
#include "platform/files.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Gives a test its own new directory and removes it with all its contents when the test returns,
// also when an ASSERT returns early. Tests can therefore reuse names such as "Ziblet.prefs"
// without seeing each other's files.
class Folder {
public:
    Folder() {
        // mkdtemp writes the chosen name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/ziblet-files-test-XXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~Folder() {
        std::error_code ec;
        // The overload with an error_code reports a failure instead of throwing, which a
        // destructor must not do.
        fs::remove_all(path_, ec);
    }
    // An empty name gives the folder itself with a trailing slash; the tests use dir / "" to list
    // the folder or to change its mode and owner.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// The stream is a temporary, so it is flushed and closed before the function returns, and the next
// call in the test sees the whole content. An existing file is truncated first, and a link is
// followed to its target.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Follows links. A file that cannot be opened reads as an empty string, so comparing with a
// non-empty text also checks that the file is there.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Masks off the file type and keeps the permission, setuid, setgid and sticky bits. A failed stat
// gives 0, the same as a file of mode 0000. Links are followed.
mode_t Mode(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Every reader of the game's files; true when it opened the path.
struct Reader {
    // Becomes part of a test's name, so it may hold letters, digits and underscores only.
    const char* name;
    std::function<bool(const std::string&)> open;
};

// Each entry reduces a different reading function to the same yes or no, so that one test body
// serves them all. The bytes read are dropped. Where a limit is passed it is 1 << 20, or 1048576
// bytes, far above what these tests need, so a refusal is not caused by size.
const Reader kReaders[] = {
    {"WholeFile", [](const std::string& p) { std::string b; return plat::ReadWholeFile(p, b, 1 << 20); }},
    {"FileStart", [](const std::string& p) { std::string b; return plat::ReadFileStart(p, b, 1 << 20); }},
    {"PrefsFile", [](const std::string& p) { plat::PrefsReader r; return r.Open(p, 1 << 20); }},
    {"BriefLzPack", [](const std::string& p) { return !!plat::OpenPack(p, plat::PackFormat::BriefLz); }},
    {"ZipArchive", [](const std::string& p) { return !!plat::OpenPack(p, plat::PackFormat::Zip); }},
};

// The order matters: CaseName uses the value as an index into its own list of names.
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
        // The device lies outside the test's folder, so this case replaces the path instead of
        // creating something at it.
        path = "/dev/zero";
        if (!fs::is_character_file(path)) GTEST_SKIP() << "no /dev/zero here";
        break;
    }
    alarm(10);
    EXPECT_FALSE(std::get<1>(GetParam()).open(path));
    // Cancels the pending alarm. Left running, it would end the program during a later test.
    alarm(0);
}

// Builds names such as "Fifo_WholeFile" or "Device_ZipArchive", so a failure shows both the kind
// of path and the reader.
std::string CaseName(const testing::TestParamInfo<NotARegularFile::ParamType>& i) {
    // Must list the names in the order of Kind, and needs a new entry whenever Kind gets one.
    static const char* const kinds[] = {"Fifo", "Folder", "Device"};
    return std::string(kinds[static_cast<int>(std::get<0>(i.param))]) + "_" + std::get<1>(i.param).name;
}

// Crosses the three kinds with the five readers, giving 15 cases. A reader added to kReaders is
// tested against each kind without further changes.
INSTANTIATE_TEST_SUITE_P(Readers, NotARegularFile,
                         testing::Combine(testing::Values(Kind::Fifo, Kind::Folder, Kind::Device),
                                          testing::ValuesIn(kReaders)),
                         CaseName);

// The limit is inclusive: a file of 5 bytes is refused at a limit of 4 and read at a limit of 5.
// It is refused as a whole, not cut to the first 4 bytes.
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
    // Names the test and also steers it: the case called "Dangling" gets no target file before the
    // save.
    const char* name;
    // Link name and what it points at; "@" starts a path from the test folder, made absolute.
    std::vector<std::pair<std::string, std::string>> links;
    std::string target;                                      // the file the bytes go to
};

class SaveThroughLink : public testing::TestWithParam<LinkCase> {};

TEST_P(SaveThroughLink, KeepsTheLinksAndWritesTheTarget) {
    Folder dir;
    // Has to exist before the save, since in the dangling case the target is created inside it.
    fs::create_directories(dir / "dotfiles");
    const LinkCase& c = GetParam();
    for (const auto& [link, to] : c.links) {
        // "@dotfiles/ziblet.prefs" becomes the test folder's path followed by
        // "/dotfiles/ziblet.prefs". Other values stay as they are, and the system resolves them
        // from the folder that holds the link: in the chain, dotfiles/current points at
        // "ziblet.prefs", which means dotfiles/ziblet.prefs. The value must not be empty, because
        // front() is called on it.
        const std::string where = to.front() == '@' ? dir / to.substr(1) : to;
        ASSERT_EQ(symlink(where.c_str(), (dir / link).c_str()), 0) << link;
    }
    // The conversion to std::string makes this a comparison of text; two char pointers would be
    // compared by address. Without the old file, the save has to create the target through the
    // link.
    if (c.name != std::string("Dangling")) Write(dir / c.target, "old");
    ASSERT_TRUE(plat::WriteFileReplacing(dir / "Ziblet.prefs", "new bytes"));
    // is_symlink looks at the link itself, so a save that renamed its new file over the link would
    // fail here even though the content reads back correctly.
    for (const auto& [link, to] : c.links) EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
    EXPECT_EQ(Read(dir / c.target), "new bytes");
    // symlink_status does not follow links, so the target itself has to be a regular file.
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

// Ziblet.prefs points at b and b points back, so there is no final file to write. The save has to
// report failure and leave both links, instead of putting a regular file in place of one of them.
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
    // The cases have different modes, so a save that gave its result one fixed mode would fail for
    // some of them. 0664 also has the group's write bit, which a usual umask of 022 takes from a
    // newly created file.
    EXPECT_EQ(Mode(dir / "f"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveMode, testing::Values(0600, 0640, 0664, 0604));

// Read-only is a file without a write bit, so that root, whom no mode stops, leaves it too.
class SaveReadOnly : public testing::TestWithParam<mode_t> {};

TEST_P(SaveReadOnly, LeavesTheFileByteForByte) {
    Folder dir;
    Write(dir / "f", "old bytes\r\n");
    ASSERT_EQ(chmod((dir / "f").c_str(), GetParam()), 0);
    // A rename needs write permission on the folder, not on the file it replaces, so the system
    // alone would not stop a save that works by renaming. The refusal has to come from a look at
    // the file's mode.
    EXPECT_FALSE(plat::WriteFileReplacing(dir / "f", "new"));
    ASSERT_EQ(chmod((dir / "f").c_str(), 0600), 0);  // so that the test can read it, also as a user
    EXPECT_EQ(Read(dir / "f"), "old bytes\r\n");
    // Counts the entries in the folder: 1 is the file itself, so the refused save left no
    // temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / ""), fs::directory_iterator()), 1);
}

// 0555 shows that execute bits do not make a file writable, and 0000 that a file without any
// permission is left alone too.
INSTANTIATE_TEST_SUITE_P(Modes, SaveReadOnly, testing::Values(0444, 0400, 0000, 0555));

TEST(Save, ANewFileIsAnOrdinaryOne) {
    Folder dir;
    ASSERT_TRUE(plat::WriteFileReplacing(dir / "f", "new"));
    // Mode gives 0 for a missing file, so this also shows that the file was created.
    EXPECT_EQ(Mode(dir / "f"), 0644u);
}

TEST(Save, SomethingOtherThanAFileIsLeftAsItIs) {
    Folder dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
    // A rename can replace a FIFO without an error, so the types are checked again below and not
    // just the return value.
    EXPECT_FALSE(plat::WriteFileReplacing(dir / "fifo", "new"));
    EXPECT_FALSE(plat::WriteFileReplacing(dir / "folder", "new"));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    // The FIFO and the folder are the two entries; a third would be a leftover temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / ""), fs::directory_iterator()), 2);
}

// The id of a process that has ended (a child made and reaped for it).
pid_t DeadProcess() {
    // Being static, the child is made once and later calls return the same id, so names built at
    // different points of a test agree.
    static const pid_t pid = [] {
        const pid_t child = fork();
        // _exit skips the exit handlers and does not flush output buffers copied from the parent,
        // which would otherwise be printed twice.
        if (child == 0) _exit(0);
        // Until it is reaped, an ended child is still in the process table and its id still counts
        // as in use.
        waitpid(child, nullptr, 0);
        return child;
    }();
    return pid;
}

// A temporary file's name with "{dead}" and "{live}" standing for a writer's process id.
std::string WithWriter(std::string name) {
    // The live writer is the test program itself, which is certain to be running during the
    // cleanup.
    const std::pair<std::string, pid_t> writers[] = {{"{dead}", DeadProcess()}, {"{live}", getpid()}};
    // Replaces each mark as often as it occurs. If the ended process had id 4321,
    // "Ziblet.prefs.tmp-{dead}-Ab12Cd" would become "Ziblet.prefs.tmp-4321-Ab12Cd". The inner loop
    // ends because the digits put in never contain a mark.
    for (const auto& [mark, pid] : writers)
        for (size_t at; (at = name.find(mark)) != std::string::npos;)
            name.replace(at, mark.size(), std::to_string(pid));
    return name;
}

// GoogleTest accepts letters, digits and underscores in a test's name, so "Ziblet.prefs.new"
// becomes "Ziblet_prefs_new". Two cases that differ in punctuation alone would get the same name,
// which is not allowed within a suite.
std::string TestName(std::string name) {
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

struct StaleCase {
    // The file name with its marks still in it. The test's name is made from this form, so it
    // stays the same from run to run while the process ids change.
    const char* name;
    bool removed;
};

class StaleTemporaryFile : public testing::TestWithParam<StaleCase> {};

TEST_P(StaleTemporaryFile, IsRemovedOnlyWhenItIsOneOfOursAndItsWriterHasEnded) {
    Folder dir;
    const std::string name = WithWriter(GetParam().name);
    Write(dir / "Ziblet.prefs", "kept");
    Write(dir / name, "left by a save that was stopped");
    // Takes the path of the saved file, not of a temporary one; the candidates are found from that
    // name.
    plat::RemoveStaleTemporaryFiles(dir / "Ziblet.prefs");
    EXPECT_EQ(fs::exists(dir / name), !GetParam().removed);
    EXPECT_EQ(Read(dir / "Ziblet.prefs"), "kept");
}

// The removed names consist of the saved file's name, ".tmp-", the id of an ended process, "-" and
// six letters or digits. The kept ones each break one part of this: five or seven characters at
// the end, an underscore among them, a leading zero or a letter in the id, a doubled dash, or a
// file name that differs in a single letter's case.
INSTANTIATE_TEST_SUITE_P(
    Names, StaleTemporaryFile,
    testing::Values(StaleCase{"Ziblet.prefs.tmp-{dead}-Ab12Cd", true},
                    StaleCase{"Ziblet.prefs.tmp-{dead}-000000", true},
                    // a running copy's save
                    StaleCase{"Ziblet.prefs.tmp-{live}-Ab12Cd", false},
                    // names without a writer: another program's, or an older game's
                    StaleCase{"Ziblet.prefs.tmp-Ab12Cd", false}, StaleCase{"Ziblet.prefs.tmp-000000", false},
                    StaleCase{"Ziblet.prefs.tmp-Ab12C", false}, StaleCase{"Ziblet.prefs.tmp-Ab12Cde", false},
                    StaleCase{"Ziblet.prefs.tmp-Ab_2Cd", false}, StaleCase{"Ziblet.prefs.new", false},
                    // a writer's id, but not the rest of the name
                    StaleCase{"Ziblet.prefs.tmp-{dead}-Ab12C", false},
                    StaleCase{"Ziblet.prefs.tmp-{dead}-Ab12Cde", false},
                    StaleCase{"Ziblet.prefs.tmp-{dead}-Ab_2Cd", false},
                    StaleCase{"Ziblet.prefs.tmp-0{dead}-Ab12Cd", false},
                    StaleCase{"Ziblet.prefs.tmp-{dead}x-Ab12Cd", false},
                    StaleCase{"Ziblet.prefs.tmp--{dead}-Ab12Cd", false},
                    StaleCase{"Ziblet.prefs.tmp-{dead}-{dead}-Ab12Cd", false},
                    // another file's
                    StaleCase{"Ziblet.prefsX.tmp-{dead}-Ab12Cd", false},
                    StaleCase{"Ziblet.scores.tmp-{dead}-Ab12Cd", false},
                    StaleCase{"ziblet.prefs.tmp-{dead}-Ab12Cd", false}),
    [](const testing::TestParamInfo<StaleCase>& i) { return TestName(i.param.name); });

TEST(StaleTemporaryFile, OnlyRegularFilesGoAndTheyGoBesideTheLinksTarget) {
    Folder dir;
    fs::create_directories(dir / "dotfiles");
    // The cleanup is called with the link's name, but a save through the link writes in dotfiles,
    // so that is where leftovers have to be looked for.
    ASSERT_EQ(symlink("dotfiles/ziblet.prefs", (dir / "Ziblet.prefs").c_str()), 0);
    Write(dir / "dotfiles/ziblet.prefs", "kept");
    const std::string stale = WithWriter("dotfiles/ziblet.prefs.tmp-{dead}-Ab12Cd");
    Write(dir / stale, "stale");
    // Beside the link, a running copy's, other programs' and things that are not files: all kept.
    const std::vector<std::string> kept = {WithWriter("Ziblet.prefs.tmp-{dead}-Ab12Cd"),
                                           WithWriter("dotfiles/ziblet.prefs.tmp-{live}-Ab12Cd"),
                                           "dotfiles/ziblet.prefs.tmp-a1b2c3", "dotfiles/prefs.tmp-a1b2c3",
                                           WithWriter("dotfiles/prefs.tmp-{dead}-a1b2c3")};
    for (const std::string& name : kept) Write(dir / name, "not stale");
    // "Folder", "Link12" and "Fifo12" are six letters or digits each, so these three names match
    // the pattern of a stale file completely. What keeps them is their type alone.
    const std::string folder = WithWriter("dotfiles/ziblet.prefs.tmp-{dead}-Folder");
    const std::string link = WithWriter("dotfiles/ziblet.prefs.tmp-{dead}-Link12");
    const std::string fifo = WithWriter("dotfiles/ziblet.prefs.tmp-{dead}-Fifo12");
    fs::create_directories(dir / folder);
    // Points at a regular file, so a type check that followed the link would take it for one.
    ASSERT_EQ(symlink("ziblet.prefs", (dir / link).c_str()), 0);
    ASSERT_EQ(mkfifo((dir / fifo).c_str(), 0644), 0);
    alarm(10);  // a FIFO that were opened to wait for a writer would hang
    plat::RemoveStaleTemporaryFiles(dir / "Ziblet.prefs");
    alarm(0);
    EXPECT_FALSE(fs::exists(dir / stale));
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_TRUE(fs::is_directory(dir / folder));
    EXPECT_TRUE(fs::is_symlink(dir / link));
    EXPECT_TRUE(fs::is_fifo(dir / fifo));
    EXPECT_EQ(Read(dir / "Ziblet.prefs"), "kept");
}

// A writer this process cannot see (another pid namespace) still holds its file's lock.
TEST(StaleTemporaryFile, AFileASaveHoldsIsKept) {
    Folder dir;
    const std::string name = dir / WithWriter("Ziblet.prefs.tmp-{dead}-Ab12Cd");
    Write(name, "being written");
    // An flock lock belongs to the opened file, not to the process. A second open of the same file
    // conflicts with it even within this process, so the test can play both the save and the
    // cleanup.
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    plat::RemoveStaleTemporaryFiles(dir / "Ziblet.prefs");
    EXPECT_TRUE(fs::exists(name));
    // Closing the only descriptor releases the lock. The second cleanup then removes the same
    // file, which shows that the lock was what kept it.
    close(fd);
    plat::RemoveStaleTemporaryFiles(dir / "Ziblet.prefs");
    EXPECT_FALSE(fs::exists(name));
}

// Sorted because a directory is iterated in no particular order. Names come without their path and
// subfolders are not entered, so a comparison with one expected name also finds leftover temporary
// files.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Two copies of the game in one folder, each starting (which clears stale temporary files) and
// saving over and over: every save lands whole, and the last rename wins.
TEST(TwoCopies, SavingIntoOneFolderAtOnceBothEndWithAWholeFile) {
    constexpr int kSaves = 150;
    Folder dir;
    const std::string path = dir / "Ziblet.prefs";
    Write(path, "old");
    // Copy 0 writes 40000 times 'a' and copy 1 'b', followed by the save's number. Copy 0's last
    // save is 40000 letters and "149", 40003 bytes in all. A cut or mixed file equals neither
    // copy's text.
    const auto bytes = [](int copy, int save) {
        return std::string(40000, static_cast<char>('a' + copy)) + std::to_string(save);
    };
    std::vector<pid_t> copies;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int lost = 0;
            for (int save = 0; save < kSaves; ++save) {
                // Runs while the other copy may be in the middle of a save. If it took that copy's
                // temporary file for a stale one, the other save would fail and be counted as
                // lost.
                plat::RemoveStaleTemporaryFiles(path);
                if (!plat::WriteFileReplacing(path, bytes(copy, save))) ++lost;
            }
            // The child must end here; returning would let it carry on with the test program's
            // remaining work as a second process.
            _exit(lost == 0 ? 0 : 1);
        }
        copies.push_back(pid);
    }
    // Both children have to end before the file is read, or a later save could still replace it.
    for (const pid_t pid : copies) {
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy lost a save";
    }
    const std::string last = Read(path);
    // The last rename of all is the final save of one of the copies, so two contents are possible.
    // The message gives the size instead of some 40000 characters.
    EXPECT_TRUE(last == bytes(0, kSaves - 1) || last == bytes(1, kSaves - 1)) << last.size() << " bytes";
    EXPECT_EQ(Listing(dir / ""), std::vector<std::string>{"Ziblet.prefs"});
}

// Plain numbers are enough here: chown and setresuid do not need an account with that id. The two
// users and two groups must differ from each other and from root's 0.
constexpr uid_t kUser = 12345;
constexpr gid_t kUserGroup = 12345;
constexpr uid_t kOtherUser = 12347;
constexpr gid_t kOtherGroup = 12347;

// Runs the call in a child process, as the user kUser (and only its own group) when asUser; its
// exit status: 0 true, 1 false, 2 when it could not become the user.
int InChild(bool asUser, const std::function<bool()>& call) {
    const pid_t pid = fork();
    if (pid == 0) {
        // The order is needed: once the user id is given up, the process may no longer change its
        // groups. Setting the real, effective and saved ids together leaves no way back to root.
        // Clearing the extra groups keeps root's memberships from affecting the result.
        if (asUser && (setgroups(0, nullptr) != 0 || setresgid(kUserGroup, kUserGroup, kUserGroup) != 0 ||
                       setresuid(kUser, kUser, kUser) != 0))
            _exit(2);
        // The change of user ends with the child, so the parent keeps the rights it needs to check
        // and remove the files. Variables that the call changes do not reach the parent either.
        _exit(call() ? 0 : 1);
    }
    int status = -1;
    // A failed fork or a child ended by a signal also gives 2, so callers rule out 2 before they
    // read the result as true or false.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 2;
    return WEXITSTATUS(status);
}

struct OwnerCase {
    const char* name;
    bool asUser;  // else as root
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool saved;  // else left as it is
};

class SaveOwner : public testing::TestWithParam<OwnerCase> {};

TEST_P(SaveOwner, KeepsTheOwnerAndGroupOrLeavesTheFile) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to give the files their owners";
    const OwnerCase& c = GetParam();
    Folder dir;
    // mkdtemp makes the folder for its owner alone. With 0777 the other user can create and rename
    // files in it, so the outcome depends on the file's owner and group and not on the folder.
    ASSERT_EQ(chmod((dir / "").c_str(), 0777), 0);
    const std::string path = dir / "Ziblet.prefs";
    Write(path, "old bytes\r\n");
    ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    const int result = InChild(c.asUser, [&] { return plat::WriteFileReplacing(path, "new bytes"); });
    ASSERT_NE(result, 2);
    EXPECT_EQ(result == 0, c.saved);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Checked after refused saves too: owner, group and mode have to be the same in either
    // outcome.
    EXPECT_EQ(st.st_uid, c.owner);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    EXPECT_EQ(Read(path), c.saved ? "new bytes" : "old bytes\r\n");
    EXPECT_EQ(Listing(dir / ""), std::vector<std::string>{"Ziblet.prefs"});
}

// A file newly created by a user belongs to that user, and only root can give it to someone else.
// So a user's save over another's file is refused although mode 0666 would allow writing. In the
// last case the user owns the file, but InChild left it without group 12347, so it cannot give
// that group to a new file.
INSTANTIATE_TEST_SUITE_P(
    Owners, SaveOwner,
    testing::Values(OwnerCase{"RootOverAUsersFile", false, kUser, kUserGroup, 0600, true},
                    OwnerCase{"RootOverAUsersSharedFile", false, kUser, kOtherGroup, 0664, true},
                    OwnerCase{"RootOverItsOwnFile", false, 0, 0, 0644, true},
                    OwnerCase{"AUserOverItsOwnFile", true, kUser, kUserGroup, 0644, true},
                    OwnerCase{"AUserOverAnotherUsersFile", true, kOtherUser, kOtherGroup, 0666, false},
                    OwnerCase{"AUserOverRootsFile", true, 0, 0, 0666, false},
                    OwnerCase{"AUserOverAGroupNotItsOwn", true, kUser, kOtherGroup, 0666, false}),
    [](const testing::TestParamInfo<OwnerCase>& i) { return std::string(i.param.name); });

struct InPlaceCase {
    const char* name;
    const char* old;  // nullptr: the link dangles
    mode_t mode;
    bool saved;
};

class SaveIntoAClosedFolder : public testing::TestWithParam<InPlaceCase> {};

// The link's target may be written, its folder may not take a new file: the file itself is written.
// Root writes into any folder, so there the save runs as a user.
TEST_P(SaveIntoAClosedFolder, WritesALinksTargetInPlace) {
    const InPlaceCase& c = GetParam();
    // Any other user is already held back by the folder's mode, so the child then runs the save
    // without changing its ids.
    const bool asUser = geteuid() == 0;
    Folder dir;
    fs::create_directories(dir / "linked");
    const std::string target = dir / "linked/prefs";
    if (c.old != nullptr) Write(target, c.old);
    ASSERT_EQ(symlink(target.c_str(), (dir / "Ziblet.prefs").c_str()), 0);
    if (c.old != nullptr) {
        ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
    }
    if (asUser) {
        // The user needs the outer folder as well, which mkdtemp closed to others. lchown changes
        // the link itself instead of its target.
        for (const std::string& name : {dir / "", dir / "linked", target, dir / "Ziblet.prefs"}) {
            // symlink_status sees a dangling link as existing, so the link gets its owner while
            // the missing target is skipped.
            if (fs::exists(fs::symlink_status(name))) {
                ASSERT_EQ(lchown(name.c_str(), kUser, kUserGroup), 0) << name;
            }
        }
    }
    // Taken after the change of owner, so that the comparison at the end sees what the save did
    // and nothing else.
    struct stat before {};
    if (c.old != nullptr) {
        ASSERT_EQ(stat(target.c_str(), &before), 0);
    }
    // Without write permission on the folder, no file can be created, renamed or removed in it, so
    // the way through a temporary file is closed.
    ASSERT_EQ(chmod((dir / "linked").c_str(), 0555), 0);
    const int result = InChild(asUser, [&] { return plat::WriteFileReplacing(dir / "Ziblet.prefs", "new bytes\r\n"); });
    // Opened again before the next assertion, which may return early: Folder could not delete the
    // contents of a closed folder as an ordinary user.
    ASSERT_EQ(chmod((dir / "linked").c_str(), 0755), 0);
    ASSERT_NE(result, 2);
    EXPECT_EQ(result == 0, c.saved);
    EXPECT_TRUE(fs::is_symlink(dir / "Ziblet.prefs"));
    // With no file to write into and no right to create one, the save fails and must leave the
    // link dangling.
    if (c.old == nullptr) {
        EXPECT_FALSE(fs::exists(target));
        return;
    }
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);  // so that the test can read it, also as a user
    // In the "Shorter" case the old text has 35 bytes and the new one 11, so the file must also be
    // cut, or 24 old bytes would remain at the end.
    EXPECT_EQ(Read(target), c.saved ? "new bytes\r\n" : c.old);
    struct stat after {};
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    // The same inode number shows that the existing file was written; a rename would have put
    // another one in its place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(Listing(dir / "linked"), std::vector<std::string>{"prefs"});
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveIntoAClosedFolder,
    testing::Values(InPlaceCase{"Longer", "old", 0644, true},
                    InPlaceCase{"Shorter", "old bytes, more than the new ones\r\n", 0644, true},
                    InPlaceCase{"Private", "old", 0600, true},
                    InPlaceCase{"ReadOnly", "old", 0444, false},
                    InPlaceCase{"Dangling", nullptr, 0, false}),
    [](const testing::TestParamInfo<InPlaceCase>& i) { return std::string(i.param.name); });

}  // namespace

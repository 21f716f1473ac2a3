#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace plat {

namespace {

constexpr std::string_view kTempMark = ".tmp-";
// Links followed before a chain counts as a loop (the system's own limit).
constexpr int kMaxLinkHops = 40;
// Room for a link's target when the system gives it no length.
constexpr size_t kUnknownLinkLength = 4096;
constexpr std::string_view kTempPattern = "XXXXXX";
// Tries at a temporary file whose name another copy's start-up took before it was locked.
constexpr int kTempFileTries = 3;

// The file a path names once its symbolic links are followed (a dangling link gives the path it
// points at, where a write creates the file); empty when the links cannot be followed.
std::string LinkTarget(std::string path) {
    for (int hops = 0; hops < kMaxLinkHops; ++hops) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::vector<char> target(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : kUnknownLinkLength + 1);
        const ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) return "";
        std::string next(target.data(), static_cast<size_t>(n));
        const size_t slash = path.rfind('/');
        if (next.front() != '/' && slash != std::string::npos)
            next = path.substr(0, slash + 1) + next;
        path = std::move(next);
    }
    return "";  // a loop of links
}

// Writes all the bytes to the descriptor, through interruptions.
bool WriteAll(int fd, const char* p, size_t left) {
    while (left > 0) {
        const ssize_t w = write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        left -= static_cast<size_t>(w);
    }
    return true;
}

// Root may write any file, so a file without a single write bit counts as read-only for root too.
bool IsReadOnly(const std::string& path, const struct stat& st) {
    return (st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

}  // namespace

void FolderCloser::operator()(DIR* dir) const { closedir(dir); }

bool FileDescriptor::Close() {
    if (fd_ < 0) return true;
    return close(std::exchange(fd_, -1)) == 0;
}

OutputFile::OutputFile(const std::string& path)
    : fd_(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {}

bool OutputFile::Write(const void* data, std::size_t size) {
    return fd_ && WriteAll(fd_.get(), static_cast<const char*>(data), size);
}

FileDescriptor OpenRegularFile(const std::string& path, uint64_t* size) {
    // The type is checked before the open, so a FIFO or a device is never opened, and again on the
    // descriptor, in case the name changed in between; O_NONBLOCK keeps that open from waiting.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return {};
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const int flags = fcntl(fd.get(), F_GETFL);
    if (flags != -1) fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    if (size != nullptr) *size = static_cast<uint64_t>(st.st_size);
    return fd;
}

namespace {

// Reads at most `limit` bytes from the file's start; `more` says whether it holds more than that,
// as it was opened or as it grew while it was read. A file that was opened longer is read only
// when its start is wanted, never read whole.
bool ReadStart(const std::string& path, std::string& bytes, uint64_t limit, bool startWanted,
               bool& more) {
    uint64_t size = 0;
    const FileDescriptor fd = OpenRegularFile(path, &size);
    bytes.clear();
    more = size > limit;
    if (!fd) return false;
    if (more && !startWanted) return true;
    char buffer[65536];
    for (;;) {
        const uint64_t room = limit - bytes.size();
        // One byte past the limit tells a file that grew from one that ends there.
        const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof buffer, room + 1));
        const ssize_t n = read(fd.get(), buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        const uint64_t got = static_cast<uint64_t>(n);
        bytes.append(buffer, static_cast<size_t>(std::min(got, room)));
        if (got > room) {
            more = true;
            return true;
        }
    }
}

}  // namespace

FileRead ReadFileWithin(const std::string& path, std::string& bytes, uint64_t maxSize) {
    bool more = false;
    if (!ReadStart(path, bytes, maxSize, false, more)) return FileRead::Missing;
    if (!more) return FileRead::Read;
    bytes.clear();
    return FileRead::TooLong;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, uint64_t maxSize) {
    return ReadFileWithin(path, bytes, maxSize) == FileRead::Read;
}

bool ReadFileStart(const std::string& path, std::string& bytes, uint64_t count) {
    bool more = false;
    return ReadStart(path, bytes, count, true, more);
}

namespace {

// A temporary file is "<name>.tmp-<writer's process id>-XXXXXX", so that start-up knows whose it
// is and leaves the files of a running copy and every other program's files alone.
std::string TempPrefix(const std::string& file) { return file + std::string(kTempMark); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A file of another owner is left as it is, unless the process may give files away (root).
bool MayKeepOwner(const struct stat& st) { return st.st_uid == geteuid() || geteuid() == 0; }

// Makes the temporary file beside target and holds a lock on it until the save ends, so that no
// start-up takes it away, also one that cannot see this process (another pid namespace). errno
// tells why when there is none.
FileDescriptor MakeTemporaryFile(const std::string& target, std::string& temp) {
    for (int tries = 0; tries < kTempFileTries; ++tries) {
        temp = TempPrefix(target) + std::to_string(getpid()) + "-" + std::string(kTempPattern);
        FileDescriptor fd(mkstemp(temp.data()));
        if (!fd) return {};
        // Where the file system has no locks, the process id alone tells that the file is in use.
        if (flock(fd.get(), LOCK_EX) != 0) return fd;
        struct stat mine {}, named {};
        if (fstat(fd.get(), &mine) == 0 && lstat(temp.c_str(), &named) == 0 && SameFile(mine, named)) return fd;
        // Removed between its making and its lock: the name is no longer this file's.
    }
    errno = EEXIST;
    return {};
}

// The new file takes the old one's owner and group; false when the process may not set them.
bool KeepOwner(int fd, const struct stat& old) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return false;
    if (st.st_uid == old.st_uid && st.st_gid == old.st_gid) return true;
    return fchown(fd, old.st_uid, old.st_gid) == 0;
}

// For a file the process may write in a folder where it may not make one: the bytes, all in
// memory already, are written over the file's own, which is then cut to their length. Two copies
// saving at once take turns by the lock.
bool WriteInPlace(const std::string& target, const struct stat& old, std::string_view bytes) {
    FileDescriptor fd(open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return false;
    struct stat st {};
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !SameFile(st, old)) return false;
    bool ok = flock(fd.get(), LOCK_EX) == 0 && WriteAll(fd.get(), bytes.data(), bytes.size()) &&
              ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 && fsync(fd.get()) == 0;
    if (!fd.Close()) ok = false;
    return ok;
}

// The writer's process id when name is "<prefix><id>-XXXXXX" (six letters or digits), else 0.
pid_t TempFileWriter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    const size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || name[0] == '0' ||
        name.size() - dash - 1 != kTempPattern.size())
        return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
    if (error != std::errc{} || end != name.data() + dash || pid <= 0) return 0;
    for (const char c : name.substr(dash + 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return 0;
    return pid;
}

// A process of that id runs (or one we may not signal: it counts as running, even if the id was
// given again to another program).
bool Runs(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

// Removes the file when it is a regular one that no save holds; a file the process cannot open
// is left.
void RemoveUnheld(const std::string& file) {
    const FileDescriptor fd(open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat held {}, named {};
    if (!fd || fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)) return;
    if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return;
    if (lstat(file.c_str(), &named) == 0 && SameFile(held, named)) unlink(file.c_str());
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
    const std::string target = LinkTarget(path);
    if (target.empty()) return false;
    // mkstemp makes the file private; a new file is the user's ordinary file, an old one keeps
    // the mode, owner and group it has.
    mode_t mode = 0644;
    struct stat st {};
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode) || IsReadOnly(target, st) || !MayKeepOwner(st)) return false;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }
    std::string temp;
    FileDescriptor fd = MakeTemporaryFile(target, temp);
    if (!fd) {
        // The folder takes no new file (a link's target in a folder that is not ours).
        return exists && (errno == EACCES || errno == EPERM) && WriteInPlace(target, st, bytes);
    }
    bool ok = WriteAll(fd.get(), bytes.data(), bytes.size());
    if (ok && exists) ok = KeepOwner(fd.get(), st);
    if (ok) ok = fchmod(fd.get(), mode) == 0 && fsync(fd.get()) == 0;
    // The lock lives on in a second descriptor until the rename; closing the first still reports
    // a write that did not reach the disk.
    const FileDescriptor lock(ok ? fcntl(fd.get(), F_DUPFD_CLOEXEC, 0) : -1);
    if (!lock) ok = false;
    if (!fd.Close()) ok = false;
    if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

void RemoveStaleTemporaryFiles(const std::string& path) {
    const std::string target = LinkTarget(path);
    if (target.empty()) return;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
    const std::string prefix = TempPrefix(target.substr(slash + 1));
    const Folder dir(opendir(folder.c_str()));
    if (dir == nullptr) return;
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir.get())) {
        const pid_t writer = TempFileWriter(entry->d_name, prefix);
        if (writer != 0 && !Runs(writer)) stale.push_back(folder + entry->d_name);
    }
    for (const std::string& file : stale) RemoveUnheld(file);
}

}  // namespace plat

#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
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

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
    const std::string target = LinkTarget(path);
    if (target.empty()) return false;
    // mkstemp makes the file private; a new file is the user's ordinary file, an old one keeps
    // the mode the user gave it.
    mode_t mode = 0644;
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || IsReadOnly(target, st)) return false;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }
    std::string temp = target + std::string(kTempMark) + std::string(kTempPattern);
    FileDescriptor fd(mkstemp(temp.data()));
    if (!fd) return false;
    bool ok = WriteAll(fd.get(), bytes.data(), bytes.size());
    if (ok) ok = fchmod(fd.get(), mode) == 0 && fsync(fd.get()) == 0;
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
    const std::string prefix = target.substr(slash + 1) + std::string(kTempMark);
    const Folder dir(opendir(folder.c_str()));
    if (dir == nullptr) return;
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + kTempPattern.size() || !name.starts_with(prefix))
            continue;
        bool pattern = true;
        for (const char c : name.substr(prefix.size()))
            pattern = pattern && std::isalnum(static_cast<unsigned char>(c));
        if (pattern) stale.push_back(folder + std::string(name));
    }
    for (const std::string& file : stale) {
        struct stat st {};
        if (lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(file.c_str());
    }
}

}  // namespace plat

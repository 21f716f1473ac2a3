#pragma once
// Whole-file reads and writes, and the file and folder handles that close themselves.

#include <dirent.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace plat {

// An open file descriptor, closed when its owner goes; -1 holds none.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes it now; false when the system reports an error (a write that did not reach the disk).
    bool Close();

private:
    int fd_ = -1;
};

// A folder being read (opendir), closed when its owner goes.
struct FolderCloser {
    void operator()(DIR* dir) const;
};
using Folder = std::unique_ptr<DIR, FolderCloser>;

// Opens path for reading when it is a regular file, and only then: a FIFO, a folder or a device
// counts as missing and is never waited on. No descriptor when it cannot.
FileDescriptor OpenRegularFile(const std::string& path, uint64_t* size = nullptr);

// A file written from its start: created, or emptied when it is there (as fopen's "wb" does).
class OutputFile {
public:
    explicit OutputFile(const std::string& path);
    explicit operator bool() const { return static_cast<bool>(fd_); }
    // Writes all the bytes; false when they could not all be written.
    bool Write(const void* data, std::size_t size);
    // False when the bytes may not all have reached the file.
    bool Close() { return fd_.Close(); }

private:
    FileDescriptor fd_;
};

// Every file is read within a bound that fits its format, so that a huge one (a sparse file, a
// device's worth of zeros) costs nothing.
enum class FileRead {
    Read,     // the whole file is in bytes
    Missing,  // not a regular file, or it cannot be read
    TooLong,  // longer than the bound: not read at all (nor one that grows past it while read)
};
FileRead ReadFileWithin(const std::string& path, std::string& bytes, uint64_t maxSize);
// Whether ReadFileWithin read the file.
bool ReadWholeFile(const std::string& path, std::string& bytes, uint64_t maxSize);
// The first `count` bytes of the file, or all of a shorter one; false when it is missing.
bool ReadFileStart(const std::string& path, std::string& bytes, uint64_t count);

// Writes the file through a temporary file beside it and a rename, so a crash in the middle never
// leaves a half-written file in place of the old one. A symbolic link is written through to its
// target, and an existing file keeps its mode, owner and group. A file the process may write in a
// folder where it may not make a file is written in place instead. False when nothing was
// written: the folder cannot take the temporary file (and the file cannot be written in place),
// the file is read-only (no write permission, or no write bit at all so that it counts as
// read-only for root too), it belongs to another owner or group that the process may not give
// the new file, or it is something other than a regular file.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

// Removes the temporary files that WriteFileReplacing left for path when it was stopped between
// the write and the rename: those whose writer no longer runs and that no save holds. Files of
// any other name are left, beside the path and beside a link's target.
void RemoveStaleTemporaryFiles(const std::string& path);

}  // namespace plat

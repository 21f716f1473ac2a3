#pragma once
// Whole-file reads and writes.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace plat {

constexpr uint64_t kAnySize = std::numeric_limits<uint64_t>::max();

// Opens path for reading when it is a regular file, and only then: a FIFO, a folder or a device
// counts as missing and is never waited on. The descriptor, or -1.
int OpenRegularFile(const std::string& path, uint64_t* size = nullptr);

// Reads the whole file; false when it is not a regular file, cannot be read, or is longer than
// maxSize bytes.
bool ReadWholeFile(const std::string& path, std::string& bytes, uint64_t maxSize = kAnySize);

// Writes the file through a temporary file beside it and a rename, so a crash in the middle never
// leaves a half-written file in place of the old one. A symbolic link is written through to its
// target, and an existing file keeps its mode. False when nothing was written: the folder cannot
// take the temporary file, the file is read-only (no write permission, or no write bit at all so
// that it counts as read-only for root too), or it is something other than a regular file.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

// Removes the temporary files that WriteFileReplacing left for path when it was stopped between
// the write and the rename.
void RemoveStaleTemporaryFiles(const std::string& path);

}  // namespace plat

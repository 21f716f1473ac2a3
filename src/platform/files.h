#pragma once
// Whole-file reads and writes.

#include <string>
#include <string_view>

namespace plat {

// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Writes the file through a temporary file in the same folder and a rename, so a crash in the
// middle never leaves a half-written file in place of the old one. False when nothing was written.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace plat

#pragma once
// Preferences files: the settings file and every language file share this text syntax of
// "[group]" headers, "key = value" lines and ";" comments.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct PrefsKey {
    std::string Name;
    std::string Value;  // blanks and TABs around it removed
};

struct PrefsGroup {
    std::string Name;
    std::vector<PrefsKey> Keys;  // in file order
};

// A file read whole into memory. Texts are UTF-8 whatever the file's encoding.
class PrefsReader {
public:
    // False when the file is not there, cannot be read, is no regular file (a folder or a FIFO
    // of that name) or is longer than maxSize bytes (and then it is not read).
    bool Open(const std::string& path, uint64_t maxSize);
    // Reads the file's bytes from memory instead.
    void Parse(const void* data, std::size_t size);

    // Selects the first group of that name (A to Z compared without case). False when there
    // is none; every read then gives its default.
    bool SelectGroup(std::string_view name);
    // The first key of that name in the selected group, or the default when it is missing.
    std::string ReadText(std::string_view key, std::string_view fallback) const;
    int32_t ReadNumber(std::string_view key, int32_t fallback) const;

    // Every group in file order; keys above the first header belong to none and are not here.
    const std::vector<PrefsGroup>& Groups() const { return groups_; }

private:
    const PrefsKey* FindKey(std::string_view key) const;

    std::vector<PrefsGroup> groups_;
    std::ptrdiff_t selected_ = -1;  // index into groups_
};

// A number as the files hold it: optional sign and digits up to the first other character;
// anything else reads as 0. Values beyond 32 bits are held at the nearest limit.
int32_t ParsePrefsNumber(std::string_view value);

// Collects the lines of a new file, then writes it whole.
class PrefsWriter {
public:
    void WriteComment(std::string_view text);
    void WriteGroup(std::string_view name);
    void WriteText(std::string_view key, std::string_view value);
    void WriteNumber(std::string_view key, int64_t value);

    // The file's bytes: the UTF-8 signature, CR LF, then one line per item ended by CR LF.
    std::string Bytes() const;
    // Creates the file anew (replacing one of that name, as WriteFileReplacing does). False when
    // it cannot be written.
    bool Save(const std::string& path) const;

private:
    std::string lines_;
};

}  // namespace plat

/*
 * Turns preferences text into an in-memory list of groups and their keys, and builds such text for
 * writing. Reading goes from raw bytes through one decoding pass to UTF-8, is then split into
 * lines, and ends as owned strings, so nothing points into the input afterwards. Lookups depend on
 * a selected group, so a group must be selected after parsing and before values are read. Writing
 * only appends lines to a buffer, which is given its signature when the bytes are asked for.
 */
#include "platform/prefs_file.h"

#include <limits>

#include "platform/files.h"
#include "platform/utf8_text.h"

namespace plat {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

// Folds ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters must
// match exactly.
char FoldAz(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAz(a[i]) != FoldAz(b[i])) return false;
    }
    return true;
}

// The file's text as UTF-8: after the signature the bytes are UTF-8 (a broken sequence becomes
// U+FFFD), without it every byte is one Latin-1 character.
std::string DecodeFile(const unsigned char* bytes, std::size_t size) {
    std::string text;
    // A file of just these three bytes passes the test and gives an empty text.
    if (size > 2 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        const std::string_view rest(reinterpret_cast<const char*>(bytes) + 3, size - 3);
        text.reserve(rest.size());
        std::size_t pos = 0;
        while (pos < rest.size()) AppendUtf8(text, NextCodePoint(rest, pos));
    } else {
        text.reserve(size);
        // The bytes are unsigned, so 0xE9 goes in as code point U+00E9 and comes out as the two
        // bytes C3 A9.
        for (std::size_t i = 0; i < size; ++i) AppendUtf8(text, bytes[i]);
    }
    return text;
}

}  // namespace

bool PrefsReader::Open(const std::string& path, uint64_t maxSize) {
    std::string bytes;
    // On failure the groups and selection of an earlier read stay as they were.
    if (!ReadWholeFile(path, bytes, maxSize)) return false;
    Parse(bytes.data(), bytes.size());
    return true;
}

void PrefsReader::Parse(const void* data, std::size_t size) {
    groups_.clear();
    // The old index would point into the list just cleared, so a group has to be selected again.
    selected_ = -1;
    const std::string text =
        size == 0 ? std::string() : DecodeFile(static_cast<const unsigned char*>(data), size);
    PrefsGroup* group = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Any run of CR and LF ends a line, so empty lines never appear.
        if (text[pos] == '\r' || text[pos] == '\n') {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        std::string_view line = TrimLeft(std::string_view(text).substr(pos, end - pos));
        // Moved on before the branches below, since several of them leave by continue and would
        // otherwise read the same line forever.
        pos = end;
        if (line.empty()) {
            // A line of blanks only: a key line with an empty key and value.
        } else if (line.front() == ';') {
            continue;
        } else if (line.front() == '[') {
            line.remove_prefix(1);
            const std::size_t close = line.find(']');
            // Without a closing bracket, close is npos and the rest of the line is the name.
            // Blanks inside the brackets are kept, and text after the bracket is dropped.
            groups_.push_back(PrefsGroup{std::string(line.substr(0, close)), {}});
            // Taken anew after each push_back, which may move the groups and leave the earlier
            // pointer dangling.
            group = &groups_.back();
            continue;
        }
        if (group == nullptr) continue;  // above the first header: in no group
        // Only the first equals sign splits: "a = b = c" gives the key "a" and the value "b = c".
        const std::size_t eq = line.find('=');
        PrefsKey key;
        if (eq == std::string_view::npos) {
            key.Name = std::string(TrimRight(line));
        } else {
            key.Name = std::string(TrimRight(line.substr(0, eq)));
            key.Value = std::string(TrimRight(TrimLeft(line.substr(eq + 1))));
        }
        group->Keys.push_back(std::move(key));
    }
}

bool PrefsReader::SelectGroup(std::string_view name) {
    // Cleared first, so a failed search doesn't leave the previous group answering reads.
    selected_ = -1;
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (SameName(groups_[i].Name, name)) {
            selected_ = static_cast<std::ptrdiff_t>(i);
            return true;
        }
    }
    return false;
}

// The pointer leads into groups_ and holds only until the next Parse.
const PrefsKey* PrefsReader::FindKey(std::string_view key) const {
    if (selected_ < 0) return nullptr;
    for (const PrefsKey& k : groups_[static_cast<std::size_t>(selected_)].Keys) {
        if (SameName(k.Name, key)) return &k;
    }
    return nullptr;
}

std::string PrefsReader::ReadText(std::string_view key, std::string_view fallback) const {
    const PrefsKey* k = FindKey(key);
    return k != nullptr ? k->Value : std::string(fallback);
}

int32_t PrefsReader::ReadNumber(std::string_view key, int32_t fallback) const {
    const PrefsKey* k = FindKey(key);
    // The fallback serves only a missing key; one that is present with an empty value reads as 0.
    return k != nullptr ? ParsePrefsNumber(k->Value) : fallback;
}

int32_t ParsePrefsNumber(std::string_view value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    // The negative side reaches one further, 2147483648 against 2147483647, and that magnitude
    // fits only in 64 bits.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        n = n * 10 + (value[i] - '0');
        // Clamping at each digit keeps n * 10 + 9 far inside 64 bits however long the number is.
        // "-3000000000" reaches 3000000000 at its last digit, is held at 2147483648 and returns
        // -2147483648.
        if (n > limit) n = limit;
    }
    return static_cast<int32_t>(negative ? -n : n);
}

void PrefsWriter::WriteComment(std::string_view text) {
    lines_ += "; ";
    lines_ += text;
    lines_ += "\r\n";
}

void PrefsWriter::WriteGroup(std::string_view name) {
    lines_ += '[';
    lines_ += name;
    lines_ += "]\r\n";
}

void PrefsWriter::WriteText(std::string_view key, std::string_view value) {
    lines_ += key;
    lines_ += " = ";
    lines_ += value;
    lines_ += "\r\n";
}

void PrefsWriter::WriteNumber(std::string_view key, int64_t value) {
    WriteText(key, std::to_string(value));
}

// The signature makes DecodeFile take the text as UTF-8 rather than Latin-1 when it is read back;
// Parse skips the empty line after it.
std::string PrefsWriter::Bytes() const { return "\xEF\xBB\xBF\r\n" + lines_; }

bool PrefsWriter::Save(const std::string& path) const { return WriteFileReplacing(path, Bytes()); }

}  // namespace plat

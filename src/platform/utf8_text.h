#pragma once
// UTF-8 decoding and encoding shared by the platform layer's text readers.

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// Decodes the code point at text[pos] and moves pos past it. A byte that starts no valid,
// shortest-form sequence gives U+FFFD and moves pos by one, so every input is walked to its end.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point (U+FFFD for one that has none).
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace plat

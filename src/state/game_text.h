#pragma once
// How the game reads the numbers and lists kept as text in map properties and the scores file.

#include <cstdint>
#include <string_view>

namespace ziblet {

// A number as map properties and the scores file hold it: "$" hexadecimal, "%" binary, else
// decimal, after blanks and TABs and an optional sign; 64-bit, the caller keeps the low bits.
int64_t ParseGameNumber(std::string_view text);

// Field `index` (from 0) of text split at `sep`, exactly as it stands; "" past the last one.
std::string_view TextField(std::string_view text, char sep, int index);

}  // namespace ziblet

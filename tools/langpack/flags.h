#pragma once
// The flag pictures of the shipped languages, drawn with Cairo.

#include <string>
#include <vector>

namespace langpack {

inline constexpr int kFlagWidth = 120;
inline constexpr int kFlagHeight = 80;

// PNG bytes of the flag for a language code (en_GB, de_DE, fr_FR, hu_HU); false for a code
// that has no drawing.
bool DrawFlagPng(const std::string& code, std::vector<unsigned char>& png);

}  // namespace langpack

#pragma once
// The pictures of a Windows cursor file (.cur), read by our own parser.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct CursorImage {
    int Width = 0;
    int Height = 0;
    int HotX = 0;
    int HotY = 0;
    std::vector<uint8_t> Pixels;  // Width x Height, top row first, bytes R, G, B, A
};

// Reads the cursor picture nearest to 32 x 32 from the bytes of a .cur file (BMP or PNG
// images). Never reads outside the buffer; false for a broken or foreign file.
bool ParseCursor(const uint8_t* data, size_t size, CursorImage& out);

}  // namespace plat

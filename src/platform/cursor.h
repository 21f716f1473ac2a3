#pragma once
// The window's pointer from a Windows cursor file (.cur), read by our own parser.

#include <cstddef>
#include <cstdint>
#include <string>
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

// Loads a cursor file as a colour pointer; gives its number (above 0), or 0 when the file cannot
// be read or the pointer cannot be made (also before the video is set up).
int LoadCursorFile(const std::string& path);
// Makes the cursor the pointer of the game window; 0 gives the system's own pointer.
void SetWindowCursor(int window, int cursor);
// Releases every loaded cursor; to be called before the video system is closed.
void FreeCursors();

}  // namespace plat

#include "platform/cursor.h"

#include <SDL.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/files.h"

namespace plat {

namespace {

// Larger than any pointer; keeps a broken header from asking for a huge picture.
constexpr int kMaxSide = 1024;
constexpr size_t kMaxFile = size_t(8) << 20;

uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

bool DecodePng(const uint8_t* data, size_t size, CursorImage& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.Width = int(image.width);
    out.Height = int(image.height);
    out.Pixels = std::move(pixels);
    return true;
}

// A device-independent bitmap as cursors store it: the header's height covers the colour
// picture and the AND mask below it, both stored bottom row first.
bool DecodeBitmap(const uint8_t* data, size_t size, CursorImage& out) {
    if (size < 40) return false;
    const size_t header = Read32(data);
    const int32_t width = int32_t(Read32(data + 4));
    const int32_t fullHeight = int32_t(Read32(data + 8));
    const int bits = Read16(data + 14);
    const uint32_t compression = Read32(data + 16);
    const uint32_t used = Read32(data + 32);
    if (header < 40 || header > size || compression != 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    const int32_t height = fullHeight / 2;
    if (width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide) return false;

    size_t colours = 0;
    if (bits <= 8) {
        colours = used ? used : size_t(1) << bits;
        if (colours > (size_t(1) << bits)) return false;
    }
    const uint8_t* palette = data + header;
    const size_t pixelsAt = header + colours * 4;
    const size_t colourStride = (size_t(width) * bits + 31) / 32 * 4;
    const size_t maskStride = (size_t(width) + 31) / 32 * 4;
    const size_t colourBytes = colourStride * size_t(height);
    const size_t maskBytes = maskStride * size_t(height);
    if (pixelsAt > size || colourBytes > size - pixelsAt) return false;
    const bool hasMask = maskBytes <= size - pixelsAt - colourBytes;
    // Only a picture with alpha can do without its mask.
    if (!hasMask && bits != 32) return false;
    const uint8_t* colour = data + pixelsAt;
    const uint8_t* mask = hasMask ? colour + colourBytes : nullptr;

    bool useAlpha = false;
    if (bits == 32) {
        for (size_t i = 3; i < colourBytes && !useAlpha; i += 4) useAlpha = colour[i] != 0;
        if (!useAlpha && !hasMask) return false;
    }

    out.Width = width;
    out.Height = height;
    out.Pixels.assign(size_t(width) * size_t(height) * 4, 0);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = colour + size_t(height - 1 - y) * colourStride;
        const uint8_t* maskRow = mask ? mask + size_t(height - 1 - y) * maskStride : nullptr;
        for (int32_t x = 0; x < width; ++x) {
            uint8_t r = 0, g = 0, b = 0, a = 255;
            if (bits >= 24) {
                const uint8_t* p = row + size_t(x) * (bits / 8);
                b = p[0];
                g = p[1];
                r = p[2];
                if (bits == 32) a = p[3];
            } else {
                size_t index;
                if (bits == 8)
                    index = row[x];
                else if (bits == 4)
                    index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
                else
                    index = (row[x / 8] >> (7 - x % 8)) & 1;
                if (index < colours) {  // an index past the palette stays black
                    b = palette[index * 4];
                    g = palette[index * 4 + 1];
                    r = palette[index * 4 + 2];
                }
            }
            if (!useAlpha) {
                a = 255;
                const bool maskBit = (maskRow[x / 8] >> (7 - x % 8)) & 1;
                if (maskBit) {
                    // Mask set over black is see-through; over a colour it inverts the screen,
                    // which a colour pointer cannot do: it is drawn black, so the edge shows.
                    const bool inverts = r | g | b;
                    r = g = b = 0;
                    a = inverts ? 255 : 0;
                }
            }
            uint8_t* dst = out.Pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            dst[0] = r;
            dst[1] = g;
            dst[2] = b;
            dst[3] = a;
        }
    }
    return true;
}

bool DecodeEntry(const uint8_t* data, size_t size, CursorImage& out) {
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return DecodePng(data, size, out);
    return DecodeBitmap(data, size, out);
}

std::map<int, SDL_Cursor*>& Cursors() {
    static std::map<int, SDL_Cursor*> cursors;
    return cursors;
}

}  // namespace

bool ParseCursor(const uint8_t* data, size_t size, CursorImage& out) {
    out = CursorImage{};
    if (!data || size < 6 || Read16(data) != 0 || Read16(data + 2) != 2) return false;
    const size_t count = Read16(data + 4);
    if (count == 0 || 6 + count * 16 > size) return false;

    // Like the system, prefer the picture nearest to the usual 32 x 32 pointer; try the others
    // in that order when it does not decode.
    std::multimap<int, const uint8_t*> byDistance;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + 6 + i * 16;
        const size_t bytes = Read32(entry + 8);
        const size_t offset = Read32(entry + 12);
        if (offset > size || bytes > size - offset || bytes == 0) continue;
        const int w = entry[0] ? entry[0] : 256;
        const int h = entry[1] ? entry[1] : 256;
        byDistance.emplace(std::abs(w - 32) + std::abs(h - 32), entry);
    }
    for (const auto& [distance, entry] : byDistance) {
        CursorImage image;
        if (!DecodeEntry(data + Read32(entry + 12), Read32(entry + 8), image)) continue;
        image.HotX = std::min<int>(Read16(entry + 4), image.Width - 1);
        image.HotY = std::min<int>(Read16(entry + 6), image.Height - 1);
        out = std::move(image);
        return true;
    }
    return false;
}

int LoadCursorFile(const std::string& path) {
    // A pointer belongs to the video system: without it there is nothing to make one for.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxFile)) return 0;
    CursorImage image;
    if (!ParseCursor(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image)) return 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image.Pixels.data(), image.Width, image.Height, 32, image.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return 0;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.HotX, image.HotY);
    SDL_FreeSurface(surface);
    if (!cursor) return 0;
    auto& cursors = Cursors();
    const int number = cursors.empty() ? 1 : cursors.rbegin()->first + 1;
    cursors[number] = cursor;
    return number;
}

void SetWindowCursor(int, int cursor) {
    // One window, and SDL's pointer belongs to it: the window number has nothing to choose.
    const auto found = Cursors().find(cursor);
    SDL_SetCursor(found != Cursors().end() ? found->second : SDL_GetDefaultCursor());
}

void FreeCursors() {
    // Closing the video system has freed them already.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        for (auto& [number, cursor] : Cursors()) SDL_FreeCursor(cursor);
    Cursors().clear();
}

}  // namespace plat

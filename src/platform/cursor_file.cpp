// Windows cursor files (.cur): the directory of pictures, and each picture as a PNG file or as a
// device-independent bitmap with its AND mask.

#include "platform/cursor_file.h"

#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/bytes.h"
#include "platform/png_reading.h"

namespace plat {

namespace {

// Larger than any pointer; keeps a broken header from asking for a huge picture.
constexpr int kMaxSide = 1024;
// The file's directory: a header of three 16-bit fields (0, the type 2 of a cursor, the count),
// then an entry for each picture.
constexpr size_t kDirectoryHeader = 6, kDirectoryEntry = 16;
constexpr int kCursorType = 2;
// A side of 0 in an entry stands for 256.
constexpr int kLargestListedSide = 256;
// The usual size of a pointer.
constexpr int kUsualSide = 32;
// The smallest bitmap header (BITMAPINFOHEADER).
constexpr size_t kBitmapHeader = 40;

bool DecodePng(const uint8_t* data, size_t size, CursorImage& out) {
    detail::PngReading reading(data, size);
    if (!reading) return false;
    png_image& image = reading.image();
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide)
        return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!reading.Finish(pixels.data())) return false;
    out.Width = int(image.width);
    out.Height = int(image.height);
    out.Pixels = std::move(pixels);
    return true;
}

// A device-independent bitmap as cursors store it: the header's height covers the colour
// picture and the AND mask below it, both stored bottom row first.
bool DecodeBitmap(const uint8_t* data, size_t size, CursorImage& out) {
    if (size < kBitmapHeader) return false;
    const size_t header = ReadLe32(data);
    const int32_t width = int32_t(ReadLe32(data + 4));
    const int32_t fullHeight = int32_t(ReadLe32(data + 8));
    const int bits = ReadLe16(data + 14);
    const uint32_t compression = ReadLe32(data + 16);
    const uint32_t used = ReadLe32(data + 32);
    if (header < kBitmapHeader || header > size || compression != 0) return false;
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

}  // namespace

bool ParseCursor(const uint8_t* data, size_t size, CursorImage& out) {
    out = CursorImage{};
    if (!data || size < kDirectoryHeader || ReadLe16(data) != 0 || ReadLe16(data + 2) != kCursorType)
        return false;
    const size_t count = ReadLe16(data + 4);
    if (count == 0 || kDirectoryHeader + count * kDirectoryEntry > size) return false;

    // Like the system, prefer the picture nearest to the usual 32 x 32 pointer; try the others
    // in that order when it does not decode.
    std::multimap<int, const uint8_t*> byDistance;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + kDirectoryHeader + i * kDirectoryEntry;
        const size_t bytes = ReadLe32(entry + 8);
        const size_t offset = ReadLe32(entry + 12);
        if (offset > size || bytes > size - offset || bytes == 0) continue;
        const int w = entry[0] ? entry[0] : kLargestListedSide;
        const int h = entry[1] ? entry[1] : kLargestListedSide;
        byDistance.emplace(std::abs(w - kUsualSide) + std::abs(h - kUsualSide), entry);
    }
    for (const auto& [distance, entry] : byDistance) {
        CursorImage image;
        if (!DecodeEntry(data + ReadLe32(entry + 12), ReadLe32(entry + 8), image)) continue;
        image.HotX = std::min<int>(ReadLe16(entry + 4), image.Width - 1);
        image.HotY = std::min<int>(ReadLe16(entry + 6), image.Height - 1);
        out = std::move(image);
        return true;
    }
    return false;
}

}  // namespace plat

#pragma once
// PNG files built chunk by chunk for the picture decoder's tests: rows under any of the five
// filters, the stream split over several IDAT chunks, and the damages a file can suffer.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace pngtest {

using Bytes = std::vector<uint8_t>;

inline void Put32(Bytes& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
}

inline uint32_t Get32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

inline Bytes Chunk(const std::string& type, const Bytes& body) {
    Bytes c;
    c.reserve(12 + body.size());
    Put32(c, uint32_t(body.size()));
    c.insert(c.end(), type.begin(), type.end());
    c.insert(c.end(), body.begin(), body.end());
    Put32(c, uint32_t(crc32(0, c.data() + 4, uInt(body.size() + 4))));
    return c;
}

inline Bytes Header(uint32_t w, uint32_t h, int depth, int colour, int interlace = 0) {
    Bytes b;
    Put32(b, w);
    Put32(b, h);
    b.insert(b.end(), {uint8_t(depth), uint8_t(colour), 0, 0, uint8_t(interlace)});
    return b;
}

inline int Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// The rows of a picture of w x h pixels of bpp bytes (pixels: rows top to bottom), row y under
// the filter filters[y % filters.size()].
inline Bytes FilteredRows(const Bytes& pixels, int w, int h, int bpp, const std::vector<int>& filters) {
    const size_t stride = size_t(w) * size_t(bpp);
    Bytes raw;
    for (int y = 0; y < h; ++y) {
        const int filter = filters[size_t(y) % filters.size()];
        raw.push_back(uint8_t(filter));
        const uint8_t* row = &pixels[size_t(y) * stride];
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            const int a = i >= size_t(bpp) ? row[i - size_t(bpp)] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= size_t(bpp) ? up[i - size_t(bpp)] : 0;
            const int guess = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2
                            : filter == 4 ? Paeth(a, b, c) : 0;
            raw.push_back(uint8_t(row[i] - guess));
        }
    }
    return raw;
}

inline Bytes Deflated(const Bytes& raw, int level = 6) {
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    compress2(out.data(), &size, raw.data(), uLong(raw.size()), level);
    out.resize(size);
    return out;
}

// Signature, IHDR, the stream in IDATs of at most `piece` bytes (0: one IDAT), IEND.
inline Bytes File(const Bytes& header, const Bytes& stream, size_t piece = 0) {
    Bytes f = {137, 80, 78, 71, 13, 10, 26, 10};
    const Bytes ihdr = Chunk("IHDR", header);
    f.insert(f.end(), ihdr.begin(), ihdr.end());
    const size_t step = piece ? piece : std::max<size_t>(stream.size(), 1);
    for (size_t at = 0; at < stream.size(); at += step) {
        const Bytes idat = Chunk("IDAT", Bytes(stream.begin() + long(at),
                                               stream.begin() + long(std::min(stream.size(), at + step))));
        f.insert(f.end(), idat.begin(), idat.end());
    }
    const Bytes iend = Chunk("IEND", {});
    f.insert(f.end(), iend.begin(), iend.end());
    return f;
}

// Noise of w x h pixels of bpp bytes.
inline Bytes Noise(int w, int h, int bpp, uint32_t seed) {
    Bytes p(size_t(w) * size_t(h) * size_t(bpp));
    for (uint8_t& v : p) {
        seed = seed * 1103515245u + 12345u;
        v = uint8_t(seed >> 16);
    }
    return p;
}

// Where a chunk lies in a file: its length field's offset, its body's length and its type.
struct ChunkAt {
    size_t at = 0, length = 0;
    std::string type;
};

inline std::vector<ChunkAt> Chunks(const Bytes& f) {
    std::vector<ChunkAt> out;
    for (size_t at = 8; at + 12 <= f.size();) {
        const size_t length = Get32(f, at);
        out.push_back({at, length, std::string(f.begin() + long(at) + 4, f.begin() + long(at) + 8)});
        at += 12 + length;
    }
    return out;
}

inline ChunkAt First(const Bytes& f, const std::string& type) {
    for (const ChunkAt& c : Chunks(f))
        if (c.type == type) return c;
    return {};
}

inline void FixCrc(Bytes& f, const ChunkAt& c) {
    const uint32_t crc = uint32_t(crc32(0, f.data() + c.at + 4, uInt(c.length + 4)));
    for (int i = 0; i < 4; ++i) f[c.at + 8 + c.length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
}

}  // namespace pngtest

#include "platform/png_decode.h"

#include <libdeflate.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/bytes.h"
#include "platform/decode_watch.h"
#include "platform/picture_budget.h"
#include "platform/png_reading.h"

namespace plat::detail {

namespace {

// A picture larger than this is no picture of ours; refused before anything is allocated.
constexpr std::size_t kMaxPixels = std::size_t(1) << 26;
// libpng's own limit on either side.
constexpr std::uint32_t kMaxSide = 1000000;

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// A file the quick reading takes: its size, its bytes a pixel and its zlib stream.
struct PlainFile {
    std::uint32_t w = 0, h = 0;
    int bpp = 0;  // 3 (RGB) or 4 (RGBA)
    const std::uint8_t* zlib = nullptr;
    std::size_t zlibSize = 0;
    std::vector<std::uint8_t> joined;  // the IDATs' bytes when there is more than one
};

bool ReadHeader(const std::uint8_t* p, PlainFile& f) {
    f.w = ReadBe32(p);
    f.h = ReadBe32(p + 4);
    const int depth = p[8], colour = p[9], compression = p[10], filter = p[11], interlace = p[12];
    if (f.w == 0 || f.h == 0 || f.w > kMaxSide || f.h > kMaxSide ||
        std::size_t(f.w) * f.h > kMaxPixels)
        return false;
    if (depth != 8 || (colour != 2 && colour != 6) || compression != 0 || filter != 0 || interlace != 0)
        return false;
    f.bpp = colour == 6 ? 4 : 3;
    return true;
}

// The signature, IHDR, one IDAT or more, IEND and nothing else but a background colour before
// the data (which libpng uses only to take alpha away), each chunk whole and with its CRC right.
bool ReadChunks(const std::uint8_t* data, std::size_t size, PlainFile& f) {
    static const std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    std::vector<std::pair<const std::uint8_t*, std::size_t>> idat;
    bool header = false, background = false;
    std::size_t at = 8;
    for (;;) {
        if (size - at < 12) return false;
        const std::uint32_t length = ReadBe32(data + at);
        if (length > 0x7FFFFFFFu || length > size - at - 12) return false;
        const std::uint8_t* type = data + at + 4;
        const std::uint8_t* body = type + 4;
        if (libdeflate_crc32(0, type, std::size_t(length) + 4) != ReadBe32(body + length)) return false;
        at += std::size_t(length) + 12;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (header || length != 13 || !ReadHeader(body, f)) return false;
            header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (!header) return false;
            idat.emplace_back(body, length);
        } else if (std::memcmp(type, "bKGD", 4) == 0) {
            if (!header || !idat.empty() || background || length != 6) return false;
            background = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            if (idat.empty() || length != 0) return false;
            break;
        } else {
            return false;
        }
    }
    if (idat.size() == 1) {
        f.zlib = idat[0].first;
        f.zlibSize = idat[0].second;
    } else {
        std::size_t total = 0;
        for (const auto& part : idat) total += part.second;
        f.joined.reserve(total);
        for (const auto& part : idat) f.joined.insert(f.joined.end(), part.first, part.first + part.second);
        f.zlib = f.joined.data();
        f.zlibSize = f.joined.size();
    }
    // Deflate with the full 32 KiB window and no preset dictionary: libpng's zlib holds a stream
    // to the window its header names, libdeflate does not.
    return f.zlibSize >= 2 && f.zlib[0] == 0x78 && (f.zlib[1] & 0x20) == 0;
}

// A pixel's bytes as one number; of an RGB pixel the byte after it comes along (every row here
// has one more byte readable after it) and lands in a channel that is never stored.
std::uint32_t LoadPixel(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

#if defined(__SSE2__)
// The Paeth predictor in each 16-bit lane: the one of left, up and up-left nearest to
// left + up - up-left, ties going in that order.
inline __m128i PaethGuess(__m128i a, __m128i b, __m128i c) {
    const auto abs16 = [](__m128i v) {
        return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
    };
    const auto pick = [](__m128i mask, __m128i yes, __m128i no) {
        return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
    };
    const __m128i toA = _mm_sub_epi16(b, c), toB = _mm_sub_epi16(a, c);
    const __m128i pa = abs16(toA), pb = abs16(toB), pc = abs16(_mm_add_epi16(toA, toB));
    const __m128i least = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
    return pick(_mm_cmpeq_epi16(pa, least), a, pick(_mm_cmpeq_epi16(pb, least), b, c));
}

// One pixel at a time, its channels side by side in 16-bit lanes: a pixel's left neighbour is
// the pixel just decoded.
template <int B>
void PaethRow(const std::uint8_t* src, const std::uint8_t* up, std::uint8_t* cur, std::size_t n) {
    const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi16(0xFF);
    __m128i a = zero, c = zero;
    for (std::size_t i = 0; i < n; i += B) {
        const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(LoadPixel(up + i))), zero);
        const __m128i x = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(LoadPixel(src + i))), zero);
        a = _mm_and_si128(_mm_add_epi16(PaethGuess(a, b, c), x), low);
        const std::uint32_t v = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(a, a)));
        std::memcpy(cur + i, &v, B);
        c = b;
    }
}

// Two Paeth rows at once, the lower one pixel behind: its pixel i - 1 needs only what the upper
// row has already made, so the two chains of left neighbours run side by side, the upper row in
// the low four lanes and the lower row in the high four.
template <int B>
void PaethRows(const std::uint8_t* src, const std::uint8_t* srcBelow, const std::uint8_t* up,
               std::uint8_t* cur, std::uint8_t* below, std::size_t n) {
    const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi16(0xFF);
    const auto pixel = [](const std::uint8_t* p) { return _mm_cvtsi32_si128(int(LoadPixel(p))); };
    __m128i a = zero, c = zero;
    for (std::size_t i = 0; i <= n; i += B) {
        // Above the upper row's pixel: the row above; above the lower row's: the upper row's
        // pixel just made, which is also the upper row's left neighbour.
        const __m128i b = _mm_unpacklo_epi64(_mm_unpacklo_epi8(i < n ? pixel(up + i) : zero, zero), a);
        const __m128i x = _mm_unpacklo_epi8(
            _mm_unpacklo_epi32(i < n ? pixel(src + i) : zero, i > 0 ? pixel(srcBelow + i - B) : zero), zero);
        a = _mm_and_si128(_mm_add_epi16(PaethGuess(a, b, c), x), low);
        const __m128i bytes = _mm_packus_epi16(a, a);
        const std::uint32_t upper = std::uint32_t(_mm_cvtsi128_si32(bytes));
        const std::uint32_t lower = std::uint32_t(_mm_cvtsi128_si32(_mm_srli_epi64(bytes, 32)));
        if (i < n) std::memcpy(cur + i, &upper, B);
        if (i > 0) std::memcpy(below + i - B, &lower, B);
        c = b;
    }
}
#else
template <int B>
void PaethRow(const std::uint8_t* src, const std::uint8_t* up, std::uint8_t* cur, std::size_t n) {
    const std::uint8_t *left = cur - B, *upLeft = up - B;
    for (std::size_t i = 0; i < n; ++i) {
        const int a = left[i], b = up[i], c = upLeft[i];
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        const int guess = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
        cur[i] = std::uint8_t(src[i] + guess);
    }
}

template <int B>
void PaethRows(const std::uint8_t* src, const std::uint8_t* srcBelow, const std::uint8_t* up,
               std::uint8_t* cur, std::uint8_t* below, std::size_t n) {
    PaethRow<B>(src, up, cur, n);
    PaethRow<B>(srcBelow, cur, below, n);
}
#endif

// Undoes one row's filter into cur; cur[-B .. -1] and up[-B .. -1] are 0, up is the row above
// (all 0 above the first). False for a filter type that does not exist.
template <int B>
bool Unfilter(int filter, const std::uint8_t* src, const std::uint8_t* up, std::uint8_t* cur,
              std::size_t n) {
    const std::uint8_t* left = cur - B;
    switch (filter) {
    case 0: std::memcpy(cur, src, n); return true;
    case 1:
        for (std::size_t i = 0; i < n; ++i) cur[i] = std::uint8_t(src[i] + left[i]);
        return true;
    case 2: {
        std::size_t i = 0;
#if defined(__SSE2__)
        for (; i + 16 <= n; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(cur + i),
                             _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + i))));
#endif
        for (; i < n; ++i) cur[i] = std::uint8_t(src[i] + up[i]);
        return true;
    }
    case 3:
        for (std::size_t i = 0; i < n; ++i) cur[i] = std::uint8_t(src[i] + ((left[i] + up[i]) >> 1));
        return true;
    case 4: PaethRow<B>(src, up, cur, n); return true;
    default: return false;
    }
}

// One row of R, G, B(, A) bytes to 0xAARRGGBB pixels.
template <int B>
void StoreRow(const std::uint8_t* row, std::uint32_t* out, std::size_t w) {
    std::size_t x = 0;
#if defined(__SSE2__)
    if constexpr (B == 4 && kLittleEndian) {
        // Four pixels at a time, R and B swapped in each.
        const __m128i keep = _mm_set1_epi32(int(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
        for (; x + 4 <= w; x += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
            const __m128i swapped = _mm_or_si128(
                _mm_and_si128(v, keep),
                _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low), _mm_slli_epi32(_mm_and_si128(v, low), 16)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), swapped);
        }
    }
#endif
    for (; x < w; ++x) {
        const std::uint8_t* p = row + B * x;
        if constexpr (kLittleEndian) {
            // Bytes R, G, B, A read as one number: swap R and B.
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            if constexpr (B == 3) v |= 0xFF000000u;
            out[x] = (v & 0xFF00FF00u) | (v >> 16 & 0xFFu) | (v & 0xFFu) << 16;
        } else {
            const std::uint32_t alpha = B == 4 ? p[3] : 0xFFu;
            out[x] = alpha << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        }
    }
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Inflates the rows into the picture's own room and undoes their filters row by row, each
// row's pixels landing where no row still to be read lies.
template <int B>
bool DecodeRows(const PlainFile& f, const PictureRoom& room) {
    const std::size_t w = f.w, h = f.h, stride = w * B;
    const std::size_t rawSize = h * (stride + 1), pixelBytes = w * h * 4;
    const std::size_t total = std::max(rawSize, pixelBytes);
    // One pixel more, so that the last RGB row can be read four bytes at a time.
    std::uint32_t* const px = room((total + 3) / 4 + 1);
    if (!px) return false;
    // Row y's pixels end at 4w(y + 1), which lies at or before the start of row y + 1 here.
    std::uint8_t* const raw = reinterpret_cast<std::uint8_t*>(px) + (total - rawSize);

    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(
        libdeflate_alloc_decompressor());
    if (!inflater) return false;
    std::size_t used = 0;
    // Exactly rawSize bytes, from the whole stream and nothing after it.
    if (libdeflate_zlib_decompress_ex(inflater.get(), f.zlib, f.zlibSize, raw, rawSize, &used,
                                      nullptr) != LIBDEFLATE_SUCCESS ||
        used != f.zlibSize)
        return false;

    // Three rows with B zero bytes before each (the left neighbours of the first pixel) and four
    // after (a whole number stored past the last pixel of an RGB row).
    constexpr std::size_t kBefore = 4;
    const std::size_t span = kBefore + stride + 4;
    std::vector<std::uint8_t> rows(3 * span, 0);
    std::uint8_t* up = rows.data() + kBefore;
    std::uint8_t* cur = up + span;
    std::uint8_t* below = cur + span;
    for (std::size_t y = 0; y < h;) {
        const std::uint8_t* line = raw + y * (stride + 1);
        const std::uint8_t* next = line + stride + 1;
        if (line[0] == 4 && y + 1 < h && next[0] == 4) {
            PaethRows<B>(line + 1, next + 1, up, cur, below, stride);
            StoreRow<B>(cur, px + y * w, w);
            StoreRow<B>(below, px + (y + 1) * w, w);
            std::swap(up, below);
            y += 2;
            continue;
        }
        if (!Unfilter<B>(line[0], line + 1, up, cur, stride)) return false;
        StoreRow<B>(cur, px + y * w, w);
        std::swap(up, cur);
        ++y;
    }
    return true;
}

bool DecodePlain(const void* data, std::size_t size, const PictureRoom& room, int& width,
                 int& height) {
    if (!data) return false;
    PlainFile f;
    if (!ReadChunks(static_cast<const std::uint8_t*>(data), size, f)) return false;
    if (!(f.bpp == 4 ? DecodeRows<4>(f, room) : DecodeRows<3>(f, room))) return false;
    width = int(f.w);
    height = int(f.h);
    return true;
}

bool DecodeWithLibpng(const void* data, std::size_t size, const PictureRoom& room, int& width,
                      int& height) {
    if (!data || size == 0) return false;
    PngReading reading(data, size);
    if (!reading) return false;
    png_image& img = reading.image();
    std::uint32_t* px = nullptr;
    if (img.width > 0 && img.height > 0 && std::size_t(img.width) * img.height <= kMaxPixels)
        px = room(std::size_t(img.width) * img.height);
    if (!px) return false;
    // Written straight as the numbers 0xAARRGGBB: bytes B, G, R, A on a little-endian machine.
    img.format = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    if (!reading.Finish(px)) return false;
    width = int(img.width);
    height = int(img.height);
    return true;
}

using Decoder = bool (*)(const void*, std::size_t, const PictureRoom&, int&, int&);

bool DecodeInto(Decoder decode, const void* data, std::size_t size, Pixels& out) {
    out = Pixels{};
    if (!decode(data, size, [&](std::size_t count) {
            out.px.resize(count);
            return out.px.data();
        }, out.w, out.h)) {
        out = Pixels{};
        return false;
    }
    out.px.resize(std::size_t(out.w) * std::size_t(out.h));
    return true;
}

}  // namespace

bool DecodePng(const void* data, std::size_t size, const PictureRoom& room, int& width,
               int& height) {
    // Both readers ask for their room once they know the size, before they decode. The quick
    // reading asks for a little more than the pixels; what it refuses at the edge, libpng asks
    // for exactly.
    const PictureRoom budgeted = [&](std::size_t count) {
        return PictureBudget::Fits(count) ? room(count) : nullptr;
    };
    return Watched(
        Watch().picture,
        [&] {
            const bool ok = DecodePlain(data, size, budgeted, width, height) ||
                            DecodeWithLibpng(data, size, budgeted, width, height);
            if (ok) PictureBudget::Take(std::size_t(width) * std::size_t(height));
            return ok;
        },
        [&] { return std::int64_t(width) * height * 4; });
}

bool DecodePng(const void* data, std::size_t size, Pixels& out) {
    return DecodeInto(DecodePng, data, size, out);
}

bool PlainPngSize(const void* data, std::size_t size, int& width, int& height) {
    PlainFile f;
    if (!data || !ReadChunks(static_cast<const std::uint8_t*>(data), size, f)) return false;
    width = int(f.w);
    height = int(f.h);
    return true;
}

bool DecodePngWithLibpng(const void* data, std::size_t size, Pixels& out) {
    return DecodeInto(DecodeWithLibpng, data, size, out);
}

bool DecodePlainPng(const void* data, std::size_t size, Pixels& out) {
    return DecodeInto(DecodePlain, data, size, out);
}

}  // namespace plat::detail

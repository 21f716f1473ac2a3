// PNG files from anywhere: the decoder must refuse what is broken without reading outside, and
// whatever its quick reading takes, libpng must take too, to the same pixels.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "platform/png_decode.h"

namespace {

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Gives every whole chunk its right CRC again, so that mutations reach past the CRC checks.
void FixCrcs(uint8_t* data, size_t size) {
    for (size_t at = 8; at + 12 <= size;) {
        const uint32_t length = Be32(data + at);
        if (length > size - at - 12) return;
        const uint32_t crc = uint32_t(crc32(0, data + at + 4, uInt(length + 4)));
        for (int i = 0; i < 4; ++i) data[at + 8 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + size_t(length);
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    // Most mutants keep their CRCs right; the rest test the CRC checks themselves.
    if (seed % 4 != 0) FixCrcs(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::detail::Pixels quick, libpng, game;
    const bool read = plat::detail::DecodePng(data, size, game);
    if (read && game.px.size() != size_t(game.w) * size_t(game.h)) __builtin_trap();
    if (plat::detail::DecodePlainPng(data, size, quick)) {
        if (!read || !plat::detail::DecodePngWithLibpng(data, size, libpng)) __builtin_trap();
        if (quick.w != libpng.w || quick.h != libpng.h || quick.px != libpng.px || game.px != libpng.px)
            __builtin_trap();
    }
    return 0;
}

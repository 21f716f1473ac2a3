// PNG files from anywhere: the decoder must refuse what is broken without reading outside, and
// whatever its quick reading takes, libpng must take too, to the same pixels.
#include <cstddef>
#include <cstdint>

#include "platform/png_decode.h"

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

#pragma once
// The software backend's own drawing: rows of 0xAARRGGBB pixels copied or blended into the
// frame, whole rows at a time, several times faster than SDL's blitters. Not for the game's code.

#include <cstddef>
#include <cstdint>

namespace plat::detail {

// Blends n pixels of s over n pixels of d, as SDL's own blitter blends 0xAARRGGBB over the same
// layout; the alpha that lands in the frame's unused byte is SDL's too.
void BlendRow(std::uint32_t* d, const std::uint32_t* s, int n);
// One colour blended over a row.
void BlendColourRow(std::uint32_t* d, std::uint32_t colour, int n);
// A large copy stored past the caches: for memory that another processor reads next.
void StreamCopy(void* to, const void* from, std::size_t bytes);

}  // namespace plat::detail

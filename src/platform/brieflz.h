#pragma once
// The block coding of our packs' entries (BriefLZ).

#include <cstddef>
#include <cstdint>

namespace plat {

// Decodes one BriefLZ-coded block of exactly outSize bytes from in[0..inSize) into out.
// Gives the number of stream bytes consumed, or -1 when the stream is damaged (a match before
// the start of out, a read past inSize, a write past outSize).
int64_t DecodeBriefLzBlock(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize);

}  // namespace plat

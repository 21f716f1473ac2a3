#pragma once
// Time and output of the picture and sound decoders, summed for the benchmarks (see
// plat::seam::DecodeTimes). Not for the game's code.

#include <chrono>
#include <cstdint>

namespace plat::detail {

void AddPictureDecode(std::chrono::steady_clock::duration took, int64_t bytes);
void AddSoundDecode(std::chrono::steady_clock::duration took, int64_t bytes);

}  // namespace plat::detail

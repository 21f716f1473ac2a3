#pragma once
// Sound files to the mixer's samples: a RIFF WAVE file or an Ogg Vorbis stream decoded whole and
// brought to the mixer's format. Not for the game's code.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::detail {

// The mixer's format, also the audio device's: every sound is converted to it when loaded.
inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;
// A decoded sound larger than this is refused (about 50 minutes of music).
inline constexpr std::size_t kMaxSamples = std::size_t(256) << 20;

// Samples in the mixer's format.
struct Samples {
    std::vector<std::int16_t> pcm;  // interleaved left, right
    std::int64_t frames = 0;
};

// Either format, told to the decode watch; false when the bytes are neither or do not decode.
bool DecodeSound(const void* data, std::size_t size, Samples& out);
// PCM, 8 or 16 bits, any channels and rate.
bool DecodeWave(const std::uint8_t* data, std::size_t size, Samples& out);
bool DecodeVorbis(const std::uint8_t* data, std::size_t size, Samples& out);

// Interleaved 16-bit samples of any channel count and rate to the mixer's format.
bool ToMixerFormat(std::vector<std::int16_t>&& in, int channels, int rate, Samples& out);

}  // namespace plat::detail

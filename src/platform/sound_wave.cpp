// RIFF WAVE files: PCM samples of 8 or 16 bits, any channels and rate.

#include <algorithm>
#include <cstring>

#include "platform/bytes.h"
#include "platform/sound_decode.h"

namespace plat::detail {

namespace {

// The format tags of the "fmt " chunk.
constexpr int kPcm = 1;
constexpr int kExtensible = 0xFFFE;

}  // namespace

bool DecodeWave(const uint8_t* data, size_t size, Samples& out) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    int format = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        const size_t length = ReadLe32(chunk + 4);
        const size_t avail = std::min(length, size - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && avail >= 16) {
            format = ReadLe16(chunk + 8);
            channels = ReadLe16(chunk + 10);
            rate = int(ReadLe32(chunk + 12));
            blockAlign = ReadLe16(chunk + 20);
            bits = ReadLe16(chunk + 22);
            // WAVE_FORMAT_EXTENSIBLE: the sub-format's first two bytes give the real format.
            if (format == kExtensible && avail >= 26) format = ReadLe16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = chunk + 8;
            sampleBytes = avail;  // a file cut short keeps what it has
        }
        if (length > size - at - 8) break;
        at += 8 + length + (length & 1);
    }
    if (format != kPcm || !samples || (bits != 8 && bits != 16) || channels < 1 || rate < 1) return false;
    const int bytesPerSample = bits / 8;
    if (blockAlign != channels * bytesPerSample) return false;
    const size_t count = sampleBytes / size_t(blockAlign) * size_t(channels);
    if (count > kMaxSamples) return false;
    std::vector<int16_t> pcm(count);
    for (size_t i = 0; i < count; ++i) {
        if (bits == 8)
            pcm[i] = int16_t((int(samples[i]) - 128) * 256);
        else
            pcm[i] = int16_t(ReadLe16(samples + i * 2));
    }
    return ToMixerFormat(std::move(pcm), channels, rate, out);
}

}  // namespace plat::detail

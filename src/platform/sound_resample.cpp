// Any channel count and rate to the mixer's stereo at 44100 Hz, by linear interpolation; the left
// channel and the right (or the one channel twice).

#include <algorithm>

#include "platform/sound_decode.h"

namespace plat::detail {

namespace {

// A rate above this is no sound file's.
constexpr int kMaxRate = 1000000;

}  // namespace

bool ToMixerFormat(std::vector<int16_t>&& in, int channels, int rate, Samples& out) {
    if (channels < 1 || rate < 1 || rate > kMaxRate) return false;
    const int64_t inFrames = int64_t(in.size()) / channels;
    if (channels == kMixChannels && rate == kMixRate) {
        // Already the mixer's format: the samples are taken as they are.
        if (size_t(inFrames) * kMixChannels > kMaxSamples) return false;
        in.resize(size_t(inFrames) * kMixChannels);
        out.pcm = std::move(in);
        out.frames = inFrames;
        return true;
    }
    const int64_t outFrames = rate == kMixRate ? inFrames : (inFrames * kMixRate + rate / 2) / rate;
    if (size_t(outFrames) * kMixChannels > kMaxSamples) return false;
    out.pcm.resize(size_t(outFrames) * kMixChannels);
    out.frames = outFrames;
    const int right = channels > 1 ? 1 : 0;
    // Positions in the source in 32.32 fixed point; the fraction between two frames in 16 bits.
    const uint64_t step = (uint64_t(rate) << 32) / kMixRate;
    for (int64_t i = 0; i < outFrames; ++i) {
        const uint64_t at = uint64_t(i) * step;
        const int64_t a = std::min<int64_t>(int64_t(at >> 32), inFrames - 1);
        const int64_t b = std::min<int64_t>(a + 1, inFrames - 1);
        const int64_t frac = int64_t((at >> 16) & 0xFFFF);
        for (int c = 0; c < kMixChannels; ++c) {
            const int source = c == 0 ? 0 : right;
            const int64_t sa = in[size_t(a * channels + source)];
            const int64_t sb = in[size_t(b * channels + source)];
            out.pcm[size_t(i * kMixChannels + c)] = int16_t(sa + ((sb - sa) * frac >> 16));
        }
    }
    return true;
}

}  // namespace plat::detail

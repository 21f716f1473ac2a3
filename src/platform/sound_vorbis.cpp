// Ogg Vorbis streams in memory, decoded whole through libvorbisfile.

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/sound_decode.h"
#include "platform/vorbis_memory.h"

namespace plat::detail {

namespace {

// A stream opened by libvorbisfile, cleared when its owner goes.
class OpenStream {
public:
    OpenStream() = default;
    OpenStream(const OpenStream&) = delete;
    OpenStream& operator=(const OpenStream&) = delete;
    ~OpenStream() {
        if (open_) ov_clear(&vf_);
    }
    bool Open(VorbisMemory& file) {
        open_ = ov_open_callbacks(&file, &vf_, nullptr, 0, kVorbisMemoryCallbacks) == 0;
        return open_;
    }
    OggVorbis_File* get() { return &vf_; }

private:
    OggVorbis_File vf_{};
    bool open_ = false;
};

// ov_read's sample layout: little-endian, 16-bit words, signed.
constexpr int kLittleEndian = 0, kWordBytes = 2, kSigned = 1;

}  // namespace

bool DecodeVorbis(const uint8_t* data, size_t size, Samples& out) {
    if (size < 4 || std::memcmp(data, "OggS", 4) != 0) return false;
    VorbisMemory file{data, size, 0};
    OpenStream stream;
    if (!stream.Open(file)) return false;
    OggVorbis_File* vf = stream.get();
    const vorbis_info* info = ov_info(vf, -1);
    const int channels = info ? info->channels : 0;
    const int rate = info ? int(info->rate) : 0;
    std::vector<int16_t> pcm;
    // Room for the whole stream at once, as far as its length is known and believable.
    const ogg_int64_t frames = ov_pcm_total(vf, -1);
    if (channels > 0 && frames > 0 && uint64_t(frames) * uint64_t(channels) <= kMaxSamples)
        pcm.reserve(size_t(frames) * size_t(channels));
    bool ok = channels > 0;
    int16_t buffer[4096];
    int link = 0;
    while (ok) {
        const long got = ov_read(vf, reinterpret_cast<char*>(buffer), sizeof buffer, kLittleEndian, kWordBytes,
                                 kSigned, &link);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the stream: play on after it
        if (got < 0) {
            ok = false;
            break;
        }
        const vorbis_info* now = ov_info(vf, link);
        if (!now || now->channels != channels || int(now->rate) != rate || pcm.size() > kMaxSamples) {
            ok = false;
            break;
        }
        pcm.insert(pcm.end(), buffer, buffer + got / kWordBytes);
    }
    return ok && ToMixerFormat(std::move(pcm), channels, rate, out);
}

}  // namespace plat::detail

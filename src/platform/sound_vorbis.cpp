// Ogg Vorbis streams in memory, decoded whole through libvorbisfile.

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/sound_decode.h"

namespace plat::detail {

namespace {

struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t at;
};

size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (file->size - file->at) / size);
    std::memcpy(ptr, file->data + file->at, items * size);
    file->at += items * size;
    return items;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = ogg_int64_t(file->at);
    if (whence == SEEK_END) base = ogg_int64_t(file->size);
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(file->size)) return -1;
    file->at = size_t(target);
    return 0;
}

long MemTell(void* source) { return long(static_cast<MemoryFile*>(source)->at); }

// A stream opened by libvorbisfile, cleared when its owner goes.
class OpenStream {
public:
    OpenStream() = default;
    OpenStream(const OpenStream&) = delete;
    OpenStream& operator=(const OpenStream&) = delete;
    ~OpenStream() {
        if (open_) ov_clear(&vf_);
    }
    bool Open(MemoryFile& file) {
        const ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
        open_ = ov_open_callbacks(&file, &vf_, nullptr, 0, callbacks) == 0;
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
    MemoryFile file{data, size, 0};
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

// Vorbis decoded while it plays: the stream's pages checked at load, then libvorbisfile read
// forward by each player, in the same calls that decode a stream whole.

#include "platform/sound_stream.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/sound_decode.h"
#include "platform/vorbis_memory.h"

namespace plat::detail {

namespace {

// ov_read's sample layout: little-endian, 16-bit words, signed.
constexpr int kLittleEndian = 0, kWordBytes = 2, kSigned = 1;

// Every page whole, its checksum right, and each logical stream's pages numbered one after
// another from the first: nothing for the decoder to skip.
bool CleanPages(const std::uint8_t* data, std::size_t size) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* room = ogg_sync_buffer(&sync, long(size));
    bool clean = room != nullptr;
    if (clean) {
        std::memcpy(room, data, size);
        ogg_sync_wrote(&sync, long(size));
    }
    std::map<long, long> next;  // the page number each stream expects
    std::size_t seen = 0;
    ogg_page page;
    while (clean) {
        const long n = ogg_sync_pageseek(&sync, &page);
        // The whole file is already in the sync buffer, so 0 means no further whole page: the end,
        // or a page cut short, which the sum in `seen` tells apart.
        if (n == 0) break;
        if (n < 0) {
            clean = false;
            break;
        }
        seen += std::size_t(n);
        const long serial = ogg_page_serialno(&page), number = ogg_page_pageno(&page);
        const auto found = next.find(serial);
        // A new serial must open with a beginning-of-stream page numbered 0; a known one must go
        // on by one, so after page 4 only 5 passes. Counting per serial lets interleaved streams
        // through.
        if (found == next.end() ? !ogg_page_bos(&page) || number != 0 : number != found->second) clean = false;
        next[serial] = number + 1;
    }
    ogg_sync_clear(&sync);
    return clean && seen == size;
}

}  // namespace

struct CompressedCursor::Stream {
    // The decoder keeps a pointer to `file`, so both live together on the heap and `file` must not
    // move while the stream is open.
    VorbisMemory file;
    OggVorbis_File vf{};
    bool open = false;
    ~Stream() {
        if (open) ov_clear(&vf);
    }
};

bool OpenCompressedSound(const std::uint8_t* data, std::size_t size, CompressedSound& out) {
    if (!data || size < 4 || std::memcmp(data, "OggS", 4) != 0 || !CleanPages(data, size)) return false;
    VorbisMemory file{data, size, 0};
    OggVorbis_File vf{};
    if (ov_open_callbacks(&file, &vf, nullptr, 0, kVorbisMemoryCallbacks) != 0) return false;
    bool ok = ov_seekable(&vf) != 0;
    // Links of a chained stream may differ in format, and playback converts nothing, so one odd
    // link refuses the whole.
    for (long link = 0; ok && link < ov_streams(&vf); ++link) {
        const vorbis_info* info = ov_info(&vf, int(link));
        ok = info && info->channels == kMixChannels && info->rate == kMixRate;
    }
    const ogg_int64_t frames = ok ? ov_pcm_total(&vf, -1) : 0;
    ov_clear(&vf);
    // The limit counts samples, not frames: in stereo, 134217728 frames still pass.
    if (!ok || frames <= 0 || std::uint64_t(frames) * kMixChannels > kMaxSamples) return false;
    out.bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    out.frames = frames;
    return true;
}

CompressedCursor::CompressedCursor(std::shared_ptr<const std::vector<std::uint8_t>> bytes)
    : bytes_(std::move(bytes)) {}

CompressedCursor::~CompressedCursor() = default;

bool CompressedCursor::Restart() {
    // With the buffer emptied and back at frame 0, Read decodes forward from the start.
    stream_.reset();
    first_ = 0;
    count_ = 0;
    auto stream = std::make_unique<Stream>();
    stream->file = VorbisMemory{bytes_->data(), bytes_->size(), 0};
    stream->open = ov_open_callbacks(&stream->file, &stream->vf, nullptr, 0, kVorbisMemoryCallbacks) == 0;
    if (!stream->open) return false;
    stream_ = std::move(stream);
    return true;
}

int CompressedCursor::Read(std::int64_t position, const std::int16_t*& frames) {
    // Decoding only runs forward, so an earlier position, as when a loop wraps, reopens the
    // stream. A failed opening is remembered and not tried again.
    if (position < first_ || !stream_) {
        if (failed_ || !Restart()) {
            failed_ = true;
            return 0;
        }
    }
    // Buffers before the position are decoded and dropped. With first_ 1000, count_ 512 and
    // position 1600, first_ becomes 1512; if 512 more frames arrive, `at` is 88 and 424 are
    // returned.
    while (position >= first_ + count_) {
        first_ += count_;
        count_ = 0;
        int link = 0;
        const long got = ov_read(&stream_->vf, reinterpret_cast<char*>(buffer_), sizeof buffer_, kLittleEndian,
                                 kWordBytes, kSigned, &link);
        if (got == OV_HOLE) continue;
        if (got <= 0) return 0;
        // ov_read returns bytes, four to a stereo frame, so a full buffer holds 2048 frames.
        count_ = int(got / (kWordBytes * kMixChannels));
    }
    const int at = int(position - first_);
    // This points into the cursor's own buffer, which the next Read may overwrite.
    frames = buffer_ + at * kMixChannels;
    return count_ - at;
}

}  // namespace plat::detail

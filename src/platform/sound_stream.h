#pragma once
// Ogg Vorbis music kept compressed and decoded while it plays, a few thousand frames at a time,
// by whoever mixes it (the audio callback). Only a stream that decodes to the mixer's format as
// it stands, with clean pages, is kept so: what it plays is what decoding it whole would give.
// Not for the game's code.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat::detail {

// A stream's bytes and its length in frames, once its pages were checked.
struct CompressedSound {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::int64_t frames = 0;
};

// Whether the bytes are an Ogg Vorbis stream that can be played as it decodes: it opens, every
// link is stereo at the mixer's rate, its length is known and within the limit, and every page
// follows the one before it with nothing lost or skipped between (no hole, which decoding it
// whole would leave out). The bytes are copied into `out`. Anything else is decoded whole.
bool OpenCompressedSound(const std::uint8_t* data, std::size_t size, CompressedSound& out);

// One player's place in a compressed sound: it decodes forward, and from the start again when
// asked for a frame it has passed.
class CompressedCursor {
public:
    explicit CompressedCursor(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
    ~CompressedCursor();
    CompressedCursor(const CompressedCursor&) = delete;
    CompressedCursor& operator=(const CompressedCursor&) = delete;

    // Frames from `position` on as left, right pairs: how many there are in a row at `frames`
    // (at least one), or 0 past the end or where the stream cannot be read.
    int Read(std::int64_t position, const std::int16_t*& frames);

private:
    struct Stream;
    bool Restart();

    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::unique_ptr<Stream> stream_;
    std::int64_t first_ = 0;  // the frame at the start of the buffer
    int count_ = 0;           // frames in the buffer
    bool failed_ = false;
    std::int16_t buffer_[4096] = {};
};

}  // namespace plat::detail

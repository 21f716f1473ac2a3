/*
 * Tries the bytes as a wave file first and as Vorbis only if that fails, handing the watch the
 * decoded size in bytes.
 */
#include "platform/sound_decode.h"

#include "platform/decode_watch.h"

namespace plat::detail {

bool DecodeSound(const void* data, std::size_t size, Samples& out) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return Watched(
        Watch().sound, [&] { return DecodeWave(bytes, size, out) || DecodeVorbis(bytes, size, out); },
        [&] { return std::int64_t(out.pcm.size() * sizeof(std::int16_t)); });
}

}  // namespace plat::detail

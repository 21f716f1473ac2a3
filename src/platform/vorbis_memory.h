/*
 * Read, seek and tell share one cursor in a VorbisMemory, so each open stream needs its own, alive
 * as long as the stream.
 */
#pragma once
// An Ogg Vorbis stream read by libvorbisfile straight from bytes in memory, for the sounds
// decoded whole and the music decoded while it plays.

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace plat::detail {

// Borrows the bytes; `at` must stay within 0..size, or the subtraction in the read wraps round.
struct VorbisMemory {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

inline std::size_t VorbisMemoryRead(void* ptr, std::size_t size, std::size_t count, void* source) {
    auto* file = static_cast<VorbisMemory*>(source);
    if (size == 0) return 0;
    // Whole items only: 10 bytes left at size 4 give at most 2 items, and the last 2 bytes stay
    // unread.
    const std::size_t items = std::min(count, (file->size - file->at) / size);
    std::memcpy(ptr, file->data + file->at, items * size);
    file->at += items * size;
    return items;
}

inline int VorbisMemorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<VorbisMemory*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = ogg_int64_t(file->at);
    if (whence == SEEK_END) base = ogg_int64_t(file->size);
    const ogg_int64_t target = base + offset;
    // The end itself is allowed; a refused seek leaves the cursor unmoved.
    if (target < 0 || target > ogg_int64_t(file->size)) return -1;
    file->at = std::size_t(target);
    return 0;
}

inline long VorbisMemoryTell(void* source) { return long(static_cast<VorbisMemory*>(source)->at); }

// With no close callback, ov_clear leaves the bytes to their owner.
inline constexpr ov_callbacks kVorbisMemoryCallbacks{VorbisMemoryRead, VorbisMemorySeek, nullptr,
                                                     VorbisMemoryTell};

}  // namespace plat::detail

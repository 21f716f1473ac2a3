/*
 * Reads bytes at an offset from a file or from memory; a count below n means the end or a failure.
 */
#include "platform/byte_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plat::detail {

size_t FileSource::ReadAt(uint64_t offset, void* dst, size_t n) {
    size_t got = 0;
    while (got < n) {
        // off_t is signed: a larger offset would turn negative.
        if (offset + got > static_cast<uint64_t>(INT64_MAX))
            break;
        // A read of 2.5 GiB takes at least three calls.
        const size_t chunk = std::min<size_t>(n - got, size_t{1} << 30);
        const ssize_t r = ::pread(fd_.get(), static_cast<uint8_t*>(dst) + got, chunk,
                                  static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += static_cast<size_t>(r);
    }
    return got;
}

size_t MemorySource::ReadAt(uint64_t offset, void* dst, size_t n) {
    if (offset >= size_)
        return 0;
    // With size_ 10, offset 8 and n 5, take is 2.
    const size_t take = std::min<uint64_t>(n, size_ - offset);
    if (take == 0)
        return 0;  // an empty entry may come with no buffer at all
    std::memcpy(dst, data_ + offset, take);
    return take;
}

}  // namespace plat::detail

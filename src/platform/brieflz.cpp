// The BriefLZ block decoder: the packs' compressed blocks back into their bytes.

#include "platform/brieflz.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace plat {

int64_t DecodeBriefLzBlock(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
    if (outSize == 0)
        return 0;
    if (in == nullptr || out == nullptr || inSize == 0)
        return -1;
    const uint8_t* ip = in;
    const uint8_t* const ie = in + inSize;
    uint8_t* op = out;
    uint8_t* const oe = out + outSize;

    *op++ = *ip++;

    // tag holds the unused control bits left-aligned (next bit at bit 31); bits counts them.
    uint32_t tag = 0;
    unsigned bits = 0;
#define ZB_REFILL()                                                    \
    do {                                                               \
        if (ie - ip < 2)                                               \
            return -1;                                                 \
        tag = static_cast<uint32_t>(ip[0] | (ip[1] << 8)) << 16;       \
        ip += 2;                                                       \
        bits = 16;                                                     \
    } while (0)
#define ZB_BIT(b)            \
    do {                     \
        if (bits == 0)       \
            ZB_REFILL();     \
        --bits;              \
        (b) = tag >> 31;     \
        tag <<= 1;           \
    } while (0)

// A gamma value into v (which starts at 1); above limit is a damaged stream. Whole pairs of
// bits are taken straight from the tag while it holds them.
#define ZB_GAMMA(v, limit)                              \
    for (;;) {                                          \
        unsigned more;                                  \
        if (bits >= 2) {                                \
            (v) = ((v) << 1) + (tag >> 31);             \
            more = (tag >> 30) & 1u;                    \
            tag <<= 2;                                  \
            bits -= 2;                                  \
        } else {                                        \
            ZB_BIT(b);                                  \
            (v) = ((v) << 1) + b;                       \
            ZB_BIT(more);                               \
        }                                               \
        if ((v) > (limit))                              \
            return -1;                                  \
        if (!more)                                      \
            break;                                      \
    }

    while (op < oe) {
        if (bits == 0)
            ZB_REFILL();
        if ((tag >> 31) == 0 && (tag >> 28) != 0) {
            // One literal (the next bits are not all zero).
            tag <<= 1;
            --bits;
            if (ip >= ie)
                return -1;
            *op++ = *ip++;
            continue;
        }
        // A run of 0 bits is a run of literals: copy them together.
        const unsigned zeros = tag == 0 ? 32u : static_cast<unsigned>(std::countl_zero(tag));
        if (zeros > 0) {
            const size_t k = std::min<size_t>(std::min(zeros, bits), static_cast<size_t>(oe - op));
            if (static_cast<size_t>(ie - ip) < k)
                return -1;
            if (oe - op >= 16 && ie - ip >= 16)
                std::memcpy(op, ip, 16);  // k <= 16; the spare bytes stay inside both buffers
            else
                std::memcpy(op, ip, k);
            op += k;
            ip += k;
            tag <<= k;  // k <= 16: never a full-width shift
            bits -= static_cast<unsigned>(k);
            continue;
        }
        tag <<= 1;  // the 1 bit of a match
        --bits;
        unsigned b;
        // Match length: gamma + 2, never past the end of the block.
        const size_t room = static_cast<size_t>(oe - op);
        size_t len = 1;
        ZB_GAMMA(len, room);
        len += 2;
        if (len > room)
            return -1;
        // Offset: high part gamma - 2, low part one byte, plus 1; never before the block start.
        const size_t done = static_cast<size_t>(op - out);
        const size_t highLimit = (done >> 8) + 2;
        size_t high = 1;
        ZB_GAMMA(high, highLimit);
        if (ip >= ie)
            return -1;
        const size_t off = ((high - 2) << 8) + *ip++ + 1;
        if (off > done)
            return -1;
        const uint8_t* src = op - off;
        if (off >= 8 && room >= len + 8) {
            // Chunks of 8 never overlap when the offset is 8 or more; the last chunk may run
            // up to 7 bytes past the match, which the room check keeps inside the block.
            uint8_t* const end = op + len;
            do {
                std::memcpy(op, src, 8);
                op += 8;
                src += 8;
            } while (op < end);
            op = end;
        } else {
            for (size_t i = 0; i < len; ++i)
                op[i] = src[i];
            op += len;
        }
    }
#undef ZB_BIT
#undef ZB_REFILL
#undef ZB_GAMMA
    return static_cast<int64_t>(ip - in);
}

}  // namespace plat

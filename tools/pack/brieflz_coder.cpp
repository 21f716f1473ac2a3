/*
 * Packs named byte entries into one file, each compressed with an LZ77-style coder when that makes
 * it smaller. WritePackFile passes every entry through CodePackEntry to CodeBriefLzStream, which
 * cuts it into blocks coded independently, so no match reaches back past its block's start. Within
 * a block, Matcher proposes earlier repeats, Saving weighs them in bits, and BitWriter mixes
 * control bits with whole bytes in one output vector. Matcher needs positions inserted in rising
 * order, each after its own search, and BitWriter needs a closing Flush.
 */
#include "brieflz_coder.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace ziblet {

namespace {

constexpr size_t kMinMatch = 4;    // a gamma value is at least 2, plus 2
constexpr size_t kNiceMatch = 256; // long enough: stop searching

uint32_t Read32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Bits of a gamma value v >= 2: two per bit below the top one.
unsigned GammaBits(size_t v) { return 2 * (static_cast<unsigned>(std::bit_width(v)) - 1); }

// What a match saves against coding its bytes as literals (9 bits each), in bits.
int Saving(size_t len, size_t off) {
    const int cost = static_cast<int>(1 + GammaBits(len - 2) + GammaBits(((off - 1) >> 8) + 2) + 8);
    return static_cast<int>(std::min<size_t>(len, 1 << 20)) * 9 - cost;
}

// Control bits go into 16-bit tag words, reserved in the stream when their first bit is due.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // Bits fill a tag word from the top down. Bytes written meanwhile land behind the reserved
    // word, so its place is kept as an index, which stays valid when the vector reallocates.
    void Bit(unsigned b) {
        if (free_ == 0) {
            Flush();
            tagPos_ = out_.size();
            out_.push_back(0);
            out_.push_back(0);
            free_ = 16;
        }
        --free_;
        tag_ |= (b & 1u) << free_;
    }
    // The top bit is implied; each lower bit is followed by 1 if more come, else 0. So 5 (binary
    // 101) becomes 0 1 1 0. Values below 2 can't be told apart, hence the offsets added by the
    // callers.
    void Gamma(size_t v) {
        for (int i = std::bit_width(v) - 2; i >= 0; --i) {
            Bit(static_cast<unsigned>((v >> i) & 1u));
            Bit(i > 0 ? 1u : 0u);
        }
    }
    void Byte(uint8_t b) { out_.push_back(b); }
    void Flush() {
        if (tagPos_ != kNone) {
            out_[tagPos_] = static_cast<uint8_t>(tag_);
            out_[tagPos_ + 1] = static_cast<uint8_t>(tag_ >> 8);
        }
        tag_ = 0;
    }

private:
    static constexpr size_t kNone = SIZE_MAX;
    std::vector<uint8_t>& out_;
    size_t tagPos_ = kNone;
    uint32_t tag_ = 0;
    unsigned free_ = 0;
};

// Hash chains over one block.
class Matcher {
public:
    Matcher(const uint8_t* data, size_t n, int level) : data_(data), n_(n) {
        bits_ = std::clamp(static_cast<int>(std::bit_width(n)), 10, 17);
        head_.assign(size_t{1} << bits_, -1);
        prev_.resize(n);
        depth_ = level >= 8 ? 256 : level >= 5 ? 48 : 16;
    }

    // The last three positions of the block are left out, since hashing reads four bytes.
    void Insert(size_t p) {
        if (p + kMinMatch > n_)
            return;
        const uint32_t h = Hash(p);
        prev_[p] = head_[h];
        head_[h] = static_cast<int32_t>(p);
    }

    // Best match at p among earlier positions: len 0 when none.
    void Find(size_t p, size_t& bestLen, size_t& bestOff) const {
        bestLen = 0;
        bestOff = 0;
        if (p + kMinMatch > n_)
            return;
        const size_t maxLen = n_ - p;
        int bestSave = 0;
        int32_t c = head_[Hash(p)];
        const uint32_t first = Read32(data_ + p);
        for (int d = 0; c >= 0 && d < depth_; ++d, c = prev_[static_cast<size_t>(c)]) {
            const size_t cp = static_cast<size_t>(c);
            if (Read32(data_ + cp) != first)
                continue;
            // Farther candidates cost at least as much, so only a longer match can win, and that
            // must agree at index bestLen. The maxLen test comes first to keep this read inside
            // the block.
            if (bestLen >= kMinMatch && (bestLen >= maxLen || data_[cp + bestLen] != data_[p + bestLen]))
                continue;
            const size_t len = Length(cp, p, maxLen);
            const int save = Saving(len, p - cp);
            if (save > bestSave) {
                bestSave = save;
                bestLen = len;
                bestOff = p - cp;
                if (len >= kNiceMatch)
                    break;
            }
        }
    }

private:
    uint32_t Hash(size_t p) const { return (Read32(data_ + p) * 2654435761u) >> (32 - bits_); }

    size_t Length(size_t a, size_t b, size_t maxLen) const {
        // The caller has already compared the first four bytes.
        size_t len = 4;
        while (len + 8 <= maxLen) {
            uint64_t x, y;
            std::memcpy(&x, data_ + a + len, 8);
            std::memcpy(&y, data_ + b + len, 8);
            // With little-endian loads the lowest differing bit lies in the first differing byte:
            // 16 trailing zeros mean two more equal bytes.
            if (x != y)
                return len + static_cast<size_t>(std::countr_zero(x ^ y) >> 3);
            len += 8;
        }
        while (len < maxLen && data_[a + len] == data_[b + len])
            ++len;
        return len;
    }

    const uint8_t* data_;
    size_t n_;
    int bits_;
    int depth_;
    std::vector<int32_t> head_;
    std::vector<int32_t> prev_;
};

void PutLe64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

size_t BlockSizeForLevel(int level) {
    switch (level) {
    case 0: return 8 * 1024;
    case 1: return 32 * 1024;
    case 2: return 64 * 1024;
    case 3: return 96 * 1024;
    case 4: return 128 * 1024;
    case 5: return 256 * 1024;
    case 6: return 512 * 1024;
    case 7: return 768 * 1024;
    default: return 1024 * 1024;
    }
}

void CodeBriefLzBlock(const uint8_t* data, size_t n, int level, std::vector<uint8_t>& out) {
    if (n == 0)
        return;
    // Room for the all-literal case: one flag bit per byte adds about n / 8 bytes of tag words.
    out.reserve(out.size() + n + n / 8 + 16);
    BitWriter w(out);
    Matcher m(data, n, level);
    // The first byte has nothing before it to match, so it goes out without a flag bit.
    w.Byte(data[0]);
    m.Insert(0);
    size_t p = 1;
    size_t misses = 0;  // literals since the last match: on data without matches, look less often
    while (p < n) {
        size_t len, off;
        m.Find(p, len, off);
        if (len < kMinMatch) {
            m.Insert(p);
            w.Bit(0);
            w.Byte(data[p]);
            ++p;
            ++misses;
            // Past 64 misses, skip ahead unsearched a little more each time.
            const size_t skip = std::min<size_t>(misses >> 6, n - p);
            // Skipped bytes are not inserted either, so later searches can't start a match at
            // them.
            for (size_t i = 0; i < skip; ++i) {
                w.Bit(0);
                w.Byte(data[p]);
                ++p;
            }
            continue;
        }
        misses = 0;
        // One step of lazy evaluation: a better match at the next byte wins over this one.
        bool inserted = false;
        while (len < kNiceMatch && p + 1 < n) {
            m.Insert(p);
            inserted = true;
            size_t len2, off2;
            m.Find(p + 1, len2, off2);
            // The later match must save over 9 bits more, the price of one literal, to justify the
            // delay. Each win moves the start on by a byte and tries again.
            if (len2 < kMinMatch || Saving(len2, off2) <= Saving(len, off) + 9)
                break;
            w.Bit(0);
            w.Byte(data[p]);
            ++p;
            inserted = false;
            len = len2;
            off = off2;
        }
        w.Bit(1);
        w.Gamma(len - 2);
        // Offset 300 is stored as 299: high part 1, plus 2, gives gamma 3, and the low byte is 43.
        w.Gamma(((off - 1) >> 8) + 2);
        w.Byte(static_cast<uint8_t>((off - 1) & 0xFF));
        // Inserting p twice would link prev_[p] to itself and waste the search depth on one
        // candidate.
        if (!inserted)
            m.Insert(p);
        for (size_t i = 1; i < len; ++i)
            m.Insert(p + i);
        p += len;
    }
    w.Flush();
}

// The header takes 24 bytes, and empty input yields nothing more. blockSize must not be zero, or
// the loop would never advance.
std::vector<uint8_t> CodeBriefLzStream(const uint8_t* data, size_t n, size_t blockSize, int level) {
    std::vector<uint8_t> out = {'1', 'z', 'l', 'b', 0, 0, 0, 0};
    PutLe64(out, n);
    PutLe64(out, blockSize);
    for (size_t at = 0; at < n; at += blockSize)
        CodeBriefLzBlock(data + at, std::min(blockSize, n - at), level, out);
    return out;
}

std::vector<uint8_t> CodePackEntry(const std::vector<uint8_t>& data, int level, bool& packed) {
    std::vector<uint8_t> stream = CodeBriefLzStream(data.data(), data.size(), BlockSizeForLevel(level), level);
    // Only a strictly shorter stream is kept, so equal sizes in the entry header mark raw data.
    packed = stream.size() < data.size();
    return packed ? stream : data;
}

// Expects error to be empty on entry, because text already there is kept instead of the general
// write message. On failure the partial file is removed.
bool WritePackFile(const std::string& path, const std::vector<PackInput>& entries, int level,
                   std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        error = "cannot create " + path;
        return false;
    }
    bool ok = std::fwrite("2zlp", 1, 4, f) == 4;
    for (const PackInput& e : entries) {
        if (!ok)
            break;
        if (e.name.size() > 32767) {
            error = "name too long: " + e.name;
            ok = false;
            break;
        }
        bool packed = false;
        const std::vector<uint8_t> stored = CodePackEntry(e.data, level, packed);
        std::vector<uint8_t> h;
        PutLe64(h, e.data.size());
        PutLe64(h, stored.size());
        h.push_back(static_cast<uint8_t>(e.name.size()));
        h.push_back(static_cast<uint8_t>(e.name.size() >> 8));
        ok = std::fwrite(h.data(), 1, h.size(), f) == h.size() &&
             std::fwrite(e.name.data(), 1, e.name.size(), f) == e.name.size() &&
             (stored.empty() || std::fwrite(stored.data(), 1, stored.size(), f) == stored.size());
    }
    // Buffered data may reach the disk only here, so a failed close counts as a failed write.
    if (std::fclose(f) != 0)
        ok = false;
    if (!ok) {
        if (error.empty())
            error = "cannot write " + path;
        std::remove(path.c_str());
    }
    return ok;
}

}  // namespace ziblet

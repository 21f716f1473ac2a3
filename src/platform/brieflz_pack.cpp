// Our own pack: a list of entries, each a header, its name and its bytes, stored as they are or
// coded in BriefLZ blocks.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "platform/brieflz.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/pack_listing.h"

namespace plat::detail {

namespace {

constexpr uint64_t kMaxFileEntry = uint64_t{1} << 30;
// Each entry's header: unpacked and stored size (64 bits each) and the name's length, 16 bits
// in the pack ("2zlp"), 64 in the older form ("1zlp").
constexpr size_t kEntryHeader = 18, kOldEntryHeader = 24;
// A name's length is a signed 16-bit number: from here on it is negative, outside the format.
constexpr uint16_t kNegativeLength = 0x8000;
// A coded entry starts "1zlb", then (after 4 bytes) its unpacked size and its block size.
constexpr size_t kCodedHeader = 24;

struct PackEntry {
    uint64_t unpacked;
    uint64_t stored;
    uint64_t dataOffset;
    std::string name;
};

class BriefLzPack final : public ListedPack<PackEntry> {
public:
    BriefLzPack(std::unique_ptr<Source> src, bool oldForm) : src_(std::move(src)), oldForm_(oldForm) {}

    int64_t Unpack(void* buffer, int64_t bufferSize, std::string_view name) override {
        const PackEntry* e = Find(name);
        if (e == nullptr || buffer == nullptr || bufferSize < 0 ||
            static_cast<uint64_t>(bufferSize) < e->unpacked)
            return -1;
        uint8_t* out = static_cast<uint8_t*>(buffer);
        const uint64_t fileSize = src_->Size();
        // Stored bytes that cannot all lie in the file are a failure, never an allocation.
        if (e->dataOffset > fileSize || e->stored > fileSize - e->dataOffset)
            return -1;
        if (e->stored == e->unpacked) {
            if (src_->ReadAt(e->dataOffset, out, e->unpacked) != e->unpacked)
                return -1;
            return static_cast<int64_t>(e->unpacked);
        }
        // The stream's header first: its magic and sizes decide before anything is held.
        uint8_t head[kCodedHeader];
        if (e->stored < kCodedHeader || src_->ReadAt(e->dataOffset, head, kCodedHeader) != kCodedHeader)
            return -1;
        if (std::memcmp(head, "1zlb", 4) != 0)
            return -1;
        const uint64_t total = ReadLe64(head + 8);
        const uint64_t blockSize = ReadLe64(head + 16);
        if (total > static_cast<uint64_t>(bufferSize) || total != e->unpacked)
            return -1;
        if (total > 0 && blockSize == 0)
            return -1;
        // Any coding of an entry under 4 GiB takes under two bytes a byte (a literal 9 bits, the
        // dearest match of four bytes under 60), and a tag word a block at most to round up:
        // stored bytes past that are never reached by the decoder, and are not read.
        const uint64_t blocks = total == 0 ? 0 : (total - 1) / blockSize + 1;
        const uint64_t longest = kCodedHeader + 2 * total + 2 * blocks;
        std::vector<uint8_t> work;
        try {
            work.resize(static_cast<size_t>(std::min(e->stored, longest)));
        } catch (const std::bad_alloc&) {
            return -1;
        }
        if (src_->ReadAt(e->dataOffset, work.data(), work.size()) != work.size())
            return -1;
        size_t pos = kCodedHeader;
        uint64_t done = 0;
        while (done < total) {
            const uint64_t n = std::min(blockSize, total - done);
            const int64_t used = DecodeBriefLzBlock(work.data() + pos, work.size() - pos, out + done, n);
            if (used < 0)
                return -1;
            pos += static_cast<size_t>(used);
            done += n;
        }
        return static_cast<int64_t>(total);
    }

    int64_t UnpackToFile(const std::string& path, std::string_view name, int64_t maxSize) override {
        const PackEntry* e = Find(name);
        // The whole entry is held in memory first; the game's largest entry buffer is 20 MiB.
        if (e == nullptr || e->unpacked > kMaxFileEntry || maxSize < 0 ||
            e->unpacked > static_cast<uint64_t>(maxSize))
            return -1;
        std::vector<uint8_t> data;
        try {
            data.resize(std::max<uint64_t>(e->unpacked, 1));  // an empty entry still needs a buffer
        } catch (const std::bad_alloc&) {
            return -1;
        }
        const int64_t n = Unpack(data.data(), static_cast<int64_t>(data.size()), name);
        if (n < 0)
            return -1;
        OutputFile f(path);
        if (!f)
            return -1;
        const bool ok = f.Write(data.data(), static_cast<size_t>(n));
        if (!f.Close() || !ok) {
            std::remove(path.c_str());
            return -1;
        }
        return n;
    }

    int EntryKind() const override { return 0; }
    int64_t EntrySize() const override {
        const PackEntry* e = Current();
        if (e == nullptr || e->unpacked > static_cast<uint64_t>(INT64_MAX))
            return -1;
        return static_cast<int64_t>(e->unpacked);
    }

private:
    // The list ends at the first entry that cannot be a real one: a header cut short, a name
    // that is empty or negative, stored bytes that leave the file. So a pack followed by zeros
    // (a copy cut short, a file made long beforehand) costs one header more, not one per 18 bytes.
    void ReadList() override {
        const size_t headerSize = oldForm_ ? kOldEntryHeader : kEntryHeader;
        const uint64_t fileSize = src_->Size();
        uint64_t at = 4;
        uint8_t h[kOldEntryHeader];
        while (src_->ReadAt(at, h, headerSize) == headerSize) {
            PackEntry e;
            e.unpacked = ReadLe64(h);
            e.stored = ReadLe64(h + 8);
            // Only the low 16 bits count (the older form has 32); as a signed 16-bit value a
            // length of 32768 or more is negative, outside the format.
            const uint16_t rawLen = ReadLe16(h + 16);
            if (rawLen == 0 || rawLen >= kNegativeLength)
                break;
            e.dataOffset = at + headerSize + rawLen;
            if (e.dataOffset > fileSize || e.stored > fileSize - e.dataOffset)
                break;
            e.name.resize(rawLen);
            if (src_->ReadAt(at + headerSize, e.name.data(), rawLen) != rawLen)
                break;
            at = e.dataOffset + e.stored;
            entries_.push_back(std::move(e));
        }
    }

    const PackEntry* Find(std::string_view name) {
        List();
        for (const PackEntry& e : entries_)
            if (e.name == name)
                return &e;
        return nullptr;
    }

    std::unique_ptr<Source> src_;
    bool oldForm_;
};

}  // namespace

std::unique_ptr<Pack> OpenBriefLzPack(std::unique_ptr<Source> src) {
    uint8_t magic[4];
    if (src->ReadAt(0, magic, 4) != 4)
        return nullptr;
    if (std::memcmp(magic, "2zlp", 4) == 0)
        return std::make_unique<BriefLzPack>(std::move(src), false);
    if (std::memcmp(magic, "1zlp", 4) == 0)
        return std::make_unique<BriefLzPack>(std::move(src), true);
    return nullptr;
}

}  // namespace plat::detail

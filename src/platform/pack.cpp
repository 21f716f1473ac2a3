#include "platform/pack.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "platform/files.h"

namespace plat {

// ---------------------------------------------------------------------------------------------
// BriefLZ block decoder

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

namespace {

// ---------------------------------------------------------------------------------------------
// Byte sources: a file read by offset, or bytes in memory.

class Source {
public:
    virtual ~Source() = default;
    // Reads up to n bytes at offset; gives the count read.
    virtual size_t ReadAt(uint64_t offset, void* dst, size_t n) = 0;
    virtual uint64_t Size() const = 0;
};

class FileSource final : public Source {
public:
    explicit FileSource(int fd, uint64_t size) : fd_(fd), size_(size) {}
    ~FileSource() override { ::close(fd_); }
    size_t ReadAt(uint64_t offset, void* dst, size_t n) override {
        size_t got = 0;
        while (got < n) {
            if (offset + got > static_cast<uint64_t>(INT64_MAX))
                break;
            const size_t chunk = std::min<size_t>(n - got, size_t{1} << 30);
            const ssize_t r = ::pread(fd_, static_cast<uint8_t*>(dst) + got, chunk,
                                      static_cast<off_t>(offset + got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            got += static_cast<size_t>(r);
        }
        return got;
    }
    uint64_t Size() const override { return size_; }

private:
    int fd_;
    uint64_t size_;
};

class MemorySource final : public Source {
public:
    MemorySource(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    size_t ReadAt(uint64_t offset, void* dst, size_t n) override {
        if (offset >= size_)
            return 0;
        const size_t take = std::min<uint64_t>(n, size_ - offset);
        if (take == 0)
            return 0;  // an empty entry may come with no buffer at all
        std::memcpy(dst, data_ + offset, take);
        return take;
    }
    uint64_t Size() const override { return size_; }

private:
    const uint8_t* data_;
    size_t size_;
};

uint64_t Le64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// ---------------------------------------------------------------------------------------------
// A pack whose entry list is read once, at its first use, and walked in file order.

template <class Entry>
class ListedPack : public Pack {
public:
    void WalkStart() override {
        List();
        walk_ = -1;
    }
    bool WalkNext() override {
        List();
        if (walk_ + 1 >= static_cast<int64_t>(entries_.size())) {
            walk_ = static_cast<int64_t>(entries_.size());
            return false;
        }
        ++walk_;
        return true;
    }
    std::string EntryName() const override { return Current() ? Current()->name : std::string(); }

protected:
    // Fills entries_ in file order.
    virtual void ReadList() = 0;

    void List() {
        if (listed_)
            return;
        listed_ = true;
        ReadList();
    }
    const Entry* Current() const {
        if (walk_ < 0 || walk_ >= static_cast<int64_t>(entries_.size()))
            return nullptr;
        return &entries_[static_cast<size_t>(walk_)];
    }

    std::vector<Entry> entries_;
    int64_t walk_ = -1;

private:
    bool listed_ = false;
};

// ---------------------------------------------------------------------------------------------
// BriefLZ pack

constexpr uint64_t kMaxFileEntry = uint64_t{1} << 30;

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
        std::vector<uint8_t> work;
        try {
            work.resize(e->stored);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        if (src_->ReadAt(e->dataOffset, work.data(), work.size()) != work.size())
            return -1;
        if (work.size() < 24 || std::memcmp(work.data(), "1zlb", 4) != 0)
            return -1;
        const uint64_t total = Le64(work.data() + 8);
        const uint64_t blockSize = Le64(work.data() + 16);
        if (total > static_cast<uint64_t>(bufferSize) || total != e->unpacked)
            return -1;
        if (total > 0 && blockSize == 0)
            return -1;
        size_t pos = 24;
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
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr)
            return -1;
        const size_t count = static_cast<size_t>(n);
        const bool ok = std::fwrite(data.data(), 1, count, f) == count;
        if (std::fclose(f) != 0 || !ok) {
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
    void ReadList() override {
        const size_t headerSize = oldForm_ ? 24 : 18;
        const uint64_t fileSize = src_->Size();
        uint64_t at = 4;
        uint8_t h[24];
        while (src_->ReadAt(at, h, headerSize) == headerSize) {
            PackEntry e;
            e.unpacked = Le64(h);
            e.stored = Le64(h + 8);
            // Only the low 16 bits count (the older form has 32); as a signed 16-bit value a
            // length of 32768 or more is negative, outside the format: a broken header that
            // ends the list like a truncated one.
            const uint16_t rawLen = static_cast<uint16_t>(h[16] | (h[17] << 8));
            if (rawLen >= 0x8000)
                break;
            e.name.resize(rawLen);
            if (src_->ReadAt(at + headerSize, e.name.data(), rawLen) != rawLen)
                break;
            e.dataOffset = at + headerSize + rawLen;
            const bool more = e.dataOffset <= fileSize && e.stored <= fileSize - e.dataOffset;
            const uint64_t next = e.dataOffset + e.stored;
            entries_.push_back(std::move(e));
            if (!more)
                break;  // its data runs past the end: no header can follow
            at = next;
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

std::unique_ptr<Pack> OpenBriefLz(std::unique_ptr<Source> src) {
    uint8_t magic[4];
    if (src->ReadAt(0, magic, 4) != 4)
        return nullptr;
    if (std::memcmp(magic, "2zlp", 4) == 0)
        return std::make_unique<BriefLzPack>(std::move(src), false);
    if (std::memcmp(magic, "1zlp", 4) == 0)
        return std::make_unique<BriefLzPack>(std::move(src), true);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Zip archive through libarchive

// libarchive converts names through the thread's locale; under the "C" locale a UTF-8 name
// with letters beyond ASCII is lost. Every archive call runs under a UTF-8 locale.
class Utf8Names {
public:
    Utf8Names() {
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (utf8 != static_cast<locale_t>(0))
            old_ = uselocale(utf8);
    }
    ~Utf8Names() {
        if (old_ != static_cast<locale_t>(0))
            uselocale(old_);
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    locale_t old_ = static_cast<locale_t>(0);
};

// One libarchive reader over the archive's bytes from `base` to the end, fed from a Source.
class ZipReader {
public:
    // The whole archive, read as the zip readers read it (through the central directory where
    // the bytes allow), or only local headers from base on.
    static std::unique_ptr<ZipReader> Open(Source& src, uint64_t base, bool wholeArchive) {
        std::unique_ptr<ZipReader> r(new ZipReader(src, base));
        if (r->a_ == nullptr)
            return nullptr;
        if (wholeArchive)
            archive_read_support_format_zip(r->a_);
        else
            archive_read_support_format_zip_streamable(r->a_);
        archive_read_support_filter_none(r->a_);
        archive_read_set_callback_data(r->a_, r.get());
        archive_read_set_read_callback(r->a_, Read);
        archive_read_set_skip_callback(r->a_, Skip);
        archive_read_set_seek_callback(r->a_, Seek);
        if (archive_read_open1(r->a_) != ARCHIVE_OK)
            return nullptr;
        return r;
    }
    ~ZipReader() { archive_read_free(a_); }
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Steps to the next header; a damaged header ends the walk like the end of the archive.
    bool Next() {
        const int r = archive_read_next_header(a_, &entry_);
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
            entry_ = nullptr;
            return false;
        }
        return true;
    }
    archive* Handle() const { return a_; }
    archive_entry* Entry() const { return entry_; }
    // Bytes of the window read so far: after Next(), where the entry's data starts.
    uint64_t Consumed() const { return static_cast<uint64_t>(archive_filter_bytes(a_, 0)); }

private:
    ZipReader(Source& src, uint64_t base)
        : a_(archive_read_new()), src_(src), base_(base), size_(src.Size() - std::min(base, src.Size())) {}

    static la_ssize_t Read(archive*, void* self, const void** block) {
        ZipReader& r = *static_cast<ZipReader*>(self);
        const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof r.block_, r.size_ - r.pos_));
        const size_t got = want == 0 ? 0 : r.src_.ReadAt(r.base_ + r.pos_, r.block_, want);
        r.pos_ += got;
        *block = r.block_;
        return static_cast<la_ssize_t>(got);
    }
    static la_int64_t Skip(archive*, void* self, la_int64_t request) {
        ZipReader& r = *static_cast<ZipReader*>(self);
        const uint64_t want = request > 0 ? static_cast<uint64_t>(request) : 0;
        const uint64_t n = std::min<uint64_t>(want, r.size_ - r.pos_);
        r.pos_ += n;
        return static_cast<la_int64_t>(n);
    }
    // Held inside the window, as a reader over memory holds it.
    static la_int64_t Seek(archive*, void* self, la_int64_t offset, int whence) {
        ZipReader& r = *static_cast<ZipReader*>(self);
        const int64_t size = static_cast<int64_t>(std::min<uint64_t>(r.size_, INT64_MAX));
        int64_t from = 0;
        if (whence == SEEK_CUR)
            from = static_cast<int64_t>(r.pos_);
        else if (whence == SEEK_END)
            from = size;
        else if (whence != SEEK_SET)
            return ARCHIVE_FATAL;
        const int64_t to = offset < -from ? 0 : offset > size - from ? size : from + offset;
        r.pos_ = static_cast<uint64_t>(to);
        return to;
    }

    archive* a_;
    archive_entry* entry_ = nullptr;
    Source& src_;
    uint64_t base_;
    uint64_t size_;
    uint64_t pos_ = 0;
    uint8_t block_[16384];
};

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Where the local header lies whose name and extra field end at dataStart, or -1: the signature
// "PK\3\4", 26 bytes whose last four are the lengths of the name and of the extra field, then
// those two. Looked for close to the data first, where it nearly always is.
int64_t FindLocalHeader(Source& src, uint64_t dataStart) {
    constexpr uint64_t kFixed = 30;
    for (const uint64_t reach : {uint64_t{1024}, kFixed + 2 * 65535}) {
        const uint64_t from = dataStart > reach ? dataStart - reach : 0;
        std::vector<uint8_t> bytes(static_cast<size_t>(dataStart - from));
        if (bytes.size() < kFixed || src.ReadAt(from, bytes.data(), bytes.size()) != bytes.size())
            return -1;
        for (size_t p = bytes.size() - kFixed + 1; p-- > 0;) {
            const uint8_t* h = bytes.data() + p;
            if (std::memcmp(h, "PK\3\4", 4) == 0 && p + kFixed + Le16(h + 26) + Le16(h + 28) == bytes.size())
                return static_cast<int64_t>(from + p);
        }
        if (from == 0)
            break;
    }
    return -1;
}

struct ZipEntry {
    std::string name;
    int kind;
    int64_t size;  // -1 when the archive does not give it
    uint64_t dataStart;
};

// The entry list is read once, by a walk of the archive. An entry's data is then read by a reader
// that starts at the entry's own local header, so a search never walks the archive again; only
// where that header cannot be told apart (or its data reads as damaged) is the entry reached by a
// walk from the start.
class ZipPack final : public ListedPack<ZipEntry> {
public:
    explicit ZipPack(std::unique_ptr<Source> src) : src_(std::move(src)) {}

    // The archive opens when libarchive accepts it; that reader then reads the entry list.
    bool Open() {
        Utf8Names names;
        lister_ = ZipReader::Open(*src_, 0, true);
        return lister_ != nullptr;
    }

    int64_t Unpack(void* buffer, int64_t bufferSize, std::string_view name) override {
        Utf8Names names;
        const int64_t k = Find(name);
        if (k < 0)
            return -1;
        uint8_t* out = static_cast<uint8_t*>(buffer);
        const int64_t cap = buffer == nullptr ? 0 : std::max<int64_t>(bufferSize, 0);
        return ReadEntry(static_cast<size_t>(k), [&](archive* a) -> int64_t {
            int64_t got = 0;
            while (got < cap) {
                const la_ssize_t r = archive_read_data(a, out + got, static_cast<size_t>(cap - got));
                if (r < 0)
                    return kDamaged;
                if (r == 0)
                    break;
                got += r;
            }
            return got;
        });
    }

    int64_t UnpackToFile(const std::string& path, std::string_view name, int64_t maxSize) override {
        Utf8Names names;
        const int64_t k = Find(name);
        if (k < 0 || entries_[static_cast<size_t>(k)].size > maxSize)
            return -1;
        const int64_t n = ReadEntry(static_cast<size_t>(k), [&](archive* a) -> int64_t {
            FILE* f = std::fopen(path.c_str(), "wb");
            if (f == nullptr)
                return -1;
            uint8_t chunk[65536];
            int64_t total = 0;
            for (;;) {
                const la_ssize_t r = archive_read_data(a, chunk, sizeof chunk);
                if (r <= 0) {
                    if (r < 0)
                        total = kDamaged;
                    break;
                }
                // The size the archive gave may be wrong: the limit holds for what comes out.
                if (r > maxSize - total ||
                    std::fwrite(chunk, 1, static_cast<size_t>(r), f) != static_cast<size_t>(r)) {
                    total = -1;
                    break;
                }
                total += r;
            }
            if (std::fclose(f) != 0 && total >= 0)
                total = -1;
            if (total < 0)
                std::remove(path.c_str());
            return total;
        });
        return n < 0 ? -1 : n;
    }

    int EntryKind() const override { return Current() ? Current()->kind : 0; }
    int64_t EntrySize() const override { return Current() ? Current()->size : -1; }

private:
    static constexpr int64_t kDamaged = -2;

    static std::string NameOf(archive_entry* e) {
        const char* n = archive_entry_pathname_utf8(e);
        if (n == nullptr)
            n = archive_entry_pathname(e);  // not given in UTF-8: as the archive stores it
        return n != nullptr ? std::string(n) : std::string();
    }

    void ReadList() override {
        Utf8Names names;
        std::unique_ptr<ZipReader> r = std::move(lister_);
        while (r != nullptr && r->Next()) {
            archive_entry* e = r->Entry();
            const int64_t size = archive_entry_size_is_set(e) ? archive_entry_size(e) : -1;
            entries_.push_back(
                ZipEntry{NameOf(e), archive_entry_filetype(e) == AE_IFDIR ? 1 : 0, size, r->Consumed()});
        }
    }

    // The first entry of that name in file order, which the walk then stands on; -1 when there
    // is none, and the walk stays where it was.
    int64_t Find(std::string_view name) {
        List();
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].name == name) {
                walk_ = static_cast<int64_t>(i);
                return walk_;
            }
        }
        return -1;
    }

    // A reader on entry k, started at its local header; none when that header is not the one the
    // list saw (same data start, same name, the same size where both give one).
    std::unique_ptr<ZipReader> ReaderAtHeader(size_t k) {
        const ZipEntry& want = entries_[k];
        const int64_t header = FindLocalHeader(*src_, want.dataStart);
        if (header < 0)
            return nullptr;
        std::unique_ptr<ZipReader> r = ZipReader::Open(*src_, static_cast<uint64_t>(header), false);
        if (r == nullptr || !r->Next() || r->Consumed() != want.dataStart - static_cast<uint64_t>(header) ||
            NameOf(r->Entry()) != want.name)
            return nullptr;
        if (archive_entry_size_is_set(r->Entry()) && archive_entry_size(r->Entry()) != want.size)
            return nullptr;
        return r;
    }

    // A reader on entry k by a walk from the start of the archive.
    std::unique_ptr<ZipReader> ReaderByWalk(size_t k) {
        std::unique_ptr<ZipReader> r = ZipReader::Open(*src_, 0, true);
        for (size_t i = 0; r != nullptr && i <= k; ++i)
            if (!r->Next())
                return nullptr;
        return r;
    }

    // Runs read on a reader that stands on entry k; when its data reads as damaged through the
    // local header, once more through the walk, which is how the list read the archive.
    template <class Read>
    int64_t ReadEntry(size_t k, Read read) {
        int64_t result = kDamaged;
        for (const bool atHeader : {true, false}) {
            const std::unique_ptr<ZipReader> r = atHeader ? ReaderAtHeader(k) : ReaderByWalk(k);
            if (r == nullptr)
                continue;
            result = read(r->Handle());
            if (result != kDamaged)
                break;
        }
        return result;
    }

    std::unique_ptr<Source> src_;
    std::unique_ptr<ZipReader> lister_;
};

std::unique_ptr<Pack> OpenContainer(std::unique_ptr<Source> src, PackFormat format) {
    if (format == PackFormat::BriefLz)
        return OpenBriefLz(std::move(src));
    auto z = std::make_unique<ZipPack>(std::move(src));
    if (!z->Open())
        return nullptr;
    return z;
}

}  // namespace

std::unique_ptr<Pack> OpenPack(const std::string& path, PackFormat format) {
    uint64_t size = 0;
    const int fd = OpenRegularFile(path, &size);
    if (fd < 0)
        return nullptr;
    return OpenContainer(std::make_unique<FileSource>(fd, size), format);
}

std::unique_ptr<Pack> OpenPackMemory(const void* data, size_t size, PackFormat format) {
    if (data == nullptr && (size != 0 || format == PackFormat::Zip))
        return nullptr;
    return OpenContainer(std::make_unique<MemorySource>(data, size), format);
}

}  // namespace plat

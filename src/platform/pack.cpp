#include "platform/pack.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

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
// BriefLZ pack

constexpr uint64_t kMaxFileEntry = uint64_t{1} << 30;

struct PackEntry {
    uint64_t unpacked;
    uint64_t stored;
    uint64_t dataOffset;
    std::string name;
};

class BriefLzPack final : public Pack {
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

    int64_t UnpackToFile(const std::string& path, std::string_view name) override {
        const PackEntry* e = Find(name);
        // The whole entry is held in memory first; the game's largest entry buffer is 20 MiB.
        if (e == nullptr || e->unpacked > kMaxFileEntry)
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

    void WalkStart() override {
        BuildList();
        walk_ = -1;
    }
    bool WalkNext() override {
        BuildList();
        if (walk_ + 1 >= static_cast<int64_t>(entries_.size())) {
            walk_ = static_cast<int64_t>(entries_.size());
            return false;
        }
        ++walk_;
        return true;
    }
    std::string EntryName() const override { return Current() ? Current()->name : std::string(); }
    int EntryKind() const override { return 0; }
    int64_t EntrySize() const override {
        const PackEntry* e = Current();
        if (e == nullptr || e->unpacked > static_cast<uint64_t>(INT64_MAX))
            return -1;
        return static_cast<int64_t>(e->unpacked);
    }

private:
    const PackEntry* Current() const {
        if (walk_ < 0 || walk_ >= static_cast<int64_t>(entries_.size()))
            return nullptr;
        return &entries_[static_cast<size_t>(walk_)];
    }

    void BuildList() {
        if (listed_)
            return;
        listed_ = true;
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
        BuildList();
        for (const PackEntry& e : entries_)
            if (e.name == name)
                return &e;
        return nullptr;
    }

    std::unique_ptr<Source> src_;
    bool oldForm_;
    bool listed_ = false;
    std::vector<PackEntry> entries_;
    int64_t walk_ = -1;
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

class ZipPack final : public Pack {
public:
    ZipPack(std::string path, const void* data, size_t size) : path_(std::move(path)), data_(data), size_(size) {}
    ~ZipPack() override {
        Utf8Names names;
        Drop();
    }

    // The archive opens when libarchive accepts it.
    bool Open() {
        Utf8Names names;
        return Reopen();
    }

    int64_t Unpack(void* buffer, int64_t bufferSize, std::string_view name) override {
        Utf8Names names;
        if (!Seek(name))
            return -1;
        uint8_t* out = static_cast<uint8_t*>(buffer);
        const int64_t cap = buffer == nullptr ? 0 : std::max<int64_t>(bufferSize, 0);
        int64_t got = 0;
        while (got < cap) {
            const la_ssize_t r = archive_read_data(a_, out + got, static_cast<size_t>(cap - got));
            if (r < 0)
                return -2;
            if (r == 0)
                break;
            got += r;
        }
        return got;
    }

    int64_t UnpackToFile(const std::string& path, std::string_view name) override {
        Utf8Names names;
        if (!Seek(name))
            return -1;
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr)
            return -1;
        uint8_t chunk[65536];
        int64_t total = 0;
        bool ok = true;
        for (;;) {
            const la_ssize_t r = archive_read_data(a_, chunk, sizeof chunk);
            if (r < 0) {
                ok = false;
                break;
            }
            if (r == 0)
                break;
            if (std::fwrite(chunk, 1, static_cast<size_t>(r), f) != static_cast<size_t>(r)) {
                ok = false;
                break;
            }
            total += r;
        }
        if (std::fclose(f) != 0)
            ok = false;
        if (!ok) {
            std::remove(path.c_str());
            return -1;
        }
        return total;
    }

    void WalkStart() override {
        Utf8Names names;
        Reopen();
        index_ = -1;
        current_ = nullptr;
    }
    bool WalkNext() override {
        Utf8Names names;
        return Step();
    }

    std::string EntryName() const override {
        Utf8Names names;
        return current_ ? NameOf(current_) : std::string();
    }
    int EntryKind() const override {
        return current_ != nullptr && archive_entry_filetype(current_) == AE_IFDIR ? 1 : 0;
    }
    int64_t EntrySize() const override {
        if (current_ == nullptr || !archive_entry_size_is_set(current_))
            return -1;
        return archive_entry_size(current_);
    }

private:
    static std::string NameOf(archive_entry* e) {
        const char* n = archive_entry_pathname_utf8(e);
        if (n == nullptr)
            n = archive_entry_pathname(e);  // not given in UTF-8: as the archive stores it
        return n != nullptr ? std::string(n) : std::string();
    }

    void Drop() {
        if (a_ != nullptr)
            archive_read_free(a_);
        a_ = nullptr;
        current_ = nullptr;
        index_ = -1;
    }

    bool Reopen() {
        Drop();
        a_ = archive_read_new();
        if (a_ == nullptr)
            return false;
        archive_read_support_format_zip(a_);
        archive_read_support_filter_none(a_);
        const int r = data_ != nullptr ? archive_read_open_memory(a_, data_, size_)
                                       : archive_read_open_filename(a_, path_.c_str(), 65536);
        if (r != ARCHIVE_OK) {
            Drop();
            return false;
        }
        return true;
    }

    // Steps to the next header; a damaged header ends the walk like the end of the archive.
    bool Step() {
        if (a_ == nullptr)
            return false;
        archive_entry* e = nullptr;
        const int r = archive_read_next_header(a_, &e);
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
            Drop();
            index_ = kEnded;
            return false;
        }
        current_ = e;
        ++index_;
        return true;
    }

    // From the beginning again, onto the first entry of that name. When there is none, the
    // walk that was under way stays where it was.
    bool Seek(std::string_view name) {
        const int64_t was = index_;
        if (!Reopen())
            return false;
        while (Step())
            if (NameOf(current_) == name)
                return true;
        if (Reopen())
            while (index_ < was && Step()) {
            }
        return false;
    }

    std::string path_;
    const void* data_;
    size_t size_;
    static constexpr int64_t kEnded = INT64_MAX;
    archive* a_ = nullptr;
    archive_entry* current_ = nullptr;
    int64_t index_ = -1;
};

}  // namespace

std::unique_ptr<Pack> OpenPack(const std::string& path, PackFormat format) {
    if (format == PackFormat::Zip) {
        auto z = std::make_unique<ZipPack>(path, nullptr, 0);
        if (!z->Open())
            return nullptr;
        return z;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return OpenBriefLz(std::make_unique<FileSource>(fd, static_cast<uint64_t>(st.st_size)));
}

std::unique_ptr<Pack> OpenPackMemory(const void* data, size_t size, PackFormat format) {
    if (format == PackFormat::Zip) {
        if (data == nullptr)
            return nullptr;
        auto z = std::make_unique<ZipPack>(std::string(), data, size);
        if (!z->Open())
            return nullptr;
        return z;
    }
    if (data == nullptr && size != 0)
        return nullptr;
    return OpenBriefLz(std::make_unique<MemorySource>(data, size));
}

}  // namespace plat

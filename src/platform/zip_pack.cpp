// A zip archive read through libarchive, its entry list walked once and each entry then read from
// its own local header.

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/pack_listing.h"

namespace plat::detail {

namespace {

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

// Where the local header lies whose name and extra field end at dataStart, or -1: the signature
// "PK\3\4", 26 bytes whose last four are the lengths of the name and of the extra field, then
// those two. Looked for close to the data first, where it nearly always is.
int64_t FindLocalHeader(Source& src, uint64_t dataStart) {
    constexpr uint64_t kFixed = 30;
    constexpr uint64_t kNear = 1024, kLongestField = 65535;
    for (const uint64_t reach : {kNear, kFixed + 2 * kLongestField}) {
        const uint64_t from = dataStart > reach ? dataStart - reach : 0;
        std::vector<uint8_t> bytes(static_cast<size_t>(dataStart - from));
        if (bytes.size() < kFixed || src.ReadAt(from, bytes.data(), bytes.size()) != bytes.size())
            return -1;
        for (size_t p = bytes.size() - kFixed + 1; p-- > 0;) {
            const uint8_t* h = bytes.data() + p;
            if (std::memcmp(h, "PK\3\4", 4) == 0 && p + kFixed + ReadLe16(h + 26) + ReadLe16(h + 28) == bytes.size())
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
// where that header cannot be told apart is the entry reached by a walk from the start.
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
            OutputFile f(path);
            if (!f)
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
                if (r > maxSize - total || !f.Write(chunk, static_cast<size_t>(r))) {
                    total = -1;
                    break;
                }
                total += r;
            }
            if (!f.Close() && total >= 0)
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

    // Runs read on a reader that stands on entry k: at its local header, or, where that header
    // cannot be told apart, by a walk. Data that reads as damaged at its header is damaged: a walk
    // from the start for each such entry would make a pack of many cost their square.
    template <class Read>
    int64_t ReadEntry(size_t k, Read read) {
        std::unique_ptr<ZipReader> r = ReaderAtHeader(k);
        if (r == nullptr)
            r = ReaderByWalk(k);
        return r == nullptr ? kDamaged : read(r->Handle());
    }

    std::unique_ptr<Source> src_;
    std::unique_ptr<ZipReader> lister_;
};

}  // namespace

std::unique_ptr<Pack> OpenZipPack(std::unique_ptr<Source> src) {
    auto z = std::make_unique<ZipPack>(std::move(src));
    if (!z->Open())
        return nullptr;
    return z;
}

}  // namespace plat::detail

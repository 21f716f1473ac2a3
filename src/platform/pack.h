#pragma once
// The packs the game reads its data from: open one, find an entry by name, walk the entries.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/brieflz.h"  // the block decoder, for whoever reads a block alone

namespace plat {

// The two containers: our BriefLZ pack ("2zlp" / "1zlp") and a zip archive (through libarchive).
enum class PackFormat { BriefLz, Zip };

// An open pack. Closing it is destroying it (the file and the entry list go with it).
class Pack {
public:
    virtual ~Pack() = default;

    // Unpacks the entry with exactly this (UTF-8) name into buffer.
    // BriefLZ: the entry's size, or -1 (no such entry, buffer too small, damaged data).
    // Zip: the count copied, cut at bufferSize; -1 no such entry, below -1 damaged data.
    virtual int64_t Unpack(void* buffer, int64_t bufferSize, std::string_view name) = 0;

    // Writes the whole entry to path, replacing it: the entry's size, or -1 (no such entry,
    // file not created, damaged data, an entry longer than maxSize; a partly written file is
    // then deleted). An entry that says it is longer than maxSize is not unpacked at all.
    virtual int64_t UnpackToFile(const std::string& path, std::string_view name,
                                 int64_t maxSize = INT64_MAX) = 0;

    // Walk: WalkStart() goes before the first entry; WalkNext() steps on and is true while
    // there is an entry. A zip search by name moves the walk onto the entry it found.
    virtual void WalkStart() = 0;
    virtual bool WalkNext() = 0;
    virtual std::string EntryName() const = 0;
    virtual int EntryKind() const = 0;     // 0 a file, 1 a folder
    virtual int64_t EntrySize() const = 0; // unpacked size, -1 when not known
};

// Opens a pack: none when the file does not open or is not of that container.
std::unique_ptr<Pack> OpenPack(const std::string& path, PackFormat format);

// The same over bytes in memory, which must outlive the pack (used by the fuzz targets).
std::unique_ptr<Pack> OpenPackMemory(const void* data, size_t size, PackFormat format);

}  // namespace plat

/*
 * Wraps a file or a block of memory as a byte source and hands it over to the container reader for
 * the caller's format, which is not guessed from the bytes.
 */
#include "platform/pack.h"

#include "platform/files.h"
#include "platform/pack_listing.h"

namespace plat {

namespace {

std::unique_ptr<Pack> OpenContainer(std::unique_ptr<detail::Source> src, PackFormat format) {
    return format == PackFormat::BriefLz ? detail::OpenBriefLzPack(std::move(src))
                                         : detail::OpenZipPack(std::move(src));
}

}  // namespace

std::unique_ptr<Pack> OpenPack(const std::string& path, PackFormat format) {
    uint64_t size = 0;
    FileDescriptor fd = OpenRegularFile(path, &size);
    if (!fd)
        return nullptr;
    return OpenContainer(std::make_unique<detail::FileSource>(std::move(fd), size), format);
}

std::unique_ptr<Pack> OpenPackMemory(const void* data, size_t size, PackFormat format) {
    // Null passes only as an empty BriefLZ pack (size 0); for a zip it is refused whatever the
    // size.
    if (data == nullptr && (size != 0 || format == PackFormat::Zip))
        return nullptr;
    return OpenContainer(std::make_unique<detail::MemorySource>(data, size), format);
}

}  // namespace plat

#pragma once
// Where a pack's bytes come from: a file read by offset, or bytes in memory. Not for the game's
// code.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/files.h"

namespace plat::detail {

class Source {
public:
    virtual ~Source() = default;
    // Reads up to n bytes at offset; gives the count read.
    virtual size_t ReadAt(uint64_t offset, void* dst, size_t n) = 0;
    virtual uint64_t Size() const = 0;
};

class FileSource final : public Source {
public:
    FileSource(FileDescriptor fd, uint64_t size) : fd_(std::move(fd)), size_(size) {}
    size_t ReadAt(uint64_t offset, void* dst, size_t n) override;
    uint64_t Size() const override { return size_; }

private:
    FileDescriptor fd_;
    uint64_t size_;
};

// The bytes must outlive the source.
class MemorySource final : public Source {
public:
    MemorySource(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    size_t ReadAt(uint64_t offset, void* dst, size_t n) override;
    uint64_t Size() const override { return size_; }

private:
    const uint8_t* data_;
    size_t size_;
};

}  // namespace plat::detail

#pragma once
// Bytes on the heap, freed when their owner goes; moved, never copied.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace plat {

class HeapBuffer {
public:
    HeapBuffer() = default;

    // size bytes, all zero; none when there is no memory for them. They come from calloc, whose
    // fresh pages cost nothing until they are touched, so a large buffer costs what is used.
    static HeapBuffer Zeroed(std::size_t size) {
        HeapBuffer b;
        b.bytes_.reset(static_cast<std::uint8_t*>(std::calloc(size, 1)));
        b.size_ = b.bytes_ ? size : 0;
        return b;
    }

    std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    explicit operator bool() const { return bytes_ != nullptr; }
    void reset() {
        bytes_.reset();
        size_ = 0;
    }

private:
    struct Free {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint8_t[], Free> bytes_;
    std::size_t size_ = 0;
};

}  // namespace plat

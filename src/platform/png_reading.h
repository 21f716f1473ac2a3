#pragma once
// A PNG file read from memory by libpng's simplified reader, its state freed when its owner goes.
// Not for the game's code.

#include <png.h>

#include <cstddef>

namespace plat::detail {

class PngReading {
public:
    // Reads the file's header; false (see operator bool) when libpng does not take it.
    PngReading(const void* data, std::size_t size) {
        image_.version = PNG_IMAGE_VERSION;
        begun_ = png_image_begin_read_from_memory(&image_, data, size) != 0;
    }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;
    ~PngReading() { png_image_free(&image_); }

    explicit operator bool() const { return begun_; }
    // Size and format; set format before Finish.
    png_image& image() { return image_; }
    // Decodes the whole picture into `pixels` in the format set, rows packed.
    bool Finish(void* pixels) { return png_image_finish_read(&image_, nullptr, pixels, 0, nullptr) != 0; }

private:
    png_image image_{};
    bool begun_ = false;
};

}  // namespace plat::detail

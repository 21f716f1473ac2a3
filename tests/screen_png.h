#pragma once
// The back buffer saved as a PNG file, for looking at what a test drew.

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/test_seam.h"
#include "platform/video.h"

inline bool SaveScreen(const std::filesystem::path& path) {
    std::vector<uint8_t> bgra;
    int w = 0, h = 0;
    if (!plat::ScreenPixels(bgra, w, h)) return false;
    for (size_t i = 3; i < bgra.size(); i += 4) bgra[i] = 255;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&image, path.c_str(), 0, bgra.data(), 0, nullptr) != 0;
}

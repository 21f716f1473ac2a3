#pragma once
// PNG bytes to pictures of 0xAARRGGBB pixels, the format of images and sprites. Not for the
// game's code.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/pixels.h"

namespace plat::detail {

// Room for a picture: at least `count` pixels, given by whoever keeps the picture.
using PictureRoom = std::function<std::uint32_t*(std::size_t count)>;

// PNG bytes to a picture of width x height pixels, rows top to bottom, written at the start of
// the room; false when they are no picture. The plain files the data pack holds (8-bit RGB or
// RGBA, not interlaced, no chunks beyond the image's own) are read here with libdeflate;
// everything else, and anything this reading does not accept, goes to libpng, so a file is
// refused exactly where libpng refuses it.
bool DecodePng(const void* data, std::size_t size, const PictureRoom& room, int& width, int& height);
// The same into out.
bool DecodePng(const void* data, std::size_t size, Pixels& out);

// The size of a picture the quick reading takes, from its chunks alone: each one whole and its
// checksum right, nothing inflated; false for every other file.
bool PlainPngSize(const void* data, std::size_t size, int& width, int& height);

// libpng alone.
bool DecodePngWithLibpng(const void* data, std::size_t size, Pixels& out);
// The quick reading alone: false for every file it does not take (which libpng may still read).
bool DecodePlainPng(const void* data, std::size_t size, Pixels& out);

}  // namespace plat::detail

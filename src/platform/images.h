#pragma once
// Images: 32-bit pictures with alpha in memory, addressed by number, used to compose sprites.
// Images do not belong to the screen: they live until freed or until the final clean-up. Every
// operation on a number that holds no image does nothing and reports failure (or 0).

#include <cstddef>
#include <cstdint>

namespace plat {

// The numbers 0 .. kFirstRunTimeImage - 1 are the game's fixed images.
inline constexpr int kFirstRunTimeImage = 6;

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// The lowest number from kFirstRunTimeImage up that holds no image (free until one is made).
int NewImageNumber();
// Whether n holds an image.
bool ImageExists(int n);

// Makes image n of w x h filled with `fill`. Replaces what n held.
bool CreateImage(int n, int width, int height, Colour fill);
// Makes image n from PNG bytes in memory, keeping the alpha channel.
bool LoadImagePng(int n, const void* data, std::size_t size);
// Frees image n.
void FreeImage(int n);

int ImageWidth(int n);
int ImageHeight(int n);
// The pixel at (x, y) as 0xAARRGGBB; 0 outside the image or when n holds nothing.
std::uint32_t ImagePixel(int n, int x, int y);

// Fills the box (x, y, w, h) with the colour, laid over by its alpha (255 replaces).
void FillImageBox(int n, int x, int y, int width, int height, Colour colour);
// Draws image `from` into image `to` with its top-left corner at (x, y), resampled smoothly to
// w x h when those are above 0. Blended lays it over by its alpha; else its pixels replace.
bool DrawImage(int from, int to, int x, int y, int width = 0, int height = 0, bool blended = true);
// Replaces the pixels of sprite `sprite` at (x, y) by image n; what falls outside is cut.
bool DrawImageToSprite(int n, int sprite, int x, int y);
// Resamples image n smoothly to w x h (area averaging when shrinking, linear when growing).
bool ResampleImage(int n, int width, int height);

}  // namespace plat

#include "platform/images.h"

// Not yet built: every operation reports failure.
namespace plat {

int NewImageNumber() { return kFirstRunTimeImage; }
bool ImageExists(int) { return false; }
bool CreateImage(int, int, int, Colour) { return false; }
bool LoadImagePng(int, const void*, std::size_t) { return false; }
void FreeImage(int) {}
int ImageWidth(int) { return 0; }
int ImageHeight(int) { return 0; }
std::uint32_t ImagePixel(int, int, int) { return 0; }
void FillImageBox(int, int, int, int, int, Colour) {}
bool DrawImage(int, int, int, int, int, int, bool) { return false; }
bool DrawImageToSprite(int, int, int, int) { return false; }
bool ResampleImage(int, int, int) { return false; }

}  // namespace plat

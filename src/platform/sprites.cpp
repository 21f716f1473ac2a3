#include "platform/sprites.h"

// Not yet built: every operation reports failure.
namespace plat {

int NewSpriteNumber() { return kFirstRunTimeSprite; }
bool SpriteExists(int) { return false; }
bool CreateSprite(int, int, int) { return false; }
bool LoadSpritePng(int, const void*, std::size_t, SpriteAlpha) { return false; }
bool CopySprite(int, int) { return false; }
void FreeSprite(int) {}
int SpriteWidth(int) { return 0; }
int SpriteHeight(int) { return 0; }
int SpriteDisplayWidth(int) { return 0; }
int SpriteDisplayHeight(int) { return 0; }
void ZoomSprite(int, int, int) {}
void ClipSprite(int, int, int, int, int) {}
void RotateSprite(int, double) {}
double SpriteAngle(int) { return 0; }
void DrawSprite(int, int, int, bool) {}
bool SpritePixels(int, std::vector<std::uint8_t>&, int&, int&) { return false; }

}  // namespace plat

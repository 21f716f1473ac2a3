#pragma once
// The map tiles, drawn at the art's 128 pixels: lab floor, wall panels that join their
// neighbours, and the animated floor vent. Each picture comes back as PNG bytes.

#include <cstdint>
#include <vector>

namespace ziblet::mapc {

inline constexpr int kTileArtSize = 128;
inline constexpr int kVentFrames = 8;

// Wall neighbours of a square, as bits.
enum : int { kUp = 1, kRight = 2, kDown = 4, kLeft = 8, kUpLeft = 16 };

// Floor; `shadow` holds kUp, kLeft and kUpLeft for the walls beside it that cast a shadow on it.
std::vector<uint8_t> DrawFloorTile(int shadow);
// Inner corners of a wall: two joined sides whose diagonal square is no wall.
enum : int { kCornerUpRight = 1, kCornerDownRight = 2, kCornerDownLeft = 4, kCornerUpLeft = 8 };

// A wall panel; `joins` holds the sides on which another wall continues it, `corners` the inner
// corners where the light strip turns round the floor's corner.
std::vector<uint8_t> DrawWallTile(int joins, int corners);
// The vent grille's frames side by side, on a transparent ground, to lie over a floor tile.
std::vector<uint8_t> DrawVentStrip();

}  // namespace ziblet::mapc

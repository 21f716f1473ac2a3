#pragma once
// Every picture of the data pack, one drawing routine each. Sizes are those of the art's tile
// size of 128; the game zooms them to its own tile size.

#include <string>
#include <vector>

#include "canvas.h"
#include "common/atom_table.h"
#include "common/level_source.h"
#include "common/target_layout.h"

namespace ziblet::art {

constexpr int kTile = 128;
// The sphere of an atom piece in a 128 tile; the selector rings it.
constexpr double kAtomRadius = 38;

// How an atom's sphere sits in its square, in the tile of 128: its radius, the sizes of one- and
// two-letter symbols, and its highlight (centre left of and above the sphere's, and its radii, as
// shares of the radius).
struct SphereShape {
    double radius, symbol, symbolTwo;
    double glossLeft, glossUp, glossWide, glossHigh;
};
// The board's pieces.
constexpr SphereShape kPieceSphere{kAtomRadius, 40, 32, 0.36, 0.46, 0.42, 0.25};
// The target pictures, which the game shrinks to a quarter on the smallest screens: larger
// spheres and symbols, and a smaller highlight kept above the symbol.
constexpr SphereShape kThumbnailSphere{kTile * tools::kTargetSphere, 54, 46,
                                       0.42, 0.68, 0.32, 0.14};

// Atoms and bonds. `thick` widens the bonds' bars and gaps, for art drawn smaller than a tile.
void DrawAtom(cairo_t* cr, const tools::AtomKind& kind, double x, double y, double size,
              double thick = 1.0, const SphereShape& shape = kPieceSphere);
void DrawConnector(cairo_t* cr, bool left, double x, double y, double size, double thick = 1.0,
                   double radius = kAtomRadius);
bool WriteAtom(const tools::AtomKind& kind, const std::string& path);
bool WriteConnector(bool left, const std::string& path);
// A level's thumbnail: its target molecule on a panel; without a level, its number.
bool WriteThumbnail(const tools::AtomTable& atoms, const tools::LevelSource* level, int number,
                    const std::string& path);

// Backgrounds, drawn 1920 wide at the aspect's height.
enum class Scene { Title, Splash, LevelSelect, InGame };
bool WriteBackground(Scene scene, int width, int height, const std::string& path);

// Frame strips: frames side by side, left to right.
bool WriteLabTube(Rgb liquid, int seed, const std::string& path);
bool WriteBubbling(Rgb liquid, int seed, const std::string& path);
bool WriteLbm(Rgb liquid, int seed, const std::string& path);
bool WriteConsole(const std::string& path);
bool WriteSelector(const std::string& path);

// Still props and interface pieces.
bool WriteTestTube(Rgb liquid, int seed, const std::string& path);
bool WriteHangingCable1(const std::string& path);
bool WriteHangingCable2(const std::string& path);
bool WriteStar(bool earned, const std::string& path);
bool WriteStarOverlay(int stars, const std::string& path);
bool WriteShadow(const std::string& path);
bool WritePointer(const std::string& path);
bool WriteCursorFile(const std::string& path);
enum class Icon { Time, Steps, Menu, MenuActive, Atoms, Levels };
bool WriteIcon(Icon icon, const std::string& path);

// The pointer arrow shared by "pointer.png" and the cursor file.
constexpr int kPointerSize = 32;
void DrawPointerArrow(cairo_t* cr);

}  // namespace ziblet::art

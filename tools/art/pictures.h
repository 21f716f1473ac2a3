#pragma once
// Every picture of the data pack, one drawing routine each. Sizes are those of the art's tile
// size of 128; the game zooms them to its own tile size.

#include <string>
#include <vector>

#include "canvas.h"
#include "common/atom_table.h"
#include "common/level_source.h"

namespace ziblet::art {

constexpr int kTile = 128;
// The sphere of an atom piece in a 128 tile; the selector rings it.
constexpr double kAtomRadius = 38;

// Atoms and bonds. `thick` widens the bonds' bars and gaps, for art drawn smaller than a tile.
void DrawAtom(cairo_t* cr, const tools::AtomKind& kind, double x, double y, double size,
              double thick = 1.0);
void DrawConnector(cairo_t* cr, bool left, double x, double y, double size, double thick = 1.0);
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

#pragma once
// The game's icon for the desktop: a water molecule, the first level's target, on a tile.

#include <string>

#include "common/atom_table.h"

namespace ziblet::art {

// Draws the icon size x size pixels, as a PNG at path; false when the atoms it needs are not in
// the table or the file cannot be written.
bool WriteAppIcon(const tools::AtomTable& atoms, int size, const std::string& path);

}  // namespace ziblet::art

#pragma once
// Mock-ups of the game's screens composed from the drawn pictures, for looking at the art.

#include <string>

namespace ziblet::art {

// Reads the pictures from dir and writes prefix + "_play.png", "_menu.png", "_levels.png",
// "_splash.png" and "_strips.png" (1920 x 1080, tile unit 64, as the game lays them out).
bool WritePreviews(const std::string& dir, const std::string& prefix);

}  // namespace ziblet::art

#pragma once
// The player the benchmarks start the game as: a windowed resolution's index, and the
// preferences and scores of someone who has solved every level.

#include <filesystem>
#include <fstream>
#include <utility>

namespace bench {

namespace fs = std::filesystem;

// The index of a windowed resolution of the game's list, -1 when it has none of that size.
inline int ResolutionIndex(int w, int h) {
    const std::pair<int, int> list[] = {{1024, 576},  {1280, 720},  {1366, 768},  {1600, 900},
                                        {1920, 1080}, {2048, 1152}, {2560, 1440}, {2880, 1620},
                                        {3200, 1800}, {3840, 2160}};
    for (int i = 0; i < 10; ++i)
        if (list[i] == std::make_pair(w, h)) return i;
    return -1;
}

// Preferences and scores of a player who has solved every level and not yet seen the
// game-complete screen, in the display mode given.
inline void WritePlayerFiles(const fs::path& dir, int mode, int resolution) {
    fs::create_directories(dir);
    std::ofstream(dir / "Ziblet.prefs", std::ios::binary)
        << "[Settings]\r\nLanguage = en_GB\r\nMusic = 1\r\nGameScreen = " << mode
        << "\r\nResolution = " << resolution << "\r\nCompleted = 0\r\n";
    std::ofstream scores(dir / "Ziblet.scores", std::ios::binary);
    for (int level = 0; level < 40; ++level) scores << "60000\r\n99\r\n1\r\n";
}

}  // namespace bench

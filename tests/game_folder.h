#pragma once
// What the tests that start the whole game share: the built data files linked into a game
// folder, a quiet windowed game set up there, and the platform taken down after the run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sound.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/video.h"

namespace gamefolder {

// Links the four data files built with the game into dir; a missing one fails the test.
inline void LinkBuiltDataFiles(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    for (const char* name : {"Ziblet.data", "Ziblet.maps", "Ziblet.languages", "Ziblet.pointer"}) {
        const fs::path from = fs::path(ZIBLET_BUILD_DIR) / name;
        ASSERT_TRUE(fs::exists(from)) << name << " is built with the game";
        fs::create_symlink(fs::absolute(from), dir / name);
    }
}

// A fresh game folder at dir with the built data files, its save folder in dir/home, and
// preferences for a quiet window of 1920 x 1080 in English; the platform pointed at it, with no
// wait between frames.
inline void SetUpQuietWindowedGame(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    ASSERT_NO_FATAL_FAILURE(LinkBuiltDataFiles(dir));
    std::ofstream(dir / "Ziblet.prefs")
        << "[Settings]\r\nLanguage = en_GB\r\nMusic = 0\r\nGameScreen = 1\r\nResolution = 4\r\n";
    plat::seam::SetProgramFolder(dir.string() + "/");
    setenv("XDG_DATA_HOME", (dir / "home").string().c_str(), 1);
    plat::seam::SetFrameWait(false);
}

// The sounds stopped and freed before the platform goes (the audio thread still reads them),
// then the test seam and the program folder back to their defaults.
inline void TakeDownPlatform() {
    plat::StopAllSounds();
    plat::FreeSound();
    plat::CleanUp();
    plat::seam::Reset();
    plat::seam::SetProgramFolder("");
}

}  // namespace gamefolder

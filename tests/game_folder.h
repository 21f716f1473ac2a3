#pragma once
// What the tests that start the whole game share: the built data files linked into a game
// folder, and the platform taken down after the run.

#include <gtest/gtest.h>

#include <filesystem>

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

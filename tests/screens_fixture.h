#pragma once
// The real start-up in a window of 1920 x 1080 with the small data pack and the built maps and
// languages, driven pass by pass with the pointer and the left button, as a player would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data_pack_fixture.h"
#include "game_folder.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/sprites.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "screens/screens.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/game.h"

namespace screenstest {

namespace fs = std::filesystem;
using namespace ziblet;

inline constexpr int kNotEnded = -1;

class ScreensTest : public ::testing::Test {
protected:
    fs::path root, gameDir;
    Game g;

    void SetUp() override {
        root = fs::temp_directory_path() /
               ("ziblet-screens-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        gameDir = root / "game";
        fs::create_directories(gameDir);
        plat::seam::SetProgramFolder(gameDir.string() + "/");
        setenv("XDG_DATA_HOME", (root / "share").string().c_str(), 1);
        plat::seam::SetFrameWait(false);
        ASSERT_TRUE(fixture::WriteDataPack((gameDir / "Ziblet.data").string(),
                                           fixture::DataPackEntries()));
        for (const char* name : {"Ziblet.maps", "Ziblet.languages"}) {
            const fs::path from = fs::path(ZIBLET_BUILD_DIR) / name;
            ASSERT_TRUE(fs::exists(from)) << name << " is built with the game";
            fs::copy(from, gameDir / name, fs::copy_options::recursive);
        }
    }

    void TearDown() override {
        gamefolder::TakeDownPlatform();
        fs::remove_all(root);
    }

    void WritePrefs(const std::string& body) {
        std::ofstream f(gameDir / "Ziblet.prefs", std::ios::binary);
        f << "[Settings]\n" << body;
    }

    // Starts the game in a window of 1920 x 1080 and skips the intro to the main menu, whose
    // buttons then stand in place.
    void StartAtMainMenu(const std::string& prefs = "Language = en_GB\nMusic = 1\n") {
        WritePrefs(prefs + "GameScreen = 1\nResolution = 4\n");
        StartUp(g);
        ASSERT_EQ(g.ScreenWidth, 1920);
        ASSERT_EQ(g.ScreenHeight, 1080);
        Tap(plat::key::Escape);
        Tap(plat::key::Escape);
        ASSERT_EQ(g.CurrentScreen, MainMenu);
        ASSERT_LE(g.MenuSlideOffset, 0);
    }

    // Runs passes until the program ends; gives its exit code, or kNotEnded.
    int Passes(int n) {
        try {
            for (int i = 0; i < n; ++i) MainLoopPass(g);
        } catch (const ProgramExit& e) {
            return e.code;
        }
        return kNotEnded;
    }

    int Tap(int key) {
        plat::seam::InjectKey(key, true);
        const int code = Passes(1);
        if (code != kNotEnded) return code;
        plat::seam::InjectKey(key, false);
        return Passes(1);
    }

    // The pointer moved there for one pass (the hover test), then a click: in a window the
    // button's release is taken at the start of the next pass, on that hover.
    int ClickAt(int x, int y) {
        plat::seam::InjectPointer(x, y);
        const int code = Passes(1);
        if (code != kNotEnded) return code;
        plat::seam::InjectLeftButton(true);
        plat::seam::InjectLeftButton(false);
        return Passes(1);
    }

    int Click(const MenuButton& b) { return ClickAt((b.X + b.RightEdge) / 2, (b.Y + b.BottomEdge) / 2); }

    int ClickCell(int col, int row) {
        const LevelCell& c = g.LevelTable[col][row];
        return ClickAt((c.X + c.RightEdge) / 2, (c.Y + c.BottomEdge) / 2);
    }

    // From the main menu through START to the level of a cell.
    void StartLevelAt(int col, int row) {
        ASSERT_EQ(Click(g.MainMenuButtons[1]), kNotEnded);
        ASSERT_EQ(g.CurrentScreen, LevelSelect);
        ASSERT_EQ(ClickCell(col, row), kNotEnded);
        ASSERT_EQ(g.CurrentScreen, Playing);
    }

    // Whether the last click played the click sound; forgets it for the next one.
    bool TakeClickSound() {
        const bool played = g.ClickChannel != 0;
        g.ClickChannel = 0;
        return played;
    }
};

// The pixel of a sprite as 0xRRGGBB, with its alpha apart.
struct Pixel {
    uint32_t rgb = 0;
    uint8_t alpha = 0;
};

inline Pixel SpritePixel(int sprite, int x, int y) {
    std::vector<uint8_t> bgra;
    int w = 0, h = 0;
    if (!plat::SpritePixels(sprite, bgra, w, h) || x < 0 || y < 0 || x >= w || y >= h) return {};
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {uint32_t(bgra[at + 2]) << 16 | uint32_t(bgra[at + 1]) << 8 | bgra[at], bgra[at + 3]};
}

}  // namespace screenstest

// The first level played in the running game on the built data files: started from its cell,
// each piece picked with a click and pushed with a key, pass by pass through the main loop;
// the solved result reaches the scores file at the quit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/level_source.h"
#include "game_folder.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/game.h"

namespace {

namespace fs = std::filesystem;
using namespace ziblet;

class PlayedLevel : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ziblet-played-" + std::to_string(::getpid()));
        ASSERT_NO_FATAL_FAILURE(gamefolder::SetUpQuietWindowedGame(root));
    }
    void TearDown() override {
        gamefolder::TakeDownPlatform();
        fs::remove_all(root);
    }
    // Runs passes; gives the exit code when the program ended, else -1.
    int Passes(int n) {
        try {
            for (int i = 0; i < n; ++i) MainLoopPass(*g);
        } catch (const ProgramExit& e) {
            return e.code;
        }
        return -1;
    }
    void Click(int x, int y) {
        plat::seam::InjectPointer(x, y);
        plat::seam::InjectLeftButton(true);
        plat::seam::InjectLeftButton(false);
        ASSERT_EQ(Passes(1), -1);
    }
    fs::path root;
    std::unique_ptr<Game> g = std::make_unique<Game>();
};

int KeyOf(char dir) {
    switch (dir) {
    case 'L': return plat::key::Left;
    case 'R': return plat::key::D;  // the letter keys move too
    case 'U': return plat::key::W;
    default: return plat::key::Down;
    }
}

TEST_F(PlayedLevel, TheFirstLevelSolvedWithClicksAndKeysIsSavedAtTheQuit) {
    tools::LevelSource level;
    std::string error;
    ASSERT_TRUE(tools::LoadLevelSource(std::string(ZIBLET_SOURCE_DIR) + "/data/levels/level01.level",
                                       level, error))
        << error;
    StartUp(*g);
    ASSERT_EQ(g->ScreenWidth, 1920);
    // The level select's first cell, hovered as START leaves it.
    g->CurrentScreen = LevelSelect;
    g->CurrentColumn = g->CurrentRow = 0;
    Click(5, 5);
    ASSERT_EQ(g->CurrentScreen, Playing);
    ASSERT_EQ(g->AtomList.size(), level.pieces.size());

    int steps = 0;
    for (const tools::LevelMove& move : level.solution) {
        ASSERT_EQ(g->CurrentScreen, Playing);
        const AtomPiece& p = g->AtomList[static_cast<size_t>(move.piece)];
        Click(p.PixelX + g->TileSize / 2, p.PixelY + g->TileSize / 2);
        ASSERT_EQ(g->SelectedAtom, move.piece);
        plat::seam::InjectKey(KeyOf(move.dir), true);
        ASSERT_EQ(Passes(1), -1);
        plat::seam::InjectKey(KeyOf(move.dir), false);
        ASSERT_NE(g->SlideDirection, Idle);
        for (int i = 0; i < 400 && g->SlideDirection != Idle; ++i) ASSERT_EQ(Passes(1), -1);
        ASSERT_EQ(Passes(1), -1);  // the molecule check runs after the drawing pass
        steps = g->StepCount;
    }
    ASSERT_EQ(g->CurrentScreen, LevelComplete);
    EXPECT_EQ(g->CompleteSteps, steps);
    EXPECT_EQ(g->CompleteStars, 3);

    plat::seam::InjectWindowEvent(plat::WindowEvent::Close);
    ASSERT_EQ(Passes(1), kExitNormal);
    std::ifstream in(root / "Ziblet.scores", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string scores = text.str();
    const size_t first = scores.find("\r\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(scores.substr(first + 2, std::to_string(steps).size() + 5),
              std::to_string(steps) + "\r\n3\r\n");
}

}  // namespace

// The software backend shows a frame by drawing again and sending only what changed since the
// last one: played frame by frame through a level with its slides, the game menu and its quit
// question, the level-complete panel and the falling stars of the game's end, every frame the
// window shows and every frame it holds equals the same draws made whole, and a screenshot
// taken in the middle of a frame holds that frame as drawn so far.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/level_source.h"
#include "game_folder.h"
#include "platform/input.h"
#include "platform/sprites.h"
#include "platform/test_seam.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/game.h"
#include "state/object_ids.h"

namespace {

namespace fs = std::filesystem;
using namespace ziblet;

class ScreenChanges : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ziblet-changes-" + std::to_string(::getpid()));
        ASSERT_NO_FATAL_FAILURE(gamefolder::SetUpQuietWindowedGame(root));
        plat::seam::CompareFrames(true);
    }
    void TearDown() override {
        gamefolder::TakeDownPlatform();
        fs::remove_all(root);
    }

    // Runs passes, and checks that every frame shown so far equals its whole drawing.
    void Passes(int n, const std::string& what) {
        if (HasFailure()) return;  // the first frame that differs tells it
        for (int i = 0; i < n; ++i) MainLoopPass(*g);
        const plat::seam::FrameComparison c = plat::seam::ComparedFrames();
        ASSERT_EQ(c.differing, 0) << what << ": first at frame " << c.firstDiffering << " of " << c.frames;
    }
    void PointAt(int x, int y, const std::string& what) {
        plat::seam::InjectPointer(x, y);
        Passes(1, what);
    }
    void Click(int x, int y, const std::string& what) {
        plat::seam::InjectPointer(x, y);
        Passes(1, what);
        plat::seam::InjectLeftButton(true);
        plat::seam::InjectLeftButton(false);
        Passes(1, what);
    }
    void Click(const MenuButton& b, const std::string& what) {
        Click((b.X + b.RightEdge) / 2, (b.Y + b.BottomEdge) / 2, what);
    }
    void Tap(int key, const std::string& what) {
        plat::seam::InjectKey(key, true);
        Passes(1, what);
        plat::seam::InjectKey(key, false);
        Passes(1, what);
    }

    // A screenshot taken in the middle of a slide is the frame as drawn in its pass, which the
    // window shows at the next; the frame before it differs, as the piece moves.
    void ScreenshotInASlide() {
        ASSERT_NE(g->SlideDirection, Idle);
        std::vector<uint32_t> before, shown;
        int w = 0, h = 0;
        plat::seam::InjectKey(plat::key::F2, true);
        Passes(1, "screenshot key down");
        ASSERT_TRUE(plat::seam::ShownFrame(before, w, h));
        plat::seam::InjectKey(plat::key::F2, false);
        Passes(1, "screenshot taken");
        Passes(1, "screenshot shown");
        ASSERT_NE(g->SlideDirection, Idle);
        ASSERT_TRUE(plat::seam::ShownFrame(shown, w, h));
        std::vector<uint8_t> bgra;
        int sw = 0, sh = 0;
        ASSERT_TRUE(plat::SpritePixels(Screenshot, bgra, sw, sh));
        ASSERT_EQ(sw, w);
        ASSERT_EQ(sh, h);
        size_t unlike = 0, moved = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            const uint32_t grabbed = uint32_t(bgra[i * 4]) | uint32_t(bgra[i * 4 + 1]) << 8 | uint32_t(bgra[i * 4 + 2]) << 16;
            unlike += grabbed != (shown[i] & 0xFFFFFFu);
            moved += (before[i] & 0xFFFFFFu) != (shown[i] & 0xFFFFFFu);
        }
        EXPECT_EQ(unlike, 0u);
        EXPECT_GT(moved, 0u);
    }

    fs::path root;
    std::unique_ptr<Game> g = std::make_unique<Game>();
};

int KeyOf(char dir) {
    switch (dir) {
    case 'L': return plat::key::Left;
    case 'R': return plat::key::Right;
    case 'U': return plat::key::Up;
    default: return plat::key::Down;
    }
}

TEST_F(ScreenChanges, FramesShownInPartEqualTheirWholeDrawing) {
    tools::LevelSource level;
    std::string error;
    ASSERT_TRUE(tools::LoadLevelSource(std::string(ZIBLET_SOURCE_DIR) + "/data/levels/level01.level",
                                       level, error))
        << error;
    StartUp(*g);
    ASSERT_EQ(g->ScreenWidth, 1920);
    ASSERT_EQ(plat::seam::RendererName(), "software");
    Passes(3, "start-up");
    // The level select's first cell, hovered as START leaves it.
    g->CurrentScreen = LevelSelect;
    g->CurrentColumn = g->CurrentRow = 0;
    plat::seam::InjectPointer(5, 5);
    plat::seam::InjectLeftButton(true);
    plat::seam::InjectLeftButton(false);
    Passes(1, "the first level started");
    ASSERT_EQ(g->CurrentScreen, Playing);
    Passes(3, "playing");

    Tap(plat::key::Escape, "game menu");
    ASSERT_EQ(g->CurrentScreen, GameMenu);
    PointAt((g->GameMenuButtons[2].X + g->GameMenuButtons[2].RightEdge) / 2,
            (g->GameMenuButtons[2].Y + g->GameMenuButtons[2].BottomEdge) / 2, "game menu hovered");
    Click(g->GameMenuButtons[4], "quit question");
    ASSERT_EQ(g->CurrentScreen, GameQuitDialog);
    Passes(3, "quit question");
    Click(g->QuitButtons[2], "quit question answered no");
    Click(g->GameMenuButtons[1], "back to the level");
    ASSERT_EQ(g->CurrentScreen, Playing);

    // An exposed window is shown whole at the next frame.
    const int partial = plat::seam::ComparedFrames().partial;
    plat::seam::InjectWindowEvent(plat::WindowEvent::Repaint);
    Passes(1, "exposed");
    EXPECT_EQ(plat::seam::ComparedFrames().partial, partial);

    for (const tools::LevelMove& move : level.solution) {
        ASSERT_EQ(g->CurrentScreen, Playing);
        const AtomPiece& p = g->AtomList[static_cast<size_t>(move.piece)];
        Click(p.PixelX + g->TileSize / 2, p.PixelY + g->TileSize / 2, "piece picked");
        plat::seam::InjectKey(KeyOf(move.dir), true);
        Passes(1, "slide");
        plat::seam::InjectKey(KeyOf(move.dir), false);
        if (&move == &level.solution.front()) {
            ASSERT_NO_FATAL_FAILURE(ScreenshotInASlide());
        }
        for (int i = 0; i < 400 && g->SlideDirection != Idle; ++i) Passes(1, "slide");
        Passes(1, "slide ended");
    }
    ASSERT_EQ(g->CurrentScreen, LevelComplete);
    Passes(5, "level complete");
    for (int k = 1; k <= 3; ++k)
        PointAt((g->CompleteButtons[k].X + g->CompleteButtons[k].RightEdge) / 2,
                (g->CompleteButtons[k].Y + g->CompleteButtons[k].BottomEdge) / 2, "level complete hovered");

    g->CurrentScreen = GameComplete;
    Passes(150, "falling stars");

    const plat::seam::FrameComparison c = plat::seam::ComparedFrames();
    // Most frames change little: shown in part, some with nothing to send.
    EXPECT_GT(c.partial, c.frames / 2) << c.frames << " frames";
    EXPECT_GT(c.unchanged, 0);
}

}  // namespace

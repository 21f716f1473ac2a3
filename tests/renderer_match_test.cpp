// The game's screens drawn by the software backend, where the layer copies and blends the
// pixels itself, and by the texture backend on OpenGL, where SDL draws from textures: the same
// frames within a small difference per channel. Runs under an X server (renderer_match_xtest.sh);
// without one no OpenGL renderer can be made, and the test says so and skips. And the software
// backend leaves the window to its surface: SDL has no renderer for it.

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game_folder.h"
#include "platform/sound.h"
#include "platform/sprites.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "puzzle/level_start.h"
#include "shell/levels.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/game.h"
#include "state/object_ids.h"

namespace fs = std::filesystem;
using namespace ziblet;

namespace {

constexpr int kW = 1280, kH = 720;
// Apart from turned sprites: no channel more than kMost apart, and no more than one channel in
// kShareOver more than 2 apart. Llvmpipe's frames stay within 5, one in a thousand beyond 2.
constexpr int kMost = 8;
constexpr std::size_t kShareOver = 250;
// The mean difference of the channels round a turned star (1.3 on llvmpipe; a star a quarter
// turn off comes to 10).
constexpr double kTurnedMean = 4;

struct Box {
    int x, y, w, h;
};

// The frames compared, as the back buffer holds them: blue, green, red, unused.
struct Frames {
    std::string renderer;  // the renderer SDL made
    std::vector<std::string> names;
    std::vector<std::vector<std::uint8_t>> pixels;
    std::vector<std::vector<Box>> turned;  // of each frame, where a turned sprite lies
};

class RendererMatch : public ::testing::Test {
protected:
    fs::path root, gameDir;

    void SetUp() override {
        root = fs::temp_directory_path() / ("ziblet-renderers-" + std::to_string(::getpid()));
        fs::remove_all(root);
        gameDir = root / "game";
        fs::create_directories(gameDir);
        ASSERT_NO_FATAL_FAILURE(gamefolder::LinkBuiltDataFiles(gameDir));
        std::ofstream(gameDir / "Ziblet.prefs", std::ios::binary)
            << "[Settings]\r\nLanguage = en_GB\r\nMusic = 0\r\nGameScreen = 2\r\n";
        setenv("XDG_DATA_HOME", (root / "share").string().c_str(), 1);
        plat::seam::SetProgramFolder(gameDir.string() + "/");
    }

    void TearDown() override {
        Stop();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        plat::seam::Reset();
        plat::seam::ReleaseClock();
        plat::seam::SetProgramFolder("");
        fs::remove_all(root);
    }

    static void Stop() {
        plat::StopAllSounds();
        plat::FreeSound();
        plat::CleanUp();
    }

    // The game started on a borderless screen of kW x kH with the renderer named (SDL's choice
    // when it cannot make that one), the same clock and random numbers in every run.
    static std::unique_ptr<Game> Start(const char* renderer) {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, renderer, SDL_HINT_OVERRIDE);
        plat::seam::Reset();
        plat::seam::SetFrameWait(false);
        plat::seam::SetDesktopSize(kW, kH);
        plat::seam::ResetRand();
        plat::seam::SetClock(90'000);
        auto g = std::make_unique<Game>();
        StartUp(*g);
        return g;
    }

    static void Grab(Game& g, Frames& f, const char* name, std::vector<Box> turned = {}) {
        DrawCurrentScreen(g);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(px, w, h));
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        f.names.push_back(name);
        f.pixels.push_back(std::move(px));
        f.turned.push_back(std::move(turned));
    }

    // The main menu, the level select, the first level in play, and the game-complete screen
    // over it with its falling stars held still, spread over the screen at turns of their own.
    static Frames Draw(Game& g) {
        Frames f;
        f.renderer = plat::seam::RendererName();
        g.CurrentScreen = MainMenu;
        g.MenuSlideOffset = 0;
        Grab(g, f, "main menu");
        g.CurrentScreen = LevelSelect;
        Grab(g, f, "level select");
        g.CurrentColumn = g.CurrentRow = 0;
        StartLevelFromCell(g);
        EXPECT_FALSE(g.AtomList.empty());
        g.CurrentScreen = Playing;
        Grab(g, f, "playing");
        g.CurrentScreen = GameComplete;
        g.FallingStars.assign(40, StarParticle{});
        for (int i = 0; i < 40; ++i) {
            StarParticle& s = g.FallingStars[static_cast<std::size_t>(i)];
            s.X = (i % 8) * kW / 8 + (i * 37) % 60;
            s.Y = (i / 8) * kH / 5 + (i * 53) % 70 - 20;
            s.Speed = 0;
            s.Sprite = i % 3 == 0 ? YellowStar : WhiteStar;
        }
        g.LastStar = 39;
        // Each star's square and what its turn brings out of it.
        std::vector<Box> stars;
        const int t = g.TileSize, reach = t / 3;
        for (const StarParticle& s : g.FallingStars)
            stars.push_back({s.X - reach, s.Y - reach, t + 2 * reach, t + 2 * reach});
        // Each star drawn turns its sprite on by a twentieth of a degree: they start apart.
        plat::RotateSprite(WhiteStar, 17.3 - plat::SpriteAngle(WhiteStar));
        plat::RotateSprite(YellowStar, 203.6 - plat::SpriteAngle(YellowStar));
        Grab(g, f, "game complete", stars);
        return f;
    }
};

// How far two frames differ: everywhere but in the boxes, the largest difference of a channel
// and how many channels differ by more than 2; in each box, the mean difference of its channels.
struct Difference {
    int most = 0, mostX = 0, mostY = 0;
    std::size_t over = 0, channels = 0;
    double worstBoxMean = 0;
};

Difference Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                   const std::vector<Box>& boxes) {
    Difference d;
    std::vector<bool> boxed(static_cast<std::size_t>(kW) * kH, false);
    for (const Box& r : boxes) {
        long sum = 0, n = 0;
        for (int y = std::max(0, r.y); y < std::min(kH, r.y + r.h); ++y)
            for (int x = std::max(0, r.x); x < std::min(kW, r.x + r.w); ++x) {
                const std::size_t p = static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x);
                boxed[p] = true;
                for (std::size_t c = 0; c < 3; ++c, ++n)
                    sum += std::abs(int(a[p * 4 + c]) - int(b[p * 4 + c]));
            }
        if (n > 0) d.worstBoxMean = std::max(d.worstBoxMean, double(sum) / double(n));
    }
    for (std::size_t p = 0; p < boxed.size(); ++p) {
        if (boxed[p]) continue;
        for (std::size_t c = 0; c < 3; ++c) {
            const int diff = std::abs(int(a[p * 4 + c]) - int(b[p * 4 + c]));
            ++d.channels;
            if (diff > 2) ++d.over;
            if (diff > d.most) {
                d.most = diff;
                d.mostX = static_cast<int>(p % kW);
                d.mostY = static_cast<int>(p / kW);
            }
        }
    }
    return d;
}

TEST_F(RendererMatch, SoftwareAndOpenGlDrawTheSameScreens) {
    Frames accelerated;
    for (const char* name : {"opengl", "opengles2"}) {
        std::unique_ptr<Game> g = Start(name);
        if (plat::seam::RendererName() == name) {
            accelerated = Draw(*g);
            Stop();
            break;
        }
        Stop();
    }
    if (accelerated.pixels.empty()) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << "no OpenGL renderer can be made on the video driver "
                     << (driver ? driver : "SDL picks")
                     << ": nothing to compare the software backend with";
    }
    std::unique_ptr<Game> g = Start("software");
    ASSERT_EQ(plat::seam::RendererName(), "software");
    const Frames software = Draw(*g);
    ASSERT_EQ(software.pixels.size(), accelerated.pixels.size());

    for (std::size_t k = 0; k < software.pixels.size(); ++k) {
        SCOPED_TRACE(software.names[k] + ", against " + accelerated.renderer);
        ASSERT_EQ(software.pixels[k].size(), accelerated.pixels[k].size());
        const Difference d = Compare(software.pixels[k], accelerated.pixels[k], software.turned[k]);
        // Blending in integers or in floating point: a few steps apart, seldom more than 2.
        EXPECT_LE(d.most, kMost) << "at (" << d.mostX << ", " << d.mostY << ")";
        EXPECT_LE(d.over, d.channels / kShareOver) << "of " << d.channels << " channels";
        // A turn sampled by SDL's own rotation or by OpenGL's filtering: edges apart, the same star.
        EXPECT_LE(d.worstBoxMean, kTurnedMean);
    }
}

TEST_F(RendererMatch, SoftwareBackendMakesNoRendererForTheWindow) {
    std::unique_ptr<Game> g = Start("software");
    ASSERT_EQ(plat::seam::RendererName(), "software");
    // A whole frame drawn and shown, so the window's surface is in use.
    g->CurrentScreen = MainMenu;
    DrawCurrentScreen(*g);
    plat::Present();
    EXPECT_FALSE(plat::seam::WindowHasSdlRenderer());
}

}  // namespace

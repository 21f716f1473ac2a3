// Starts the game headless with the built data files in a window of one of the windowed
// resolutions, walks through the title, the main menu, the level select and the playing screen,
// and saves each frame as a PNG, so that the layout can be looked at.
//
// ziblet_display_look OUTPUT_FOLDER [RESOLUTION_INDEX ...] [--level N ...]   (default: 4 and 2)
// A negative index starts borderless on the desktop instead; after the screens, the title
// background is also made for a few screens of other ratios and saved on its own. Each
// --level N also saves the playing screen of level N.

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/assets.h"
#include "display/screen.h"
#include "platform/input.h"
#include "platform/pack.h"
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

bool SavePixels(const fs::path& path, std::vector<uint8_t>& bgra, int w, int h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_BGRA;
    for (size_t i = 3; i < bgra.size(); i += 4) bgra[i] = 255;
    return png_image_write_to_file(&image, path.c_str(), 0, bgra.data(), 0, nullptr) != 0;
}

bool SaveFrame(const fs::path& path) {
    std::vector<uint8_t> bgra;
    int w = 0, h = 0;
    return plat::ScreenPixels(bgra, w, h) && SavePixels(path, bgra, w, h);
}

// The title background as the loader makes it for a screen of w x h.
void SaveTitleFor(Game& g, const fs::path& out, int32_t w, int32_t h) {
    g.ScreenWidth = w;
    g.ScreenHeight = h;
    SetAspectAndTileSize(g);
    const std::unique_ptr<plat::Pack> pack =
        plat::OpenPack(g.GameDir + "Ziblet.data", plat::PackFormat::BriefLz);
    if (pack) LoadAspectBackground(g, *pack, "title", TitleBackground);
    std::vector<uint8_t> bgra;
    int pw = 0, ph = 0;
    const fs::path p = out / ("title_for_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    const bool ok = plat::SpritePixels(TitleBackground, bgra, pw, ph) && SavePixels(p, bgra, pw, ph);
    std::printf("%s %s (class %d)\n", p.c_str(), ok ? "saved" : "FAILED", g.AspectRatio);
}

void Passes(Game& g, int n) {
    for (int i = 0; i < n; ++i) MainLoopPass(g);
}

void Tap(Game& g, int key) {
    plat::seam::InjectKey(key, true);
    Passes(g, 1);
    plat::seam::InjectKey(key, false);
    Passes(g, 1);
}

int Look(const fs::path& out, const fs::path& game, int resolution,
         const std::vector<int>& levels) {
    {
        std::ofstream prefs(game / "Ziblet.prefs", std::ios::binary);
        prefs << "[Settings]\nLanguage = en_GB\nMusic = 0\nGameScreen = " << (resolution < 0 ? 2 : 1)
              << "\nResolution = " << resolution << "\n";
    }
    Game g;
    StartUp(g);
    const std::string tag = std::to_string(g.ScreenWidth) + "x" + std::to_string(g.ScreenHeight);
    auto shot = [&](const std::string& name) {
        const fs::path p = out / (tag + "_" + name + ".png");
        std::printf("%s %s\n", p.c_str(), SaveFrame(p) ? "saved" : "FAILED");
    };
    Passes(g, 5);
    shot("splash");
    Passes(g, 100 + 20);
    shot("title_slide");
    Tap(g, plat::key::Escape);
    Passes(g, 3);
    shot("main_menu");
    g.CurrentScreen = LevelSelect;
    Passes(g, 3);
    shot("level_select");
    g.CurrentColumn = 0;
    g.CurrentRow = 0;
    StartLevelFromCell(g);
    if (g.CurrentScreen != Playing) g.CurrentScreen = Playing;  // no map pack: the bare screen
    Passes(g, 3);
    shot("playing");
    for (int n : levels) {
        g.CurrentScreen = LevelSelect;
        g.CurrentColumn = (n - 1) % 10;
        g.CurrentRow = (n - 1) / 10;
        StartLevelFromCell(g);
        Passes(g, 3);
        shot("playing_level" + std::to_string(n));
    }
    if (resolution == 4)
        for (auto [w, h] : {std::pair{2560, 1080}, {3440, 1440}, {1280, 768}, {1080, 1920}})
            SaveTitleFor(g, out, w, h);
    plat::StopAllSounds();
    plat::FreeSound();
    plat::CleanUp();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [RESOLUTION_INDEX ...]\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    const fs::path game = fs::temp_directory_path() / ("ziblet-look-" + std::to_string(::getpid()));
    fs::create_directories(game);
    for (const char* name : {"Ziblet.data", "Ziblet.maps", "Ziblet.languages", "Ziblet.pointer"}) {
        const fs::path from = fs::path(ZIBLET_BUILD_DIR) / name;
        if (fs::exists(from)) fs::copy(from, game / name, fs::copy_options::recursive);
    }
    setenv("XDG_DATA_HOME", (game / "share").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    plat::seam::SetProgramFolder(game.string() + "/");
    plat::seam::AllowHeadlessVideo(true);
    plat::seam::SetFrameWait(false);
    std::vector<int> resolutions, levels;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--level" && i + 1 < argc) {
            const int n = std::atoi(argv[++i]);
            if (n >= 1 && n <= 40) levels.push_back(n);
        } else {
            resolutions.push_back(std::atoi(argv[i]));
        }
    }
    if (resolutions.empty()) resolutions = {4, 2};
    int code = 0;
    for (int r : resolutions) {
        try {
            code |= Look(out, game, r, levels);
        } catch (const ProgramExit& e) {
            std::fprintf(stderr, "the game ended with code %d\n", e.code);
            code = 1;
        }
    }
    fs::remove_all(game);
    return code;
}

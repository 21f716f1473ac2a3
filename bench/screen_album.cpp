// Every screen of the game as a player reaches it, played through the real main loop with the
// built data files: the splash and the title slide, the menus with their hovers, the settings
// with changed choices, the level select, a level played and solved with its slides, the in-game
// menu and its dialogs, the level complete panel, the game complete screen with its falling
// stars, and display rebuilds into a window and into full screen. The clock moves 16 ms a pass, so a run repeats
// itself exactly.
//
// Each picture's pixels are summed into a line of OUTPUT_FOLDER/album.txt (name, a hash of the
// red, green and blue bytes, a hash of the unused fourth byte); two builds drew the same screens
// when their album.txt files are equal. --png also saves every picture; --log starts each game
// with "/LOG" and keeps its log as OUTPUT_FOLDER/SIZE_LANGUAGE.log.
//
// ziblet_screen_album OUTPUT_FOLDER [--png] [--log] [--sizes 1024x576,...] [--languages en_GB,...]
// (default: 1024x576, 1920x1080 and 2560x1080, in the four languages)

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/game.h"

namespace fs = std::filesystem;
using namespace ziblet;

namespace {

struct Size {
    int w = 0, h = 0;
};

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

uint64_t Fnv(uint64_t h, uint8_t byte) { return (h ^ byte) * 0x100000001b3ull; }

class Album {
public:
    Album(fs::path out, bool png) : out_(std::move(out)), png_(png), list_(out_ / "album.txt") {}

    bool ok() const { return list_.good(); }

    // The back buffer as the pass left it: what the next present shows.
    void Shot(const std::string& name) {
        std::vector<uint8_t> bgra;
        int w = 0, h = 0;
        if (!plat::ScreenPixels(bgra, w, h)) {
            list_ << name << " NO-PICTURE\n";
            return;
        }
        uint64_t rgb = 0xcbf29ce484222325ull, fourth = rgb;
        for (size_t i = 0; i < bgra.size(); i += 4) {
            rgb = Fnv(Fnv(Fnv(rgb, bgra[i]), bgra[i + 1]), bgra[i + 2]);
            fourth = Fnv(fourth, bgra[i + 3]);
        }
        char line[64];
        std::snprintf(line, sizeof line, " %dx%d %016llx %016llx\n", w, h,
                      static_cast<unsigned long long>(rgb), static_cast<unsigned long long>(fourth));
        list_ << name << line;
        list_.flush();
        if (!png_) return;
        for (size_t i = 3; i < bgra.size(); i += 4) bgra[i] = 255;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(w);
        image.height = static_cast<png_uint_32>(h);
        image.format = PNG_FORMAT_BGRA;
        const fs::path file = out_ / (name + ".png");
        if (!png_image_write_to_file(&image, file.c_str(), 0, bgra.data(), 0, nullptr))
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
    }

private:
    fs::path out_;
    bool png_;
    std::ofstream list_;
};

// One game, from its start to the game complete screen and two display rebuilds.
class Run {
public:
    Run(Game& g, Album& album, std::string tag) : g(g), album(album), tag(std::move(tag)) {}

    void Passes(int n) {
        for (int i = 0; i < n; ++i) {
            plat::seam::AdvanceClock(16);
            MainLoopPass(g);
        }
    }
    void Shot(const std::string& name) { album.Shot(tag + "_" + name); }

    void Tap(int key) {
        plat::seam::InjectKey(key, true);
        Passes(1);
        plat::seam::InjectKey(key, false);
        Passes(1);
    }

    void PointAt(int x, int y) {
        plat::seam::InjectPointer(x, y);
        Passes(1);
    }

    // A click as the screen kind takes it: the release event in a window, the press edge of
    // the button in full screen.
    void ClickAt(int x, int y) {
        PointAt(x, y);
        plat::seam::InjectLeftButton(true);
        plat::seam::InjectLeftButton(false);
        Passes(1);
    }
    static int MidX(const MenuButton& b) { return (b.X + b.RightEdge) / 2; }
    static int MidY(const MenuButton& b) { return (b.Y + b.BottomEdge) / 2; }
    void Hover(const MenuButton& b) { PointAt(MidX(b), MidY(b)); }
    void Click(const MenuButton& b) { ClickAt(MidX(b), MidY(b)); }
    void ClickCell(int col, int row) {
        const LevelCell& c = g.LevelTable[col][row];
        ClickAt((c.X + c.RightEdge) / 2, (c.Y + c.BottomEdge) / 2);
    }

    // Slides piece `piece` one way and lets it run to its stop, with one picture halfway.
    void Slide(int piece, char way, const std::string& halfway) {
        const AtomPiece& p = g.AtomList[static_cast<size_t>(piece)];
        ClickAt(p.PixelX + g.TileSize / 2, p.PixelY + g.TileSize / 2);
        const int key = way == 'L' ? plat::key::Left
                        : way == 'R' ? plat::key::Right
                        : way == 'U' ? plat::key::Up
                                     : plat::key::Down;
        plat::seam::InjectKey(key, true);
        Passes(1);
        plat::seam::InjectKey(key, false);
        Passes(4);
        if (!halfway.empty()) Shot(halfway);
        for (int i = 0; i < 400 && g.SlideDirection != Idle; ++i) Passes(1);
        Passes(1);
    }

    void Menus() {
        Passes(1);
        Shot("splash_first");
        Passes(60);
        Shot("splash");
        for (int i = 0; i < 200 && g.CurrentScreen != TitleSlide; ++i) Passes(1);
        Passes(10);
        Shot("title_slide_early");
        Passes(20);
        Shot("title_slide_late");
        for (int i = 0; i < 400 && (g.CurrentScreen != MainMenu || g.MenuSlideOffset > 0); ++i) {
            Passes(1);
            if (g.CurrentScreen == MainMenu && g.MenuSlideOffset > 0 && i % 8 == 0)
                Shot("main_menu_slide_" + std::to_string(i));
        }
        PointAt(1, 1);
        Passes(2);
        Shot("main_menu");
        for (int k = 1; k <= 4; ++k) {
            Hover(g.MainMenuButtons[k]);
            Shot("main_menu_hover" + std::to_string(k));
        }

        Click(g.MainMenuButtons[2]);
        Shot("settings");
        for (int k = 1; k <= 6; ++k) {
            Hover(g.SettingsButtons[k]);
            Shot("settings_hover" + std::to_string(k));
        }
        Click(g.SettingsButtons[1]);  // the next language
        Click(g.SettingsButtons[2]);  // music
        Click(g.SettingsButtons[3]);  // screen mode: full screen
        Click(g.SettingsButtons[3]);  // and a window, whose size row then takes the pointer
        Click(g.SettingsButtons[4]);
        Shot("settings_changed");
        Click(g.SettingsButtons[6]);  // CANCEL
        Shot("main_menu_after_cancel");

        Click(g.MainMenuButtons[3]);
        Shot("credits");
        Hover(g.CreditsButtons[1]);
        Shot("credits_hover");
        Click(g.CreditsButtons[1]);

        Click(g.MainMenuButtons[4]);
        Shot("quit_dialog");
        Hover(g.QuitButtons[1]);
        Shot("quit_dialog_hover_yes");
        Click(g.QuitButtons[2]);
        Shot("main_menu_after_no");
    }

    void Level(const std::vector<std::pair<int, char>>& solution) {
        Click(g.MainMenuButtons[1]);
        Shot("level_select");
        const LevelCell& c = g.LevelTable[4][2];
        PointAt((c.X + c.RightEdge) / 2, (c.Y + c.BottomEdge) / 2);
        Shot("level_select_hover_cell");
        Hover(g.LevelSelectButtons[1]);
        Shot("level_select_hover_back");
        ClickCell(0, 0);
        Passes(2);
        Shot("playing");
        Tap(plat::key::Tab);
        Shot("playing_next_piece");
        PointAt(g.MenuIconPos.X + g.TileSize / 2, g.TileSize / 2);
        Shot("playing_hover_menu");

        Tap(plat::key::Escape);
        Shot("game_menu");
        for (int k = 1; k <= 4; ++k) {
            Hover(g.GameMenuButtons[k]);
            Shot("game_menu_hover" + std::to_string(k));
        }
        Click(g.GameMenuButtons[3]);
        Shot("game_settings");
        Click(g.SettingsButtons[1]);  // the next language, applied
        Click(g.SettingsButtons[5]);
        Shot("game_menu_after_language");
        Click(g.GameMenuButtons[3]);
        Click(g.SettingsButtons[1]);  // and the rest of the list round to the first
        Click(g.SettingsButtons[1]);
        Click(g.SettingsButtons[1]);
        Click(g.SettingsButtons[5]);
        Click(g.GameMenuButtons[4]);
        Shot("game_quit_dialog");
        Click(g.QuitButtons[2]);
        Click(g.GameMenuButtons[1]);
        Shot("playing_resumed");

        for (size_t i = 0; i < solution.size(); ++i)
            Slide(solution[i].first, solution[i].second, i == 0 ? "playing_slide" : "");
        Passes(2);
        Shot("level_complete");
        for (int k = 1; k <= 3; ++k) {
            Hover(g.CompleteButtons[k]);
            Shot("level_complete_hover" + std::to_string(k));
        }
        Click(g.CompleteButtons[1]);  // NEXT: every level solved, so the game is complete
        Shot("game_complete");
        Passes(30);
        Shot("game_complete_30");
        Passes(120);
        Shot("game_complete_150");
        ClickAt(5, 5);
        Shot("main_menu_after_game_complete");
    }

    // Two settings OKs that build the display again: into a window of the list's size, then
    // into full screen, where the game draws the pointer itself.
    void Rebuild() {
        Click(g.MainMenuButtons[2]);
        Click(g.SettingsButtons[3]);
        Click(g.SettingsButtons[3]);
        Click(g.SettingsButtons[5]);
        Passes(2);
        Shot("window_main_menu");
        Click(g.MainMenuButtons[1]);
        Shot("window_level_select");
        Tap(plat::key::Escape);
        Click(g.MainMenuButtons[2]);
        Click(g.SettingsButtons[3]);
        Click(g.SettingsButtons[3]);
        Click(g.SettingsButtons[5]);
        Passes(2);
        Shot("fullscreen_main_menu");
        // In full screen the click is taken after the pass has drawn: the next pass shows it.
        Click(g.MainMenuButtons[1]);
        Passes(1);
        Shot("fullscreen_level_select");
        Tap(plat::key::Escape);
        Tap(plat::key::Escape);  // quits
    }

private:
    Game& g;
    Album& album;
    std::string tag;
};

// The moves of a level source's "solution:" line, such as "2R 2D 2L".
std::vector<std::pair<int, char>> ReadSolution(const fs::path& level) {
    std::ifstream in(level);
    std::vector<std::pair<int, char>> moves;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("solution:", 0) != 0) continue;
        std::stringstream words(line.substr(9));
        for (std::string w; words >> w;)
            if (w.size() >= 2) moves.emplace_back(std::atoi(w.c_str()), w.back());
    }
    return moves;
}

// Every level but the first solved, with stars of every count, and the game not yet complete.
std::string ScoresWithAllButTheFirst() {
    std::string s;
    for (int n = 1; n <= 40; ++n) {
        if (n == 1)
            s += "0\r\n0\r\n0\r\n";
        else
            s += std::to_string(20000 + 997 * n) + "\r\n" + std::to_string(10 + n) + "\r\n" +
                 std::to_string(n % 4) + "\r\n";
    }
    return s;
}

// The log of the game just ended, kept in the album's folder.
void KeepLog(const fs::path& save, const fs::path& to) {
    for (const auto& e : fs::directory_iterator(save))
        if (e.path().filename().string().rfind("Log ", 0) == 0) fs::copy_file(e.path(), to);
}

int PlayOne(Album& album, const fs::path& out, bool log, const fs::path& game, Size size,
            const std::string& language, const std::vector<std::pair<int, char>>& solution) {
    const fs::path save = game / "share" / "brackenfall game studio" / "Ziblet";
    fs::remove_all(game / "share");
    fs::create_directories(save);
    // The window of the rebuild: the list's entry of this size, else 1920 x 1080.
    int resolution = 4;
    const Size windows[] = {{1024, 576},  {1280, 720},  {1366, 768},  {1600, 900},  {1920, 1080},
                            {2048, 1152}, {2560, 1440}, {2880, 1620}, {3200, 1800}, {3840, 2160}};
    for (int i = 0; i < 10; ++i)
        if (windows[i].w == size.w && windows[i].h == size.h) resolution = i;
    std::ofstream(save / "Ziblet.prefs", std::ios::binary)
        << "[Settings]\r\nLanguage = " << language
        << "\r\nMusic = 1\r\nGameScreen = 2\r\nResolution = " << resolution
        << "\r\nCompleted = 0\r\n";
    std::ofstream(save / "Ziblet.scores", std::ios::binary) << ScoresWithAllButTheFirst();
    plat::seam::SetDesktopSize(size.w, size.h);
    plat::seam::SetClock(1000);
    plat::seam::ResetRand();
    Game g;
    if (log) g.Arguments = {"/LOG"};
    const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h) + "_" + language;
    Run run(g, album, tag);
    try {
        StartUp(g);
        run.Menus();
        run.Level(solution);
        run.Rebuild();
        std::fprintf(stderr, "%dx%d %s: the game did not end\n", size.w, size.h, language.c_str());
    } catch (const ProgramExit& e) {
        if (log) KeepLog(save, out / (tag + ".log"));
        if (e.code == 0) return 0;
        std::fprintf(stderr, "%dx%d %s: the game ended with code %d\n", size.w, size.h,
                     language.c_str(), e.code);
    }
    plat::StopAllSounds();
    plat::FreeSound();
    plat::CleanUp();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT_FOLDER [--png] [--log] [--sizes WxH,...] "
                     "[--languages CODE,...]\n",
                     argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    bool png = false, log = false;
    std::vector<std::string> sizes = {"1024x576", "1920x1080", "2560x1080"};
    std::vector<std::string> languages = {"en_GB", "de_DE", "fr_FR", "hu_HU"};
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--png")
            png = true;
        else if (a == "--log")
            log = true;
        else if (a == "--sizes" && i + 1 < argc)
            sizes = Split(argv[++i]);
        else if (a == "--languages" && i + 1 < argc)
            languages = Split(argv[++i]);
    }
    fs::create_directories(out);
    Album album(out, png);
    if (!album.ok()) return 2;

    // One fixed folder, so that the paths in the logs of two builds are the same: one album at a
    // time.
    const fs::path game = fs::temp_directory_path() / "ziblet-album";
    fs::remove_all(game);
    fs::create_directories(game);
    for (const char* name : {"Ziblet.data", "Ziblet.maps", "Ziblet.languages", "Ziblet.pointer"})
        fs::create_symlink(fs::path(ZIBLET_BUILD_DIR) / name, game / name);
    setenv("XDG_DATA_HOME", (game / "share").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::seam::SetProgramFolder(game.string() + "/");
    plat::seam::AllowHeadlessVideo(true);
    plat::seam::SetFrameWait(false);
    const auto solution = ReadSolution(fs::path(ZIBLET_SOURCE_DIR) / "data/levels/level01.level");

    int failed = 0;
    for (const std::string& s : sizes) {
        Size size;
        if (std::sscanf(s.c_str(), "%dx%d", &size.w, &size.h) != 2) continue;
        for (const std::string& language : languages)
            failed |= PlayOne(album, out, log, game, size, language, solution);
    }
    fs::remove_all(game);
    return failed;
}

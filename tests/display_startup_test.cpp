// The real start-up with a small data pack: what is loaded, in which order, and how a bad pack
// ends the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "data_pack_fixture.h"
#include "game_folder.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/sprites.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "png_bytes.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/game.h"
#include "state/log.h"
#include "state/object_ids.h"

namespace fs = std::filesystem;
using namespace ziblet;

namespace {

// Gives each test a program folder of its own under the temporary directory, named by process and
// test so that parallel runs stay apart. A test writes Prefs and Pack first, then calls Start, and
// judges the run by its exit code, the log, the last message box and the platform's state.
class DisplayStartUp : public ::testing::Test {
protected:
    fs::path root, gameDir;

    void SetUp() override {
        root = fs::temp_directory_path() /
               ("ziblet-display-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        gameDir = root / "game";
        fs::create_directories(gameDir / "Ziblet.languages");
        plat::seam::SetProgramFolder(gameDir.string() + "/");
        // The user's data directory is moved under root too, so that whatever lands there is
        // removed with it in TearDown.
        setenv("XDG_DATA_HOME", (root / "share").string().c_str(), 1);
        plat::seam::SetFrameWait(false);
        // The failure tests compare the message box with these two texts: the first ends up in the
        // title, "Ziblet::Error", and the second is the body.
        Write(gameDir / "Ziblet.languages" / "en_GB.language",
              "[LANGUAGE FILE]\ntLangFileNAME = English\n"
              "[Error]\ntErrorERROR = Error\ntErrorASSET = A picture or sound is missing\n");
    }

    void TearDown() override {
        gamefolder::TakeDownPlatform();
        fs::remove_all(root);
    }

    static void Write(const fs::path& p, const std::string& bytes) {
        std::ofstream f(p, std::ios::binary);
        f << bytes;
    }

    // The preferences beside the program, so that the log goes there too.
    void Prefs(int screen, int resolution) {
        // The resolution is an index into kResolutionList, not a size: 4 with Windowed gives 1920
        // x 1080.
        Write(gameDir / "Ziblet.prefs", "[Settings]\nLanguage = en_GB\nGameScreen = " +
                                            std::to_string(screen) +
                                            "\nResolution = " + std::to_string(resolution) + "\n");
    }

    void Pack(const std::vector<PackInput>& entries) {
        ASSERT_TRUE(fixture::WriteDataPack((gameDir / "Ziblet.data").string(), entries));
    }

    // Runs the start-up: -1 when it reached the main loop, else the exit code.
    static int Start(Game& g) {
        // Start passes /LOG on each run, and the tests read the result back through LogLines.
        g.Arguments = {"/LOG"};
        try {
            StartUp(g);
        } catch (const ProgramExit& e) {
            // StartUp ends a failed run by throwing, so catching ProgramExit here keeps the test
            // process alive and turns the end into a value. Other exceptions pass through and fail
            // the test.
            return e.code;
        }
        return -1;
    }

    // Returns the lines of the first file whose name starts with "Log ", or nothing when there is
    // none. Directory order is unspecified, so a test that starts the program more than once has
    // to remove the old log before the next run.
    std::vector<std::string> LogLines() const {
        for (const auto& e : fs::directory_iterator(gameDir)) {
            if (e.path().filename().string().rfind("Log ", 0) != 0) continue;
            std::ifstream f(e.path(), std::ios::binary);
            std::stringstream s;
            s << f.rdbuf();
            std::vector<std::string> lines;
            const std::string text = s.str();
            for (size_t at = 0; at < text.size();) {
                // Lines end in CR LF. The loop stops once it is past the last pair, so
                // "a\r\nb\r\n" gives two lines and no empty third, and back() is the last line
                // logged. A last line without the pair is still taken.
                size_t end = text.find("\r\n", at);
                if (end == std::string::npos) end = text.size();
                lines.push_back(text.substr(at, end - at));
                at = end + 2;
            }
            return lines;
        }
        return {};
    }

    // Whether the process has a file descriptor open on the file.
    static bool HoldsOpen(const fs::path& file) {
        // The links in /proc/self/fd lead to resolved paths, so the wanted path has to be resolved
        // as well before they can match. canonical throws when the file does not exist.
        const fs::path wanted = fs::canonical(file);
        for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
            // A descriptor can be gone by the time its link is read; the error code makes that an
            // entry to pass over instead of an exception.
            std::error_code error;
            const fs::path target = fs::read_symlink(fd.path(), error);
            if (!error && target == wanted) return true;
        }
        return false;
    }

    // Keeps the names of the assets that loaded, in log order: "Load asset (C25.png):\t\tOK" gives
    // "C25.png", and a FAILED line gives nothing. The length test comes before the compare because
    // the subtraction is unsigned and would wrap on a shorter line.
    static std::vector<std::string> AssetNames(const std::vector<std::string>& lines) {
        std::vector<std::string> names;
        const std::string head = "Load asset (", tail = "):\t\tOK";
        for (const std::string& l : lines)
            if (l.rfind(head, 0) == 0 && l.size() > tail.size() &&
                l.compare(l.size() - tail.size(), tail.size(), tail) == 0)
                names.push_back(l.substr(head.size(), l.size() - head.size() - tail.size()));
        return names;
    }
};

// Builds the full list of names a good start should log. The suffix picks the aspect's
// backgrounds; the bubbling and lbm names come from the caller, which takes them from the log and
// checks only how they begin.
std::vector<std::string> CatalogueOrder(const std::string& suffix, const std::string& bubbling,
                                        const std::string& lbm) {
    std::vector<std::string> n = {"music1.ogg", "music2.ogg", "music3.ogg", "rollover3.wav"};
    for (const char* kind : {"title", "vorn", "levelselect", "ingame"}) n.push_back(kind + suffix + ".png");
    n.push_back("shadow.png");
    for (const char* code : kAtomCodes) n.push_back(std::string(code) + ".png");
    for (int i = 0; i < 4; ++i) n.push_back("ls_overlay_" + std::to_string(i) + ".png");
    for (const char* s : {"selector.png", "pointer.png", "gui_time_white.png", "gui_steps_white.png",
                          "gui_menu_white.png", "gui_menu_orange.png", "gui_atoms_white.png",
                          "gui_levels_white.png", "testtube_orange.png", "testtube_pink.png",
                          "labtube_blue.png", "labtube_green.png", "labtube_pink.png",
                          "labtube_purple.png", "labtube_red.png", "labtube_yellow.png", "console.png"})
        n.push_back(s);
    n.push_back(bubbling);
    n.push_back(lbm);
    // The two stars stand here twice because each is logged twice; dropping the repeats would
    // shift every name after them.
    for (const char* s : {"hanging_cable_1.png", "hanging_cable_2.png", "star_white.png",
                          "star_yellow.png", "star_white.png", "star_yellow.png", "tj_left.png",
                          "tj_right.png"})
        n.push_back(s);
    // Numbers below ten get a leading zero: layout07.png, but layout40.png.
    for (int i = 1; i <= 40; ++i) n.push_back("layout" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png");
    return n;
}

TEST_F(DisplayStartUp, FullHdLoadsTheSixteenByNinePicturesInCatalogueOrder) {
    Prefs(Windowed, 4);
    Pack(fixture::DataPackEntries());
    Game g;
    ASSERT_EQ(Start(g), -1);
    EXPECT_EQ(plat::ScreenWidth(), 1920);
    EXPECT_EQ(plat::ScreenHeight(), 1080);
    // The log is closed before it is read back, so that its last lines are in the file.
    CloseLog(g);
    const std::vector<std::string> lines = LogLines();

    int ratioLines = 0;
    for (const std::string& l : lines) ratioLines += l == "AspectRatio:  16:9";
    EXPECT_EQ(ratioLines, 4);
    const std::vector<std::string> names = AssetNames(lines);
    ASSERT_EQ(names.size(), 128u);  // 4 sounds, 84 pictures, 40 thumbnails
    // 78 names come before these two: 4 sounds, 4 backgrounds, the shadow, 48 atoms, 4 overlays
    // and 17 single pictures. A picture added ahead of them in the catalogue moves both indices.
    // The count asserted above keeps the reads in range.
    const std::string bubbling = names[78], lbm = names[79];
    EXPECT_EQ(bubbling.rfind("bubbling_", 0), 0u);
    EXPECT_EQ(lbm.rfind("lbm_", 0), 0u);
    EXPECT_EQ(names, CatalogueOrder("_16x9", bubbling, lbm));

    // Each ratio line comes right before its background's line; the tile lines close the layout.
    auto at = [&](const std::string& text) {
        // Gives the index of the first equal line, or lines.size() when there is none. The ratio
        // line occurs four times, so the check on the title background below finds the first of
        // them.
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    EXPECT_EQ(at("Load asset (title_16x9.png):\t\tOK") - 1, at("AspectRatio:  16:9"));
    EXPECT_EQ(at("AspectRatio:\t\t3") < at("AspectRatio:  16:9"), true);
    const auto tile = at("TileSize: \t\t64");
    // Fails for a missing tile line as well, and keeps the two reads after it inside the list.
    ASSERT_LT(static_cast<size_t>(tile) + 2, lines.size());
    EXPECT_GT(tile, at("Load asset (layout40.png):\t\tOK"));
    EXPECT_EQ(lines[static_cast<size_t>(tile) + 1], "OffsetX: \t\t0");
    EXPECT_EQ(lines[static_cast<size_t>(tile) + 2], "OffsetY: \t\t0");

    // The backgrounds cover the screen; the pack is closed again.
    for (int32_t s : {TitleBackground, SplashBackground, LevelSelectBackground, GameBackground}) {
        EXPECT_EQ(plat::SpriteWidth(s), 1920) << s;
        EXPECT_EQ(plat::SpriteHeight(s), 1080) << s;
    }
    EXPECT_FALSE(HoldsOpen(gameDir / "Ziblet.data"));
    EXPECT_EQ(plat::SpriteDisplayWidth(FirstAtomPicture), 64);
}

// The table is indexed by column, then row, and the levels run along the rows of ten: thumbnail 13
// is one full row plus the third place, so column 2, row 1.
TEST_F(DisplayStartUp, ThumbnailThirteenLandsInColumnTwoRowOne) {
    Prefs(Windowed, 0);
    Pack(fixture::DataPackEntries());
    Game g;
    ASSERT_EQ(Start(g), -1);
    const int32_t sprite = g.LevelTable[2][1].LayoutSprite;
    ASSERT_TRUE(plat::SpriteExists(sprite));
    // Thumbnails take numbers handed out while running, which start above the fixed ones.
    EXPECT_GE(sprite, plat::kFirstRunTimeSprite);
    std::vector<uint8_t> bgra;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::SpritePixels(sprite, bgra, w, h));
    EXPECT_EQ(bgra[0], 13);  // the fixture's thumbnails carry their number in blue
    // Every level has its own thumbnail.
    std::set<int32_t> numbers;
    for (const auto& column : g.LevelTable)
        for (const LevelCell& cell : column) numbers.insert(cell.LayoutSprite);
    // The set drops repeats, so 40 means that no two levels share a sprite.
    EXPECT_EQ(numbers.size(), 40u);
}

TEST_F(DisplayStartUp, AMissingAtomPictureEndsTheStartUp) {
    Prefs(Windowed, 0);
    Pack(fixture::Without(fixture::DataPackEntries(), "C28.png"));
    Game g;
    EXPECT_EQ(Start(g), kExitFailure);
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    // Loading stops at the first failure, so the missing atom is the last line of the log and its
    // neighbour in the catalogue, C25, the one before it.
    EXPECT_EQ(lines.back(), "Load asset (C28.png):\t\tFAILED");
    EXPECT_EQ(lines[lines.size() - 2], "Load asset (C25.png):\t\tOK");
    EXPECT_EQ(plat::seam::LastMessageBox().title, "Ziblet::Error");
    EXPECT_EQ(plat::seam::LastMessageBox().body, "A picture or sound is missing");
    EXPECT_FALSE(plat::ScreenOpen());
    EXPECT_FALSE(fs::exists(gameDir / "Ziblet.scores"));
}

TEST_F(DisplayStartUp, ABackgroundThatIsNoPictureIsFatal) {
    Prefs(Windowed, 0);
    Pack(fixture::Replaced(fixture::DataPackEntries(), "levelselect_16x9.png", {1, 2, 3}));
    Game g;
    EXPECT_EQ(Start(g), kExitFailure);
    EXPECT_EQ(LogLines().back(), "Load asset (levelselect_16x9.png):\t\tFAILED");
}

// A damaged background ends the start-up with the asset error, however it is damaged.
struct BackgroundDamage {
    const char* label;
    void (*damage)(std::vector<uint8_t>& png);
};

void PrintTo(const BackgroundDamage& d, std::ostream* os) { *os << d.label; }

class DamagedBackground : public DisplayStartUp, public ::testing::WithParamInterface<BackgroundDamage> {};

TEST_P(DamagedBackground, IsFatal) {
    // The largest colour value is 191 * 977 + 107 * 13 = 187998, which fits in 24 bits, so the
    // alpha byte stays at 0xFF for every pixel.
    std::vector<uint8_t> png = fixture::Png(192, 108, [](int x, int y) { return 0xFF000000u | uint32_t(x * 977 + y * 13); });
    GetParam().damage(png);
    Prefs(Windowed, 0);
    Pack(fixture::Replaced(fixture::DataPackEntries(), "levelselect_16x9.png", png));
    Game g;
    EXPECT_EQ(Start(g), kExitFailure);
    EXPECT_EQ(LogLines().back(), "Load asset (levelselect_16x9.png):\t\tFAILED");
    EXPECT_EQ(plat::seam::LastMessageBox().body, "A picture or sound is missing");
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedBackground, ::testing::Values(
    BackgroundDamage{"cut in half", [](std::vector<uint8_t>& png) { png.resize(png.size() / 2); }},
    BackgroundDamage{"a bad CRC on its data", [](std::vector<uint8_t>& png) {
        const pngtest::ChunkAt idat = pngtest::First(png, "IDAT");
        // A PNG chunk is four bytes of length, four of type, the data and then the CRC, so this
        // offset is the first byte of the CRC. The data itself stays intact.
        png[idat.at + 8 + idat.length] ^= 0x10;
    }},
    BackgroundDamage{"damaged deflate data", [](std::vector<uint8_t>& png) {
        const pngtest::ChunkAt idat = pngtest::First(png, "IDAT");
        // Starts four bytes into the data, past the two-byte zlib header, and changes every fifth
        // byte. The CRC is then made to match again, so only unpacking the data can show the
        // damage.
        for (size_t i = idat.at + 12; i < idat.at + 8 + idat.length; i += 5) png[i] ^= 0xA5;
        pngtest::FixCrc(png, idat);
    }},
    BackgroundDamage{"taller than its rows", [](std::vector<uint8_t>& png) {
        const pngtest::ChunkAt ihdr = pngtest::First(png, "IHDR");
        // The height is bytes 4 to 7 of the IHDR data, high byte first, so this raises 108 to 109.
        // With the CRC corrected, the only sign of damage is that the data ends one row short.
        png[ihdr.at + 8 + 7] += 1;
        pngtest::FixCrc(png, ihdr);
    }}));

// Unlike a background, a pointer that cannot be decoded does not stop the start-up: its line still
// says OK, but no sprite exists. The good pack runs first and shows that the pixel test does find
// a pointer that is drawn.
TEST_F(DisplayStartUp, APointerThatIsNoPictureIsLoggedAndNeverDrawn) {
    // The mode has to be Fullscreen, since in the other modes the pointer sprite is not drawn even
    // when it is good.
    Prefs(Fullscreen, 1);
    for (bool broken : {false, true}) {
        std::vector<PackInput> entries = fixture::DataPackEntries();
        if (broken) entries = fixture::Replaced(entries, "pointer.png", {'n', 'o', 'p', 'e'});
        Pack(entries);
        Game g;
        ASSERT_EQ(Start(g), -1);
        CloseLog(g);
        const std::vector<std::string> lines = LogLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Load asset (pointer.png):\t\tOK"), lines.end());
        EXPECT_EQ(plat::SpriteExists(Pointer), !broken);
        g.CurrentScreen = MainMenu;
        g.MenuSlideOffset = 0;
        plat::seam::InjectPointer(300, 200);
        try {
            MainLoopPass(g);
        } catch (const ProgramExit&) {
            FAIL() << "the pass ended the program";
        }
        std::vector<uint8_t> bgra;
        int w = 0, h = 0;
        ASSERT_TRUE(plat::ScreenPixels(bgra, w, h));
        // Four bytes a pixel, row by row, read at the place where the platform reports the mouse.
        const size_t i = (static_cast<size_t>(plat::MouseY()) * static_cast<size_t>(w) +
                          static_cast<size_t>(plat::MouseX())) * 4;
        const bool white = bgra[i] == 255 && bgra[i + 1] == 255 && bgra[i + 2] == 255;
        EXPECT_EQ(white, !broken) << "broken " << broken;
        // The next pass starts the program again in the same folder, so the platform is taken down
        // and the log removed; otherwise LogLines could return the log of the pass before.
        plat::CleanUp();
        for (const auto& e : fs::directory_iterator(gameDir))
            if (e.path().filename().string().rfind("Log ", 0) == 0) fs::remove(e.path());
    }
}

// A screen mode, the screen shown in it and whether the pointer's white should be seen at the
// mouse.
struct PointerCase {
    int32_t mode;
    ScreenState screen;
    bool drawn;
};

class PointerDrawing : public DisplayStartUp, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerDrawing, OnlyTheFullScreenPastTheTitleShowsThePointerSprite) {
    const PointerCase& c = GetParam();
    Prefs(c.mode, 0);
    Pack(fixture::DataPackEntries());
    Game g;
    ASSERT_EQ(Start(g), -1);
    // The start-up has already run; setting the screen and a zero slide offset by hand lets a
    // single pass draw the wanted state without playing through the title.
    g.CurrentScreen = c.screen;
    g.MenuSlideOffset = 0;
    plat::seam::InjectPointer(300, 200);
    try {
        MainLoopPass(g);
    } catch (const ProgramExit&) {
        FAIL() << "the pass ended the program";
    }
    std::vector<uint8_t> bgra;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::ScreenPixels(bgra, w, h));
    const size_t i = (200 * static_cast<size_t>(w) + 300) * 4;
    EXPECT_EQ(bgra[i] == 255 && bgra[i + 1] == 255 && bgra[i + 2] == 255, c.drawn);
}

// Both conditions are needed: the first two cases fail on the screen, and the last two differ from
// the drawn one only in the mode.
INSTANTIATE_TEST_SUITE_P(Modes, PointerDrawing,
                         ::testing::Values(PointerCase{Fullscreen, Splash, false},
                                           PointerCase{Fullscreen, TitleSlide, false},
                                           PointerCase{Fullscreen, MainMenu, true},
                                           PointerCase{Windowed, MainMenu, false},
                                           PointerCase{Borderless, MainMenu, false}));

// No Pack call, so there is no data file at all. The sounds are the first thing read from it, and
// this happens before a screen is opened, hence no "Opening screen" line.
TEST_F(DisplayStartUp, WithoutADataPackTheSoundsFailBeforeAnyScreen) {
    Prefs(Windowed, 0);
    Game g;
    EXPECT_EQ(Start(g), kExitFailure);
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Load asset (music and sfx):\t\tFAILED");
    // rfind from position 0 can only match at the start of the line, so this is a test for a
    // prefix.
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("Opening screen", 0), std::string::npos);
    EXPECT_EQ(plat::seam::LastMessageBox().body, "A picture or sound is missing");
}

// The face every caption is drawn in, as a file of this test: what it holds instead of the face.
struct FontCase {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores, so it has no spaces.
    const char* name;
    // From the real face's bytes (empty when there is none) to the file's bytes; none: no file.
    std::string (*bytes)(const std::string& face);
    // When false, the path is still handed to the platform but nothing is written there.
    bool fileThere;
};

// Asks fontconfig for the file it would use for bold Arial and returns that file's bytes. The
// format prints the path with no line end, so it can be opened as it is. Without fc-match the path
// stays empty and so does the result.
std::string RealFace() {
    FILE* p = popen("fc-match -f '%{file}' 'Arial:bold' 2>/dev/null", "r");
    if (p == nullptr) return {};
    char path[4096] = {};
    const size_t n = fread(path, 1, sizeof path - 1, p);
    pclose(p);
    std::ifstream f(std::string(path, n), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class NoUsableFont : public DisplayStartUp, public ::testing::WithParamInterface<FontCase> {};

// The face is checked before the sounds are loaded. There is no data pack here either, so a face
// that was accepted would end the run with the sounds' line instead; the last log line tells the
// two apart.
TEST_P(NoUsableFont, EndsTheStartWithTheAssetErrorNamingTheFace) {
    const FontCase& c = GetParam();
    const std::string face = RealFace();
    // The cases cut at 4096 and 1024 bytes, so a face of at least 8192 is really shortened or
    // changed by them. Without one the test is skipped, not failed.
    if (face.size() < 8192) GTEST_SKIP() << "fontconfig gives no face for Arial here";
    const fs::path file = root / "face.ttf";
    if (c.fileThere) Write(file, c.bytes(face));
    plat::seam::SetFontFile(file.string());
    Prefs(Windowed, 0);
    Game g;
    EXPECT_EQ(Start(g), kExitFailure);
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Load asset (Arial):\t\tFAILED");
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("Load asset (music", 0), std::string::npos) << l;
    EXPECT_EQ(plat::seam::LastMessageBox().body, "A picture or sound is missing");
}

// The last case keeps the file's length and its first 1024 bytes and overwrites the rest, so
// neither the size nor the beginning of the file gives the damage away.
INSTANTIATE_TEST_SUITE_P(
    Faces, NoUsableFont,
    ::testing::Values(FontCase{"NoFile", [](const std::string&) { return std::string(); }, false},
                      FontCase{"Empty", [](const std::string&) { return std::string(); }, true},
                      FontCase{"CutShort", [](const std::string& f) { return f.substr(0, 4096); }, true},
                      FontCase{"DamagedAfterItsFirstKiB",
                               [](const std::string& f) { return f.substr(0, 1024) + std::string(f.size() - 1024, '\xAB'); },
                               true}),
    [](const ::testing::TestParamInfo<FontCase>& i) { return std::string(i.param.name); });

// The real face, loaded from its file the same way, passes: the start goes on to the sounds
// (which fail here, with no data pack).
TEST_F(DisplayStartUp, TheRealFaceFromItsFilePassesTheFontCheck) {
    const std::string face = RealFace();
    if (face.size() < 8192) GTEST_SKIP() << "fontconfig gives no face for Arial here";
    Write(root / "face.ttf", face);
    // The same route as in the failing cases but with the bytes unchanged, which shows that those
    // fail because of what the file holds and not because the face comes from a file.
    plat::seam::SetFontFile((root / "face.ttf").string());
    Prefs(Windowed, 0);
    Game g;
    EXPECT_EQ(Start(g), kExitFailure);
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Load asset (music and sfx):\t\tFAILED");
}

}  // namespace

// The shell end to end: the real start-up and main loop, headless, driven pass by pass.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "data_pack_fixture.h"
#include "game_folder.h"
#include "music/music.h"
#include "platform/images.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/sprites.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "shell/keyboard.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/game.h"

namespace fs = std::filesystem;
using namespace ziblet;

namespace {

// Read as binary, so \\r\\n and the byte order mark stay comparable. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces what was there. The folder must exist already, since a failed open is not reported.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

// Splits at \\r\\n only; a lone \\n stays inside its line. A closing \\r\\n adds no empty line, so
// \"a\\r\\nb\\r\\n\" gives two, and back() is the last line written.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        // A last line without its ending is still taken whole; start then passes the end of the
        // text and stops the loop.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Gives each test its own program folder and its own home for user files, so the real start-up can
// run without touching those of the person running the tests.
class Shell : public ::testing::Test {
protected:
    fs::path root, gameDir, dataHome;

    void SetUp() override {
        // Process number and test name keep parallel runs apart. A parameterised test has a slash
        // in its name, so root can be two folders deep; create_directories makes both.
        root = fs::temp_directory_path() /
               ("ziblet-shell-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers come round again, so an older run may have left a folder of this name.
        fs::remove_all(root);
        gameDir = root / "game";
        dataHome = root / "home" / "share";
        fs::create_directories(gameDir);
        // This and XDG_DATA_HOME must be set before StartUp, which chooses the place for its files
        // from them. DataHome itself is not created, so the tests also show that the game makes
        // its own folder.
        plat::seam::SetProgramFolder(gameDir.string() + "/");
        setenv("XDG_DATA_HOME", dataHome.string().c_str(), 1);
        plat::seam::SetFrameWait(false);

        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no game starts without
        // its data.
        ASSERT_TRUE(fixture::WriteDataPack((gameDir / "Ziblet.data").string(),
                                           fixture::DataPackEntries()));
        fs::create_directories(gameDir / "Ziblet.languages");
        // A minimal language with just the error texts. The failure tests compare the message
        // boxes with exactly these words.
        WriteFile(gameDir / "Ziblet.languages" / "en_GB.language",
                  "\xEF\xBB\xBF[LANGUAGE FILE]\r\ntLangFileNAME = English\r\n"
                  "[Error]\r\ntErrorERROR = Error\r\ntErrorSUBSYSTEM = Could not start\r\n"
                  "tErrorSCREEN = No screen could be opened\r\n");
    }

    void TearDown() override {
        // A test that did not quit leaves the services running: end them as the program would,
        // before the process's own clean-up takes the sound state away from the audio thread.
        gamefolder::TakeDownPlatform();
        fs::remove_all(root);
    }

    // The arguments leave out the program's name and must be in place before StartUp, which acts
    // on /LOG.
    void StartGame(Game& g, std::vector<std::string> args = {}) {
        g.Arguments = std::move(args);
        StartUp(g);
    }

    // Runs passes until the program ends; gives its exit code, or -1 when it did not end.
    int RunPasses(Game& g, int passes) {
        // A pass ends the program by throwing ProgramExit. Catching it here leaves g intact, so
        // tests can still look at the state and the files afterwards.
        try {
            for (int i = 0; i < passes; ++i) MainLoopPass(g);
        } catch (const ProgramExit& e) {
            return e.code;
        }
        return -1;
    }

    // A key pressed in one pass and released in the next.
    int Tap(Game& g, int key) {
        plat::seam::InjectKey(key, true);
        int code = RunPasses(g, 1);
        // If the press already ended the program, no further pass is run for the release.
        if (code >= 0) return code;
        plat::seam::InjectKey(key, false);
        return RunPasses(g, 1);
    }

    // Writes the body exactly as given, without adding a section line, so a test controls each
    // byte the game reads.
    void WritePrefs(const fs::path& folder, const std::string& body) {
        fs::create_directories(folder);
        WriteFile(folder / "Ziblet.prefs", body);
    }

    // Where the game keeps its files unless a Ziblet.prefs stands beside the program.
    fs::path UserFolder() const { return dataHome / "brackenfall game studio" / "Ziblet"; }
};

// The exact bytes a quit writes when nothing was changed: a byte order mark, then lines ending in
// \\r\\n. Tests for other settings replace one value in a copy of it.
const char kDefaultPrefs[] =
    "\xEF\xBB\xBF\r\n"
    "; Ziblet Preferences\r\n"
    "[Settings]\r\n"
    "Language = en_GB\r\n"
    "Music = 1\r\n"
    "GameScreen = 2\r\n"
    "Resolution = 1\r\n"
    "Completed = 0\r\n";

TEST_F(Shell, SplashLastsOneHundredAndOneActivePasses) {
    Game g;
    StartGame(g);
    ASSERT_EQ(g.CurrentScreen, Splash);
    // After 100 passes the splash is still up with a count of 100. Pass 101 changes the screen and
    // sets the count back to 0.
    ASSERT_EQ(RunPasses(g, 100), -1);
    EXPECT_EQ(g.CurrentScreen, Splash);
    EXPECT_EQ(g.SplashFrames, 100);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(g.CurrentScreen, TitleSlide);
    EXPECT_EQ(g.SplashFrames, 0);
    EXPECT_EQ(g.TitleSlideY, 0);
}

TEST_F(Shell, TitleSlideEndsInTheMainMenuWithTheButtonsSlidingIn) {
    Game g;
    StartGame(g);
    g.MainMenuButtons[1].Y = g.ScreenHeight - 351;  // START stands 351 above the bottom
    // Exactly the length of the splash, so the slide stands at its beginning and its passes can be
    // counted from here.
    ASSERT_EQ(RunPasses(g, 101), -1);
    ASSERT_EQ(g.CurrentScreen, TitleSlide);
    // The step is the divisor in the next line and must not be 0.
    ASSERT_GT(g.TitleSlideStep, 0);
    // Rounded up, as the last step may be a partial one: a height of 768 with a step of 10 would
    // give 777 / 10 = 77 passes.
    int slide = (g.ScreenHeight + g.TitleSlideStep - 1) / g.TitleSlideStep;
    // One pass short of the end, to show that the slide does not finish early.
    ASSERT_EQ(RunPasses(g, slide - 1), -1);
    EXPECT_EQ(g.CurrentScreen, TitleSlide);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(g.CurrentScreen, MainMenu);
    EXPECT_EQ(g.MenuSlideOffset, 352);  // raised to a multiple of 4
}

TEST_F(Shell, EscapeSkipsTheSplashAndTheSlideThenQuitsFromTheMainMenu) {
    Game g;
    StartGame(g);
    // Some passes into the splash, so that the counter has something to reset when Escape skips
    // the rest.
    ASSERT_EQ(RunPasses(g, 10), -1);
    ASSERT_EQ(Tap(g, plat::key::Escape), -1);
    EXPECT_EQ(g.CurrentScreen, TitleSlide);
    EXPECT_EQ(g.SplashFrames, 0);
    EXPECT_LE(g.TitleSlideY, g.TitleSlideStep);  // entered at 0, one frame drawn since
    ASSERT_EQ(Tap(g, plat::key::Escape), -1);
    EXPECT_EQ(g.CurrentScreen, MainMenu);
    EXPECT_EQ(g.MenuSlideOffset, 0);  // no slide-in after Escape
    // The third Escape is the one that ends the program, since the main menu has no screen to go
    // back to.
    EXPECT_EQ(Tap(g, plat::key::Escape), kExitNormal);

    // Nothing beside the program: the user folder was made and is where the files go.
    EXPECT_EQ(ReadFile(UserFolder() / "Ziblet.prefs"), kDefaultPrefs);
    std::string scores = ReadFile(UserFolder() / "Ziblet.scores");
    std::string zeros;
    // Three values for each of 40 levels make 120 lines, all 0 because no level was solved.
    for (int i = 0; i < 120; ++i) zeros += "0\r\n";
    EXPECT_EQ(scores, zeros);
    EXPECT_FALSE(fs::exists(gameDir / "Ziblet.prefs"));
}

// A screen and the one that Escape must lead to. The main menu is no case here, as Escape quits
// there.
struct EscapeCase {
    ScreenState from, to;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }

class ShellEscape : public Shell, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(ShellEscape, IsEachScreensBackKey) {
    Game g;
    StartGame(g);
    g.CurrentScreen = GetParam().from;
    // A level counts as running on the screens opened over the board. The comparison relies on
    // these standing together in ScreenState, from Playing to GameQuitDialog.
    g.LevelRunning = GetParam().from >= Playing && GetParam().from <= GameQuitDialog ? 1 : 0;
    ASSERT_EQ(Tap(g, plat::key::Escape), -1);
    EXPECT_EQ(g.CurrentScreen, GetParam().to);
    // Going back must neither ask for the quit nor mark the game as completed, not even from the
    // last screen of the game.
    EXPECT_EQ(g.QuitRequested, 0);
    EXPECT_EQ(g.Completed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, ShellEscape,
    ::testing::Values(EscapeCase{LevelSelect, MainMenu}, EscapeCase{Credits, MainMenu},
                      EscapeCase{SettingsScreen, MainMenu}, EscapeCase{QuitDialog, MainMenu},
                      EscapeCase{Playing, GameMenu}, EscapeCase{GameMenu, Playing},
                      EscapeCase{GameSettings, GameMenu}, EscapeCase{GameQuitDialog, GameMenu},
                      EscapeCase{LevelComplete, MainMenu}, EscapeCase{GameComplete, MainMenu}));

TEST_F(Shell, PreferencesBesideTheProgramMakeItPortable) {
    // Section and key in another letter case still match, bare \\n line ends are accepted, and
    // \"3x\" is read as 3.
    WritePrefs(gameDir, "[SETTINGS]\nmusic = 0\nLanguage =  en_GB  \nResolution = 3x\n");
    Game g;
    StartGame(g);
    EXPECT_EQ(g.SaveTo, gameDir.string() + "/");
    EXPECT_EQ(g.Music, 0);
    EXPECT_EQ(g.Resolution, 3);
    EXPECT_EQ(g.MusicChannel, 0);  // no music with Music 0
    // Skips splash and slide, so that a single Escape quits and writes the files.
    g.CurrentScreen = MainMenu;
    EXPECT_EQ(Tap(g, plat::key::Escape), kExitNormal);
    // A portable game must not even create its folder under the user's home.
    EXPECT_FALSE(fs::exists(dataHome / "brackenfall game studio"));
    EXPECT_TRUE(fs::exists(gameDir / "Ziblet.prefs"));
    EXPECT_TRUE(fs::exists(gameDir / "Ziblet.scores"));
}

TEST_F(Shell, AUserFolderThatCannotBeMadeLeavesTheGameRunningWithoutLogOrFiles) {
    fs::create_directories(dataHome);
    // An ordinary file with the folder's name makes creating the folder fail whoever runs the
    // test, which a missing permission would not do for root.
    WriteFile(dataHome / "brackenfall game studio", "a file where the folder should be");
    Game g;
    StartGame(g, {"/LOG"});
    EXPECT_EQ(g.SaveTo, UserFolder().string() + "/");
    // The log was asked for but has nowhere to go, so it is switched off, and without a message
    // box.
    EXPECT_EQ(g.LogOn, 0);
    EXPECT_EQ(plat::seam::LastMessageBox().count, 0);
    ASSERT_EQ(RunPasses(g, 101), -1);
    EXPECT_EQ(g.CurrentScreen, TitleSlide);
    g.CurrentScreen = MainMenu;
    EXPECT_EQ(Tap(g, plat::key::Escape), kExitNormal);
    // The file in the way must survive the quit, and the saves must not move to the program's
    // folder instead.
    EXPECT_TRUE(fs::is_regular_file(dataHome / "brackenfall game studio"));
    EXPECT_FALSE(fs::exists(gameDir / "Ziblet.prefs"));
}

TEST_F(Shell, PreferencesInTheUserFolderAreRead) {
    // Two values out of range beside a good one: each bad value falls back on its own, and
    // Completed is still taken.
    WritePrefs(UserFolder(), "[Settings]\r\nMusic = 7\r\nResolution = 12\r\nCompleted = 1\r\n");
    Game g;
    StartGame(g);
    EXPECT_EQ(g.SaveTo, UserFolder().string() + "/");
    EXPECT_EQ(g.Music, 1);       // neither on nor off: the default
    EXPECT_EQ(g.Resolution, 1);  // no such resolution: the default
    EXPECT_EQ(g.Completed, 1);
    EXPECT_EQ(g.Language, "en_GB");
}

struct LogSwitch {
    std::vector<std::string> args;
    bool logs;
};

// Names are taken by position, so this list must keep the order of the values in the instantiation
// below.
std::string LogSwitchName(const ::testing::TestParamInfo<LogSwitch>& info) {
    static const char* const names[] = {"Exact", "SmallLetters", "Hyphen", "SecondParameter",
                                        "None"};
    return names[info.index];
}

class ShellLogSwitch : public Shell, public ::testing::WithParamInterface<LogSwitch> {};

// Runs to the quit and then counts the files whose names begin with \"Log \". Small letters, a
// hyphen or a second place must not create one.
TEST_P(ShellLogSwitch, OnlyTheExactFirstParameterSwitchesTheLogOn) {
    Game g;
    StartGame(g, GetParam().args);
    g.CurrentScreen = MainMenu;
    ASSERT_EQ(Tap(g, plat::key::Escape), kExitNormal);
    int logs = 0;
    for (const auto& e : fs::directory_iterator(UserFolder()))
        if (e.path().filename().string().rfind("Log ", 0) == 0) ++logs;
    EXPECT_EQ(logs, GetParam().logs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellLogSwitch,
                         ::testing::Values(LogSwitch{{"/LOG"}, true}, LogSwitch{{"/log"}, false},
                                           LogSwitch{{"-LOG"}, false},
                                           LogSwitch{{"x", "/LOG"}, false},
                                           LogSwitch{{}, false}),
                         LogSwitchName);

// Returns the first log found, or an empty string. The order of a directory is not defined, so
// callers make sure that there is at most one.
std::string ReadOnlyLog(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("Log ", 0) == 0) return ReadFile(e.path());
    return "";
}

// Checks three parts in turn: the header line by line, the steps of the start-up, and the last
// three lines after the quit.
TEST_F(Shell, LogHeaderHasEveryLineInOrder) {
    Game g;
    StartGame(g, {"/LOG"});
    fs::path log;
    for (const auto& e : fs::directory_iterator(UserFolder()))
        if (e.path().filename().string().rfind("Log ", 0) == 0) log = e.path();
    ASSERT_FALSE(log.empty());
    // Lines pass through a 4,096-byte buffer; the final clean-up writes the rest.
    const auto beforeQuit = fs::file_size(log);
    // Only whole buffers reach the file while the game runs, so its size is a multiple of 4,096,
    // which may also be 0.
    EXPECT_EQ(beforeQuit % 4096, 0u);
    g.CurrentScreen = MainMenu;
    ASSERT_EQ(Tap(g, plat::key::Escape), kExitNormal);
    const std::string text = ReadFile(log);
    EXPECT_GT(text.size(), beforeQuit);
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    std::vector<std::string> lines = Lines(text);
    // The header has 35 entries, so after this check the loop below can index lines safely.
    ASSERT_GE(lines.size(), 40u);

    // The file is named by the date on the log's second line.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\d{4}-\d\d-\d\d--\d\d-\d\d-\d\d)")));
    EXPECT_EQ(log.filename().string(), "Log " + lines[1] + ".log");
    const std::string user = UserFolder().string() + "/";
    // Values in brackets stand for what differs between computers: (date) is skipped, (number)
    // must be a positive whole number, (text) must only be present.
    const std::vector<std::string> header = {
        "Ziblet",
        "(date)",
        "",
        "[SYSTEM DETAILS]",
        "CPU Name:\t\t(text)",
        "Total CPU cores:\t\t(number)",
        "Available CPU cores:\t\t(number)",
        "Total physical memory:\t\t(number)",
        "Free physical memory:\t\t(number)",
        "Number of desktops:\t\t1",
        "Operating system:\t\t200",
        "",
        "[GAME DETAILS]",
        "Title:\t\tZiblet",
        "Family:\t\tTavra Games",
        "Version:\t\t1.0.0.0",
        "Directory:\t\tbrackenfall game studio/Ziblet",
        "Bit:\t\t(x86)",
        "",
        "[CODE SUBSYSTEMS]",
        "Language:\t\t2.0",
        "Log:\t\t1.2",
        "",
        "[PATHS]",
        "GameDir:\t\t" + gameDir.string() + "/",
        "UserDir:\t\t" + user,
        "SaveTo:\t\t" + user,
        "",
        "[INITIAL SETTINGS]",
        "Language:\t\ten_GB",
        "GameScreen:\t\tBorderless",
        "Music:\t\tOn",
        "ScreenMode:\t\t1",
        "",
        "[AVAILABLE LANGUAGES]",
    };
    for (size_t i = 0; i < header.size(); ++i) {
        const std::string& want = header[i];
        const std::string& line = lines[i];
        if (want == "(date)") continue;
        // Two tabs separate label and value. A line without them gets an empty value here and is
        // compared as a whole.
        const size_t tabs = want.find("\t\t");
        const std::string value = tabs == std::string::npos ? "" : want.substr(tabs + 2);
        if (value == "(number)") {
            // The label goes into the pattern as it is. The first digit must be 1 to 9, so a 0
            // from a query that failed is refused.
            EXPECT_TRUE(std::regex_match(line, std::regex(want.substr(0, tabs + 2) + "[1-9][0-9]*")))
                << "line " << i + 1 << ": " << line;
        } else if (value == "(text)") {
            EXPECT_EQ(line.rfind(want.substr(0, tabs + 2), 0), 0u) << "line " << i + 1;
            EXPECT_GT(line.size(), tabs + 2) << "line " << i + 1;
            // A text must not start with a blank, so a name read with padding in front has to be
            // trimmed.
            EXPECT_NE(line[tabs + 2], ' ') << "line " << i + 1;
        } else {
            EXPECT_EQ(line, want) << "line " << i + 1;
        }
    }
    // Then the start-up's own steps, in their order: the language, the four services, the
    // desktop, the sounds, the screen; the pictures; the tile size handed on last.
    const auto starting = std::find(lines.begin(), lines.end(), "[STARTING GAME]");
    // Bounds where the section may begin. It also catches a missing section in a longer log, as
    // find would then return the end.
    ASSERT_LE(starting - lines.begin(), 40);
    const std::vector<std::string> steps = {
        "Load language (en_GB):\t\tOK",
        "InitSprite:\t\tOK",
        "InitKeyboard:\t\tOK",
        "InitMouse:\t\tOK",
        "InitSound:\t\tOK",
        "ScreenWidth:\t\t1024",
        "ScreenHeight:\t\t768",
        "Load asset (music1.ogg):\t\tOK",
        "Load asset (music2.ogg):\t\tOK",
        "Load asset (music3.ogg):\t\tOK",
        "Load asset (rollover3.wav):\t\tOK",
        "Opening screen (Borderless):\t\tOK",
        "Screenwidth:\t\t1024",
        "Screenheight:\t\t768",
        "AspectRatio:\t\t1",
        "AspectRatio:  4:3",
    };
    // The section's own line, the 16 steps and the three closing lines make 20, which is
    // steps.size() + 4. This keeps the loop inside the vector.
    ASSERT_GE(lines.end() - starting, static_cast<long>(steps.size()) + 4);
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(starting[1 + i], steps[i]);
    // The quit adds nothing after the tile size.
    EXPECT_EQ(lines[lines.size() - 3], "TileSize: \t\t34");
    EXPECT_EQ(lines[lines.size() - 2], "OffsetX: \t\t0");
    EXPECT_EQ(lines[lines.size() - 1], "OffsetY: \t\t0");
}

// The real entry point, as the program's main calls it.
int RunProgram(std::vector<std::string> args) {
    // The first argument is by convention the program's name, so that \"/LOG\" becomes the first
    // real parameter.
    args.insert(args.begin(), "ziblet");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // Closes the list as C programs expect. It is not counted, since argc is taken from args.
    argv.push_back(nullptr);
    return RunGame(static_cast<int>(args.size()), argv.data());
}

// One service of the start-up: the switch that makes it fail, its label in the log, and what the
// message box adds after the common text.
struct ServiceFailure {
    const char* name;
    void (*fail)(bool);
    const char* label;
    const char* suffix;
};

void PrintTo(const ServiceFailure& f, std::ostream* os) { *os << f.name; }

// In the order in which the services start; the test below relies on that to know which lines come
// before the failure.
const char* const kServiceLabels[] = {"InitSprite:", "InitKeyboard:", "InitMouse:", "InitSound:"};

class ShellServiceFailure : public Shell, public ::testing::WithParamInterface<ServiceFailure> {
protected:
    void TearDown() override {
        // TearDown also runs when an assertion has ended the test early, so the failure is
        // switched off in any case before the platform is taken down.
        GetParam().fail(false);
        Shell::TearDown();
    }
};

// Fails one service at a time in a full run of the program and checks the end of the log, the
// message box and that nothing was saved.
TEST_P(ShellServiceFailure, EndsTheRunWithItsLineAndWritesNothing) {
    const ServiceFailure& f = GetParam();
    f.fail(true);
    EXPECT_EQ(RunProgram({"/LOG"}), kExitFailure);
    std::vector<std::string> lines = Lines(ReadOnlyLog(UserFolder()));
    // Becomes the number of services that started before the failing one: 2 for the mouse. The
    // search ends because each case uses a label from the list.
    size_t failed = 0;
    while (kServiceLabels[failed] != std::string(f.label)) ++failed;
    ASSERT_GE(lines.size(), failed + 1);
    // The services before it are OK, it is the log's last line, and none after it is tried.
    for (size_t i = 0; i < failed; ++i)
        EXPECT_EQ(lines[lines.size() - 1 - failed + i], std::string(kServiceLabels[i]) + "\t\tOK");
    // For the mouse, the sprite and keyboard lines stand just before this one; no sound line may
    // follow.
    EXPECT_EQ(lines.back(), std::string(f.label) + "\t\tFAILED");
    EXPECT_EQ(plat::seam::LastMessageBox().count, 1);
    EXPECT_EQ(plat::seam::LastMessageBox().title, "Ziblet::Error");
    EXPECT_EQ(plat::seam::LastMessageBox().body, std::string("Could not start") + f.suffix);
    // A start-up that failed has no settings worth keeping, so neither file may appear.
    EXPECT_FALSE(fs::exists(UserFolder() / "Ziblet.prefs"));
    EXPECT_FALSE(fs::exists(UserFolder() / "Ziblet.scores"));
}

INSTANTIATE_TEST_SUITE_P(
    Services, ShellServiceFailure,
    ::testing::Values(
        ServiceFailure{"Sprite",
                       [](bool on) { plat::seam::FailInit(plat::seam::InitStep::Sprite, on); },
                       "InitSprite:", "  : Sprite"},
        ServiceFailure{"Keyboard",
                       [](bool on) { plat::seam::FailInit(plat::seam::InitStep::Keyboard, on); },
                       "InitKeyboard:", "  : Keyboard"},
        ServiceFailure{"Mouse",
                       [](bool on) { plat::seam::FailInit(plat::seam::InitStep::Mouse, on); },
                       "InitMouse:", "  : Mouse"},
        ServiceFailure{"Sound", [](bool on) { plat::seam::FailSoundInit(on); }, "InitSound:",
                       "  : Sound"}),
    [](const ::testing::TestParamInfo<ServiceFailure>& info) { return info.param.name; });

TEST_F(Shell, AServiceErrorWithoutItsTextsShowsTheBareTitleAndSuffix) {
    // Replaces the file from SetUp by one without an error section. Looking up the texts then
    // gives nothing, which must not stop the message itself.
    WriteFile(gameDir / "Ziblet.languages" / "en_GB.language",
              "[LANGUAGE FILE]\r\ntLangFileNAME = English\r\n");
    plat::seam::FailInit(plat::seam::InitStep::Mouse, true);
    EXPECT_EQ(RunProgram({}), kExitFailure);
    // Title and body keep just their fixed parts, \"Ziblet::\" and the service's suffix.
    EXPECT_EQ(plat::seam::LastMessageBox().title, "Ziblet::");
    EXPECT_EQ(plat::seam::LastMessageBox().body, "  : Mouse");
}

// Guards against state left behind by a failed start: the second one must open its screen, play
// its music and write its log as if it were the first.
TEST_F(Shell, AStartUpAfterAFatalErrorInTheSameProcessRunsAsTheFirst) {
    plat::seam::FailInit(plat::seam::InitStep::Keyboard, true);
    ASSERT_EQ(RunProgram({"/LOG"}), kExitFailure);
    plat::seam::FailInit(plat::seam::InitStep::Keyboard, false);
    // Removes the first run's log, so that ReadOnlyLog can only find the second one.
    for (const auto& e : fs::directory_iterator(UserFolder())) fs::remove(e.path());

    Game g;
    StartGame(g, {"/LOG"});
    EXPECT_TRUE(plat::ScreenActive());
    EXPECT_EQ(plat::SoundStatus(MenuMusic, g.MusicChannel), plat::SoundPlaying);
    ASSERT_EQ(RunPasses(g, 101), -1);
    EXPECT_EQ(g.CurrentScreen, TitleSlide);
    g.CurrentScreen = MainMenu;
    ASSERT_EQ(Tap(g, plat::key::Escape), kExitNormal);
    EXPECT_EQ(ReadFile(UserFolder() / "Ziblet.prefs"), kDefaultPrefs);
    std::vector<std::string> lines = Lines(ReadOnlyLog(UserFolder()));
    ASSERT_GE(lines.size(), 40u);
    // The new log begins with its own title line, so nothing of the first run is left in its
    // buffer.
    EXPECT_EQ(lines[0], "Ziblet");
    EXPECT_EQ(lines[9], "Number of desktops:\t\t1");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "InitSound:\t\tOK"), lines.end());
}

TEST_F(Shell, AnUnknownScreenModeHasNoLogLineAndEndsInTheScreenError) {
    // No screen mode has the number 5. The text is kept to compare the file with it afterwards.
    const std::string prefs = "[Settings]\r\nGameScreen = 5\r\nLanguage = en_GB\r\n";
    WritePrefs(UserFolder(), prefs);
    EXPECT_EQ(RunProgram({"/LOG"}), kExitFailure);
    std::vector<std::string> lines = Lines(ReadOnlyLog(UserFolder()));
    ASSERT_GE(lines.size(), 33u);
    // Known modes have a GameScreen line between Language and Music, at index 30. Here Music takes
    // that place.
    EXPECT_EQ(lines[28], "[INITIAL SETTINGS]");
    EXPECT_EQ(lines[29], "Language:\t\ten_GB");
    EXPECT_EQ(lines[30], "Music:\t\tOn");
    EXPECT_EQ(lines[31], "ScreenMode:\t\t1");
    EXPECT_EQ(plat::seam::LastMessageBox().body, "No screen could be opened");
    // The run ended in an error, so the unknown value stays in the file as the user left it.
    EXPECT_EQ(ReadFile(UserFolder() / "Ziblet.prefs"), prefs);
    EXPECT_FALSE(fs::exists(UserFolder() / "Ziblet.scores"));
}

TEST_F(Shell, APreferencesFileThatCannotBeWrittenStillLetsTheScoresBeWritten) {
    // A folder cannot be replaced by a file, so writing the preferences fails even for root.
    fs::create_directories(UserFolder() / "Ziblet.prefs");  // a folder in the file's place
    Game g;
    StartGame(g);
    g.CurrentScreen = MainMenu;
    EXPECT_EQ(Tap(g, plat::key::Escape), kExitNormal);
    EXPECT_TRUE(fs::is_directory(UserFolder() / "Ziblet.prefs"));
    EXPECT_TRUE(fs::exists(UserFolder() / "Ziblet.scores"));
    // The failed save must also clear away its temporary file.
    for (const auto& e : fs::directory_iterator(UserFolder()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A FIFO in place of a file the game reads is a missing file: nothing waits on it, the start-up
// goes on with the defaults, and the quit leaves it where it was.
class ShellFifo : public Shell, public ::testing::WithParamInterface<const char*> {
protected:
    fs::path Where() const {
        // A case beginning with \"user/\" lies in the user folder, and the five letters of the
        // prefix are cut off; the others lie beside the program.
        const std::string name = GetParam();
        return name.rfind("user/", 0) == 0 ? UserFolder() / name.substr(5) : gameDir / name;
    }
};

TEST_P(ShellFifo, IsAMissingFile) {
    // SetUp has filled Ziblet.languages as a folder, which must go before a FIFO can take its
    // name.
    fs::remove_all(Where());
    // The user folder does not exist yet, because the game has not run.
    fs::create_directories(Where().parent_path());
    ASSERT_EQ(mkfifo(Where().c_str(), 0644), 0);
    alarm(30);  // a start-up that waits on the FIFO ends the test program
    Game g;
    StartGame(g);
    // Cancels the alarm once the start-up has returned; otherwise it would end a later, slower
    // part of the run.
    alarm(0);
    // Holds for the FIFO beside the program too: it does not count as a preferences file and so
    // does not make the game portable.
    EXPECT_EQ(g.SaveTo, UserFolder().string() + "/");
    EXPECT_EQ(g.Language, "en_GB");
    EXPECT_EQ(g.Music, 1);
    EXPECT_EQ(g.GameScreen, Borderless);
    EXPECT_EQ(g.Resolution, 1);
    EXPECT_EQ(g.Completed, 0);
    for (const auto& column : g.LevelTable)
        for (const LevelCell& c : column) EXPECT_EQ(c.BestSteps, 0);
    g.CurrentScreen = MainMenu;
    EXPECT_EQ(Tap(g, plat::key::Escape), kExitNormal);
    // The saves at the quit must not replace the FIFO by a file.
    EXPECT_TRUE(fs::is_fifo(Where()));
}

// GoogleTest allows only letters, digits and underscores in such names, so \"user/Ziblet.prefs\"
// becomes \"user_Ziblet_prefs\". The cast is needed because isalnum is not defined for negative
// values.
std::string FifoCaseName(const ::testing::TestParamInfo<const char*>& i) {
    std::string name = i.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, ShellFifo,
                         ::testing::Values("Ziblet.prefs", "user/Ziblet.prefs",
                                           "user/Ziblet.scores", "Ziblet.languages"),
                         FifoCaseName);

// Saving by putting a new file over the old name would replace the link. The test checks that the
// link survives and its target gets the new contents.
TEST_F(Shell, ASymlinkedPreferencesFileStaysALinkWithTheNewBytesInItsTarget) {
    const fs::path target = root / "dotfiles" / "ziblet.prefs";
    fs::create_directories(target.parent_path());
    WriteFile(target, "[Settings]\r\nMusic = 0\r\n");
    fs::create_directories(UserFolder());
    fs::create_symlink(target, UserFolder() / "Ziblet.prefs");
    Game g;
    StartGame(g);
    EXPECT_EQ(g.Music, 0);
    g.CurrentScreen = MainMenu;
    EXPECT_EQ(Tap(g, plat::key::Escape), kExitNormal);
    EXPECT_TRUE(fs::is_symlink(UserFolder() / "Ziblet.prefs"));
    EXPECT_EQ(fs::read_symlink(UserFolder() / "Ziblet.prefs"), target);
    std::string prefs = kDefaultPrefs;
    // The file named only the music, so the other lines come out as defaults; nine characters are
    // replaced, the length of \"Music = 1\".
    prefs.replace(prefs.find("Music = 1"), 9, "Music = 0");
    EXPECT_EQ(ReadFile(target), prefs);
}

// Read-only means without a write bit, so the test means the same when it runs as root.
TEST_F(Shell, AReadOnlyPreferencesFileIsLeftByteForByte) {
    const std::string prefs = "[Settings]\nLanguage = en_GB\nMusic = 0\n; the user's own\n";
    WritePrefs(UserFolder(), prefs);
    // Takes away the write bit after the file has been written; WritePrefs could not do its work
    // the other way round.
    fs::permissions(UserFolder() / "Ziblet.prefs", fs::perms::owner_read | fs::perms::group_read);
    Game g;
    StartGame(g);
    // Makes the live settings differ from the file, so a save that ignored the missing write bit
    // would show up in the comparison.
    g.Music = 1;
    g.CurrentScreen = MainMenu;
    EXPECT_EQ(Tap(g, plat::key::Escape), kExitNormal);
    EXPECT_EQ(fs::status(UserFolder() / "Ziblet.prefs").permissions(),
              fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(ReadFile(UserFolder() / "Ziblet.prefs"), prefs);
    // The protected preferences do not hold back the other save.
    EXPECT_TRUE(fs::exists(UserFolder() / "Ziblet.scores"));
}

TEST_F(Shell, StaleTemporaryFilesOfTheTwoSavesAreRemovedAtStartUp) {
    fs::create_directories(UserFolder());
    // A child that ends at once gives the number of a process that certainly existed. _exit leaves
    // without running the test program's clean-up a second time.
    const pid_t ended = fork();  // a writer that has ended
    if (ended == 0) _exit(0);
    // Waiting removes the ended child from the process table; until then its number would still
    // look like a living process.
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string dead = std::to_string(ended), live = std::to_string(getpid());
    // The names are made of the target, \".tmp-\", the writer's process number and a random
    // ending. The start-up decides by the number whether the writer is gone.
    const std::vector<std::string> stale = {"Ziblet.prefs.tmp-" + dead + "-Ab12Cd",
                                            "Ziblet.scores.tmp-" + dead + "-x9Y8z7"};
    // A running copy's save, names of no writer and other programs' files stay.
    std::vector<std::string> kept = {"Ziblet.prefs.tmp-" + live + "-Q1w2E3", "Ziblet.prefs.tmp-Ab12Cd",
                                     "Ziblet.scores.tmp-x9Y8z7", "Ziblet.log", "notes.tmp-Ab12Cd",
                                     "notes.tmp-" + dead + "-Ab12Cd"};
    for (const std::string& name : stale) WriteFile(UserFolder() / name, "left over");
    for (const std::string& name : kept) WriteFile(UserFolder() / name, "left over");
    Game g;
    StartGame(g);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(UserFolder()))
        names.push_back(e.path().filename().string());
    // Directories list in no fixed order, so both lists are sorted before they are compared.
    // Nothing has been saved yet, so the kept names must be all there is.
    std::sort(names.begin(), names.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names, kept);
}

TEST_F(Shell, F2WritesTheFrameThatWasDrawn) {
    Game g;
    StartGame(g);
    // The splash picture: a red screen with one green pixel at the top left.
    const int w = g.ScreenWidth, h = g.ScreenHeight;
    const int image = plat::NewImageNumber();
    // One odd pixel in a corner shows both the direction of the rows and the order of the colours;
    // a plain picture would hide either mistake.
    ASSERT_TRUE(plat::CreateImage(image, w, h, {200, 0, 0, 255}));
    plat::FillImageBox(image, 0, 0, 1, 1, {0, 255, 0, 255});
    // Replaces the splash's picture after the start-up has loaded its own, and before the first
    // pass draws it.
    ASSERT_TRUE(plat::CreateSprite(4, w, h));
    ASSERT_TRUE(plat::DrawImageToSprite(image, 4, 0, 0));
    plat::FreeImage(image);
    ASSERT_EQ(Tap(g, plat::key::F2), -1);

    fs::path shot;
    for (const auto& e : fs::directory_iterator(UserFolder()))
        if (e.path().extension() == ".bmp") shot = e.path();
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot.filename().string().rfind("Ziblet ", 0), 0u);
    std::string bmp = ReadFile(shot);
    // 54 bytes of header and four bytes a pixel, with no padding, as rows of four-byte pixels are
    // always aligned.
    ASSERT_EQ(bmp.size(), 54u + 4u * w * h);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    auto pixel = [&](int x, int y) {  // rows are stored bottom-up: blue, green, red
        // The top row is stored last: on a screen of 1024 x 768 pixel (0, 0) lies at 54 + 4 * 767
        // * 1024 = 3141686.
        size_t at = 54 + 4 * (static_cast<size_t>(h - 1 - y) * w + x);
        return std::make_tuple(static_cast<uint8_t>(bmp[at]), static_cast<uint8_t>(bmp[at + 1]),
                               static_cast<uint8_t>(bmp[at + 2]));
    };
    EXPECT_EQ(pixel(0, 0), std::make_tuple(0, 255, 0));
    EXPECT_EQ(pixel(w - 1, h - 1), std::make_tuple(0, 0, 200));
}

TEST(ScreenshotFile, HeaderFieldsAreTheFormatsOwn) {
    // Two rows of three pixels with four bytes each, 24 bytes. Width and height differ so that
    // swapped fields would be noticed.
    const uint8_t pixels[2 * 3 * 4] = {};
    std::string bmp = ScreenshotBytes(pixels, 3, 2);
    ASSERT_EQ(bmp.size(), 54u + 24u);
    // Numbers in a BMP are stored with the lowest byte first. Each goes through uint8_t, because a
    // negative char would spread its sign over the upper bits.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bmp[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bmp[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bmp[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bmp[at + 3])) << 24;
    };
    // The whole file: 54 + 24. The next fields are the start of the pixels, the size of the
    // information header, width and height; a positive height means that rows run from the bottom
    // up.
    EXPECT_EQ(u32(2), 78u);
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 3u);
    EXPECT_EQ(u32(22), 2u);
    // The format asks for one plane; the field after it gives 32 bits a pixel, and the last one
    // the 24 bytes of the pixels alone.
    EXPECT_EQ(bmp[26], 1);
    EXPECT_EQ(bmp[28], 32);
    EXPECT_EQ(u32(34), 24u);
}

TEST_F(Shell, MTogglesTheMusicOfTheScreensContext) {
    Game g;
    StartGame(g);
    // Remembered, since the game's own field changes when another track starts.
    const int menuChannel = g.MusicChannel;
    ASSERT_GT(menuChannel, 0);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, menuChannel), plat::SoundPlaying);
    ASSERT_EQ(Tap(g, plat::key::M), -1);
    EXPECT_EQ(g.Music, 0);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, menuChannel), plat::SoundStopped);

    // In a level (level 3: odd) M starts that level's track on a new channel.
    g.CurrentScreen = Playing;
    // The level is found through column and row, so both are set along with the number in that
    // cell. An odd number selects the first game track.
    g.CurrentColumn = 2;
    g.CurrentRow = 0;
    g.LevelTable[2][0].Number = 3;
    ASSERT_EQ(Tap(g, plat::key::M), -1);
    EXPECT_EQ(g.Music, 1);
    EXPECT_EQ(g.GameTrack, GameTrack1);
    EXPECT_NE(g.MusicChannel, menuChannel);
    EXPECT_EQ(plat::SoundStatus(GameTrack1, g.MusicChannel), plat::SoundPlaying);
    // A channel belongs to one sound, so asking for the menu music on the new channel finds that
    // it is not its own.
    EXPECT_EQ(plat::SoundStatus(MenuMusic, g.MusicChannel), plat::SoundNotOwned);

    // M on a settings screen does nothing, and its press is used up there.
    g.CurrentScreen = GameSettings;
    // Both passes of the tap run on the settings screen. Two more on the board then show that the
    // press was not saved up for later.
    ASSERT_EQ(Tap(g, plat::key::M), -1);
    EXPECT_EQ(g.Music, 1);
    g.CurrentScreen = Playing;
    ASSERT_EQ(RunPasses(g, 2), -1);
    EXPECT_EQ(g.Music, 1);
}

TEST_F(Shell, WindowEventsPauseAndResumeTheTrackThatPlays) {
    // A window is needed here, because full screen takes no such events. The file stands beside
    // the program and is read from there.
    WritePrefs(gameDir, "[Settings]\nGameScreen = 1\nLanguage = en_GB\n");
    Game g;
    StartGame(g);
    ASSERT_EQ(g.GameScreen, Windowed);
    const int channel = g.MusicChannel;
    // Minimising pauses the track and keeps its channel, so Restored can let the same one go on.
    plat::seam::InjectWindowEvent(plat::WindowEvent::Minimised);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, channel), plat::SoundPaused);
    plat::seam::InjectWindowEvent(plat::WindowEvent::Restored);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, channel), plat::SoundPlaying);

    // Leaving a level for the menu stops the game track and starts the menu music anew.
    g.CurrentScreen = Playing;
    g.CurrentColumn = 1;  // level 2: even
    g.CurrentRow = 0;
    g.LevelTable[1][0].Number = 2;
    // Called directly instead of entering the level by a click. It stops the menu music before it
    // starts the track for an even level.
    StartLevelMusic(g);
    const int game = g.MusicChannel;
    EXPECT_EQ(plat::SoundStatus(MenuMusic, channel), plat::SoundStopped);
    EXPECT_EQ(plat::SoundStatus(GameTrack2, game), plat::SoundPlaying);
    g.CurrentScreen = LevelComplete;
    // Leaving by Escape changes the music as well as the screen; the menu music gets a channel of
    // its own again.
    ASSERT_EQ(Tap(g, plat::key::Escape), -1);
    EXPECT_EQ(g.CurrentScreen, MainMenu);
    EXPECT_EQ(plat::SoundStatus(GameTrack2, game), plat::SoundStopped);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, g.MusicChannel), plat::SoundPlaying);

    plat::seam::InjectWindowEvent(plat::WindowEvent::Close);
    EXPECT_EQ(RunPasses(g, 1), kExitNormal);
}

TEST_F(Shell, InFullScreenAHeldButtonClicksOnce) {
    WritePrefs(gameDir, "[Settings]\nGameScreen = 0\nLanguage = en_GB\n");
    Game g;
    StartGame(g);
    ASSERT_EQ(g.GameScreen, Fullscreen);
    // This screen is useful for counting clicks, as each one shows as a change to the main menu.
    g.CurrentScreen = GameComplete;  // any click there shows the main menu
    plat::seam::InjectLeftButton(true);
    // In full screen the press itself is the click; there is no wait for the release as in a
    // window.
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(g.CurrentScreen, MainMenu);
    g.CurrentScreen = GameComplete;
    // Three passes with the button still down, on a screen that would react to any click.
    ASSERT_EQ(RunPasses(g, 3), -1);
    EXPECT_EQ(g.CurrentScreen, GameComplete);  // still held: no second click
    plat::seam::InjectLeftButton(false);
    // The release needs a pass of its own, so that the next press is seen as a new one.
    ASSERT_EQ(RunPasses(g, 1), -1);
    plat::seam::InjectLeftButton(true);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(g.CurrentScreen, MainMenu);
    // A tap shorter than a frame (a touchpad's) still clicks, though the pass reads the mouse
    // twice.
    plat::seam::InjectLeftButton(false);
    ASSERT_EQ(RunPasses(g, 1), -1);
    g.CurrentScreen = GameComplete;
    plat::seam::InjectLeftButton(true);
    plat::seam::InjectLeftButton(false);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(g.CurrentScreen, MainMenu);
}

}  // namespace

namespace {

// Stays inactive for two passes, which count nothing, and then checks that the same channel goes
// on playing.
TEST_F(Shell, FullScreenMusicPausedWhileInactiveResumesWhenActiveAgain) {
    WritePrefs(gameDir, "[Settings]\nGameScreen = 0\nLanguage = en_GB\n");
    Game g;
    StartGame(g);
    const int channel = g.MusicChannel;
    ASSERT_EQ(plat::SoundStatus(MenuMusic, channel), plat::SoundPlaying);
    plat::seam::InjectWindowEvent(plat::WindowEvent::Deactivated);
    ASSERT_EQ(RunPasses(g, 2), -1);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, channel), plat::SoundPaused);
    EXPECT_EQ(g.SplashFrames, 0);  // an inactive pass counts nothing
    plat::seam::InjectWindowEvent(plat::WindowEvent::Activated);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, channel), plat::SoundPlaying);
    EXPECT_EQ(g.SplashFrames, 1);
}

// Quits is false for full screen alone, where a close request is not taken up.
struct CloseCase {
    const char* name;
    int mode;
    bool quits;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ShellCloseRequest : public Shell, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ShellCloseRequest, QuitsWithTheFilesWrittenExceptInFullScreen) {
    const std::string mode = std::to_string(GetParam().mode);
    WritePrefs(UserFolder(), "[Settings]\r\nGameScreen = " + mode + "\r\nLanguage = en_GB\r\n");
    Game g;
    StartGame(g);
    plat::seam::InjectWindowEvent(plat::WindowEvent::Close);
    if (!GetParam().quits) {
        // Full screen takes no window events.
        EXPECT_EQ(RunPasses(g, 3), -1);
        EXPECT_EQ(g.QuitRequested, 0);
        return;
    }
    EXPECT_EQ(RunPasses(g, 1), kExitNormal);
    std::string prefs = kDefaultPrefs;
    // Fourteen characters is the length of \"GameScreen = 2\". The rest of the file must match the
    // defaults byte for byte.
    prefs.replace(prefs.find("GameScreen = 2"), 14, "GameScreen = " + mode);
    EXPECT_EQ(ReadFile(UserFolder() / "Ziblet.prefs"), prefs);
    // 120 lines of \"0\" and \\r\\n, three bytes each.
    EXPECT_EQ(fs::file_size(UserFolder() / "Ziblet.scores"), 360u);
}

TEST_F(Shell, ThePassThatTakesACloseRequestRunsToItsEnd) {
    WritePrefs(UserFolder(), "[Settings]\r\nGameScreen = 1\r\nLanguage = en_GB\r\n");
    Game g;
    StartGame(g);
    plat::seam::InjectKey(plat::key::F2, true);
    ASSERT_EQ(RunPasses(g, 1), -1);
    plat::seam::InjectKey(plat::key::F2, false);
    // The close request arrives in the same pass as the release of F2, so the test shows that this
    // pass is not cut short.
    plat::seam::InjectWindowEvent(plat::WindowEvent::Close);
    ASSERT_EQ(RunPasses(g, 1), kExitNormal);
    // One frame for each of the two passes, the closing one included.
    EXPECT_EQ(g.SplashFrames, 2);  // the updates ran
    int shots = 0;
    for (const auto& e : fs::directory_iterator(UserFolder()))
        if (e.path().extension() == ".bmp") ++shots;
    EXPECT_EQ(shots, 1);  // and so did the keys
    EXPECT_TRUE(fs::exists(UserFolder() / "Ziblet.scores"));
}

INSTANTIATE_TEST_SUITE_P(Modes, ShellCloseRequest,
                         ::testing::Values(CloseCase{"Fullscreen", 0, false},
                                           CloseCase{"Windowed", 1, true},
                                           CloseCase{"Borderless", 2, true}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return info.param.name;
                         });

// One signal in one screen kind. All combinations quit, also in full screen, where a close request
// would be ignored.
struct QuitSignalCase {
    const char* name;
    int mode;
    int signal;
};

void PrintTo(const QuitSignalCase& c, std::ostream* os) { *os << c.name; }

class ShellQuitSignal : public Shell, public ::testing::WithParamInterface<QuitSignalCase> {};

// The signal is raised in the test's own process, where the layer has taken it; the xtest
// sends it from outside to the real game.
TEST_P(ShellQuitSignal, QuitsAtTheEndOfThePassWithTheFilesWrittenInEveryScreenKind) {
    const std::string mode = std::to_string(GetParam().mode);
    WritePrefs(UserFolder(), "[Settings]\r\nGameScreen = " + mode + "\r\nLanguage = en_GB\r\n");
    Game g;
    StartGame(g);
    ASSERT_EQ(RunPasses(g, 2), -1);
    // Raise returns only after the handler has run in this thread, so the request can be checked
    // in the next line without a wait.
    ASSERT_EQ(std::raise(GetParam().signal), 0);
    EXPECT_TRUE(plat::QuitSignalled());
    // The handler only leaves a mark; the pass that follows finds it and quits the usual way,
    // which writes both files.
    EXPECT_EQ(RunPasses(g, 1), kExitNormal);
    EXPECT_EQ(g.SplashFrames, 3);  // the pass ran to its end
    std::string prefs = kDefaultPrefs;
    prefs.replace(prefs.find("GameScreen = 2"), 14, "GameScreen = " + mode);
    EXPECT_EQ(ReadFile(UserFolder() / "Ziblet.prefs"), prefs);
    EXPECT_EQ(fs::file_size(UserFolder() / "Ziblet.scores"), 360u);
}

// The three signals that commonly ask a program to end, each with the three screen kinds.
INSTANTIATE_TEST_SUITE_P(
    Signals, ShellQuitSignal,
    ::testing::Values(QuitSignalCase{"FullscreenTerm", 0, SIGTERM}, QuitSignalCase{"FullscreenInt", 0, SIGINT},
                      QuitSignalCase{"FullscreenHup", 0, SIGHUP}, QuitSignalCase{"WindowedTerm", 1, SIGTERM},
                      QuitSignalCase{"WindowedInt", 1, SIGINT}, QuitSignalCase{"WindowedHup", 1, SIGHUP},
                      QuitSignalCase{"BorderlessTerm", 2, SIGTERM}, QuitSignalCase{"BorderlessInt", 2, SIGINT},
                      QuitSignalCase{"BorderlessHup", 2, SIGHUP}),
    [](const ::testing::TestParamInfo<QuitSignalCase>& info) { return info.param.name; });

// Changing the display can itself take the focus away for a moment. That first deactivation must
// not minimise the window, while later ones must.
TEST_F(Shell, ABorderlessDeactivationMinimisesExceptTheFirstAfterADisplayChange) {
    Game g;
    StartGame(g);
    ASSERT_EQ(g.GameScreen, Borderless);
    const int channel = g.MusicChannel;
    plat::seam::InjectWindowEvent(plat::WindowEvent::Deactivated);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(plat::seam::MinimiseCount(), 1);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, channel), plat::SoundPaused);
    plat::seam::InjectWindowEvent(plat::WindowEvent::Activated);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, channel), plat::SoundPlaying);

    // Set by hand to what a rebuild of the display leaves. The deactivation uses it up and sets it
    // back to 0, but the music is still paused.
    g.DisplayChanged = 1;
    plat::seam::InjectWindowEvent(plat::WindowEvent::Deactivated);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(plat::seam::MinimiseCount(), 1);  // the window stays
    EXPECT_EQ(g.DisplayChanged, 0);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, channel), plat::SoundPaused);
    plat::seam::InjectWindowEvent(plat::WindowEvent::Activated);
    // Both events are taken in one pass and in their order. With the mark gone, this deactivation
    // minimises again and the count rises to 2.
    plat::seam::InjectWindowEvent(plat::WindowEvent::Deactivated);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(plat::seam::MinimiseCount(), 2);
}

TEST_F(Shell, InWindowedADeactivationAloneNeitherMinimisesNorPausesUntilThePassIdles) {
    WritePrefs(UserFolder(), "[Settings]\r\nGameScreen = 1\r\nLanguage = en_GB\r\n");
    Game g;
    StartGame(g);
    plat::seam::InjectWindowEvent(plat::WindowEvent::Deactivated);
    // Active again before the pass has run: in a window the events alone change nothing, and
    // pausing is left to a pass that ends up inactive.
    plat::seam::InjectWindowEvent(plat::WindowEvent::Activated);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(plat::seam::MinimiseCount(), 0);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, g.MusicChannel), plat::SoundPlaying);
    EXPECT_EQ(g.SplashFrames, 1);
}

TEST_F(Shell, InactivePassesTakeOnlyTheWindowEvents) {
    WritePrefs(UserFolder(), "[Settings]\r\nGameScreen = 1\r\nLanguage = en_GB\r\n");
    Game g;
    StartGame(g);
    // Gives the counter a value other than 0, so that standing still at 5 differs from being
    // reset.
    ASSERT_EQ(RunPasses(g, 5), -1);
    plat::seam::InjectWindowEvent(plat::WindowEvent::Deactivated);
    ASSERT_EQ(RunPasses(g, 3), -1);
    EXPECT_EQ(g.SplashFrames, 5);  // no update counts
    EXPECT_EQ(plat::SoundStatus(MenuMusic, g.MusicChannel), plat::SoundPaused);
    // On this screen Escape would quit at once, so a key that was read after all could not go
    // unnoticed.
    g.CurrentScreen = MainMenu;
    plat::seam::InjectKey(plat::key::Escape, true);
    ASSERT_EQ(RunPasses(g, 1), -1);
    plat::seam::InjectKey(plat::key::Escape, false);
    ASSERT_EQ(RunPasses(g, 2), -1);  // no key is read
    EXPECT_EQ(g.QuitRequested, 0);

    // A click among the window events still reaches its handler, and a close still quits.
    g.CurrentScreen = GameComplete;
    // In a window the click travels with the window events, which an inactive pass still takes;
    // that is why it works while keys do not.
    plat::seam::InjectLeftButton(true);
    plat::seam::InjectLeftButton(false);
    ASSERT_EQ(RunPasses(g, 1), -1);
    EXPECT_EQ(g.CurrentScreen, MainMenu);
    plat::seam::InjectWindowEvent(plat::WindowEvent::Close);
    EXPECT_EQ(RunPasses(g, 1), kExitNormal);
    EXPECT_TRUE(fs::exists(UserFolder() / "Ziblet.scores"));
}

// Uses the settings' own way to switch the music, calling it directly, and follows the channels,
// the tracks and the lines in the log.
TEST_F(Shell, TheSettingsMusicSwitchStopsAndStartsTheTrackAndLogsIt) {
    Game g;
    StartGame(g, {"/LOG"});
    g.CurrentScreen = SettingsScreen;
    const int menu = g.MusicChannel;
    // The live value is 1 already. The channel must stay the same, so the track is not started
    // again from its beginning.
    ApplyMusicSetting(g, 1);  // no change: nothing happens
    EXPECT_EQ(g.MusicChannel, menu);
    ApplyMusicSetting(g, 0);
    EXPECT_EQ(g.Music, 0);
    EXPECT_EQ(plat::SoundStatus(MenuMusic, menu), plat::SoundStopped);

    // Switched on over the board: the level's track from its beginning on a new channel.
    g.CurrentScreen = GameSettings;
    // Over the board the track comes from this field; without it the menu music or the other track
    // could start instead.
    g.GameTrack = GameTrack2;
    ApplyMusicSetting(g, 1);
    EXPECT_EQ(g.Music, 1);
    EXPECT_NE(g.MusicChannel, menu);
    EXPECT_EQ(plat::SoundStatus(GameTrack2, g.MusicChannel), plat::SoundPlaying);

    g.CurrentScreen = MainMenu;
    ASSERT_EQ(Tap(g, plat::key::Escape), kExitNormal);
    std::vector<std::string> lines = Lines(ReadOnlyLog(UserFolder()));
    ASSERT_GE(lines.size(), 2u);
    // The quit itself adds no line.
    EXPECT_EQ(lines[lines.size() - 2], "Music:\t\tOFF");
    EXPECT_EQ(lines.back(), "Music:\t\tON");
}

}  // namespace

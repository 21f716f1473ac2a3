// The screen services start only on a video driver that shows the picture to someone. The test
// program itself runs on SDL's dummy driver: it lets the layer start there through the seam.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/test_seam.h"
#include "platform/video.h"

namespace fs = std::filesystem;

namespace {

// SetUp runs once before the first test of the program, so other tests can start the screen on the
// dummy driver without asking for it.
class HeadlessVideo : public ::testing::Environment {
public:
    void SetUp() override { plat::seam::AllowHeadlessVideo(true); }
};

// Registered while the globals are initialised, before the tests run. Googletest takes ownership
// of the environment, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const kHeadless =
    ::testing::AddGlobalTestEnvironment(new HeadlessVideo);

class DriverTest : public ::testing::Test {
protected:
    // Puts the permission back even when a test stops halfway with it switched off; later tests
    // rely on it.
    void TearDown() override {
        plat::seam::AllowHeadlessVideo(true);
        plat::CleanUp();
    }
};

TEST_F(DriverTest, TheDummyDriverIsRefusedOutsideTheSeam) {
    ASSERT_TRUE(plat::SetUp());
    // The refusal must come from InitSprite alone: SetUp has already succeeded, and the same call
    // passes once the permission is back.
    plat::seam::AllowHeadlessVideo(false);
    EXPECT_FALSE(plat::InitSprite());
    plat::seam::AllowHeadlessVideo(true);
    EXPECT_TRUE(plat::InitSprite());
}

struct ChildRun {
    int code = -1;  // -1: killed after the time limit
    std::string err;
};

// Runs the program with the environment given, its standard error collected.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& env, std::chrono::seconds limit) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(pipeEnds[0]);
        // These arrays only point into the caller's strings, which stay alive until execve
        // replaces the process. Both lists must end in a null pointer.
        std::vector<char*> argv{const_cast<char*>(program.c_str())}, envp;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        // The child gets exactly env and nothing inherited, so a DISPLAY set for the test run
        // can't reach it.
        execve(program.c_str(), argv.data(), envp.data());
        // Reached only if execve fails. _exit skips the exit handlers and buffered output copied
        // from the test program, and 127 shows up as the exit code.
        _exit(127);
    }
    // While the parent held its own write end, read would never report the end of the stream.
    close(pipeEnds[1]);
    ChildRun run;
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Recomputed on each pass, so limit covers the whole run and not each wait for output.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd p{pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        // Zero means that the last write end is closed, normally because the child has ended.
        if (n <= 0) break;
        run.err.append(buffer, static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    // Collects the child on both paths, killed or finished, so that no zombie is left.
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status, so code stays at -1.
    if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
    return run;
}

std::string LastLogLine(const fs::path& folder) {
    std::string last;
    if (!fs::exists(folder)) return last;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".log") continue;
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        std::string text = s.str();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // With no newline left, find_last_of gives npos and adding 1 wraps to 0, so a single line
        // is returned whole. "a\nb\n" is first trimmed to "a\nb" and gives "b".
        last = text.substr(text.find_last_of('\n') + 1);
    }
    return last;
}

// The video driver SDL is told to use; empty: none named, so SDL picks one itself.
class NoDisplayStart : public ::testing::TestWithParam<const char*> {};

TEST_P(NoDisplayStart, EndsWithTheSpriteErrorOnStandardError) {
    const std::string driver = GetParam();
    if (driver.empty() && fs::exists("/dev/dri"))
        GTEST_SKIP() << "a kernel mode-setting screen may be there to show the game";
    // The process id and the driver name keep runs that happen at the same time out of each
    // other's folders.
    const fs::path home =
        fs::temp_directory_path() /
        ("ziblet-nodisplay-" + std::to_string(getpid()) + "-" + (driver.empty() ? "none" : driver));
    fs::remove_all(home);
    // No X or Wayland display, no sound card needed: the start must stop before the sound.
    std::vector<std::string> env{"HOME=" + home.string(), "XDG_DATA_HOME=" + home.string(),
                                 "LANG=en_GB.UTF-8", "SDL_AUDIODRIVER=dummy"};
    if (!driver.empty()) env.push_back("SDL_VIDEODRIVER=" + driver);
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    const ChildRun run = RunChild(std::string(ZIBLET_BUILD_DIR) + "/ziblet", {"/LOG"}, env,
                                  std::chrono::seconds(30));
    // Tells a refused start apart from a timeout (-1) and from a program that could not be run
    // (127).
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("Ziblet::Error\nA system component could not be started  : Sprite\n"),
              std::string::npos)
        << run.err;
    // The failure has to be the last thing logged, which shows that nothing after the sprite step
    // wrote to the log.
    EXPECT_EQ(LastLogLine(home / "brackenfall game studio" / "Ziblet"), "InitSprite:\t\tFAILED");
    fs::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoDisplayStart, ::testing::Values("", "offscreen", "dummy"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // A test name can't be empty, so the case without a driver is called
                             // "none".
                             return std::string(*info.param ? info.param : "none");
                         });

}  // namespace

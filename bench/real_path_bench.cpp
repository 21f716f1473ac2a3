// The game on the path a player's machine takes: the real binary in an X server (Xvfb, started
// here), with the renderer it chooses itself, driven by synthetic input and watched from
// outside. For each screen size it measures
//   - exec to the first presented frame that is not black,
//   - CPU time per frame (and frames per second) on the main menu, the level select, the
//     largest level, the playing screen, a running slide, the level-complete panel and the
//     game-complete screen, and the X server's CPU time per frame,
//   - the main menu's idle CPU as a share of one core,
//   - the peak resident memory,
//   - a settings OK that rebuilds the display: from the click to the new window's first frame,
// and prints each beside the same figure headless (this source's game in-process on SDL's
// dummy video, the software backend). Given a second build folder, both run in turn and the
// ratios follow. Each build's column is headed by the name given with --names, else by what
// `git describe` says of its folder, else by the folder.
//
//   ziblet_real_path_bench [--runs N] [--seconds S] [--sizes WxH,...] [--names A[,B]] BUILD [OTHER_BUILD]
//
// Frames are counted from the X server's damage reports on the game window; CPU time is the
// processes' own CPU clocks. The game-complete screen is reached honestly: a scores file with
// every level solved, level 1 solved once more with the keyboard, then MENU. The largest level
// (the most squares, then the most pieces) is opened from the level select first and left by
// the game menu's quit; the running slide is timed inside each of level 1's four slides.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "player_files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "puzzle/level_start.h"
#include "shell/levels.h"
#include "shell/main_loop.h"
#include "shell/rebuild.h"
#include "shell/startup.h"
#include "state/game.h"

// After the game's headers: Xlib's macros (None, Bool, Status) would change them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace fs = std::filesystem;
using namespace ziblet;
using bench::ResolutionIndex;
using bench::WritePlayerFiles;

namespace {

struct Options {
    int runs = 3;
    double seconds = 3.0;
    std::vector<std::pair<int, int>> sizes{{1920, 1080}, {3840, 2160}};
    std::vector<fs::path> builds;
    std::vector<std::string> names;
};

// The screens measured, in the order they are reached.
enum View { Menu, Select, Largest, Play, Slide, Panel, Done, kScreens };
const char* const kScreenNames[kScreens] = {"main menu",     "level select",   "largest level", "playing",
                                            "running slide", "level complete", "game complete"};

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The X server stamps its events with the same monotonic clock in milliseconds, cut to 32 bits.
uint32_t ServerNow() { return static_cast<uint32_t>(static_cast<int64_t>(NowMs())); }

double CpuMs(pid_t pid) {
    clockid_t clock{};
    timespec ts{};
    if (pid <= 0 || clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0) return 0;
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double PeakMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// ---- the same figures headless, and the layout the clicks aim at ----------------------------

struct Point {
    int x = 0, y = 0;
};

// Centre of a button of the layout.
Point Centre(const MenuButton& b) { return {(b.X + b.RightEdge) / 2, (b.Y + b.BottomEdge) / 2}; }

struct Targets {
    Point start, settings, firstCell, largestCell, gameMenuQuit, quitYes, completeMenu, doneMenu, modeRow, ok;
};

struct Headless {
    double firstFrameMs = 0, rebuildMs = 0, idlePercent = 0, peakMiB = 0;
    double frameMs[kScreens] = {};
    Targets targets;
};

double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double CpuPerPass(Game& g, int settle, int passes) {
    for (int i = 0; i < settle; ++i) MainLoopPass(g);
    const double start = ProcessCpuMs();
    for (int i = 0; i < passes; ++i) MainLoopPass(g);
    return (ProcessCpuMs() - start) / passes;
}

// In this process: start-up, the four screens and a rebuild of the game in a window of the
// size, on SDL's dummy drivers.
Headless MeasureHeadless(const fs::path& build, int w, int h, double seconds) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    const fs::path dir = fs::temp_directory_path() / ("ziblet-headless-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* name : {"Ziblet.data", "Ziblet.maps", "Ziblet.languages", "Ziblet.pointer"})
        fs::create_symlink(fs::absolute(build / name), dir / name);
    // Preferences beside the program: it reads and writes nothing else.
    WritePlayerFiles(dir, 1, ResolutionIndex(w, h));
    plat::seam::SetProgramFolder(dir.string() + "/");
    plat::seam::AllowHeadlessVideo(true);

    static Game g;
    Headless r;
    const int passes = std::max(30, static_cast<int>(seconds * 60));
    double t = NowMs();
    StartUp(g);
    MainLoopPass(g);
    plat::Present();
    r.firstFrameMs = NowMs() - t;

    r.targets.start = Centre(g.MainMenuButtons[1]);
    r.targets.settings = Centre(g.MainMenuButtons[2]);
    const LevelCell& first = g.LevelTable[0][0];
    r.targets.firstCell = {first.X + g.CellSize / 2, first.Y + g.CellSize / 2};
    r.targets.completeMenu = Centre(g.CompleteButtons[3]);
    r.targets.doneMenu = Centre(g.GameCompleteButtons[1]);
    r.targets.modeRow = Centre(g.SettingsButtons[3]);
    r.targets.ok = Centre(g.SettingsButtons[5]);
    r.targets.gameMenuQuit = Centre(g.GameMenuButtons[4]);
    r.targets.quitYes = Centre(g.QuitButtons[1]);
    // The largest level: the most squares, then the most pieces.
    int bestCol = 0, bestRow = 0;
    size_t best = 0;
    for (int row = 0; row < kLevelRows; ++row)
        for (int col = 0; col < kLevelColumns; ++col) {
            g.CurrentColumn = col;
            g.CurrentRow = row;
            StartLevelFromCell(g);
            const size_t size = static_cast<size_t>(g.BoardWidth) * g.BoardHeight * 1000 + g.AtomList.size();
            if (size > best) {
                best = size;
                bestCol = col;
                bestRow = row;
            }
        }
    const LevelCell& largest = g.LevelTable[bestCol][bestRow];
    r.targets.largestCell = {largest.X + g.CellSize / 2, largest.Y + g.CellSize / 2};
    g.LevelRunning = 0;

    g.CurrentScreen = MainMenu;
    // Idle: the real frame cap, nothing else to do.
    plat::SetFrameCap(60);
    const double cpu = ProcessCpuMs();
    t = NowMs();
    while (NowMs() - t < seconds * 1000) MainLoopPass(g);
    r.idlePercent = 100 * (ProcessCpuMs() - cpu) / (NowMs() - t);

    plat::seam::SetFrameWait(false);
    r.frameMs[Menu] = CpuPerPass(g, 60, passes);
    g.CurrentScreen = LevelSelect;
    r.frameMs[Select] = CpuPerPass(g, 60, passes);
    g.CurrentColumn = bestCol;
    g.CurrentRow = bestRow;
    StartLevelFromCell(g);
    r.frameMs[Largest] = CpuPerPass(g, 60, passes);
    g.CurrentColumn = g.CurrentRow = 0;
    StartLevelFromCell(g);
    r.frameMs[Play] = CpuPerPass(g, 60, passes);
    r.frameMs[Slide] = r.frameMs[Panel] = NAN;  // reached only by the player's keys
    g.CurrentScreen = GameComplete;
    // As on the real path: measured once the stars have had five seconds to come down.
    r.frameMs[Done] = CpuPerPass(g, 300, passes);

    g.CurrentScreen = MainMenu;
    g.PendingGameScreen = g.GameScreen;
    g.PendingResolution = g.Resolution;
    g.DisplayChanged = 1;
    t = NowMs();
    ReopenScreen(g);
    MainLoopPass(g);
    plat::Present();
    r.rebuildMs = NowMs() - t;

    plat::StopAllSounds();
    plat::FreeSound();
    plat::CleanUp();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    r.peakMiB = usage.ru_maxrss / 1024.0;
    fs::remove_all(dir);
    return r;
}

// Headless in a child process of its own, so that its memory and SDL stay out of this one.
std::optional<Headless> HeadlessInChild(const fs::path& build, int w, int h, double seconds) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Headless r;
        try {
            r = MeasureHeadless(build, w, h, seconds);
        } catch (const ProgramExit&) {
            _exit(1);
        }
        const ssize_t n = write(fds[1], &r, sizeof r);
        _exit(n == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    close(fds[1]);
    Headless r;
    size_t got = 0;
    while (got < sizeof r) {
        const ssize_t n = read(fds[0], reinterpret_cast<char*>(&r) + got, sizeof r - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != sizeof r || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return r;
}

// ---- the real path -----------------------------------------------------------------------

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // windows come and go under us

// An X server of the size, on a display number it picks itself.
struct XServer {
    pid_t pid = -1;
    Display* dpy = nullptr;
    std::string display;

    bool Start(int w, int h) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {};
        size_t got = 0;
        pollfd p{fds[0], POLLIN, 0};
        while (got < sizeof buf - 1 && poll(&p, 1, 10000) > 0) {
            const ssize_t n = read(fds[0], buf + got, sizeof buf - 1 - got);
            if (n <= 0 || std::memchr(buf, '\n', got + static_cast<size_t>(n))) {
                got += n > 0 ? static_cast<size_t>(n) : 0;
                break;
            }
            got += static_cast<size_t>(n);
        }
        close(fds[0]);
        if (got == 0) return false;
        display = ":" + std::string(buf, std::strcspn(buf, "\n"));
        dpy = XOpenDisplay(display.c_str());
        return dpy != nullptr;
    }
    ~XServer() {
        if (dpy) XCloseDisplay(dpy);
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// What the X server shows of the game: its windows (by title) and every frame presented in
// them, from the damage reports.
class Watch {
public:
    explicit Watch(Display* dpy) : dpy_(dpy) {
        XSetErrorHandler(IgnoreXErrors);
        int error = 0;
        XDamageQueryExtension(dpy_, &damageEvent_, &error);
        XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
        XSync(dpy_, False);
    }

    // Takes the events that come within `ms`.
    void Pump(double ms) {
        const double until = NowMs() + ms;
        for (;;) {
            while (XPending(dpy_)) Take();
            const double left = until - NowMs();
            if (left <= 0) return;
            pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(std::ceil(left)));
        }
    }

    // The server time of the first frame that is not black in a game window other than
    // `except`, presented at `after` or later; waits at most `timeoutMs`.
    std::optional<uint32_t> FirstFrame(Window except, uint32_t after, double timeoutMs) {
        const double until = NowMs() + timeoutMs;
        size_t seen = 0;
        while (NowMs() < until) {
            Pump(5);
            for (; seen < frames_.size(); ++seen) {
                const auto [w, time] = frames_[seen];
                if (w == except || static_cast<int32_t>(time - after) < 0 || !ShowsSomething(w))
                    continue;
                window_ = w;
                return time;
            }
        }
        return std::nullopt;
    }

    // Frames presented in the game's windows between two server times.
    int FramesBetween(uint32_t from, uint32_t to) const {
        return static_cast<int>(std::count_if(frames_.begin(), frames_.end(), [&](const auto& f) {
            return static_cast<int32_t>(f.second - from) >= 0 && static_cast<int32_t>(to - f.second) > 0;
        }));
    }
    // Waits until `count` more frames were presented (or `timeoutMs` passed).
    void WaitFrames(int count, double timeoutMs) {
        const size_t want = frames_.size() + static_cast<size_t>(count);
        const double until = NowMs() + timeoutMs;
        while (frames_.size() < want && NowMs() < until) Pump(5);
    }

    Window GameWindow() const { return window_; }

private:
    void Take() {
        XEvent e;
        XNextEvent(dpy_, &e);
        if (e.type == CreateNotify) {
            // Watched from its creation, so that no frame is missed.
            XDamageCreate(dpy_, e.xcreatewindow.window, XDamageReportRawRectangles);
            return;
        }
        if (e.type != damageEvent_ + XDamageNotify) return;
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
        if (!IsGame(d.drawable)) return;
        // One presentation may arrive as several rectangles, in the same millisecond or two.
        auto last = lastFrame_.find(d.drawable);
        if (last != lastFrame_.end() && d.timestamp - last->second < 3) return;
        lastFrame_[d.drawable] = d.timestamp;
        frames_.emplace_back(d.drawable, static_cast<uint32_t>(d.timestamp));
    }

    bool IsGame(Window w) {
        auto it = isGame_.find(w);
        if (it != isGame_.end()) return it->second;
        char* name = nullptr;
        const bool game = XFetchName(dpy_, w, &name) && name && std::strncmp(name, "Ziblet ", 7) == 0;
        if (name) XFree(name);
        if (game) isGame_[w] = true;  // an unnamed window may be named yet
        return game;
    }

    // Whether a few rows across the window hold anything but black.
    bool ShowsSomething(Window w) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(dpy_, w, &a) || a.map_state != IsViewable) return false;
        for (int k = 1; k < 16; ++k) {
            XImage* row = XGetImage(dpy_, w, 0, a.height * k / 16, static_cast<unsigned>(a.width), 1,
                                    AllPlanes, ZPixmap);
            if (!row) continue;
            bool lit = false;
            for (int x = 0; x < a.width && !lit; ++x) lit = (XGetPixel(row, x, 0) & 0xF0F0F0) != 0;
            XDestroyImage(row);
            if (lit) return true;
        }
        return false;
    }

    Display* dpy_;
    int damageEvent_ = 0;
    Window window_ = 0;
    std::map<Window, bool> isGame_;
    std::map<Window, unsigned long> lastFrame_;
    std::vector<std::pair<Window, uint32_t>> frames_;
};

struct Sample {
    double cpuMs = 0, serverMs = 0, fps = 0, idlePercent = 0;
    // What they come from.
    double wallMs = 0, gameMs = 0, serverTotalMs = 0;
    int frames = 1;

    Sample& Done() {
        cpuMs = gameMs / frames;
        serverMs = serverTotalMs / frames;
        fps = wallMs > 0 ? frames * 1000.0 / wallMs : 0;
        idlePercent = wallMs > 0 ? 100 * gameMs / wallMs : 0;
        return *this;
    }
};

struct RealRun {
    bool ok = false;
    std::string problem;
    double firstFrameMs = 0, peakMiB = 0;
    std::vector<double> rebuildMs;
    Sample screens[kScreens];
};

class Driver {
public:
    Driver(XServer& x, Watch& watch, pid_t game) : x_(x), watch_(watch), game_(game) {}

    void Click(Point p) {
        XTestFakeMotionEvent(x_.dpy, 0, p.x, p.y, 0);
        XFlush(x_.dpy);
        watch_.Pump(150);  // a few frames for the hover test to see the pointer there
        XTestFakeButtonEvent(x_.dpy, 1, True, 0);
        XFlush(x_.dpy);
        watch_.Pump(50);
        XTestFakeButtonEvent(x_.dpy, 1, False, 0);
        XSync(x_.dpy, False);
    }

    void Key(KeySym sym) {
        if (watch_.GameWindow()) XSetInputFocus(x_.dpy, watch_.GameWindow(), RevertToParent, CurrentTime);
        const KeyCode code = XKeysymToKeycode(x_.dpy, sym);
        XTestFakeKeyEvent(x_.dpy, code, True, 0);
        XFlush(x_.dpy);
        watch_.Pump(50);
        XTestFakeKeyEvent(x_.dpy, code, False, 0);
        XSync(x_.dpy, False);
    }

    Sample Measure(double settleMs, double seconds) {
        watch_.Pump(settleMs);
        const double cpu = CpuMs(game_), server = CpuMs(x_.pid), start = NowMs();
        const uint32_t from = ServerNow();
        watch_.Pump(seconds * 1000);
        const uint32_t to = ServerNow();
        Sample s;
        s.wallMs = NowMs() - start;
        s.gameMs = CpuMs(game_) - cpu;
        // A frame where nothing changed sends the window nothing: while the game sleeps most of
        // the time it holds its cap, and every 60th of a second is a frame all the same.
        const int sent = watch_.FramesBetween(from, to);
        const bool holdsCap = s.gameMs < 0.5 * s.wallMs;
        s.frames = std::max({1, sent, holdsCap ? static_cast<int>(std::lround(s.wallMs * 60 / 1000)) : 0});
        s.serverTotalMs = CpuMs(x_.pid) - server;
        return s.Done();
    }

    // Short samples taken as one.
    static Sample Mean(const std::vector<Sample>& parts) {
        Sample s;
        s.frames = 0;
        for (const Sample& p : parts) {
            s.wallMs += p.wallMs;
            s.frames += p.frames;
            s.gameMs += p.gameMs;
            s.serverTotalMs += p.serverTotalMs;
        }
        s.frames = std::max(1, s.frames);
        return s.Done();
    }

    // A settings OK from the main menu that changes the display mode by `steps` of the mode
    // row: the time from the click to the new window's first frame.
    std::optional<double> Rebuild(const Targets& t, int steps) {
        Click(t.settings);
        watch_.WaitFrames(20, 5000);
        for (int i = 0; i < steps; ++i) {
            Click(t.modeRow);
            watch_.WaitFrames(5, 5000);
        }
        const Window old = watch_.GameWindow();
        Click(t.ok);
        const uint32_t clicked = ServerNow();
        const auto first = watch_.FirstFrame(old, clicked, 60000);
        if (!first) return std::nullopt;
        return static_cast<double>(static_cast<int32_t>(*first - clicked));
    }

private:
    XServer& x_;
    Watch& watch_;
    pid_t game_;
};

bool Alive(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

RealRun RunReal(const fs::path& build, int w, int h, const Targets& targets, double seconds) {
    RealRun r;
    XServer x;
    if (!x.Start(w, h)) {
        r.problem = "Xvfb did not start";
        return r;
    }
    Watch watch(x.dpy);
    const fs::path home = fs::temp_directory_path() / ("ziblet-real-" + std::to_string(getpid()));
    fs::remove_all(home);
    const fs::path user = home / "share" / "brackenfall game studio" / "Ziblet";
    WritePlayerFiles(user, 2, ResolutionIndex(w, h));

    const double exec = NowMs();
    const pid_t game = fork();
    if (game == 0) {
        if (chdir(home.c_str()) != 0) _exit(127);
        setenv("DISPLAY", x.display.c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        const int out = open((home / "game.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        const std::string binary = (build / "ziblet").string();
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Driver drive(x, watch, game);
    auto fail = [&](const std::string& what) {
        r.problem = what;
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
        fs::remove_all(home);
        return r;
    };

    const auto first = watch.FirstFrame(0, static_cast<uint32_t>(static_cast<int64_t>(exec)), 120000);
    if (!first) return fail("no frame within two minutes");
    r.firstFrameMs = static_cast<int32_t>(*first - static_cast<uint32_t>(static_cast<int64_t>(exec)));
    // The splash stays for 101 frames and the title slide takes about 70 more.
    watch.WaitFrames(200, 60000);
    r.screens[Menu] = drive.Measure(1000, seconds);
    drive.Click(targets.start);
    r.screens[Select] = drive.Measure(1000, seconds);
    drive.Click(targets.largestCell);
    r.screens[Largest] = drive.Measure(1000, seconds);
    // Left by the game menu's quit, which records nothing, and back to level 1.
    drive.Key(XK_Escape);
    watch.WaitFrames(10, 5000);
    drive.Click(targets.gameMenuQuit);
    watch.WaitFrames(10, 5000);
    drive.Click(targets.quitYes);
    watch.WaitFrames(30, 5000);
    drive.Click(targets.start);
    watch.WaitFrames(30, 5000);
    drive.Click(targets.firstCell);
    r.screens[Play] = drive.Measure(1000, seconds);
    // Level 1: its third piece down, right, down, left.
    for (KeySym k : {XK_Tab, XK_Tab}) {
        drive.Key(k);
        watch.WaitFrames(10, 5000);
    }
    std::vector<Sample> slides;
    for (KeySym k : {XK_Down, XK_Right, XK_Down, XK_Left}) {
        // The slide starts at the press, which Key holds 50 ms, and crosses a square in 8
        // frames: the next 70 ms lie inside the shortest one.
        drive.Key(k);
        slides.push_back(drive.Measure(0, 0.07));
        watch.WaitFrames(80, 20000);
    }
    r.screens[Slide] = Driver::Mean(slides);
    r.screens[Panel] = drive.Measure(1000, seconds);
    drive.Click(targets.completeMenu);
    r.screens[Done] = drive.Measure(5000, seconds);
    drive.Click(targets.doneMenu);
    watch.WaitFrames(30, 5000);
    // Borderless to Windowed at the same size (two steps round the modes), and back.
    for (int steps : {2, 1}) {
        const auto ms = drive.Rebuild(targets, steps);
        if (!ms) return fail("no frame after a settings OK");
        r.rebuildMs.push_back(*ms);
        watch.WaitFrames(60, 10000);
    }
    r.peakMiB = PeakMiB(game);
    drive.Key(XK_Escape);  // the main menu's Escape ends the game
    for (int i = 0; i < 100 && Alive(game); ++i) watch.Pump(100);
    if (Alive(game)) return fail("the game did not end on Escape");
    std::ifstream prefs(user / "Ziblet.prefs");
    std::stringstream text;
    text << prefs.rdbuf();
    if (text.str().find("Completed = 1") == std::string::npos)
        return fail("the game-complete screen was not reached");
    if (text.str().find("GameScreen = 2") == std::string::npos)
        return fail("the display was not rebuilt as asked");
    r.ok = true;
    fs::remove_all(home);
    return r;
}

// ---- the report --------------------------------------------------------------------------

struct Spread {
    double median = 0, lo = 0, hi = 0;
};

Spread Of(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

std::string Show(const Spread& s, const char* format) {
    char a[64], b[64], c[64];
    std::snprintf(a, sizeof a, format, s.median);
    std::snprintf(b, sizeof b, format, s.lo);
    std::snprintf(c, sizeof c, format, s.hi);
    return std::string(a) + " [" + b + "-" + c + "]";
}

struct Collected {
    std::vector<double> first, rebuild, peak, idle;
    std::vector<double> cpu[kScreens], server[kScreens], fps[kScreens];
    int failed = 0;
    std::string problem;

    void Add(const RealRun& r) {
        if (!r.ok) {
            ++failed;
            problem = r.problem;
            return;
        }
        first.push_back(r.firstFrameMs);
        rebuild.insert(rebuild.end(), r.rebuildMs.begin(), r.rebuildMs.end());
        peak.push_back(r.peakMiB);
        idle.push_back(r.screens[Menu].idlePercent);
        for (int s = 0; s < kScreens; ++s) {
            cpu[s].push_back(r.screens[s].cpuMs);
            server[s].push_back(r.screens[s].serverMs);
            fps[s].push_back(r.screens[s].fps);
        }
    }
};

void Row(const char* label, const std::vector<std::string>& cells) {
    std::printf("  %-34s", label);
    for (const std::string& c : cells) std::printf(" %-22s", c.c_str());
    std::printf("\n");
}

std::string Ratio(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.empty() || b.empty() || Of(b).median == 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", Of(a).median / Of(b).median);
    return text;
}

void Report(int w, int h, const Options& o, const std::vector<Collected>& c,
            const std::optional<Headless>& headless) {
    std::printf("\n%d x %d, %d run(s) each, median [min-max]\n", w, h, o.runs);
    std::vector<std::string> head;
    head = o.names;
    if (c.size() > 1) head.push_back("ratio 1st/2nd");
    head.push_back("headless");
    Row("", head);
    auto line = [&](const char* label, auto pick, const char* format, double hl) {
        std::vector<std::string> cells;
        for (const Collected& x : c) cells.push_back(Show(Of(pick(x)), format));
        if (c.size() > 1) cells.push_back(Ratio(pick(c[0]), pick(c[1])));
        char text[32] = "-";
        if (headless && !std::isnan(hl)) std::snprintf(text, sizeof text, format, hl);
        cells.push_back(text);
        Row(label, cells);
    };
    const Headless none;
    const Headless& hl = headless ? *headless : none;
    line("exec to first frame, ms", [](const Collected& x) { return x.first; }, "%.0f", hl.firstFrameMs);
    line("settings OK rebuild, ms", [](const Collected& x) { return x.rebuild; }, "%.0f", hl.rebuildMs);
    for (int s = 0; s < kScreens; ++s) {
        const std::string cpu = std::string(kScreenNames[s]) + ", CPU ms/frame";
        line(cpu.c_str(), [s](const Collected& x) { return x.cpu[s]; }, "%.2f", hl.frameMs[s]);
        const std::string fps = std::string(kScreenNames[s]) + ", frames/s";
        line(fps.c_str(), [s](const Collected& x) { return x.fps[s]; }, "%.1f", NAN);
        const std::string server = std::string(kScreenNames[s]) + ", X server ms/frame";
        line(server.c_str(), [s](const Collected& x) { return x.server[s]; }, "%.2f", NAN);
    }
    line("main menu idle, % of a core", [](const Collected& x) { return x.idle; }, "%.1f", hl.idlePercent);
    line("peak resident memory, MiB", [](const Collected& x) { return x.peak; }, "%.0f", hl.peakMiB);
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i].failed)
            std::printf("  %s: %d run(s) failed: %s\n", o.builds[i].c_str(), c[i].failed, c[i].problem.c_str());
}

// What git says of the sources a build folder lies in (its branch, when it is on one, and its
// commit, marked when the tree differs from it), else the folder's own name.
std::string BuildName(const fs::path& build) {
    auto ask = [&](const std::string& what) {
        const std::string command = "git -C '" + build.string() + "' " + what + " 2>/dev/null";
        std::string out;
        if (FILE* p = popen(command.c_str(), "r")) {
            char buf[256];
            while (std::fgets(buf, sizeof buf, p)) out += buf;
            pclose(p);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    };
    const std::string commit = ask("describe --always --dirty");
    if (commit.empty()) return (build.parent_path().filename() / build.filename()).string();
    const std::string branch = ask("rev-parse --abbrev-ref HEAD");
    return branch.empty() || branch == "HEAD" ? commit : branch + " " + commit;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            o.runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--seconds" && i + 1 < argc) {
            o.seconds = std::max(0.5, std::atof(argv[++i]));
        } else if (a == "--sizes" && i + 1 < argc) {
            o.sizes.clear();
            std::stringstream list(argv[++i]);
            std::string item;
            while (std::getline(list, item, ',')) {
                int w = 0, h = 0;
                if (std::sscanf(item.c_str(), "%dx%d", &w, &h) != 2 || ResolutionIndex(w, h) < 0) return false;
                o.sizes.emplace_back(w, h);
            }
        } else if (a == "--names" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            std::string item;
            while (std::getline(list, item, ',')) o.names.push_back(item);
        } else if (a.rfind("--", 0) == 0) {
            return false;
        } else {
            o.builds.push_back(fs::absolute(a));
        }
    }
    if (o.names.size() > o.builds.size()) return false;
    for (size_t i = o.names.size(); i < o.builds.size(); ++i) o.names.push_back(BuildName(o.builds[i]));
    return !o.builds.empty() && o.builds.size() <= 2 && !o.sizes.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: %s [--runs N] [--seconds S] [--sizes WxH,...] [--names A[,B]] BUILD [OTHER_BUILD]\n"
                     "  sizes from the game's windowed resolutions; default 1920x1080,3840x2160\n",
                     argv[0]);
        return 2;
    }
    for (const fs::path& b : o.builds)
        if (!fs::exists(b / "ziblet") || !fs::exists(b / "Ziblet.data")) {
            std::fprintf(stderr, "no game with its data in %s\n", b.c_str());
            return 2;
        }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (const auto& [w, h] : o.sizes) {
        std::printf("%d x %d: headless ...\n", w, h);
        const auto headless = HeadlessInChild(o.builds[0], w, h, o.seconds);
        if (!headless) {
            std::fprintf(stderr, "the headless run failed at %d x %d\n", w, h);
            return 1;
        }
        std::vector<Collected> collected(o.builds.size());
        // The builds in turn, run by run, so that a change in the machine's load hits both.
        for (int run = 0; run < o.runs; ++run)
            for (size_t b = 0; b < o.builds.size(); ++b) {
                std::printf("%d x %d: run %d of %s ...\n", w, h, run + 1, o.builds[b].c_str());
                collected[b].Add(RunReal(o.builds[b], w, h, headless->targets, o.seconds));
            }
        Report(w, h, o, collected, headless);
    }
    return 0;
}

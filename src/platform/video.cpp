#include "platform/video.h"

#include <fontconfig/fontconfig.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/cursor.h"
#include "platform/hooks.h"
#include "platform/session_end.h"
#include "platform/video_internal.h"

namespace plat {

namespace detail {

State& S() {
    static State* const state = new State;
    return *state;
}

}  // namespace detail

using detail::S;
using detail::TheHooks;

#if defined(__GLIBC__)
// Bytes from which an allocation has memory of its own: a thumbnail at the largest screens.
constexpr int kOwnMemoryFrom = 1 << 20;
#endif

bool SetUp() {
    auto& s = S();
    if (s.setUp) return true;
#if defined(__GLIBC__)
    // Pictures come and go with the screens that draw them. A fixed threshold keeps each large
    // one in memory of its own, given back when it goes; glibc's moving one would put them on
    // the heap, which keeps what they leave, once the first had gone.
    mallopt(M_MMAP_THRESHOLD, kOwnMemoryFrom);
#endif
    detail::CatchQuitSignals();
    if (SDL_Init(0) != 0) return false;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return false;
    if (!FcInit()) return false;
    s.setUp = true;
    return true;
}

// Whether SDL's video driver puts a picture in front of someone. Without a display SDL falls
// back to its offscreen driver, where the game would run unseen until killed.
static bool DriverShowsPicture() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    for (const char* shown : {"x11", "wayland", "kmsdrm"})
        if (std::strcmp(driver, shown) == 0) return true;
    return TheHooks().headlessVideo;
}

bool InitSprite() {
    auto& s = S();
    if (TheHooks().failSprite) return false;
    if (!s.video) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        s.video = true;
    }
    if (!DriverShowsPicture()) return false;
    if (SDL_GetNumRenderDrivers() < 1) return false;
    if (SDL_GetNumVideoDisplays() < 1) return false;
    return SDL_GetNumDisplayModes(0) > 0;
}

static bool InitEvents() {
    auto& s = S();
    if (!s.events) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
        s.events = true;
    }
    return true;
}

bool InitKeyboard() {
    if (TheHooks().failKeyboard) return false;
    return InitEvents();
}

bool InitMouse() {
    if (TheHooks().failMouse) return false;
    return InitEvents();
}

void CleanUp() {
    auto& s = S();
    CloseScreen();
    s.keptArt.clear();
    s.images.clear();
    s.imageArt.clear();
    s.fonts.clear();
    detail::ResetInput();
    // Cursors die with the video subsystem: free them while it still stands.
    if (s.video) FreeCursors();
    if (TTF_WasInit() > 0) TTF_Quit();
    // Only what this layer started: the sound keeps its own subsystem.
    if (s.video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (s.events) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    s.video = s.events = false;
    s.setUp = false;
    s.backendKind = detail::BackendKind::Unknown;
    s.frameCap = 0;
    s.bilinear = false;
}

bool DesktopSize(int display, int& width, int& height) {
    width = height = 0;
    if (!S().video) return false;
    if (const auto& h = TheHooks(); display == 0 && h.desktopWidth > 0 && h.desktopHeight > 0) {
        width = h.desktopWidth;
        height = h.desktopHeight;
        return true;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

int DisplayCount() {
    // The log asks before the screen services start: bring the video part up for it.
    auto& s = S();
    if (!s.video) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
        s.video = true;
    }
    int n = SDL_GetNumVideoDisplays();
    return n < 0 ? 0 : n;
}

bool OpenScreen(ScreenMode mode, int width, int height, const std::string& title) {
    auto& s = S();
    CloseScreen();
    if (!s.video) return false;
    Uint32 flags = 0;
    switch (mode) {
        case ScreenMode::Fullscreen: flags = SDL_WINDOW_FULLSCREEN_DESKTOP; break;
        case ScreenMode::Windowed: flags = SDL_WINDOW_HIDDEN; break;
        case ScreenMode::Borderless: flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS; break;
        default: return false;
    }
    if (mode == ScreenMode::Fullscreen) {
        if (!DesktopSize(0, width, height)) return false;
    }
    if (width <= 0 || height <= 0) return false;
    if (!detail::OpenWindowAndBackend(title, width, height, flags)) return false;
    detail::WatchDisplayConnection(s.window.get());
    s.screen->SetFiltering(s.bilinear);
    s.mode = mode;
    s.focused = true;
    s.minimised = false;
    s.frameStart = 0;
    s.events_queue.clear();
    s.leftLatched = s.mouseLeft = false;  // a press of the old screen clicks nothing here
    s.mouseX = s.pointerX = ScreenWidth() / 2;
    s.mouseY = s.pointerY = ScreenHeight() / 2;
    CaptureMouse();
    return true;
}

void CloseScreen() {
    auto& s = S();
    // The software backend's pictures are memory of their own, which the next software backend
    // draws as well: the decoded art does not depend on the window.
    if (s.backendKind == detail::BackendKind::Software && s.video)
        for (auto& [n, sp] : s.sprites)
            if (sp.art != 0) s.keptArt.emplace(sp.art, std::move(sp));
    s.sprites.clear();  // their pictures belong to the backend
    s.screen.reset();
    if (s.window) SDL_SetRelativeMouseMode(SDL_FALSE);
    s.window.reset();
    s.events_queue.clear();
}

bool ScreenOpen() { return S().screen != nullptr; }

int ScreenWidth() { return S().screen ? S().screen->Width() : 0; }

int ScreenHeight() { return S().screen ? S().screen->Height() : 0; }

void ShowScreenWindow() {
    auto& s = S();
    if (!s.window || s.mode == ScreenMode::Fullscreen) return;
    SDL_ShowWindow(s.window.get());
    SDL_RaiseWindow(s.window.get());
    s.focused = true;
    s.minimised = false;
}

void MinimiseScreenWindow() {
    if (!S().window) return;
    if (TheHooks().minimising) TheHooks().minimising();
    SDL_MinimizeWindow(S().window.get());
}

bool ScreenActive() {
    auto& s = S();
    if (!s.screen) return false;
    detail::PumpEvents();
    return s.focused && !s.minimised;
}

void SetFrameCap(int fps) {
    S().frameCap = fps > 0 ? fps : 0;
    S().frameStart = 0;
}

void SetBilinearFiltering(bool on) {
    auto& s = S();
    s.bilinear = on;
    if (s.screen) s.screen->SetFiltering(on);
}

constexpr std::int64_t kSecond = 1'000'000'000;  // nanoseconds

static std::int64_t MonotonicNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * kSecond + ts.tv_nsec;
}

// Sleeps to the next frame's start. The starts are counted from a first frame, so a late
// wake-up shortens the next wait instead of moving every later frame, and no rounding of the
// period adds up.
static void WaitForFrame() {
    auto& s = S();
    if (s.frameCap <= 0 || !TheHooks().frameWait) return;
    const std::int64_t now = MonotonicNanoseconds();
    const std::int64_t next = s.frameStart + (s.framesCounted + 1) * kSecond / s.frameCap;
    if (s.frameStart == 0 || now > next + kSecond / s.frameCap) {
        // First frame, or far behind (a pause): start the count afresh.
        s.frameStart = now;
        s.framesCounted = 0;
        return;
    }
    const timespec until{static_cast<time_t>(next / kSecond), static_cast<long>(next % kSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
    ++s.framesCounted;
}

void Present() {
    auto& s = S();
    if (!s.screen) return;
    s.keptArt.clear();  // what the loading for this screen did not take again
    s.screen->Present();
    ++s.frame;
    detail::PumpEvents();
    WaitForFrame();
}

bool detail::ReadBackBuffer(SDL_Rect rect, std::vector<std::uint32_t>& px) {
    auto& s = S();
    if (!s.screen || rect.w <= 0 || rect.h <= 0) return false;
    return s.screen->ReadPixels(rect, px);
}

bool GrabScreen(int n, int x, int y, int w, int h) {
    if (n < 0 || !S().screen) return false;
    SDL_Rect screen{0, 0, ScreenWidth(), ScreenHeight()}, want{x, y, w, h}, rect;
    if (!SDL_IntersectRect(&screen, &want, &rect)) return false;
    detail::Pixels p;
    if (!detail::ReadBackBuffer(rect, p.px)) return false;
    p.w = rect.w;
    p.h = rect.h;
    return detail::MakeSprite(n, p, detail::SpriteKind::Opaque);
}

// Whether a box can be seen by anyone: not under the dummy drivers, not without a display.
static bool DisplayAvailable() {
    const char* driver = S().video ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return false;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

void ShowMessageBox(const std::string& title, const std::string& body) {
    auto& s = S();
    if (TheHooks().messageBox) TheHooks().messageBox(title, body);
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), body.c_str());
    std::fflush(stderr);
    if (!DisplayAvailable()) return;
    SDL_Window* parent = nullptr;
    if (s.window && (SDL_GetWindowFlags(s.window.get()) & SDL_WINDOW_SHOWN)) parent = s.window.get();
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), body.c_str(), parent) != 0 &&
        parent)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), body.c_str(), nullptr);
}

}  // namespace plat

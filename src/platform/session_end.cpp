// The session ended from outside: a quit signal becomes the game's own quit, and a display that
// goes away still lets the game save before Xlib ends the program.

#include "platform/session_end.h"

#include <dlfcn.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/input.h"
#include "platform/video.h"

// Last: Xlib's macros (None among them) would spoil the names of the layer's headers.
#include <SDL_syswm.h>

namespace plat {

namespace {

volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int) { quitSignal = 1; }

std::function<void()>& DisplayLostAction() {
    static std::function<void()> action;
    return action;
}

using IoErrorHandler = int (*)(Display*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
IoErrorHandler xlibHandler = nullptr;

// Xlib calls this once the connection is broken; when it returns Xlib ends the program. The
// action is taken first (once), then Xlib's own handler says what happened on standard error.
int OnDisplayLost(Display* display) {
    if (const std::function<void()> action = std::exchange(DisplayLostAction(), nullptr)) {
        try {
            action();
        } catch (...) {
        }
    }
    if (xlibHandler) xlibHandler(display);
    return 0;
}

}  // namespace

bool QuitSignalled() { return quitSignal != 0; }

void SetDisplayLostAction(std::function<void()> action) { DisplayLostAction() = std::move(action); }

namespace detail {

void CatchQuitSignals() {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction now {};
        if (sigaction(sig, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
        struct sigaction take {};
        take.sa_handler = OnQuitSignal;
        sigemptyset(&take.sa_mask);
        take.sa_flags = SA_RESTART;
        sigaction(sig, &take, nullptr);
    }
}

void ForgetQuitSignal() { quitSignal = 0; }

void WatchDisplayConnection(SDL_Window* window) {
    static bool watching = false;
    if (watching || window == nullptr) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // The Xlib that SDL's display runs on, already loaded: the game does not link it itself.
    void* const xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    void* const symbol = dlsym(xlib, "XSetIOErrorHandler");
    if (symbol == nullptr) return;
    SetIoErrorHandler set;
    std::memcpy(&set, &symbol, sizeof set);
    xlibHandler = set(OnDisplayLost);
    watching = true;
}

}  // namespace detail

}  // namespace plat

// The test seam: input fed as if it came from the system, the hooks set, and what the layer
// showed or asked for recorded.

#include "platform/test_seam.h"

#include "platform/hooks.h"
#include "platform/session_end.h"
#include "platform/system_internal.h"
#include "platform/video_internal.h"

namespace plat::seam {

using detail::TheHooks;

namespace {

MessageBoxRecord& Boxes() {
    static MessageBoxRecord record;
    return record;
}

int& Minimisings() {
    static int count = 0;
    return count;
}

void RecordBox(const std::string& title, const std::string& body) {
    Boxes().title = title;
    Boxes().body = body;
    ++Boxes().count;
}

void RecordMinimising() { ++Minimisings(); }

// Whoever links the seam has the boxes and the minimisings recorded from the start.
[[maybe_unused]] const bool kRecording = [] {
    // Both recorders reach their records through function-local statics, so they work whatever the
    // order in which other files' statics are built.
    TheHooks().messageBox = RecordBox;
    TheHooks().minimising = RecordMinimising;
    return true;
}();

}  // namespace

void InjectKey(int n, bool down) { detail::OnKey(n, down); }

void InjectPointer(int x, int y) { detail::OnPointer(x, y); }

void InjectPointerMotion(int dx, int dy) { detail::OnPointerMotion(dx, dy); }

void InjectLeftButton(bool down) { detail::OnLeftButton(down); }

void InjectWindowEvent(WindowEvent event) { detail::OnWindowEvent(event); }

void SetFrameWait(bool on) { TheHooks().frameWait = on; }

// InitSprite consults this only when the video driver is not x11, wayland or kmsdrm.
void AllowHeadlessVideo(bool on) { TheHooks().headlessVideo = on; }

void SetDesktopSize(int width, int height) {
    // DesktopSize uses the pair only for display 0 and only when both are above 0; otherwise it
    // asks SDL.
    TheHooks().desktopWidth = width;
    TheHooks().desktopHeight = height;
}

void FailInit(InitStep step, bool fail) {
    // Each step has a flag of its own, so several can be made to fail together.
    switch (step) {
        case InitStep::Sprite: TheHooks().failSprite = fail; break;
        case InitStep::Keyboard: TheHooks().failKeyboard = fail; break;
        case InitStep::Mouse: TheHooks().failMouse = fail; break;
    }
}

MessageBoxRecord LastMessageBox() { return Boxes(); }

int MinimiseCount() { return Minimisings(); }

// Leaves the recorders installed, so recording goes on with empty records. The fixed clock, the
// program folder and headless video are not touched either: undo those through their own setters.
void Reset() {
    auto& h = TheHooks();
    h.frameWait = true;
    h.failSprite = h.failKeyboard = h.failMouse = false;
    h.desktopWidth = h.desktopHeight = 0;
    h.fontFile.clear();
    h.madeArtBytes = 0;
    h.frameShown = nullptr;
    Boxes() = MessageBoxRecord{};
    Minimisings() = 0;
    detail::ResetInput();
    detail::ForgetQuitSignal();
}

void SetProgramFolder(const std::string& folder) { TheHooks().programFolder = folder; }

void SetFontFile(const std::string& file) { TheHooks().fontFile = file; }

// A default-constructed engine has a fixed seed, so the same numbers follow after each call.
void ResetRand() { detail::Generator() = std::mt19937_64(); }

void SetClock(int64_t ms) { TheHooks().fixedClock = ms; }
void AdvanceClock(int64_t ms) {
    int64_t& clock = TheHooks().fixedClock;
    // A negative clock means none is fixed, and counting then starts from 0: after ReleaseClock,
    // AdvanceClock(16) gives 16 and a second such call gives 32.
    clock = (clock < 0 ? 0 : clock) + ms;
}
void ReleaseClock() { TheHooks().fixedClock = -1; }

}  // namespace plat::seam

/*
 * Passes made-up input to the handlers in detail and sets or reads switches and counters in the
 * video layer's shared state S(), which holds whatever is set here until it is changed or Reset.
 */
#include "platform/test_seam.h"

#include "platform/video_internal.h"

namespace plat::seam {

using detail::S;

void InjectKey(int n, bool down) { detail::OnKey(n, down); }

void InjectPointer(int x, int y) { detail::OnPointer(x, y); }

void InjectPointerMotion(int dx, int dy) { detail::OnPointerMotion(dx, dy); }

void InjectLeftButton(bool down) { detail::OnLeftButton(down); }

void InjectWindowEvent(WindowEvent event) { detail::OnWindowEvent(event); }

void SetFrameWait(bool on) { S().frameWait = on; }

void AllowHeadlessVideo(bool on) { S().headlessVideo = on; }

void SetDesktopSize(int width, int height) {
    S().desktopWidth = width;
    S().desktopHeight = height;
}

// Each step has its own flag, so several can be made to fail at once.
void FailInit(InitStep step, bool fail) {
    switch (step) {
        case InitStep::Sprite: S().failSprite = fail; break;
        case InitStep::Keyboard: S().failKeyboard = fail; break;
        case InitStep::Mouse: S().failMouse = fail; break;
    }
}

// Title and body are copied, so the record outlives a later box or Reset.
MessageBoxRecord LastMessageBox() { return {S().boxTitle, S().boxBody, S().boxCount}; }

int MinimiseCount() { return S().minimiseCount; }

// headlessVideo is deliberately untouched. A desktop size of 0 x 0 brings the real one back.
void Reset() {
    auto& s = S();
    s.frameWait = true;
    s.failSprite = s.failKeyboard = s.failMouse = false;
    s.desktopWidth = s.desktopHeight = 0;
    s.boxTitle.clear();
    s.boxBody.clear();
    s.boxCount = 0;
    s.minimiseCount = 0;
    detail::ResetInput();
}

}  // namespace plat::seam

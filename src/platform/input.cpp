/*
 * Turns SDL events into key, pointer, button and window state that the game reads when it chooses.
 * PumpEvents drains SDL's queue into the On... handlers, which update the live state in S().
 * ReadKeyboard and ReadMouse pump first, then copy that state into a snapshot; KeyDown, MouseX,
 * MouseY and MouseLeftDown answer from the snapshot, so events pumped in between do not change
 * their answers. Window events wait in a bounded queue that NextWindowEvent empties one at a time.
 */
#include "platform/input.h"

#include <algorithm>
#include <cstring>

#include "platform/video_internal.h"

namespace plat {

using detail::S;

namespace {

// The game's key numbers (keyboard positions) and the scancodes at those positions.
struct KeyPosition {
    int key;
    SDL_Scancode code;
};

// The numbers have gaps (no 55 or 58, for instance). Each must stay above 0 and below kKeyCount,
// or OnKey drops it; GameKey gives 0 for an unlisted key, which is dropped the same way.
constexpr KeyPosition kKeys[] = {
    {1, SDL_SCANCODE_ESCAPE}, {2, SDL_SCANCODE_1}, {3, SDL_SCANCODE_2}, {4, SDL_SCANCODE_3},
    {5, SDL_SCANCODE_4}, {6, SDL_SCANCODE_5}, {7, SDL_SCANCODE_6}, {8, SDL_SCANCODE_7},
    {9, SDL_SCANCODE_8}, {10, SDL_SCANCODE_9}, {11, SDL_SCANCODE_0}, {12, SDL_SCANCODE_MINUS},
    {13, SDL_SCANCODE_EQUALS}, {14, SDL_SCANCODE_BACKSPACE}, {15, SDL_SCANCODE_TAB},
    {16, SDL_SCANCODE_Q}, {17, SDL_SCANCODE_W}, {18, SDL_SCANCODE_E}, {19, SDL_SCANCODE_R},
    {20, SDL_SCANCODE_T}, {21, SDL_SCANCODE_Y}, {22, SDL_SCANCODE_U}, {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O}, {25, SDL_SCANCODE_P}, {26, SDL_SCANCODE_LEFTBRACKET},
    {27, SDL_SCANCODE_RIGHTBRACKET}, {28, SDL_SCANCODE_RETURN}, {29, SDL_SCANCODE_LCTRL},
    {30, SDL_SCANCODE_A}, {31, SDL_SCANCODE_S}, {32, SDL_SCANCODE_D}, {33, SDL_SCANCODE_F},
    {34, SDL_SCANCODE_G}, {35, SDL_SCANCODE_H}, {36, SDL_SCANCODE_J}, {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L}, {39, SDL_SCANCODE_SEMICOLON}, {40, SDL_SCANCODE_APOSTROPHE},
    {41, SDL_SCANCODE_GRAVE}, {42, SDL_SCANCODE_LSHIFT}, {43, SDL_SCANCODE_BACKSLASH},
    {44, SDL_SCANCODE_Z}, {45, SDL_SCANCODE_X}, {46, SDL_SCANCODE_C}, {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B}, {49, SDL_SCANCODE_N}, {50, SDL_SCANCODE_M}, {51, SDL_SCANCODE_COMMA},
    {52, SDL_SCANCODE_PERIOD}, {53, SDL_SCANCODE_SLASH}, {54, SDL_SCANCODE_RSHIFT},
    {56, SDL_SCANCODE_LALT}, {57, SDL_SCANCODE_SPACE}, {59, SDL_SCANCODE_F1},
    {60, SDL_SCANCODE_F2}, {61, SDL_SCANCODE_F3}, {62, SDL_SCANCODE_F4}, {63, SDL_SCANCODE_F5},
    {64, SDL_SCANCODE_F6}, {65, SDL_SCANCODE_F7}, {66, SDL_SCANCODE_F8}, {67, SDL_SCANCODE_F9},
    {68, SDL_SCANCODE_F10}, {87, SDL_SCANCODE_F11}, {88, SDL_SCANCODE_F12},
    {156, SDL_SCANCODE_KP_ENTER}, {157, SDL_SCANCODE_RCTRL}, {184, SDL_SCANCODE_RALT},
    {199, SDL_SCANCODE_HOME}, {200, SDL_SCANCODE_UP}, {201, SDL_SCANCODE_PAGEUP},
    {203, SDL_SCANCODE_LEFT}, {205, SDL_SCANCODE_RIGHT}, {207, SDL_SCANCODE_END},
    {208, SDL_SCANCODE_DOWN}, {209, SDL_SCANCODE_PAGEDOWN}, {210, SDL_SCANCODE_INSERT},
    {211, SDL_SCANCODE_DELETE},
};

int GameKey(SDL_Scancode code) {
    for (const KeyPosition& k : kKeys)
        if (k.code == code) return k.key;
    return 0;
}

// Window events the game does not take (full screen takes none) are kept only this long.
constexpr std::size_t kMaxQueuedEvents = 64;

}  // namespace

namespace detail {

// The latch keeps a tap that starts and ends between two reads: down then up leaves keyHeld false
// but keyLatched true, so the next ReadKeyboard reports the key down and the one after reports it
// up.
void OnKey(int gameKey, bool down) {
    auto& s = S();
    if (gameKey <= 0 || gameKey >= kKeyCount) return;
    s.keyHeld[gameKey] = down;
    if (down) s.keyLatched[gameKey] = true;
}

void OnPointer(int x, int y) {
    S().pointerX = x;
    S().pointerY = y;
}

// Relative motion carries no position, so the deltas are summed here and kept on the screen: at
// width 640, x 630 moved by 20 stops at 639. The floor of 1 keeps clamp's upper bound from falling
// below 0 when the screen has no size.
void OnPointerMotion(int dx, int dy) {
    auto& s = S();
    const int w = std::max(1, ScreenWidth()), h = std::max(1, ScreenHeight());
    s.pointerX = std::clamp(s.pointerX + dx, 0, w - 1);
    s.pointerY = std::clamp(s.pointerY + dy, 0, h - 1);
}

void OnLeftButton(bool down) {
    auto& s = S();
    s.leftHeld = down;
    if (down)
        s.leftLatched = true;
    else
        OnWindowEvent(WindowEvent::LeftButtonUp);
}

void OnWindowEvent(WindowEvent event) {
    auto& s = S();
    switch (event) {
        case WindowEvent::Minimised: s.minimised = true; break;
        case WindowEvent::Restored: s.minimised = false; break;
        case WindowEvent::Activated: s.focused = true; break;
        case WindowEvent::Deactivated: s.focused = false; break;
        default: break;
    }
    // What the window showed is gone: the next frame is shown whole.
    if ((event == WindowEvent::Repaint || event == WindowEvent::Restored) && s.screen) s.screen->Exposed();
    if (event == WindowEvent::None) return;
    // When the queue is full the oldest event is lost, but minimised and focused were already
    // updated above, so dropping an event does not upset them.
    if (s.events_queue.size() >= kMaxQueuedEvents) s.events_queue.pop_front();
    s.events_queue.push_back(event);
}

void ResetInput() {
    auto& s = S();
    std::memset(s.keyHeld, 0, sizeof s.keyHeld);
    std::memset(s.keyLatched, 0, sizeof s.keyLatched);
    std::memset(s.keySnapshot, 0, sizeof s.keySnapshot);
    s.leftHeld = s.leftLatched = s.mouseLeft = false;
    s.pointerX = s.pointerY = s.mouseX = s.mouseY = 0;
    s.events_queue.clear();
}

void PumpEvents() {
    auto& s = S();
    if (!s.video && !s.events) return;
    const bool relative = s.mode == ScreenMode::Fullscreen && s.window;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A repeat would set the latch again after a read had cleared it, and a key
                // released before the next read would then be reported down once too often.
                if (!e.key.repeat) OnKey(GameKey(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION:
                if (relative)
                    OnPointerMotion(e.motion.xrel, e.motion.yrel);
                else
                    OnPointer(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // The press is recorded at the position the button event carries; in relative
                    // mode the summed pointer stands instead.
                    if (!relative) OnPointer(e.button.x, e.button.y);
                    OnLeftButton(e.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_QUIT: OnWindowEvent(WindowEvent::Close); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED: OnWindowEvent(WindowEvent::Repaint); break;
                    case SDL_WINDOWEVENT_MINIMIZED: OnWindowEvent(WindowEvent::Minimised); break;
                    case SDL_WINDOWEVENT_RESTORED: OnWindowEvent(WindowEvent::Restored); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: OnWindowEvent(WindowEvent::Activated); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: OnWindowEvent(WindowEvent::Deactivated); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

}  // namespace detail

// None means the queue is empty, as OnWindowEvent never queues it, so a caller can loop until it
// comes.
WindowEvent NextWindowEvent() {
    auto& s = S();
    detail::PumpEvents();
    if (s.events_queue.empty()) return WindowEvent::None;
    const WindowEvent e = s.events_queue.front();
    s.events_queue.pop_front();
    return e;
}

void ReadKeyboard() {
    auto& s = S();
    detail::PumpEvents();
    for (int n = 0; n < detail::kKeyCount; ++n) {
        s.keySnapshot[n] = s.keyHeld[n] || s.keyLatched[n];
        s.keyLatched[n] = false;
    }
}

bool KeyDown(int n) { return n > 0 && n < detail::kKeyCount && S().keySnapshot[n]; }

void ReadMouse() {
    auto& s = S();
    detail::PumpEvents();
    s.mouseX = s.pointerX;
    s.mouseY = s.pointerY;
    // A click shorter than a frame still shows the button down, until MouseLeftDown has told
    // it: a frame may read the mouse more than once before it looks at the button.
    s.mouseLeft = s.leftHeld || s.leftLatched;
}

int MouseX() { return S().mouseX; }
int MouseY() { return S().mouseY; }
// Clears the latch only when the snapshot showed the button down, so a click that arrived after
// the last ReadMouse waits for the next one. mouseLeft itself stays, so asking again before
// another read gives the same answer.
bool MouseLeftDown() {
    auto& s = S();
    if (s.mouseLeft) s.leftLatched = false;
    return s.mouseLeft;
}

// Sets the live position as well as the snapshot; otherwise the next ReadMouse would bring the old
// place back.
void SetMousePosition(int x, int y) {
    auto& s = S();
    s.pointerX = s.mouseX = x;
    s.pointerY = s.mouseY = y;
}

void ReleaseMouse() {
    auto& s = S();
    if (!s.video) return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    if (s.window) SDL_SetWindowGrab(s.window.get(), SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
}

// The full-screen case must match the test for relative in PumpEvents, which sums deltas there and
// takes window positions otherwise.
void CaptureMouse() {
    auto& s = S();
    if (!s.window) return;
    if (s.mode == ScreenMode::Fullscreen) {
        SDL_SetRelativeMouseMode(SDL_TRUE);
        SDL_ShowCursor(SDL_DISABLE);
    } else {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_ShowCursor(SDL_ENABLE);
    }
}

}  // namespace plat

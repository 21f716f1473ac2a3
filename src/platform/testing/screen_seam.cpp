// The test seam of the screen: its pixels, and what draws it.

#include "platform/test_seam.h"
#include "platform/hooks.h"
#include "platform/video_internal.h"

namespace plat {

// A closed screen measures 0 x 0 and ReadBackBuffer refuses an empty rectangle, so it ends in the
// failure branch. bgra is written only on success.
bool ScreenPixels(std::vector<std::uint8_t>& bgra, int& width, int& height) {
    width = ScreenWidth();
    height = ScreenHeight();
    std::vector<std::uint32_t> px;
    if (!detail::ReadBackBuffer(SDL_Rect{0, 0, width, height}, px)) {
        width = height = 0;
        return false;
    }
    detail::ToBgra(px, bgra);
    return true;
}

namespace seam {

void SetMadeArtBytes(std::uint64_t bytes) { detail::TheHooks().madeArtBytes = bytes; }

// A sprite can be held under n and still have no picture; that counts as not made.
bool SpriteMade(int n) {
    const auto it = detail::S().sprites.find(n);
    return it != detail::S().sprites.end() && it->second.picture != nullptr;
}

namespace {

FrameComparison& Compared() {
    static FrameComparison c;
    return c;
}

struct Shown {
    const std::uint32_t* px = nullptr;
    int w = 0, h = 0;
};

Shown& LastShown() {
    static Shown shown;
    return shown;
}

void OnFrameShown(int sent, std::int64_t differing, const std::uint32_t* shown, int w, int h) {
    // Keeps the pointer, not a copy: the pixels stay the caller's, and each frame replaces the
    // last.
    LastShown() = Shown{shown, w, h};
    FrameComparison& c = Compared();
    // A negative sent raises neither count, while 0 raises both: such a frame is partial and
    // unchanged at once.
    if (sent >= 0) ++c.partial;
    if (sent == 0) ++c.unchanged;
    // Takes frames before it is incremented, so the first frame is number 0.
    if (differing > 0 && c.firstDiffering < 0) c.firstDiffering = c.frames;
    c.differing += differing;
    ++c.frames;
}

}  // namespace

void CompareFrames(bool on) {
    // Switching off clears the results too, so read ComparedFrames first.
    Compared() = FrameComparison{};
    LastShown() = Shown{};
    detail::TheHooks().frameShown = on ? OnFrameShown : nullptr;
}

FrameComparison ComparedFrames() { return Compared(); }

bool ShownFrame(std::vector<std::uint32_t>& px, int& width, int& height) {
    const Shown& s = LastShown();
    // The pixels are borrowed, so the pointer is not followed once the screen has closed.
    if (!s.px || !ScreenOpen()) return false;
    px.assign(s.px, s.px + static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h));
    width = s.w;
    height = s.h;
    return true;
}

std::string RendererName() { return detail::S().screen ? detail::S().screen->Name() : ""; }

bool WindowHasSdlRenderer() {
    const auto& window = detail::S().window;
    return window && SDL_GetRenderer(window.get()) != nullptr;
}

}  // namespace seam

}  // namespace plat

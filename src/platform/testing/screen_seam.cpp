// The test seam of the screen: its pixels, and what draws it.

#include "platform/test_seam.h"
#include "platform/video_internal.h"

namespace plat {

bool ScreenPixels(std::vector<std::uint8_t>& bgra, int& width, int& height) {
    width = ScreenWidth();
    height = ScreenHeight();
    std::vector<std::uint32_t> px;
    if (!detail::ReadBackBuffer(SDL_Rect{0, 0, width, height}, px)) {
        width = height = 0;
        return false;
    }
    bgra.resize(px.size() * 4);
    for (std::size_t i = 0; i < px.size(); ++i) {
        bgra[i * 4 + 0] = static_cast<std::uint8_t>(px[i]);
        bgra[i * 4 + 1] = static_cast<std::uint8_t>(px[i] >> 8);
        bgra[i * 4 + 2] = static_cast<std::uint8_t>(px[i] >> 16);
        bgra[i * 4 + 3] = static_cast<std::uint8_t>(px[i] >> 24);
    }
    return true;
}

namespace seam {

std::string RendererName() { return detail::S().screen ? detail::S().screen->Name() : ""; }

bool WindowHasSdlRenderer() {
    const auto& window = detail::S().window;
    return window && SDL_GetRenderer(window.get()) != nullptr;
}

}  // namespace seam

}  // namespace plat

// Which SDL renderer the screen draws with. OpenGL pays only where a GPU rasterises: on Mesa's
// software rasterisers every frame is drawn on the processor by a general 3-D pipeline and then
// copied out again, several times the cost of SDL's own software renderer drawing straight into
// the window's pixels. So the GL renderer is asked once what it runs on.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/video_internal.h"

namespace plat {

using detail::S;

namespace {

// Renderer strings (as GL_RENDERER gives them, lower case) of rasterisers that run on the
// processor: Mesa's llvmpipe (also under zink on lavapipe), softpipe and the old swrast, the
// classic "Software Rasterizer", and Microsoft's fallback under a D3D12 layer.
constexpr const char* kProcessorRasterisers[] = {"llvmpipe", "softpipe", "swrast",
                                                 "software rasterizer", "basic render driver"};

int SoftwareDriverIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
            return i;
    }
    return -1;
}

// Whether the renderer draws on the processor: SDL's own software one, or OpenGL on a
// software rasteriser (its context is the current one right after the renderer is made).
bool DrawsOnTheProcessor(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return true;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name && detail::SoftwareRasteriser(reinterpret_cast<const char*>(name));
}

// The first choice of the video subsystem's life: a hidden probe window with SDL's first
// renderer, asked what it runs on. The GL library stays loaded for the screen when it is used.
detail::RendererKind Probe() {
    if (SDL_GL_LoadLibrary(nullptr) != 0) return detail::RendererKind::Software;
    detail::RendererKind kind = detail::RendererKind::Software;
    if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL)) {
        if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0)) {
            if (!DrawsOnTheProcessor(r)) kind = detail::RendererKind::Accelerated;
            SDL_DestroyRenderer(r);
        }
        SDL_DestroyWindow(w);
    }
    if (kind == detail::RendererKind::Software) SDL_GL_UnloadLibrary();
    return kind;
}

detail::RendererKind Choose() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return detail::RendererKind::Software;
    // A renderer named in SDL_RENDER_DRIVER is the user's choice.
    if (const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER); named && *named)
        return std::strcmp(named, "software") == 0 ? detail::RendererKind::Software
                                                   : detail::RendererKind::Named;
    return Probe();
}

SDL_Renderer* MakeRenderer(SDL_Window* w, int index) {
    SDL_Renderer* r = SDL_CreateRenderer(w, index, SDL_RENDERER_PRESENTVSYNC);
    return r ? r : SDL_CreateRenderer(w, index, 0);
}

}  // namespace

namespace detail {

bool OpenWindowAndRenderer(const std::string& title, int width, int height, Uint32 flags) {
    auto& s = S();
    if (s.rendererKind == RendererKind::Unknown) s.rendererKind = Choose();
    const bool software = s.rendererKind == RendererKind::Software;
    // The software renderer draws into the window's own pixels only with this off: else SDL
    // shows them through a GL texture, which on a software rasteriser costs more than the frame.
    // SDL reads it once, at the first window surface of the video subsystem.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, flags);
    if (!s.window) return false;
    const int softwareIndex = SoftwareDriverIndex();
    s.renderer = MakeRenderer(s.window, software ? softwareIndex : -1);
    if (!s.renderer && !software && softwareIndex >= 0) s.renderer = MakeRenderer(s.window, softwareIndex);
    if (!s.renderer) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return false;
    }
    SDL_RendererInfo info{};
    s.softwareScreen = SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return true;
}

bool SoftwareRasteriser(const std::string& glRenderer) {
    std::string name = glRenderer;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(kProcessorRasterisers), std::end(kProcessorRasterisers),
                       [&](const char* r) { return name.find(r) != std::string::npos; });
}

}  // namespace detail

}  // namespace plat

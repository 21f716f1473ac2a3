// Which backend draws the screen, chosen once at the first open of the video subsystem's life,
// and the window it draws in. The texture backend (OpenGL and the like) pays only where a GPU
// rasterises: on Mesa's software rasterisers every frame is drawn on the processor by a general
// 3-D pipeline and then copied out again, several times the cost of the software backend
// drawing straight into the window's pixels. So the GL renderer is asked once what it runs on,
// and only where a GPU could answer: without one, making a GL context would only load Mesa and
// leave its worker threads idle in the process for its whole life.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/video_internal.h"

namespace plat::detail {

namespace {

// Renderer strings (as GL_RENDERER gives them, lower case) of rasterisers that run on the
// processor: Mesa's llvmpipe (also under zink on lavapipe), softpipe and the old swrast, the
// classic "Software Rasterizer", and Microsoft's fallback under a D3D12 layer.
constexpr const char* kProcessorRasterisers[] = {"llvmpipe", "softpipe", "swrast",
                                                 "software rasterizer", "basic render driver"};

// glGetString's name for the renderer string.
constexpr unsigned kGlRenderer = 0x1F01;

// Whether the renderer draws on the processor: SDL's own software one, or OpenGL on a
// software rasteriser (its context is the current one right after the renderer is made).
bool DrawsOnTheProcessor(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return true;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name && SoftwareRasteriser(reinterpret_cast<const char*>(name));
}

// A hidden probe window with SDL's first renderer, asked what it runs on. The GL library stays
// loaded for the screen when it is used.
BackendKind Probe() {
    if (SDL_GL_LoadLibrary(nullptr) != 0) return BackendKind::Software;
    BackendKind kind = BackendKind::Software;
    if (const WindowHandle w{SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL)}) {
        if (const RendererHandle r{SDL_CreateRenderer(w.get(), -1, 0)}) {
            if (!DrawsOnTheProcessor(r.get())) kind = BackendKind::Texture;
        }
    }
    if (kind == BackendKind::Software) SDL_GL_UnloadLibrary();
    return kind;
}

BackendKind Choose() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return BackendKind::Software;
    // A renderer named in SDL_RENDER_DRIVER is the user's choice.
    if (const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER); named && *named)
        return std::strcmp(named, "software") == 0 ? BackendKind::Software : BackendKind::Texture;
    if (!GraphicsDevicePresent("/dev")) return BackendKind::Software;
    return Probe();
}

WindowHandle MakeWindow(const std::string& title, int width, int height, Uint32 flags) {
    return WindowHandle(
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
}

}  // namespace

bool OpenWindowAndBackend(const std::string& title, int width, int height, Uint32 flags) {
    auto& s = S();
    if (s.backendKind == BackendKind::Unknown) s.backendKind = Choose();
    if (s.backendKind == BackendKind::Texture) {
        s.window = MakeWindow(title, width, height, flags);
        if (!s.window) return false;
        s.screen = OpenTextureBackend(s.window.get());
        if (s.screen) return true;
        // No renderer there, or only SDL's own software one: the software backend draws, in a
        // window of its own.
        s.window.reset();
    }
    // The software backend draws into the window's own pixels only with this off: else SDL
    // shows them through a renderer and a texture of its own, which on a software rasteriser
    // costs more than the frame. SDL reads it once, at the first window surface of the video
    // subsystem.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    s.window = MakeWindow(title, width, height, flags);
    if (!s.window) return false;
    s.screen = OpenSoftwareBackend(s.window.get());
    if (s.screen) return true;
    s.window.reset();
    return false;
}

bool GraphicsDevicePresent(const std::string& devices) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The kernel's DRM nodes, which every Mesa GPU driver opens, and the nodes of NVIDIA's own
    // driver, which may come without them.
    if (fs::is_directory(fs::path(devices) / "dri", error)) return true;
    for (fs::directory_iterator it(devices, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().rfind("nvidia", 0) == 0) return true;
    return false;
}

bool SoftwareRasteriser(const std::string& glRenderer) {
    std::string name = glRenderer;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(kProcessorRasterisers), std::end(kProcessorRasterisers),
                       [&](const char* r) { return name.find(r) != std::string::npos; });
}

}  // namespace plat::detail

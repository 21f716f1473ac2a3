#include "platform/cursor.h"

#include <SDL.h>

#include <map>
#include <string>

#include "platform/files.h"
#include "platform/sdl_handles.h"

namespace plat {

namespace {

// Larger than any cursor file of ours.
constexpr size_t kMaxFile = size_t(8) << 20;

// Never destroyed: the pointers die with the video subsystem, before the program's end.
std::map<int, detail::CursorHandle>& Cursors() {
    static auto* cursors = new std::map<int, detail::CursorHandle>;
    return *cursors;
}

}  // namespace

int LoadCursorFile(const std::string& path) {
    // A pointer belongs to the video system: without it there is nothing to make one for.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxFile)) return 0;
    CursorImage image;
    if (!ParseCursor(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image)) return 0;
    const detail::SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
        image.Pixels.data(), image.Width, image.Height, 32, image.Width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return 0;
    detail::CursorHandle cursor(SDL_CreateColorCursor(surface.get(), image.HotX, image.HotY));
    if (!cursor) return 0;
    auto& cursors = Cursors();
    const int number = cursors.empty() ? 1 : cursors.rbegin()->first + 1;
    cursors[number] = std::move(cursor);
    return number;
}

void SetWindowCursor(int, int cursor) {
    // One window, and SDL's pointer belongs to it: the window number has nothing to choose.
    const auto found = Cursors().find(cursor);
    SDL_SetCursor(found != Cursors().end() ? found->second.get() : SDL_GetDefaultCursor());
}

void FreeCursors() {
    // Closing the video system has freed them already.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        for (auto& [number, cursor] : Cursors()) static_cast<void>(cursor.release());
    Cursors().clear();
}

}  // namespace plat

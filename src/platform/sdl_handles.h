#pragma once
// SDL's objects owned: each freed by its own function when its owner goes, moved and never
// copied. Not for the game's code.

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace plat::detail {

template <auto Free>
struct FreedBy {
    template <typename T>
    void operator()(T* p) const {
        Free(p);
    }
};

using WindowHandle = std::unique_ptr<SDL_Window, FreedBy<SDL_DestroyWindow>>;
using RendererHandle = std::unique_ptr<SDL_Renderer, FreedBy<SDL_DestroyRenderer>>;
// A texture goes before the renderer it was made for.
using TextureHandle = std::unique_ptr<SDL_Texture, FreedBy<SDL_DestroyTexture>>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, FreedBy<SDL_FreeSurface>>;
// A font goes before TTF_Quit.
using FontHandle = std::unique_ptr<TTF_Font, FreedBy<TTF_CloseFont>>;
// A pointer goes before the video subsystem, which frees what is left of them itself.
using CursorHandle = std::unique_ptr<SDL_Cursor, FreedBy<SDL_FreeCursor>>;

}  // namespace plat::detail

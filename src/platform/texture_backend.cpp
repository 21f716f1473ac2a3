// The texture backend: an SDL_Renderer on the window and a texture for every picture, drawn by
// the GPU.

#include <SDL.h>

#include "platform/screen_backend.h"
#include "platform/sdl_handles.h"

namespace plat::detail {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// The texture belongs to the renderer, so pictures must go before the backend does; CloseScreen
// clears the sprites before it resets the screen.
class TexturePicture final : public PictureData {
public:
    TexturePicture(int w, int h, TextureHandle t) : PictureData(w, h), tex(std::move(t)) {}
    TextureHandle tex;
};

// The cast is unchecked: only pictures made by this backend may be passed in.
SDL_Texture* TextureOf(const PictureData& p) { return static_cast<const TexturePicture&>(p).tex.get(); }

// Draws through one SDL renderer whose render target is shared state. A null target means the back
// buffer; methods that render into or read a texture set the target back to null, and those that
// use the screen set it to null first.
class TextureBackend final : public ScreenBackend {
public:
    explicit TextureBackend(RendererHandle renderer) : r_(std::move(renderer)) {
        SDL_SetRenderDrawBlendMode(r_.get(), SDL_BLENDMODE_NONE);
    }

    std::string Name() const override {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(r_.get(), &info) == 0 ? info.name : "";
    }
    int Width() override { return OutputSize().w; }
    int Height() override { return OutputSize().h; }
    // Existing textures are not touched here; Filtered brings each one up to date when it is next
    // drawn or turned.
    void SetFiltering(bool bilinear) override { scale_ = bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest; }

    Picture MakePicture(int w, int h) override {
        // Target access is needed because the clear below, and Turn, render into the texture.
        TextureHandle tex(SDL_CreateTexture(r_.get(), kFormat, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!tex) return nullptr;
        SDL_SetTextureScaleMode(tex.get(), scale_);
        // Target textures start undefined: clear, as a picture in memory starts.
        SDL_SetRenderTarget(r_.get(), tex.get());
        SDL_SetRenderDrawColor(r_.get(), 0, 0, 0, 0);
        SDL_RenderClear(r_.get());
        SDL_SetRenderTarget(r_.get(), nullptr);
        return std::make_unique<TexturePicture>(w, h, std::move(tex));
    }

    bool WritePicture(PictureData& p, const SDL_Rect& r, const std::uint32_t* px, int pitch) override {
        // The pitch comes in pixels and SDL wants bytes: 100 pixels are 400 bytes.
        return SDL_UpdateTexture(TextureOf(p), &r, px, pitch * 4) == 0;
    }

    bool ReadPicture(const PictureData& p, std::vector<std::uint32_t>& px) override {
        px.resize(static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h));
        if (SDL_SetRenderTarget(r_.get(), TextureOf(p)) != 0) return false;
        const bool ok = SDL_RenderReadPixels(r_.get(), nullptr, kFormat, px.data(), p.w * 4) == 0;
        SDL_SetRenderTarget(r_.get(), nullptr);
        return ok;
    }

    bool Turn(const PictureData& p, const SDL_Rect& clip, const SDL_Rect& place, int w, int h, int count,
              std::vector<TurnedPicture>& turns) override {
        SDL_Texture* source = Filtered(p);
        // Without blending, the source's alpha is copied into the cleared texture as it is. Draw
        // sets the mode anew each time, so this setting does not carry over.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        for (int k = 0; k < count; ++k) {
            Picture turned = MakePicture(w, h);
            const bool ok = turned && SDL_SetRenderTarget(r_.get(), TextureOf(*turned)) == 0 &&
                            SDL_RenderCopyEx(r_.get(), source, &clip, &place, 360.0 * k / count, nullptr,
                                             SDL_FLIP_NONE) == 0;
            // Comes before the check so that a failed turn also leaves the back buffer as the
            // target.
            SDL_SetRenderTarget(r_.get(), nullptr);
            if (!ok) {
                // All or nothing: one failure empties the list, including the turns already made.
                turns.clear();
                return false;
            }
            turns.push_back({std::move(turned), 0, 0});
        }
        return true;
    }

    void Draw(const PictureData& p, const SDL_Rect& from, const SDL_Rect& to, bool blend, double angle) override {
        SDL_Texture* tex = Filtered(p);
        SDL_SetRenderTarget(r_.get(), nullptr);
        SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (angle == 0.0)
            SDL_RenderCopy(r_.get(), tex, &from, &to);
        else
            SDL_RenderCopyEx(r_.get(), tex, &from, &to, angle, nullptr, SDL_FLIP_NONE);
    }

    bool DrawText(SDL_Surface* text, int x, int y) override {
        // The texture lives for this call only, so each text drawn costs an upload.
        const TextureHandle tex(SDL_CreateTextureFromSurface(r_.get(), text));
        if (!tex) return false;
        SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(r_.get(), nullptr);
        const SDL_Rect to{x, y, text->w, text->h};
        return SDL_RenderCopy(r_.get(), tex.get(), nullptr, &to) == 0;
    }

    void Present() override {
        SDL_SetRenderTarget(r_.get(), nullptr);
        SDL_RenderPresent(r_.get());
    }

    bool ReadPixels(const SDL_Rect& r, std::vector<std::uint32_t>& px) override {
        SDL_SetRenderTarget(r_.get(), nullptr);
        // Sized before the read because SDL writes straight into the buffer, with rows packed at
        // r.w pixels.
        px.assign(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h), 0);
        return SDL_RenderReadPixels(r_.get(), &r, kFormat, px.data(), r.w * 4) == 0;
    }

private:
    SDL_Rect OutputSize() const {
        // Starts at zero, so a failed query reports 0 x 0.
        SDL_Rect size{};
        SDL_GetRendererOutputSize(r_.get(), &size.w, &size.h);
        return size;
    }

    // The picture's texture, with the filtering now in force.
    SDL_Texture* Filtered(const PictureData& p) const {
        SDL_Texture* tex = TextureOf(p);
        SDL_ScaleMode mode = scale_;
        // Sets the mode only where it differs from the one in force, since this runs for each
        // draw.
        if (SDL_GetTextureScaleMode(tex, &mode) == 0 && mode != scale_) SDL_SetTextureScaleMode(tex, scale_);
        return tex;
    }

    RendererHandle r_;
    SDL_ScaleMode scale_ = SDL_ScaleModeNearest;
};

RendererHandle MakeRenderer(SDL_Window* window) {
    // Prefers a renderer that waits for the vertical sync and settles for one without it.
    RendererHandle r(SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC));
    if (!r) r.reset(SDL_CreateRenderer(window, -1, 0));
    return r;
}

}  // namespace

std::unique_ptr<ScreenBackend> OpenTextureBackend(SDL_Window* window) {
    RendererHandle r = MakeRenderer(window);
    SDL_RendererInfo info{};
    // SDL may fall back to its software renderer, which is refused here. The handle destroys it on
    // return, so the window is free for another renderer.
    if (!r || SDL_GetRendererInfo(r.get(), &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    return std::make_unique<TextureBackend>(std::move(r));
}

}  // namespace plat::detail

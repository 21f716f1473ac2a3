#include "platform/sprites.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <functional>
#include <string_view>

#include "platform/hooks.h"
#include "platform/images.h"
#include "platform/png_decode.h"
#include "platform/video_internal.h"

namespace plat {

using detail::Pixels;
using detail::S;
using detail::Sprite;
using detail::ShownFrames;
using detail::SpriteKind;

namespace detail {

static std::uint32_t AsKind(std::uint32_t p, SpriteKind kind) {
    switch (kind) {
        case SpriteKind::Alpha: return p;
        case SpriteKind::Opaque: return p | 0xFF000000u;
        case SpriteKind::Keyed: return (p & 0x00FFFFFFu) == 0 ? 0u : (p | 0xFF000000u);
    }
    return p;
}

static bool Write(Sprite& sp, const SDL_Rect& r, const std::uint32_t* px, int pitch) {
    return S().screen->WritePicture(*sp.picture, r, px, pitch);
}

// Pixels converted at a time for the kinds whose alpha changes on the way: few enough to stay
// in the cache.
constexpr int kBandPixels = 16384;

// Uploads the rectangle r of the picture, its row j from from + j * pitch (pitch 0: every row
// the same), with the alpha the sprite's kind keeps.
static bool UploadRows(Sprite& sp, const SDL_Rect& r, const std::uint32_t* from, std::size_t pitch) {
    sp.turns = Turns{};
    sp.art = 0;
    // Alpha sprites take the pixels as they are: straight from the picture, no copy.
    if (sp.kind == SpriteKind::Alpha && pitch != 0)
        return Write(sp, r, from, static_cast<int>(pitch));
    const int rowsPerBand = std::min(r.h, std::max(1, kBandPixels / r.w));
    std::vector<std::uint32_t> band(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(rowsPerBand));
    for (int y0 = 0; y0 < r.h; y0 += rowsPerBand) {
        const int rows = std::min(rowsPerBand, r.h - y0);
        if (pitch != 0 || y0 == 0)
            for (int j = 0; j < rows; ++j) {
                const std::uint32_t* row = from + static_cast<std::size_t>(y0 + j) * pitch;
                std::uint32_t* to = &band[static_cast<std::size_t>(j) * r.w];
                for (int i = 0; i < r.w; ++i) to[i] = AsKind(row[i], sp.kind);
            }
        const SDL_Rect part{r.x, r.y + y0, r.w, rows};
        if (!Write(sp, part, band.data(), r.w)) return false;
    }
    return true;
}

// Uploads w x h pixels into the rectangle of the picture at (x, y); what falls outside is cut.
static bool Upload(Sprite& sp, const std::uint32_t* px, int w, int h, int x, int y) {
    SDL_Rect target{0, 0, sp.w, sp.h}, want{x, y, w, h}, r;
    if (!SDL_IntersectRect(&target, &want, &r)) {
        sp.turns = Turns{};
        return true;
    }
    return UploadRows(sp, r, &px[static_cast<std::size_t>(r.y - y) * w + (r.x - x)], static_cast<std::size_t>(w));
}

// Makes sprite n of w x h as `kind` from rows as UploadRows takes them.
static bool MakeSprite(int n, int w, int h, SpriteKind kind, const std::uint32_t* from, std::size_t pitch) {
    auto& s = S();
    FreeSprite(n);
    if (n < 0 || !s.screen || w <= 0 || h <= 0) return false;
    Sprite sp;
    sp.picture = s.screen->MakePicture(w, h);
    if (!sp.picture) return false;
    sp.w = sp.dw = w;
    sp.h = sp.dh = h;
    sp.clip = SDL_Rect{0, 0, w, h};
    sp.kind = kind;
    if (!UploadRows(sp, sp.clip, from, pitch)) return false;
    s.sprites[n] = std::move(sp);
    return true;
}

std::uint64_t ArtKey(const void* data, std::size_t size, std::uint64_t salt) {
    // A hash of the bytes, which two different files do not share in practice.
    std::uint64_t h = data ? std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size)) : 0;
    h ^= (size + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    h ^= (salt + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    return h == 0 ? 1 : h;
}

bool MakeSprite(int n, const Pixels& p, SpriteKind kind) {
    return MakeSprite(n, p.w, p.h, kind, p.px.data(), static_cast<std::size_t>(p.w));
}

bool UploadToSprite(int n, const Pixels& p, int x, int y) {
    auto it = S().sprites.find(n);
    if (it == S().sprites.end() || it->second.frames.on() || it->second.png) return false;
    return Upload(it->second, p.px.data(), p.w, p.h, x, y);
}

}  // namespace detail

static Sprite* Find(int n) {
    auto it = S().sprites.find(n);
    return it == S().sprites.end() ? nullptr : &it->second;
}

int NewSpriteNumber() {
    int n = kFirstRunTimeSprite;
    while (S().sprites.count(n)) ++n;
    return n;
}

bool SpriteExists(int n) { return Find(n) != nullptr; }

bool CreateSprite(int n, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const std::vector<std::uint32_t> black(static_cast<std::size_t>(width), 0xFF000000u);
    return detail::MakeSprite(n, width, height, SpriteKind::Opaque, black.data(), 0);
}

namespace {

SpriteKind KindOf(SpriteAlpha alpha) {
    return alpha == SpriteAlpha::BlackTransparent ? SpriteKind::Keyed : SpriteKind::Alpha;
}

// A picture as the decoder wrote it, in memory that becomes the sprite's picture (or, for a
// sprite kept as it is drawn, is given back once its frames are made), with the alpha of the
// sprite's kind.
struct Decoded {
    detail::OwnPixels px;
    int w = 0, h = 0;
};

bool Decode(const void* data, std::size_t size, SpriteKind kind, Decoded& d) {
    const bool ok = detail::DecodePng(
        data, size,
        [&](std::size_t count) {
            d.px.reset();  // a second reading's room replaces the first
            d.px = detail::NewPixels(count);
            return d.px.get();
        },
        d.w, d.h);
    if (!ok || d.w <= 0 || d.h <= 0) {
        d = Decoded{};
        return false;
    }
    if (kind != SpriteKind::Alpha)
        for (std::size_t i = 0, n = std::size_t(d.w) * std::size_t(d.h); i < n; ++i)
            d.px[i] = detail::AsKind(d.px[i], kind);
    return true;
}

// What a sprite loaded from these bytes so holds: the file and every choice its pixels depend
// on.
std::uint64_t SpriteArt(const void* data, std::size_t size, SpriteKind kind, const SpriteShown* shown) {
    std::uint64_t salt = 1 + static_cast<std::uint64_t>(kind);
    auto mix = [&salt](std::uint64_t v) { salt = salt * 0x100000001B3ull ^ v; };
    if (shown) {
        for (int v : {shown->frameWidth, shown->frameHeight, shown->shownWidth, shown->shownHeight})
            mix(static_cast<std::uint32_t>(v));
        mix(shown->whenDrawn ? 1 : 2);
        mix(S().bilinear ? 1 : 2);  // the frames are stretched with the filtering in force
    }
    return detail::ArtKey(data, size, salt);
}

// Sprite n as the closed screen's sprite of the same art had it when loaded; false when there
// was none.
bool TakeKeptArt(int n, std::uint64_t art) {
    auto& s = S();
    const auto it = s.keptArt.find(art);
    if (n < 0 || !s.screen || it == s.keptArt.end()) return false;
    Sprite sp = std::move(it->second);
    s.keptArt.erase(it);
    sp.turns = detail::Turns{};
    sp.dw = sp.w;
    sp.dh = sp.h;
    sp.clip = SDL_Rect{0, 0, sp.w, sp.h};
    sp.angle = 0.0;
    s.sprites[n] = std::move(sp);
    return true;
}

// Sprite sp's picture is the decoded one itself.
bool Adopt(Sprite& sp, Decoded& d) {
    sp.picture = S().screen->AdoptPicture(std::move(d.px), d.w, d.h);
    sp.w = d.w;
    sp.h = d.h;
    return sp.picture != nullptr;
}

}  // namespace

bool LoadSpritePng(int n, const void* data, std::size_t size, SpriteAlpha alpha) {
    auto& s = S();
    FreeSprite(n);
    Sprite sp;
    sp.kind = KindOf(alpha);
    sp.art = SpriteArt(data, size, sp.kind, nullptr);
    if (TakeKeptArt(n, sp.art)) return true;
    Decoded d;
    if (!Decode(data, size, sp.kind, d) || n < 0 || !s.screen || !Adopt(sp, d)) return false;
    sp.dw = sp.w;
    sp.dh = sp.h;
    sp.clip = SDL_Rect{0, 0, sp.w, sp.h};
    s.sprites[n] = std::move(sp);
    return true;
}

namespace {

// Decodes the bytes into sprite sp's frames as it is shown (sp.frames, sp.kind set): false, the
// sprite left without a picture, when they do not decode.
bool MakeShownFrames(Sprite& sp, const void* data, std::size_t size) {
    sp.picture.reset();
    Decoded d;
    if (!Decode(data, size, sp.kind, d)) return false;
    ShownFrames& f = sp.frames;
    if (f.fw <= 0 || f.fh <= 0) {
        f.fw = d.w;
        f.fh = d.h;
    }
    // Frames shown at their own size are the picture as it is.
    if (f.sw != f.fw || f.sh != f.fh) sp.picture = S().screen->DrawnFrames(d.px.get(), d.w, d.h, f.fw, f.fh, f.sw, f.sh);
    if (sp.picture) {
        sp.w = d.w;
        sp.h = d.h;
        return true;
    }
    // The whole picture: this backend keeps no frames.
    f = ShownFrames{};
    return Adopt(sp, d);
}

// Sprite sp's picture, opaque, from the image its fit leaves of the one decoded from its file;
// on its first making its size and shape start from that picture.
bool MakeFitted(Sprite& sp) {
    const int from = NewImageNumber();
    if (!LoadImagePng(from, sp.png->data(), sp.png->size())) return false;
    const int made = sp.fit(from);
    const auto it = S().images.find(made);
    bool ok = it != S().images.end() && it->second.w > 0 && it->second.h > 0;
    if (ok) {
        const Pixels& p = it->second;
        // Opaque, written once into memory the picture then takes over.
        const std::size_t count = p.px.size();
        detail::OwnPixels px = detail::NewPixels(count);
        if (px)
            for (std::size_t i = 0; i < count; ++i) px[i] = detail::AsKind(p.px[i], SpriteKind::Opaque);
        sp.picture = S().screen->AdoptPicture(std::move(px), p.w, p.h);
        const bool first = sp.w == 0;
        sp.w = p.w;
        sp.h = p.h;
        if (first) {
            sp.dw = p.w;
            sp.dh = p.h;
            sp.clip = SDL_Rect{0, 0, p.w, p.h};
        }
        ok = sp.picture != nullptr;
        sp.turns = detail::Turns{};
    }
    FreeImage(made);
    return ok;
}

// What the picture of a sprite made when drawn will hold: as much as the last time, else its
// frames, its picture or (fitted, its size not known yet) the screen.
std::uint64_t BytesToMake(const Sprite& sp) {
    if (sp.bytes > 0) return sp.bytes;
    std::uint64_t w = static_cast<std::uint64_t>(sp.w), h = static_cast<std::uint64_t>(sp.h);
    if (const ShownFrames& f = sp.frames; f.on() && f.fw > 0 && f.fh > 0) {
        w = w / static_cast<std::uint64_t>(f.fw) * static_cast<std::uint64_t>(f.sw);
        h = h / static_cast<std::uint64_t>(f.fh) * static_cast<std::uint64_t>(f.sh);
    } else if (w == 0) {
        w = static_cast<std::uint64_t>(S().screen->Width());
        h = static_cast<std::uint64_t>(S().screen->Height());
    }
    return w * h * 4;
}

// Room for `bytes` more of pictures made when drawn: the least recently drawn let go of theirs
// while those made hold more than kMadeArtBytes with them. Those drawn in this frame stay.
void MakeRoom(std::uint64_t bytes) {
    auto& s = S();
    std::vector<Sprite*> made;
    std::uint64_t held = bytes;
    for (auto& [n, sp] : s.sprites)
        if (sp.png && sp.picture) {
            sp.bytes = static_cast<std::uint64_t>(sp.picture->w) * static_cast<std::uint64_t>(sp.picture->h) * 4;
            held += sp.bytes;
            if (sp.drawnIn != s.frame) made.push_back(&sp);
        }
    std::stable_sort(made.begin(), made.end(), [](const Sprite* a, const Sprite* b) { return a->drawnIn < b->drawnIn; });
    const std::uint64_t bound = detail::TheHooks().madeArtBytes ? detail::TheHooks().madeArtBytes : detail::kMadeArtBytes;
    for (Sprite* sp : made) {
        if (held <= bound) break;
        held -= sp->bytes;
        sp->picture.reset();
        sp->turns = detail::Turns{};
    }
}

// A sprite made when drawn gets its picture now if it has none; false when it has none.
bool Ready(Sprite& sp) {
    if (sp.picture) return true;
    if (!sp.png || sp.unmakeable) return false;
    MakeRoom(BytesToMake(sp));
    const bool made = sp.fit ? MakeFitted(sp) : MakeShownFrames(sp, sp.png->data(), sp.png->size());
    sp.unmakeable = !made;
    return made;
}

// Sprite n, made first when it is fitted and its size is not known yet.
Sprite* Measured(int n) {
    Sprite* sp = Find(n);
    if (sp && sp->fit && sp->w == 0) Ready(*sp);
    return sp;
}

}  // namespace

bool LoadSpritePng(int n, const void* data, std::size_t size, SpriteAlpha alpha, const SpriteShown& shown) {
    if (shown.shownWidth <= 0 || shown.shownHeight <= 0 || shown.frameWidth < 0 || shown.frameHeight < 0)
        return LoadSpritePng(n, data, size, alpha);
    auto& s = S();
    FreeSprite(n);
    if (n < 0 || !s.screen || !data) return false;
    Sprite sp;
    sp.kind = KindOf(alpha);
    sp.art = SpriteArt(data, size, sp.kind, &shown);
    if (TakeKeptArt(n, sp.art)) return true;
    sp.frames = ShownFrames{shown.frameWidth, shown.frameHeight, shown.shownWidth, shown.shownHeight};
    if (shown.whenDrawn) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        sp.png = std::make_shared<const std::vector<std::uint8_t>>(bytes, bytes + size);
    }
    int w = 0, h = 0;
    if (shown.whenDrawn && detail::PlainPngSize(data, size, w, h)) {
        sp.w = w;
        sp.h = h;
    } else if (!MakeShownFrames(sp, data, size)) {
        return false;
    }
    sp.dw = sp.w;
    sp.dh = sp.h;
    sp.clip = SDL_Rect{0, 0, sp.w, sp.h};
    s.sprites[n] = std::move(sp);
    return true;
}

bool LoadSpriteFittedPng(int n, const void* data, std::size_t size, std::function<int(int image)> fit) {
    auto& s = S();
    FreeSprite(n);
    if (n < 0 || !s.screen || !data || !fit) return false;
    Sprite sp;
    sp.kind = SpriteKind::Opaque;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    sp.png = std::make_shared<const std::vector<std::uint8_t>>(bytes, bytes + size);
    sp.fit = std::move(fit);
    int w = 0, h = 0;
    if (!detail::PlainPngSize(data, size, w, h) && !MakeFitted(sp)) return false;
    s.sprites[n] = std::move(sp);
    return true;
}

bool CopySprite(int from, int to) {
    Sprite* src = Find(from);
    if (!src || to < 0) return false;
    if (from == to) return true;
    std::vector<std::uint8_t> bgra;
    Pixels p;
    if (!SpritePixels(from, bgra, p.w, p.h)) return false;
    p.px.resize(bgra.size() / 4);
    for (std::size_t i = 0; i < p.px.size(); ++i)
        p.px[i] = std::uint32_t(bgra[i * 4]) | std::uint32_t(bgra[i * 4 + 1]) << 8 |
                  std::uint32_t(bgra[i * 4 + 2]) << 16 | std::uint32_t(bgra[i * 4 + 3]) << 24;
    return detail::MakeSprite(to, p, src->kind);
}

void FreeSprite(int n) { S().sprites.erase(n); }

int SpriteWidth(int n) { return Measured(n) ? Find(n)->w : 0; }
int SpriteHeight(int n) { return Measured(n) ? Find(n)->h : 0; }
int SpriteDisplayWidth(int n) { return Measured(n) ? Find(n)->dw : 0; }
int SpriteDisplayHeight(int n) { return Measured(n) ? Find(n)->dh : 0; }

void ZoomSprite(int n, int width, int height) {
    if (Sprite* sp = Measured(n)) {
        sp->dw = width;
        sp->dh = height;
    }
}

void ClipSprite(int n, int x, int y, int width, int height) {
    Sprite* sp = Measured(n);
    if (!sp) return;
    SDL_Rect whole{0, 0, sp->w, sp->h}, want{x, y, width, height}, r{0, 0, 0, 0};
    SDL_IntersectRect(&whole, &want, &r);
    sp->clip = r;
}

void RotateSprite(int n, double degrees) {
    if (Sprite* sp = Find(n)) sp->angle = std::fmod(sp->angle + degrees, 360.0);
}

double SpriteAngle(int n) { return Find(n) ? Find(n)->angle : 0.0; }

namespace {

// Pixels a turn may reach beyond its farthest pixel: the filtering and the rounding of the turn.
constexpr double kTurnSlack = 2;

// How far the turned clip can reach past its displayed rectangle, from the farthest pixel that
// is not clear, plus the slack of the turn.
void TurnMargins(const Sprite& sp, int& mx, int& my) {
    mx = my = 0;
    std::vector<std::uint32_t> px;
    if (!S().screen->ReadPicture(*sp.picture, px)) return;
    const double sx = double(sp.dw) / sp.clip.w, sy = double(sp.dh) / sp.clip.h;
    double reach = 0;
    for (int j = 0; j < sp.clip.h; ++j)
        for (int i = 0; i < sp.clip.w; ++i)
            if (px[static_cast<std::size_t>(sp.clip.y + j) * sp.w + sp.clip.x + i] >> 24)
                reach = std::max(reach, std::hypot((i + 0.5) * sx - sp.dw / 2.0, (j + 0.5) * sy - sp.dh / 2.0));
    reach += kTurnSlack;
    mx = std::max(0, static_cast<int>(std::ceil(reach - sp.dw / 2.0)));
    my = std::max(0, static_cast<int>(std::ceil(reach - sp.dh / 2.0)));
}

bool TurnsFit(const Sprite& sp) {
    const detail::Turns& t = sp.turns;
    return t.count > 0 && t.dw == sp.dw && t.dh == sp.dh && t.bilinear == S().bilinear &&
           SDL_RectEquals(&t.clip, &sp.clip);
}

}  // namespace

bool PrepareTurns(int n, int count) {
    Sprite* sp = Find(n);
    auto& screen = S().screen;
    if (!sp || !screen || count <= 0 || sp->dw <= 0 || sp->dh <= 0 || sp->clip.w <= 0 || sp->clip.h <= 0 ||
        sp->frames.on() || sp->png)
        return false;
    sp->turns = detail::Turns{};
    detail::Turns& t = sp->turns;
    t.clip = sp->clip;
    t.dw = sp->dw;
    t.dh = sp->dh;
    t.bilinear = S().bilinear;
    t.count = count;
    return true;
}

namespace {

// The turns asked for, made from the sprite as it is now, which is as it was asked for (any
// change since would have dropped them or left them unfit); false, with none left, when they
// cannot be made.
bool MakeTurns(Sprite& sp) {
    detail::Turns& t = sp.turns;
    if (t.made) return true;
    TurnMargins(sp, t.mx, t.my);
    // The turn is the backend's own, as it would turn the sprite while drawing.
    const SDL_Rect place{t.mx, t.my, t.dw, t.dh};
    if (!S().screen->Turn(*sp.picture, t.clip, place, t.dw + 2 * t.mx, t.dh + 2 * t.my, t.count, t.pictures)) {
        sp.turns = detail::Turns{};
        return false;
    }
    t.made = true;
    return true;
}

}  // namespace

void DrawSprite(int n, int x, int y, bool blended) {
    detail::ScreenBackend* screen = S().screen.get();
    Sprite* sp = screen ? Measured(n) : nullptr;
    if (!sp || sp->dw <= 0 || sp->dh <= 0 || sp->clip.w <= 0 || sp->clip.h <= 0) return;
    // A keyed sprite is all opaque but for its black, so blending it is drawing it opaque.
    const bool blend = sp->kind == SpriteKind::Keyed || (blended && sp->kind == SpriteKind::Alpha);
    const SDL_Rect dst{x, y, sp->dw, sp->dh};
    sp->drawnIn = S().frame;
    if (!Ready(*sp)) return;
    if (const detail::ShownFrames& f = sp->frames; f.on()) {
        // One frame at its size is drawn as kept; anything else is stretched from the frames.
        const SDL_Rect& c = sp->clip;
        const SDL_Rect want{c.x * f.sw / f.fw, c.y * f.sh / f.fh, c.w * f.sw / f.fw, c.h * f.sh / f.fh};
        const SDL_Rect kept{0, 0, sp->picture->w, sp->picture->h};
        SDL_Rect from;
        if (SDL_IntersectRect(&want, &kept, &from)) screen->Draw(*sp->picture, from, dst, blend, sp->angle);
        return;
    }
    if (sp->angle != 0.0 && blend && TurnsFit(*sp) && MakeTurns(*sp)) {
        // The nearest of the prepared angles.
        const detail::Turns& t = sp->turns;
        const double turn = std::fmod(sp->angle, 360.0) + (sp->angle < 0 ? 360.0 : 0.0);
        const int k = static_cast<int>(std::lround(turn * t.count / 360.0)) % t.count;
        const detail::TurnedPicture& turned = t.pictures[static_cast<std::size_t>(k)];
        if (const detail::PictureData* p = turned.picture.get())
            screen->Draw(*p, SDL_Rect{0, 0, p->w, p->h},
                         SDL_Rect{x - t.mx + turned.x, y - t.my + turned.y, p->w, p->h}, true, 0.0);
        return;
    }
    screen->Draw(*sp->picture, sp->clip, dst, blend, sp->angle);
}

bool SpritePixels(int n, std::vector<std::uint8_t>& bgra, int& width, int& height) {
    Sprite* sp = Find(n);
    width = height = 0;
    std::vector<std::uint32_t> px;
    if (!sp || !Ready(*sp) || !S().screen->ReadPicture(*sp->picture, px)) return false;
    width = sp->picture->w;
    height = sp->picture->h;
    detail::ToBgra(px, bgra);
    return true;
}

}  // namespace plat

/*
 * Loads numbered fonts through fontconfig and SDL_ttf, and measures and draws text with them on
 * images or on the screen. Fonts live in the shared state S(), keyed by number. Image text goes
 * through Blit, which mixes pixels in memory, while screen text is handed to the backend as a
 * rendered surface. Paragraphs are split by Lines, which both drawing and measuring use, so the
 * two break the text alike. SDL_ttf must be initialised before a font is loaded.
 */
#include "platform/text.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/hooks.h"
#include "platform/video_internal.h"

namespace plat {

using detail::Font;
using detail::Pixels;
using detail::S;

namespace {

// A fontconfig pattern, destroyed when its owner goes.
using Pattern = std::unique_ptr<FcPattern, detail::FreedBy<FcPatternDestroy>>;

// SDL_ttf takes whole points; at 9 dots per inch a point is an eighth of a pixel, which gives
// the fractional pixel sizes (67.5, 40.5) exactly.
constexpr unsigned kDpi = 9;

constexpr double kPointsPerInch = 72.0;

// 67.5 pixels become 67.5 * 72 / 9 = 540 points. The lower limit of 1 keeps a tiny size, such as
// 0.05 pixels, from rounding to 0 points.
int Points(double pixels) { return std::max(1, static_cast<int>(std::lround(pixels * kPointsPerInch / kDpi))); }

Font* Find(int n) {
    auto it = S().fonts.find(n);
    return it == S().fonts.end() ? nullptr : &it->second;
}

// The file and face index fontconfig chooses for the family; `synthetic` when bold was asked for
// and the face found is not.
bool FindFace(const std::string& family, bool bold, std::string& file, int& index, bool& synthetic) {
    if (!FcInit()) return false;
    const Pattern pat(FcPatternCreate());
    if (!pat) return false;
    FcPatternAddString(pat.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pat.get(), FC_SCALABLE, FcTrue);
    // FcFontMatch expects a pattern that has been through both substitutions: first the configured
    // aliases, then defaults for what is still unset.
    FcConfigSubstitute(nullptr, pat.get(), FcMatchPattern);
    FcDefaultSubstitute(pat.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pat.get(), &result));
    if (!match) return false;
    FcChar8* path = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    index = 0;
    const bool ok = FcPatternGetString(match.get(), FC_FILE, 0, &path) == FcResultMatch && path;
    // The string belongs to the matched pattern, so it is copied before match destroys it.
    if (ok) file = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    // A demi-bold face passes as bold. A face that states no weight keeps the regular value set
    // above and is thickened when bold was asked for.
    synthetic = bold && weight < FC_WEIGHT_DEMIBOLD;
    return ok;
}

double LineHeight(const Font& f) { return TTF_FontLineSkip(f.ttf.get()); }

double Width(const Font& f, const std::string& text) {
    int w = 0, h = 0;
    // A text that cannot be measured counts as 0 wide, the same as an empty one.
    if (text.empty() || TTF_SizeUTF8(f.ttf.get(), text.c_str(), &w, &h) != 0) return 0.0;
    return w;
}

// Lays the text over the image at (x, y), antialiased, inside the clip box.
bool Blit(const Font& f, Pixels& img, double x, double y, const std::string& text, Colour colour,
          SDL_Rect clip) {
    if (text.empty()) return true;
    // Rendered in white because only the alpha is used, as coverage; the real colour comes in at
    // BlendOver.
    const detail::SurfaceHandle rendered(
        TTF_RenderUTF8_Blended(f.ttf.get(), text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!rendered) return false;
    // The loop below takes the coverage from the top eight bits, which is where ARGB8888 holds
    // alpha.
    const detail::SurfaceHandle converted(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) return false;
    SDL_Surface* s = converted.get();
    const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
    SDL_Rect image{0, 0, img.w, img.h}, box, area{px, py, s->w, s->h}, r;
    // r lies inside the image, the clip box and the rendered text at once, so neither index below
    // leaves its buffer. Text wholly outside is no failure.
    if (SDL_IntersectRect(&image, &clip, &box) && SDL_IntersectRect(&box, &area, &r)) {
        SDL_LockSurface(s);
        for (int j = r.y; j < r.y + r.h; ++j) {
            // The pitch is in bytes and may exceed four times the width, so rows are stepped as
            // bytes before the cast.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(s->pixels) + std::size_t(j - py) * s->pitch);
            for (int i = r.x; i < r.x + r.w; ++i) {
                const unsigned cover = row[i - px] >> 24;
                // Scales coverage by the colour's alpha, rounded to nearest: coverage 3 at alpha
                // 128 gives (384 + 127) / 255 = 2. Full coverage at full alpha stays 255.
                const unsigned a = (cover * colour.a + 127) / 255;
                detail::BlendOver(img.px[std::size_t(j) * img.w + i], colour.r, colour.g, colour.b, a);
            }
        }
        SDL_UnlockSurface(s);
    }
    return true;
}

// Where a word wider than the box is broken: the longest run of whole characters that fits,
// at least one character.
std::size_t FittingPrefix(const Font& f, const std::string& word, double width) {
    std::size_t best = 0, first = word.size();
    for (std::size_t i = 1; i <= word.size(); ++i) {
        // A byte of the form 10xxxxxx continues a character, so a cut before it would split that
        // character.
        if (i < word.size() && (static_cast<unsigned char>(word[i]) & 0xC0) == 0x80) continue;
        if (first == word.size()) first = i;
        if (Width(f, word.substr(0, i)) > width) break;
        best = i;
    }
    // When not even the first character fits, its length is returned all the same, so the caller
    // always moves forward.
    return best == 0 ? first : best;
}

// Splits at hard breaks first, then fills each piece word by word. Runs of blanks shrink to one
// and blanks at either end vanish, since empty words are skipped. An empty text has no lines, but
// "a" followed by a line break has two, the second empty.
std::vector<std::string> Lines(const Font& f, const std::string& text, double width) {
    if (text.empty()) return {};
    std::vector<std::string> hard(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Skips the LF of a CR LF pair, which would otherwise start a second line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            hard.emplace_back();
        } else {
            hard.back() += c;
        }
    }
    std::vector<std::string> lines;
    for (const std::string& line : hard) {
        std::string current;
        bool any = false;
        std::size_t pos = 0;
        while (pos <= line.size()) {
            std::size_t end = line.find(' ', pos);
            if (end == std::string::npos) end = line.size();
            std::string word = line.substr(pos, end - pos);
            pos = end + 1;
            if (word.empty()) continue;
            any = true;
            const std::string joined = current.empty() ? word : current + " " + word;
            // A width of 0 or less turns wrapping off, so the breaking loop below runs only for a
            // positive width.
            if (Width(f, joined) <= width || width <= 0) {
                current = joined;
                continue;
            }
            if (!current.empty()) lines.push_back(current);
            current = word;
            // Cuts full lines off an overlong word and keeps the rest in current, where the next
            // word can still join it.
            while (Width(f, current) > width) {
                const std::size_t cut = FittingPrefix(f, current, width);
                // A single character wider than the box stays whole; cutting it off would leave an
                // empty rest, which could end up as an extra line.
                if (cut >= current.size()) break;
                lines.push_back(current.substr(0, cut));
                current = current.substr(cut);
            }
        }
        // A hard line with no words still yields an empty line, so blank lines take up height.
        lines.push_back(any ? current : std::string());
    }
    return lines;
}

}  // namespace

int NewFontNumber() {
    int n = kFirstRunTimeFont;
    while (S().fonts.count(n)) ++n;
    return n;
}

bool LoadFont(int n, const std::string& family, double pixels, bool bold) {
    // Frees first, so a failed load leaves n empty instead of holding the former font.
    FreeFont(n);
    if (n < 0 || pixels <= 0 || TTF_WasInit() == 0) return false;
    std::string file;
    int index = 0;
    bool synthetic = false;
    // A forced file bypasses fontconfig: face index 0 is opened and no bold is synthesised.
    if (const std::string& forced = detail::TheHooks().fontFile; !forced.empty())
        file = forced;
    else if (!FindFace(family, bold, file, index, synthetic))
        return false;
    detail::FontHandle ttf(TTF_OpenFontIndexDPI(file.c_str(), Points(pixels), index, kDpi, kDpi));
    if (!ttf) return false;
    if (synthetic) TTF_SetFontStyle(ttf.get(), TTF_STYLE_BOLD);
    // Keeps the size asked for, not the rounded points; FontSize reports it and SetFontSize
    // compares against it.
    S().fonts[n] = Font{std::move(ttf), pixels};
    return true;
}

bool FontDraws(int n) {
    const Font* f = Find(n);
    if (!f) return false;
    const detail::SurfaceHandle s(TTF_RenderUTF8_Blended(f->ttf.get(), "A", SDL_Color{255, 255, 255, 255}));
    // The scan reads each pixel as a 32-bit word, so any other pixel size is refused.
    if (!s || s->format->BytesPerPixel != 4) return false;
    bool covered = false;
    SDL_LockSurface(s.get());
    for (int y = 0; y < s->h && !covered; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                 std::size_t(y) * s->pitch);
        for (int x = 0; x < s->w && !covered; ++x) covered = (row[x] & s->format->Amask) != 0;
    }
    SDL_UnlockSurface(s.get());
    return covered;
}

void SetFontSize(int n, double pixels) {
    Font* f = Find(n);
    if (!f || pixels <= 0 || pixels == f->pixels) return;
    // The recorded size changes only if SDL_ttf accepted the new one, so the two stay in step.
    if (TTF_SetFontSizeDPI(f->ttf.get(), Points(pixels), kDpi, kDpi) == 0) f->pixels = pixels;
}

double FontSize(int n) { return Find(n) ? Find(n)->pixels : 0.0; }

void FreeFont(int n) { S().fonts.erase(n); }

TextSize MeasureText(int font, const std::string& text) {
    const Font* f = Find(font);
    if (!f) return {};
    return TextSize{Width(*f, text), LineHeight(*f)};
}

bool DrawText(int font, int image, double x, double y, const std::string& text, Colour colour) {
    const Font* f = Find(font);
    auto it = S().images.find(image);
    if (!f || it == S().images.end()) return false;
    S().imageArt.erase(image);
    Pixels& img = it->second;
    return Blit(*f, img, x, y, text, colour, SDL_Rect{0, 0, img.w, img.h});
}

bool DrawTextOnScreen(int font, double x, double y, const std::string& text, Colour colour) {
    const Font* f = Find(font);
    detail::ScreenBackend* screen = S().screen.get();
    if (!f || !screen) return false;
    if (text.empty()) return true;
    // Unlike in Blit, colour and alpha are rendered into the surface, because the backend only
    // lays it over the screen.
    const detail::SurfaceHandle s(
        TTF_RenderUTF8_Blended(f->ttf.get(), text.c_str(), SDL_Color{colour.r, colour.g, colour.b, colour.a}));
    if (!s) return false;
    return screen->DrawText(s.get(), static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

bool DrawParagraph(int font, int image, double x, double y, double width, double height,
                   const std::string& text, Colour colour) {
    const Font* f = Find(font);
    auto it = S().images.find(image);
    if (!f || it == S().images.end()) return false;
    S().imageArt.erase(image);
    Pixels& img = it->second;
    const int bx = static_cast<int>(std::lround(x)), by = static_cast<int>(std::lround(y));
    // Rounds both edges and subtracts, so boxes that touch share an edge: x 10.4 and width 5.3
    // give edges 10 and 16, thus 6 pixels, where rounding the width alone would give 5.
    const SDL_Rect box{bx, by, static_cast<int>(std::lround(x + width)) - bx,
                       static_cast<int>(std::lround(y + height)) - by};
    if (box.w <= 0 || box.h <= 0) return true;
    const double lh = LineHeight(*f);
    double ly = y;
    for (const std::string& line : Lines(*f, text, width)) {
        // Stops at the first line that starts below the box; a line that starts inside but runs
        // over is cut by the clip.
        if (ly >= y + height) break;
        if (!Blit(*f, img, x + width / 2 - Width(*f, line) / 2, ly, line, colour, box)) return false;
        ly += lh;
    }
    return true;
}

double MeasureParagraph(int font, const std::string& text, double width, double height) {
    const Font* f = Find(font);
    if (!f) return 0.0;
    const double h = static_cast<double>(Lines(*f, text, width).size()) * LineHeight(*f);
    // Five lines of 20 make 100, which a height of 60 cuts to 60; a height of 0 or less sets no
    // limit.
    return height > 0 ? std::min(h, height) : h;
}

}  // namespace plat

#include "display/assets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "display/layout.h"
#include "lang/text_table.h"
#include "platform/images.h"
#include "platform/pack.h"
#include "platform/picture_budget.h"
#include "platform/sound.h"
#include "platform/sprites.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/video.h"
#include "state/log.h"
#include "state/object_ids.h"
#include "state/program_exit.h"

namespace ziblet {

namespace {

constexpr int64_t kSoundBuffer = 15728640;
constexpr int64_t kLargeBuffer = 4194304;
constexpr int64_t kSmallBuffer = 204800;
// The pictures of one batch, decoded, in all: the game's own take some hundred MiB. A picture
// that would pass it counts as one that does not decode.
constexpr uint64_t kMaxBatchPictureBytes = uint64_t{2} << 30;

// One entry in its working buffer.
struct Unpacked {
    std::unique_ptr<uint8_t[]> buffer;
    size_t size = 0;
    const uint8_t* data() const { return buffer.get(); }
};

// A missing or damaged entry of a batch: logged where it was met; the batch closes its pack and
// then tells the player (ReportAssetError).
struct MissingAsset {};

[[noreturn]] void FailAsset(Game& g, const std::string& entry) {
    WriteLogEntry(g, "Load asset (" + entry + "):", "FAILED");
    throw MissingAsset{};
}

// The player is told, after the batch's pack has been closed; the shell does the rest.
[[noreturn]] void ReportAssetError(Game& g) {
    plat::CloseScreen();
    plat::ShowMessageBox("Ziblet::" + GetText(g, "tErrorERROR"), GetText(g, "tErrorASSET"));
    throw FatalError{};
}

std::unique_ptr<plat::Pack> OpenDataPack(Game& g, const std::string& failedEntry) {
    std::unique_ptr<plat::Pack> pack =
        plat::OpenPack(g.GameDir + "Ziblet.data", plat::PackFormat::BriefLz);
    if (!pack) FailAsset(g, failedEntry);
    return pack;
}

// Unpacks one entry into a working buffer of its kind; a failure or an empty entry is fatal.
// The buffer is not cleared first: the unpack writes every byte of the size it gives, and
// nothing reads past that, so no page beyond the entry is ever touched.
Unpacked UnpackEntry(Game& g, plat::Pack& pack, const std::string& name, int64_t bufferSize) {
    Unpacked entry{std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(bufferSize))};
    const int64_t n = pack.Unpack(entry.buffer.get(), bufferSize, name);
    if (n <= 0) FailAsset(g, name);
    entry.size = static_cast<size_t>(n);
    return entry;
}

void LogLoaded(Game& g, const std::string& name) {
    WriteLogEntry(g, "Load asset (" + name + "):", "OK");
}

// A picture that becomes a sprite; whether it decoded is not checked.
void LoadSpriteEntry(Game& g, plat::Pack& pack, const std::string& name, int32_t sprite,
                     int64_t bufferSize, plat::SpriteAlpha alpha) {
    const Unpacked bytes = UnpackEntry(g, pack, name, bufferSize);
    plat::LoadSpritePng(sprite, bytes.data(), bytes.size, alpha);
    LogLoaded(g, name);
}

// A strip kept only as its frames are drawn at the tile size, made when drawn (one lab tube of
// the six is shown in a level).
void LoadStripEntry(Game& g, plat::Pack& pack, const std::string& name, int32_t sprite,
                    const StripShape& s) {
    const Unpacked bytes = UnpackEntry(g, pack, name, kLargeBuffer);
    const int32_t t = g.TileSize;
    plat::LoadSpritePng(sprite, bytes.data(), bytes.size, plat::SpriteAlpha::Alpha,
                        plat::SpriteShown{s.frameWidth, s.frameHeight, s.tilesWide * t, s.tilesHigh * t,
                                          true});
    LogLoaded(g, name);
}

void LoadImageEntry(Game& g, plat::Pack& pack, const std::string& name, int32_t image) {
    const Unpacked bytes = UnpackEntry(g, pack, name, kSmallBuffer);
    plat::LoadImagePng(image, bytes.data(), bytes.size);
    LogLoaded(g, name);
}

const char* PictureSuffix(int32_t aspect) {
    switch (aspect) {
    case Aspect3x2: return "_3x2";
    case Aspect4x3: return "_4x3";
    case Aspect5x4: return "_5x4";
    case Aspect16x10: return "_16x10";
    case Aspect17x9: return "_17x9";
    default: return "_16x9";  // 16:9 itself, 21:9 and every other ratio
    }
}

const char* AspectLogLine(int32_t aspect) {
    switch (aspect) {
    case Aspect3x2: return "AspectRatio:  3:2";
    case Aspect4x3: return "AspectRatio:  4:3";
    case Aspect5x4: return "AspectRatio:  5:4";
    case Aspect16x9: return "AspectRatio:  16:9";
    case Aspect16x10: return "AspectRatio:  16:10";
    case Aspect17x9: return "AspectRatio:  17:9";
    default: return nullptr;
    }
}

// Resamples image n to w x h, or leaves it when it already has that size.
void ResampleTo(int32_t n, int32_t w, int32_t h) {
    if (plat::ImageWidth(n) != w || plat::ImageHeight(n) != h) plat::ResampleImage(n, w, h);
}

}  // namespace

void LoadSounds(Game& g) {
    try {
        const std::unique_ptr<plat::Pack> pack = OpenDataPack(g, "music and sfx");
        const char* const names[] = {"music1.ogg", "music2.ogg", "music3.ogg", "rollover3.wav"};
        for (int i = 0; i < 4; ++i) {
            const Unpacked bytes = UnpackEntry(g, *pack, names[i], kSoundBuffer);
            if (!plat::LoadSound(i, bytes.data(), bytes.size)) FailAsset(g, names[i]);
            LogLoaded(g, names[i]);
        }
    } catch (const MissingAsset&) {
        ReportAssetError(g);
    }
}

void LoadPictures(Game& g) {
    try {
        const std::unique_ptr<plat::Pack> pack = OpenDataPack(g, "");
        const plat::PictureBudget pictures(kMaxBatchPictureBytes);
        LoadAssets(g, *pack);
        LoadLevelThumbnails(g, *pack);
    } catch (const MissingAsset&) {
        ReportAssetError(g);
    }
}

void CheckUiFont(Game& g) {
    if (plat::FontDraws(kUiFont)) return;
    WriteLogEntry(g, "Load asset (Arial):", "FAILED");
    ReportAssetError(g);
}

BackgroundScreen ScreenOf(const Game& g) {
    return BackgroundScreen{g.ScreenWidth, g.ScreenHeight, g.LayoutWidth, g.LayoutLeft};
}

int32_t FitToScreenWidth(const BackgroundScreen& g, int32_t image) {
    const int32_t w = plat::ImageWidth(image), h = plat::ImageHeight(image);
    if (w <= 0) return image;
    const int32_t height =
        w == g.ScreenWidth
            ? h
            : static_cast<int32_t>(std::nearbyint(
                  static_cast<float>(static_cast<double>(h) / w * g.ScreenWidth)));
    // A picture that would end above the screen's bottom edge (1360 x 768 gives 765 rows of a
    // 16:9 one) would leave rows that nothing paints: it covers the screen instead.
    if (height < g.ScreenHeight) return CoverScreen(g, image);
    if (w != g.ScreenWidth) plat::ResampleImage(image, g.ScreenWidth, height);
    return image;
}

int32_t StretchToScreen(const BackgroundScreen& g, int32_t image) {
    ResampleTo(image, g.ScreenWidth, g.ScreenHeight);
    return image;
}

int32_t CoverScreen(const BackgroundScreen& g, int32_t image) {
    const int64_t W = g.ScreenWidth, H = g.ScreenHeight;
    const int64_t w = plat::ImageWidth(image), h = plat::ImageHeight(image);
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0) return image;
    if (w == W && h == H) return image;
    if (w / h == W / H) {
        plat::ResampleImage(image, static_cast<int>(W), static_cast<int>(H));
        return image;
    }
    // Scaled as a whole until it covers both ways, then the screen's size cut from its middle.
    int64_t newW = W, newH = H;
    if (w * H >= W * h)
        newW = (w * H + h / 2) / h;
    else
        newH = (h * W + w / 2) / w;
    plat::ResampleImage(image, static_cast<int>(newW), static_cast<int>(newH));
    const int32_t cover = plat::NewImageNumber();
    plat::CreateImage(cover, static_cast<int>(W), static_cast<int>(H), plat::Colour{0, 0, 0, 255});
    plat::DrawImage(image, cover, static_cast<int>(-(newW - W) / 2),
                    static_cast<int>(-(newH - H) / 2), 0, 0, false);
    plat::FreeImage(image);
    return cover;
}

int32_t ExtendToScreen(const BackgroundScreen& g, int32_t image) {
    const int32_t W = g.ScreenWidth, H = g.ScreenHeight, LW = g.LayoutWidth, left = g.LayoutLeft;
    ResampleTo(image, LW, H);
    const int32_t wide = plat::NewImageNumber();
    plat::CreateImage(wide, W, H, plat::Colour{0, 0, 0, 255});
    plat::DrawImage(image, wide, left, 0, 0, 0, false);
    // Each side: the mean of the picture's outermost columns, drawn out to the screen's edge,
    // so that the wall, the rail and the bench run on without repeating what stands on them.
    const int32_t band = std::max(1, LW / 128);
    const int32_t edge = plat::NewImageNumber();
    const struct {
        int32_t from, to, width;
    } sides[] = {{0, 0, left}, {LW - band, left + LW, W - left - LW}};
    for (const auto& side : sides) {
        if (side.width <= 0) continue;
        plat::CreateImage(edge, band, H, plat::Colour{0, 0, 0, 255});
        plat::DrawImage(image, edge, -side.from, 0, 0, 0, false);
        plat::ResampleImage(edge, 1, H);
        plat::DrawImage(edge, wide, side.to, 0, side.width, H, false);
    }
    plat::FreeImage(edge);
    plat::FreeImage(image);
    return wide;
}

void LoadAspectBackground(Game& g, plat::Pack& pack, const std::string& kind, int32_t sprite) {
    const int32_t aspect = g.AspectRatio;
    if (const char* line = AspectLogLine(aspect)) WriteLog(g, line);
    const std::string name = kind + PictureSuffix(aspect) + ".png";
    const Unpacked bytes = UnpackEntry(g, pack, name, kLargeBuffer);
    // Made when drawn, fitted to the screen as it is now: a reopen loads it again.
    const BackgroundScreen screen = ScreenOf(g);
    const auto fit = [screen, aspect, vorn = kind == "vorn"](int32_t image) {
        if (screen.LayoutWidth < screen.ScreenWidth) return ExtendToScreen(screen, image);
        if (aspect == Aspect21x9 || aspect == AspectOther) return CoverScreen(screen, image);
        if (vorn) return StretchToScreen(screen, image);
        return FitToScreenWidth(screen, image);
    };
    if (!plat::LoadSpriteFittedPng(sprite, bytes.data(), bytes.size, fit)) FailAsset(g, name);
    LogLoaded(g, name);
}

void LoadAssets(Game& g, plat::Pack& pack) {
    LoadAspectBackground(g, pack, "title", TitleBackground);
    LoadAspectBackground(g, pack, "vorn", SplashBackground);
    LoadAspectBackground(g, pack, "levelselect", LevelSelectBackground);
    LoadAspectBackground(g, pack, "ingame", GameBackground);

    using plat::SpriteAlpha;
    LoadSpriteEntry(g, pack, "shadow.png", ShadowSource, kSmallBuffer, SpriteAlpha::Alpha);
    for (int i = 0; i < kAtomPictureCount; ++i)
        LoadSpriteEntry(g, pack, std::string(kAtomCodes[static_cast<size_t>(i)]) + ".png",
                        FirstAtomPicture + i, kSmallBuffer, SpriteAlpha::Alpha);
    for (int i = 0; i < 4; ++i)
        LoadImageEntry(g, pack, "ls_overlay_" + std::to_string(i) + ".png", StarOverlay0 + i);
    LoadSpriteEntry(g, pack, "selector.png", Selector, kSmallBuffer, SpriteAlpha::Alpha);
    LoadSpriteEntry(g, pack, "pointer.png", Pointer, kSmallBuffer, SpriteAlpha::Alpha);

    const struct {
        const char* name;
        int32_t sprite;
    } icons[] = {{"gui_time_white.png", TimeIcon},     {"gui_steps_white.png", StepsIcon},
                 {"gui_menu_white.png", MenuIcon},     {"gui_menu_orange.png", MenuIconActive},
                 {"gui_atoms_white.png", AtomIcon},    {"gui_levels_white.png", LevelsIcon}};
    for (const auto& icon : icons)
        LoadSpriteEntry(g, pack, icon.name, icon.sprite, kSmallBuffer, SpriteAlpha::BlackTransparent);

    LoadSpriteEntry(g, pack, "testtube_orange.png", TestTubeOrange, kSmallBuffer, SpriteAlpha::Alpha);
    LoadSpriteEntry(g, pack, "testtube_pink.png", TestTubePink, kSmallBuffer, SpriteAlpha::Alpha);
    const char* const tubes[] = {"blue", "green", "pink", "purple", "red", "yellow"};
    for (int i = 0; i < 6; ++i)
        LoadStripEntry(g, pack, std::string("labtube_") + tubes[i] + ".png", LabTubeBlue + i, kLabTubeShape);
    LoadStripEntry(g, pack, "console.png", Console, kConsoleShape);

    const char* const bubbling[] = {"bubbling_green.png", "bubbling_pink.png", "bubbling_red.png",
                                    "bubbling_yellow.png"};
    LoadStripEntry(g, pack, bubbling[plat::Rand(0, 3)], Bubbling, kBubblingShape);
    const char* const lbm[] = {"lbm_blue.png", "lbm_red.png", "lbm_yellow.png"};
    LoadStripEntry(g, pack, lbm[plat::Rand(0, 2)], Lbm, kLbmShape);

    LoadSpriteEntry(g, pack, "hanging_cable_1.png", HangingCable1, kSmallBuffer, SpriteAlpha::Alpha);
    LoadSpriteEntry(g, pack, "hanging_cable_2.png", HangingCable2, kSmallBuffer, SpriteAlpha::Alpha);
    LoadImageEntry(g, pack, "star_white.png", WhiteStarImage);
    LoadImageEntry(g, pack, "star_yellow.png", YellowStarImage);
    LoadSpriteEntry(g, pack, "star_white.png", WhiteStar, kSmallBuffer, SpriteAlpha::Alpha);
    LoadSpriteEntry(g, pack, "star_yellow.png", YellowStar, kSmallBuffer, SpriteAlpha::Alpha);
    LoadSpriteEntry(g, pack, "tj_left.png", TjLeft, kSmallBuffer, SpriteAlpha::Alpha);
    LoadSpriteEntry(g, pack, "tj_right.png", TjRight, kSmallBuffer, SpriteAlpha::Alpha);
}

void LoadLevelThumbnails(Game& g, plat::Pack& pack) {
    int n = 0;
    for (int row = 0; row < kLevelRows; ++row) {
        for (int col = 0; col < kLevelColumns; ++col) {
            ++n;
            const std::string name =
                std::string("layout") + (n < 10 ? "0" : "") + std::to_string(n) + ".png";
            const Unpacked bytes = UnpackEntry(g, pack, name, kSmallBuffer);
            const int sprite = plat::NewSpriteNumber();
            // A thumbnail that does not decode keeps no number, so that the next one cannot
            // take its place.
            // Kept at the size it is drawn at, made when drawn.
            const plat::SpriteShown shown{0, 0, ThumbnailWidth(g.TileSize), ThumbnailHeight(g.TileSize), true};
            g.LevelTable[col][row].LayoutSprite =
                plat::LoadSpritePng(sprite, bytes.data(), bytes.size, plat::SpriteAlpha::Alpha, shown)
                    ? sprite
                    : -1;
            LogLoaded(g, name);
        }
    }
}

}  // namespace ziblet

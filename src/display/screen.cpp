#include "display/screen.h"

#include <cstdio>

#include "lang/text_table.h"
#include "platform/cursor.h"
#include "platform/input.h"
#include "platform/sprites.h"
#include "platform/video.h"
#include "state/game_text.h"
#include "state/log.h"
#include "state/object_ids.h"
#include "state/program_exit.h"

namespace ziblet {

const char* const kWindowTitle = "Ziblet 1.0.0.0 - Orvantis Interactive (www.orvantis.example)";

namespace {

const char* ModeWord(int32_t mode) {
    switch (mode) {
    case Fullscreen: return "Fullscreen";
    case Windowed: return "Windowed";
    case Borderless: return "Borderless";
    default: return "";
    }
}

}  // namespace

WindowSize WindowSizeFor(int32_t resolution) {
    const int32_t count = static_cast<int32_t>(kResolutionList.size());
    const std::string_view text =
        kResolutionList[static_cast<size_t>(resolution >= 0 && resolution < count ? resolution : 1)];
    const size_t x = text.find('x');
    return {static_cast<int32_t>(ParseGameNumber(text.substr(0, x))),
            static_cast<int32_t>(ParseGameNumber(text.substr(x + 1)))};
}

void DetermineScreenSize(Game& g) {
    int w = 0, h = 0;
    plat::DesktopSize(0, w, h);
    g.ScreenWidth = w;
    g.ScreenHeight = h;
    WriteLogEntry(g, "ScreenWidth:", std::to_string(w));
    WriteLogEntry(g, "ScreenHeight:", std::to_string(h));
    if (g.GameScreen == Windowed) {
        const WindowSize window = WindowSizeFor(g.Resolution);
        g.ScreenWidth = window.Width;
        g.ScreenHeight = window.Height;
    }
}

void OpenGameScreen(Game& g) {
    const int32_t mode = g.GameScreen;
    if (mode >= Fullscreen && mode <= Borderless) {
        const std::string label = std::string("Opening screen (") + ModeWord(mode) + "):";
        g.ScreenOpened =
            plat::OpenScreen(static_cast<plat::ScreenMode>(mode), g.ScreenWidth, g.ScreenHeight,
                             kWindowTitle)
                ? 1
                : 0;
        if (mode != Fullscreen) g.WindowCursor = plat::LoadCursorFile(g.GameDir + "Ziblet.pointer");
        if (g.ScreenOpened) {
            // Before the art is loaded: the strips are kept as they are drawn, smoothed.
            plat::SetBilinearFiltering(true);
            WriteLogEntry(g, label, "OK");
            WriteLogEntry(g, "Screenwidth:", std::to_string(g.ScreenWidth));
            WriteLogEntry(g, "Screenheight:", std::to_string(g.ScreenHeight));
        } else {
            WriteLogEntry(g, label, "FAILED");
        }
    } else {
        g.ScreenOpened = 0;
    }
    if (!g.ScreenOpened) ExitWithScreenError(g);
}

void ExitWithScreenError(Game& g) {
    plat::ShowMessageBox("Ziblet::" + GetText(g, "tErrorERROR"), GetText(g, "tErrorSCREEN"));
    throw FatalError{};
}

int32_t ClassifyAspectRatio(int32_t width, int32_t height) {
    char text[64];
    double ratio = height != 0 ? static_cast<double>(width) / height : 0.0;
    std::snprintf(text, sizeof text, "%.2f", ratio);
    const std::string r = text;
    if (r == "1.50") return Aspect3x2;
    if (r == "1.33") return Aspect4x3;
    if (r == "1.25") return Aspect5x4;
    if (r == "1.77" || r == "1.78") return Aspect16x9;
    if (r == "1.60") return Aspect16x10;
    if (r == "1.89" || r == "1.90") return Aspect17x9;
    if (r == "2.37" || r == "2.38" || r == "2.39") return Aspect21x9;
    return AspectOther;
}

void SetAspectAndTileSize(Game& g) {
    g.AspectRatio = ClassifyAspectRatio(g.ScreenWidth, g.ScreenHeight);
    WriteLogEntry(g, "AspectRatio:", std::to_string(g.AspectRatio));
    // A screen more than twice as wide as it is high has no pictures of its own shape, and a
    // unit of W / 30 would no longer fit the layout into its height: it is laid out as the 16:9
    // screen of its height, centred across it.
    const int32_t W = g.ScreenWidth, H = g.ScreenHeight;
    g.LayoutWidth = W > 2 * H ? H * 16 / 9 : W;
    g.LayoutLeft = (W - g.LayoutWidth) / 2;
    // 64 on a 1920-wide layout, 128 on a 3840-wide one.
    g.TileSize = g.LayoutWidth / 30;
    g.SlideStep = g.SlideProgress = g.TileSize / 8.0;
    g.TitleSlideStep = H / 68;
}

void ShowGameWindow(Game& g) {
    plat::SetFrameCap(60);
    plat::SetBilinearFiltering(true);
    // The falling stars turn their two sprites a little at every draw: the turned pictures are
    // asked for here, once per screen, for the filtering just set, and made when the stars first
    // fall. Whole degrees up to a tile of 64, two degrees above, where each picture takes four
    // times the memory.
    const int turns = g.TileSize > 64 ? 180 : 360;
    plat::PrepareTurns(WhiteStar, turns);
    plat::PrepareTurns(YellowStar, turns);
    if (g.GameScreen > Fullscreen) {
        plat::ShowScreenWindow();
        plat::SetWindowCursor(0, g.WindowCursor);
    }
}

void DrawPointer(Game& g) {
    if (g.GameScreen != Fullscreen) return;
    plat::ReadMouse();
    if (g.CurrentScreen > TitleSlide)
        plat::DrawSprite(Pointer, plat::MouseX(), plat::MouseY(), true);
}

}  // namespace ziblet

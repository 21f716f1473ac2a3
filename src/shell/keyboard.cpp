/*
 * Polls the keys once per loop pass and turns them into game commands. Move keys act for as long
 * as they are held, while the other keys act once on release, which is found by comparing the key
 * with its state in KeyWasDown from the previous test. Escape runs last and steps one screen back,
 * or asks to quit from the main menu. A screenshot goes from the screen to a sprite, then to BMP
 * bytes in memory, then to a file in SaveTo.
 */
#include "shell/keyboard.h"

#include "music/music.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/sprites.h"
#include "platform/system.h"
#include "platform/video.h"
#include "puzzle/completion.h"
#include "puzzle/moves.h"
#include "shell/levels.h"
#include "state/log.h"
#include "state/object_ids.h"

namespace ziblet {

namespace {

// Up now, and down the last time this key was tested.
bool Released(Game& g, int key) {
    // The stored state is updated on every call, so a release is reported once: down, down, up
    // gives false, false, true. A key that is not tested in a pass keeps its old state.
    bool down = plat::KeyDown(key);
    bool was = g.KeyWasDown[key] != 0;
    g.KeyWasDown[key] = down ? 1 : 0;
    return was && !down;
}

void PutLe16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void PutLe32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A held key starts a move only when no slide is under way. Once a slide has begun, the keys tried
// later in the same pass are refused, so Left wins over Right, Up and Down.
void TryMove(Game& g, int arrow, int letter, Direction dir) {
    if (!(plat::KeyDown(arrow) || plat::KeyDown(letter))) return;
    if (g.CurrentScreen == Playing && g.LevelRunning && g.SlideDirection == Idle) StartMove(g, dir);
}

}  // namespace

// The 54 header bytes are a 14-byte file header and a 40-byte picture header. A 2 by 1 picture has
// 8 pixel bytes, so the file size field holds 62. Rows need no padding, because 4 bytes per pixel
// already make each a multiple of 4. The positive height tells readers that the bottom row comes
// first.
std::string ScreenshotBytes(const uint8_t* bgra, int width, int height) {
    const uint32_t pixels = 4u * static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
    std::string out;
    out.reserve(54 + pixels);
    out += "BM";
    PutLe32(out, 54 + pixels);
    PutLe32(out, 0);
    PutLe32(out, 54);
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(width));
    PutLe32(out, static_cast<uint32_t>(height));
    PutLe16(out, 1);
    PutLe16(out, 32);
    PutLe32(out, 0);
    PutLe32(out, pixels);
    for (int i = 0; i < 4; ++i) PutLe32(out, 0);
    // Rows from the bottom of the screen up.
    for (int y = height - 1; y >= 0; --y)
        out.append(reinterpret_cast<const char*>(bgra) + static_cast<size_t>(y) * width * 4,
                   static_cast<size_t>(width) * 4);
    return out;
}

void TakeScreenshot(Game& g) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!plat::GrabScreen(Screenshot, 0, 0, g.ScreenWidth, g.ScreenHeight) ||
        !plat::SpritePixels(Screenshot, pixels, w, h)) {
        WriteLogEntry(g, "Saving screenshot:", "FAILED");
        return;
    }
    const std::string name =
        g.SaveTo + "Ziblet " + plat::FormatDateTime("%dd-%mm-%yyyy %hh-%ii-%ss") + ".bmp";
    bool ok = plat::WriteFileReplacing(name, ScreenshotBytes(pixels.data(), w, h));
    WriteLogEntry(g, "Saving screenshot:", ok ? "OK" : "FAILED");
}

void HandleEscapeKey(Game& g) {
    switch (g.CurrentScreen) {
    case Splash:
        g.CurrentScreen = TitleSlide;
        g.SplashFrames = 0;
        g.TitleSlideY = 0;
        break;
    case TitleSlide:
        g.CurrentScreen = MainMenu;
        break;
    case MainMenu:
        // Only a request: QuitAndSave, at the end of the same pass, saves and ends the program.
        g.QuitRequested = 1;
        break;
    case LevelSelect:
    case Credits:
    case SettingsScreen:
    case QuitDialog:
        g.CurrentScreen = MainMenu;
        break;
    case Playing:
        PauseLevel(g);
        break;
    case GameMenu:
        ResumeLevel(g);
        break;
    case GameSettings:
    case GameQuitDialog:
        g.CurrentScreen = GameMenu;
        break;
    case LevelComplete:
    case GameComplete:
        ReturnToMenuMusic(g);
        g.CurrentScreen = MainMenu;
        break;
    }
}

void HandleKeyboard(Game& g) {
    plat::ReadKeyboard();
    TryMove(g, plat::key::Left, plat::key::A, Left);
    TryMove(g, plat::key::Right, plat::key::D, Right);
    TryMove(g, plat::key::Up, plat::key::W, Up);
    TryMove(g, plat::key::Down, plat::key::S, Down);
    // Both release tests run every pass, so each key's press is used up even when unused.
    bool tab = Released(g, plat::key::Tab);
    bool space = Released(g, plat::key::Space);
    if ((tab || space) && g.LevelRunning && g.SlideDirection == Idle) CycleSelection(g);
    if (Released(g, plat::key::F2)) TakeScreenshot(g);
    // The release test stands first so that it runs on the settings screens too. Otherwise a key
    // let go there would still count as down and switch the music after leaving.
    if (Released(g, plat::key::M) && g.CurrentScreen != SettingsScreen &&
        g.CurrentScreen != GameSettings)
        ToggleMusic(g);
    // Last, so the tests above still see the screen on which the pass began.
    if (Released(g, plat::key::Escape)) HandleEscapeKey(g);
}

}  // namespace ziblet

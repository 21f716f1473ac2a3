// The frame animation of the strips: the lab machine, the bubbling flask, the lab tube, the
// console and the selection marker.

#include "platform/sprites.h"
#include "screens/screens.h"
#include "state/object_ids.h"

namespace ziblet {

namespace {

struct Strip {
    int32_t delay;                 // steps when the counter reaches this
    int32_t frameWidth, frameHeight;  // source pixels, at the art's tile of 128
    int32_t lastFrameX;
    int32_t tilesWide, tilesHigh;  // drawn size in tiles
};

constexpr Strip kLbmStrip{6, 768, 1152, 3840, 6, 9};
constexpr Strip kBubblingStrip{6, 768, 640, 6912, 6, 5};
constexpr Strip kLabTubeStrip{6, 768, 1664, 6912, 6, 13};
constexpr Strip kConsoleStrip{30, 512, 768, 1024, 4, 6};
constexpr Strip kSelectorStrip{5, 128, 128, 384, 1, 1};

void Step(const Game& g, StripAnimation& a, const Strip& s, int32_t sprite) {
    if (a.DelayCounter != s.delay) {
        ++a.DelayCounter;
        return;
    }
    a.FrameX = a.FrameX == s.lastFrameX ? 0 : a.FrameX + s.frameWidth;
    // Sprite 0 is the screenshot's scratch picture: a level without a tube has none to clip.
    if (sprite != 0) {
        plat::ClipSprite(sprite, a.FrameX, 0, s.frameWidth, s.frameHeight);
        plat::ZoomSprite(sprite, s.tilesWide * g.TileSize, s.tilesHigh * g.TileSize);
    }
    a.DelayCounter = 0;
}

}  // namespace

void AnimateStrips(Game& g) {
    switch (g.CurrentScreen) {
    case TitleSlide:
    case MainMenu:
    case Credits:
    case SettingsScreen:
    case QuitDialog: Step(g, g.LbmAnimation, kLbmStrip, Lbm); return;
    case LevelSelect: Step(g, g.BubblingAnimation, kBubblingStrip, Bubbling); return;
    case Playing:
    case GameMenu:
    case GameSettings:
    case GameQuitDialog:
    case LevelComplete:
    case GameComplete:
        Step(g, g.LabTubeAnimation, kLabTubeStrip, g.LabTubeSprite);
        Step(g, g.ConsoleAnimation, kConsoleStrip, Console);
        Step(g, g.SelectorAnimation, kSelectorStrip, Selector);
        return;
    case Splash: return;
    }
}

}  // namespace ziblet

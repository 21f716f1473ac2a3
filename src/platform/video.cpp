#include "platform/video.h"

// Not yet built: every operation reports failure.
namespace plat {

bool SetUp() { return false; }
bool InitSprite() { return false; }
bool InitKeyboard() { return false; }
bool InitMouse() { return false; }
void CleanUp() {}
bool DesktopSize(int, int&, int&) { return false; }
int DisplayCount() { return 0; }
bool OpenScreen(ScreenMode, int, int, const std::string&) { return false; }
void CloseScreen() {}
bool ScreenOpen() { return false; }
int ScreenWidth() { return 0; }
int ScreenHeight() { return 0; }
void ShowScreenWindow() {}
void MinimiseScreenWindow() {}
void SetScreenTitle(const std::string&) {}
bool ScreenActive() { return false; }
void SetFrameCap(int) {}
void SetBilinearFiltering(bool) {}
void Present() {}
bool GrabScreen(int, int, int, int, int) { return false; }
bool ScreenPixels(std::vector<std::uint8_t>&, int&, int&) { return false; }
void ShowMessageBox(const std::string&, const std::string&) {}

}  // namespace plat

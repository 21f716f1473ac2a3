#include "platform/test_seam.h"

// Not yet built: every operation reports failure.
namespace plat::seam {

void InjectKey(int, bool) {}
void InjectPointer(int, int) {}
void InjectLeftButton(bool) {}
void InjectWindowEvent(WindowEvent) {}
void SetFrameWait(bool) {}
void FailInit(InitStep, bool) {}
MessageBoxRecord LastMessageBox() { return {}; }
void Reset() {}

}  // namespace plat::seam

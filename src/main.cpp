/*
 * Fills the standard descriptors first, then returns RunGame's result as the exit code.
 */
#include "platform/system.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    plat::FillStandardDescriptors();
    return ziblet::RunGame(argc, argv);
}

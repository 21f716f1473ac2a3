#include "shell/startup.h"

int main(int argc, char** argv) {
    return ziblet::RunGame(argc, argv);
}

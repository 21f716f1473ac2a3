#pragma once

namespace ziblet {

// The program's entry point: runs the start-up and the main loop; gives the exit code.
int RunGame(int argc, char** argv);

}  // namespace ziblet

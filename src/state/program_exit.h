#pragma once
// How the program ends. A floor below the shell that meets a fatal error logs it, tells the
// player and throws FatalError; the shell does the final clean-up of every service and throws
// ProgramExit, which the entry point turns into the process's exit code.

namespace ziblet {

inline constexpr int kExitNormal = 0;
// A fatal error (a platform service, the screen, an asset) ends the process with this code.
inline constexpr int kExitFailure = 1;

// Thrown below the shell: the final clean-up has not been done yet.
struct FatalError {};

// Thrown by the shell's ExitProgram after the final clean-up.
struct ProgramExit {
    int code;
};

}  // namespace ziblet

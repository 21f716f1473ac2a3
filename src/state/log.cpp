/*
 * Writes the log through one buffered file held in the Game record. OpenLog sets LogHandle,
 * EnableLog then lets WriteLog through, and CloseLog flushes and clears the handle.
 */
#include "state/log.h"

#include <cstdio>

namespace ziblet {

namespace {

// The file layer's buffer: lines reach the disk when it fills and at the final clean-up.
constexpr size_t kLogBufferSize = 4096;

}  // namespace

std::string MakeTabs(int count) { return std::string(count > 0 ? count : 0, '\t'); }

std::string GetLogModuleVersion() { return "1.2"; }

int OpenLog(Game& g, const std::string& fileName, const std::string& firstLine) {
    // Binary mode keeps the written CR LF from being translated again.
    std::FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f) return 0;
    std::setvbuf(f, nullptr, _IOFBF, kLogBufferSize);
    g.LogHandle = f;
    std::fputs(firstLine.c_str(), f);
    std::fputs("\r\n", f);
    return 1;
}

void EnableLog(Game& g) {
    if (g.LogHandle) g.LogOn = 1;
}

void WriteLog(Game& g, const std::string& line) {
    if (!g.LogOn) return;
    // Logging after CloseLog switches itself off here instead of using a closed file.
    if (!g.LogHandle) {
        g.LogOn = 0;
        return;
    }
    std::fputs(line.c_str(), g.LogHandle);
    std::fputs("\r\n", g.LogHandle);
}

void WriteLogEntry(Game& g, const std::string& label, const std::string& value) {
    WriteLog(g, label + MakeTabs(2) + value);
}

void CloseLog(Game& g) {
    if (g.LogHandle) std::fclose(g.LogHandle);
    g.LogHandle = nullptr;
}

}  // namespace ziblet

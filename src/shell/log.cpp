#include "shell/log.h"

#include <cstdio>

#include "lang/language_pack.h"
#include "platform/system.h"
#include "platform/video.h"

namespace ziblet {

namespace {

constexpr const char* kGameSubPath = "brackenfall game studio/Ziblet";

// The file layer's buffer: lines reach the disk when it fills and at the final clean-up.
constexpr size_t kLogBufferSize = 4096;

}  // namespace

std::string MakeTabs(int count) { return std::string(count > 0 ? count : 0, '\t'); }

std::string GetLogModuleVersion() { return "1.2"; }

int OpenLog(Game& g, const std::string& fileName, const std::string& firstLine) {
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

void StartLog(Game& g) {
    if (g.Arguments.empty()) return;
    const std::string logDate = plat::FormatDateTime("%yyyy-%mm-%dd--%hh-%ii-%ss");
    if (g.Arguments[0] != "/LOG") return;
    OpenLog(g, g.SaveTo + "Log " + logDate + ".log", "Ziblet");
    EnableLog(g);

    WriteLog(g, logDate);
    WriteLog(g, "");
    WriteLog(g, "[SYSTEM DETAILS]");
    WriteLogEntry(g, "CPU Name:", plat::CpuName());
    WriteLogEntry(g, "Total CPU cores:", std::to_string(plat::TotalCpuCores()));
    WriteLogEntry(g, "Available CPU cores:", std::to_string(plat::AvailableCpuCores()));
    WriteLogEntry(g, "Total physical memory:", std::to_string(plat::TotalMemory()));
    WriteLogEntry(g, "Free physical memory:", std::to_string(plat::FreeMemory()));
    WriteLogEntry(g, "Number of desktops:", std::to_string(plat::DisplayCount()));
    WriteLogEntry(g, "Operating system:", std::to_string(plat::SystemVersion()));
    WriteLog(g, "");
    WriteLog(g, "[GAME DETAILS]");
    WriteLogEntry(g, "Title:", "Ziblet");
    WriteLogEntry(g, "Family:", "Tavra Games");
    WriteLogEntry(g, "Version:", "1.0.0.0");
    WriteLogEntry(g, "Directory:", kGameSubPath);
    WriteLogEntry(g, "Bit:", "(x86)");
    WriteLog(g, "");
    WriteLog(g, "[CODE SUBSYSTEMS]");
    WriteLogEntry(g, "Language:", GetLanguageModuleVersion());
    WriteLogEntry(g, "Log:", GetLogModuleVersion());
    WriteLog(g, "");
    WriteLog(g, "[PATHS]");
    WriteLogEntry(g, "GameDir:", g.GameDir);
    WriteLogEntry(g, "UserDir:", g.UserDir);
    WriteLogEntry(g, "SaveTo:", g.SaveTo);
    WriteLog(g, "");
    WriteLog(g, "[INITIAL SETTINGS]");
    WriteLogEntry(g, "Language:", g.Language);
}

}  // namespace ziblet

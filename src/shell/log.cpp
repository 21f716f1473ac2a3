/*
 * Opens the log when asked and writes a header about the system, the game and its paths. It reads
 * SaveTo, GameDir, UserDir and Language, so LoadStartupPreferences must have run before it.
 */
#include "shell/log.h"

#include "lang/language_pack.h"
#include "platform/system.h"
#include "platform/video.h"
#include "shell/preferences.h"
#include "state/log.h"

namespace ziblet {

void StartLog(Game& g) {
    // Keeps the read of the first argument below within the list.
    if (g.Arguments.empty()) return;
    // Taken once, so the file name and the first line of the log carry the same time.
    const std::string logDate = plat::FormatDateTime("%yyyy-%mm-%dd--%hh-%ii-%ss");
    // The match is exact and looks at the first argument only: "/log", or "/LOG" in second place,
    // opens nothing.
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
    // The language code as it stands now; a later change in the settings gets its own entry from
    // ApplySettings.
    WriteLogEntry(g, "Language:", g.Language);
}

}  // namespace ziblet

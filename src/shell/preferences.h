#pragma once
// The program's folders and the preferences file "Ziblet.prefs".

#include <string>

#include "state/game.h"

namespace ziblet {

inline constexpr const char* kPrefsFile = "Ziblet.prefs";
// The per-user folder's path under the user's data folder.
inline constexpr const char* kGameSubPath = "brackenfall game studio/Ziblet";

void SetDefaultPreferences(Game& g);
// Finds GameDir, UserDir and SaveTo and reads the preferences (beside the program first).
void LoadStartupPreferences(Game& g);
// Reads folder + "Ziblet.prefs"; 1 when it could be opened.
int LoadPreferences(Game& g, const std::string& folder);
// Writes folder + "Ziblet.prefs"; 1 when it was written.
int SavePreferences(const Game& g, const std::string& folder);
// The per-user folder for the sub path, ending with "/"; empty when there is none.
std::string GetUserDataFolder(const std::string& subPath);
// Creates every missing folder of the path; 1 when nothing failed.
int CreateFolderPath(const std::string& path);
// The bytes SavePreferences writes.
std::string PreferencesFileBytes(const Game& g);

}  // namespace ziblet

/*
 * Finds the folders, then reads and writes the settings as one "Settings" group of named values.
 * The folder where the preferences are found becomes SaveTo, which later saves use.
 * SetDefaultPreferences belongs before the load, because a missing file leaves the fields as they
 * are.
 */
#include "shell/preferences.h"

#include "lang/language_pack.h"
#include "platform/files.h"
#include "platform/prefs_file.h"
#include "platform/system.h"

namespace ziblet {

void SetDefaultPreferences(Game& g) {
    g.Language = "";
    g.Music = 1;
    g.Resolution = 1;
    g.Completed = 0;
    g.GameScreen = Borderless;
}

namespace {

// A real file is some hundred bytes. One far longer is damaged and is not read: every setting
// then takes its default, as in a file without the group.
constexpr uint64_t kMaxPrefsFileSize = 64 * 1024;

}  // namespace

int LoadPreferences(Game& g, const std::string& folder) {
    std::string bytes;
    const plat::FileRead read = plat::ReadFileWithin(folder + kPrefsFile, bytes, kMaxPrefsFileSize);
    // Returns before any field is touched, so the caller can try another folder with the values
    // intact.
    if (read == plat::FileRead::Missing) return 0;
    plat::PrefsReader file;
    file.Parse(bytes.data(), bytes.size());
    file.SelectGroup("Settings");
    g.Language = file.ReadText("Language", "");
    g.Music = file.ReadNumber("Music", 1);
    // Falls back to the value already held, unlike its neighbours, which have fixed defaults.
    g.GameScreen = file.ReadNumber("GameScreen", g.GameScreen);
    g.Resolution = file.ReadNumber("Resolution", 1);
    g.Completed = file.ReadNumber("Completed", 0);
    // Values the game has no meaning for would leave the music neither on nor off, or index no
    // resolution: they take their defaults.
    if (g.Music != 0 && g.Music != 1) g.Music = 1;
    // Resolutions 0 to 9 are kept; 10 or -1 becomes 1.
    if (g.Resolution < 0 || g.Resolution > 9) g.Resolution = 1;
    return 1;
}

std::string PreferencesFileBytes(const Game& g) {
    plat::PrefsWriter file;
    file.WriteComment("Ziblet Preferences");
    file.WriteGroup("Settings");
    file.WriteText("Language", g.Language);
    file.WriteNumber("Music", g.Music);
    file.WriteNumber("GameScreen", g.GameScreen);
    file.WriteNumber("Resolution", g.Resolution);
    file.WriteNumber("Completed", g.Completed);
    return file.Bytes();
}

int SavePreferences(const Game& g, const std::string& folder) {
    // The name is joined on directly, so the folder must end with a slash.
    return plat::WriteFileReplacing(folder + kPrefsFile, PreferencesFileBytes(g)) ? 1 : 0;
}

std::string GetUserDataFolder(const std::string& subPath) {
    std::string base = plat::UserDataFolder();
    if (base.empty()) return "";
    return base + subPath + "/";
}

int CreateFolderPath(const std::string& path) {
    std::string full = path;
    // The closing slash guarantees that each search in the loop finds one, so the last folder is
    // handled like the rest.
    if (full.empty() || full.back() != '/') full += '/';
    if (plat::PathType(full) != plat::PathNone) return 1;
    int ok = 1;
    std::string prefix;
    size_t start = 0;
    while (start < full.size()) {
        size_t slash = full.find('/', start);
        // For "/a/b" the prefix is empty, then "/a", then "/a/b". The empty one, from the leading
        // slash, is skipped.
        prefix += full.substr(start, slash - start);
        if (!prefix.empty() && plat::PathType(prefix) == plat::PathNone &&
            !plat::CreateFolder(prefix))
            ok = 0;
        // A failed folder does not stop the loop; the result stays 0 even if later ones succeed.
        prefix += '/';
        start = slash + 1;
    }
    return ok;
}

void LoadStartupPreferences(Game& g) {
    g.GameDir = plat::ProgramFolder();
    g.UserDir = GetUserDataFolder(kGameSubPath);
    g.SaveTo = g.GameDir;
    // Preferences beside the program win: saves stay in GameDir and the user folder is not
    // created.
    if (LoadPreferences(g, g.GameDir) == 1) return;
    if (plat::PathType(g.UserDir) == plat::PathNone) CreateFolderPath(g.UserDir);
    // The result is not needed: with no file here, the earlier values stand and SaveTo still moves
    // to the user folder.
    LoadPreferences(g, g.UserDir);
    g.SaveTo = g.UserDir;
    if (g.Language.empty()) {
        g.Language = GetSystemLanguageCode(0);
        if (g.Language.empty()) g.Language = "en_GB";
    }
}

}  // namespace ziblet

/*
 * Fills TextTable with the keys and texts of one language file, read straight from a folder or
 * through a temporary copy from a zip archive, and answers text lookups from it. Loading only sets
 * keys, so a text already in the table stays until a file sets the same key again or
 * InitLanguageModule clears the table.
 */
#include "lang/text_table.h"

#include <cstdio>
#include <memory>

#include "lang/language_pack.h"
#include "platform/pack.h"
#include "platform/prefs_file.h"
#include "platform/system.h"

namespace ziblet {

namespace {

int ReadLanguageFile(LangState& g, const std::string& file) {
    plat::PrefsReader reader;
    if (!reader.Open(file, kMaxLanguageFileSize)) return 0;
    // Group names play no part; a key met again later in the file wins.
    for (const plat::PrefsGroup& group : reader.Groups()) {
        for (const plat::PrefsKey& key : group.Keys) g.TextTable.Set(key.Name, key.Value);
    }
    return 1;
}

}  // namespace

int LoadLanguage(LangState& g, const std::string& pack_path, const std::string& code) {
    const std::string file_name = code + ".language";
    if (plat::PathType(pack_path) == plat::PathFolder) {
        return ReadLanguageFile(g, pack_path + "/" + file_name);
    }
    std::unique_ptr<plat::Pack> pack = plat::OpenPack(pack_path, plat::PackFormat::Zip);
    if (!pack) return 0;
    // The code comes from the preferences file: never let it name a path.
    const std::string temp_folder = plat::TempFolder();
    if (!IsPlainFileName(file_name) || temp_folder.empty()) return 0;
    const std::string temp = temp_folder + file_name;
    int result = 0;
    const int64_t size = pack->UnpackToFile(temp, file_name, kMaxLanguageFileSize);
    // An empty file counts as a failed load, though its temporary copy is still removed.
    if (size > 0) result = ReadLanguageFile(g, temp);
    if (size >= 0) std::remove(temp.c_str());
    return result;
}

const std::string& GetText(const LangState& g, std::string_view key) {
    // Static, so that the reference returned for an unknown key stays valid after the call.
    static const std::string kEmpty;
    const std::string* text = g.TextTable.Find(key);
    return text != nullptr ? *text : kEmpty;
}

}  // namespace ziblet

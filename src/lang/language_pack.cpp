/*
 * Builds the table of languages a pack offers, whether the pack is a folder or a zip archive, and
 * picks the one the game starts with. A scan first fills LanguageTable from the language files,
 * then derives LanguageList from it, and last attaches the flag pictures, whose file names come
 * from the codes stored in the first step. Lookups by code and the current entry work on
 * LanguageList, so they see what the last rebuild copied. Start-up scans, checks the wanted code,
 * loads its texts and looks up its index in that order, since the check and the index need the
 * scan's result.
 */
#include "lang/language_pack.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "lang/text_table.h"
#include "platform/files.h"
#include "platform/images.h"
#include "platform/pack.h"
#include "platform/prefs_file.h"
#include "platform/system.h"

namespace ziblet {

namespace {

constexpr std::size_t kFlagBufferSize = 16000;
// Kept without the dot: the wildcard match puts one in front, while ExtensionOf returns the part
// after it.
const std::string kLanguageExtension = "language";

// "*.language" as the folder listing matches it: the letters without regard to case.
bool MatchesLanguageWildcard(const std::string& name) {
    const std::string suffix = "." + kLanguageExtension;
    // For a name shorter than the suffix, the start position below would lie before the first
    // character.
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - suffix.size(),
                      [](char a, char b) {
                          const auto fold = [](char c) {
                              return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
                          };
                          return fold(a) == fold(b);
                      });
}

// The file name without its folder part and its extension.
std::string CodeOf(const std::string& name) {
    // The folder part goes first, so that a dot in a folder name is not taken for the extension:
    // "a.b/de_DE.language" becomes "de_DE.language", then "de_DE".
    std::string base = name;
    const std::size_t slash = base.find_last_of('/');
    if (slash != std::string::npos) base.erase(0, slash + 1);
    const std::size_t dot = base.find_last_of('.');
    if (dot != std::string::npos) base.erase(dot);
    return base;
}

std::string ExtensionOf(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Reads one language file's header into its LanguageEntry (found or created by display name).
void ReadHeader(LangState& g, const std::string& file, const std::string& code) {
    plat::PrefsReader reader;
    if (!reader.Open(file, kMaxLanguageFileSize)) return;
    reader.SelectGroup("LANGUAGE FILE");
    const std::string name = reader.ReadText("tLangFileNAME", "");
    // The display name is the key, so two files with the same tLangFileNAME share one entry, and
    // the one read later sets its code and header texts.
    LanguageEntry* entry = g.LanguageTable.Find(name);
    if (entry == nullptr) entry = &g.LanguageTable.Set(name, LanguageEntry{});
    entry->Code = code;
    entry->Name = name;
    entry->Version = reader.ReadText("tLangFileVERSION", "");
    entry->Date = reader.ReadText("tLangFileDATE", "");
    entry->Author = reader.ReadText("tLangFileAUTHOR", "");
    entry->LangId = reader.ReadText("tLangFileLANGID", "");
    entry->Software = reader.ReadText("tLangFileSOFTWARE", "");
}

// No header is read here, so there is no display name: the code serves as the key, and the other
// fields of an entry already there stay as they are.
void SetCodeOnly(LangState& g, const std::string& code) {
    LanguageEntry* entry = g.LanguageTable.Find(code);
    if (entry == nullptr) entry = &g.LanguageTable.Set(code, LanguageEntry{});
    entry->Code = code;
}

// Releases the old picture first, so a repeated scan does not pile up images. FlagImage stays 0
// when the data cannot be loaded as a PNG.
void SetFlag(LanguageEntry& entry, const void* data, std::size_t size) {
    if (entry.FlagImage != 0) plat::FreeImage(entry.FlagImage);
    entry.FlagImage = 0;
    const int image = plat::NewImageNumber();
    if (plat::LoadImagePng(image, data, size)) entry.FlagImage = image;
}

int ScanFolder(LangState& g, const std::string& path, bool with_pictures) {
    std::vector<std::string> names;
    if (!plat::ListFolder(path, names)) return 0;
    // The system lists in no fixed order; byte order makes the scan repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!MatchesLanguageWildcard(name)) continue;
        if (with_pictures) {
            ReadHeader(g, path + "/" + name, CodeOf(name));
        } else {
            SetCodeOnly(g, CodeOf(name));
        }
    }
    // The list takes only code and name from the table, so it can be built before the flags are
    // loaded.
    RebuildLanguageList(g);
    if (!with_pictures) return 1;
    // This goes through the whole table, so entries left from an earlier scan look for their flag
    // in this folder too.
    g.LanguageTable.Walk([&](const std::string&, LanguageEntry& entry) {
        std::string bytes;
        // Read as the zip form reads it: a longer flag reaches the decoder cut to the buffer.
        if (plat::ReadFileStart(path + "/" + entry.Code + ".flag", bytes, kFlagBufferSize) &&
            !bytes.empty())
            SetFlag(entry, bytes.data(), bytes.size());
    });
    return 1;
}

int ScanZip(LangState& g, const std::string& path, bool with_pictures) {
    std::unique_ptr<plat::Pack> pack = plat::OpenPack(path, plat::PackFormat::Zip);
    if (!pack) return 0;
    // The names are collected first: unpacking by name moves the walk, and with two entries of
    // one name a walk that goes on from the found entry would never end.
    std::vector<std::string> names;
    pack->WalkStart();
    while (pack->WalkNext()) {
        if (pack->EntryKind() == 1) continue;
        std::string name = pack->EntryName();
        if (ExtensionOf(name) != kLanguageExtension) continue;
        if (!IsPlainFileName(name)) continue;  // never written outside the temporary folder
        names.push_back(std::move(name));
    }
    const std::string temp_folder = plat::TempFolder();
    for (const std::string& name : names) {
        if (!with_pictures) {
            SetCodeOnly(g, CodeOf(name));
            continue;
        }
        if (temp_folder.empty()) continue;
        const std::string temp = temp_folder + name;
        const int64_t size = pack->UnpackToFile(temp, name, kMaxLanguageFileSize);
        // An empty entry (size 0) gives no header to read, but its temporary file is still
        // deleted; a negative size skips both steps.
        if (size > 0) ReadHeader(g, temp, CodeOf(name));
        if (size >= 0) std::remove(temp.c_str());
    }
    RebuildLanguageList(g);
    if (with_pictures) {
        std::vector<unsigned char> buffer(kFlagBufferSize);
        g.LanguageTable.Walk([&](const std::string&, LanguageEntry& entry) {
            std::fill(buffer.begin(), buffer.end(), 0);
            // A longer flag reaches the decoder cut to the buffer.
            const int64_t size = pack->Unpack(buffer.data(), static_cast<int64_t>(buffer.size()),
                                              entry.Code + ".flag");
            if (size > 0) SetFlag(entry, buffer.data(), static_cast<std::size_t>(size));
        });
    }
    return 1;
}

}  // namespace

// Scans only add or update entries, so this is the step that drops those of a former pack.
void InitLanguageModule(LangState& g) {
    g.TextTable.Clear();
    g.LanguageTable.Clear();
    g.LanguageList.clear();
    g.LanguageListCurrent = -1;
}

// Whatever is not a folder, a missing path included, is tried as an archive; if that does not
// open, the result is 0.
int ScanLanguages(LangState& g, const std::string& path, bool with_pictures) {
    if (plat::PathType(path) == plat::PathFolder) return ScanFolder(g, path, with_pictures);
    return ScanZip(g, path, with_pictures);
}

void RebuildLanguageList(LangState& g) {
    g.LanguageList.clear();
    g.LanguageTable.Walk([&](const std::string&, const LanguageEntry& entry) {
        g.LanguageList.push_back(LanguageListEntry{entry.Code, entry.Name});
    });
    // An empty list gives -1, which CurrentLanguageEntry turns into null.
    g.LanguageListCurrent = static_cast<int>(g.LanguageList.size()) - 1;
}

// A result of 0 can mean the first entry or no match. With more than one entry,
// LanguageListCurrent tells them apart: 0 after a match, the last position after a miss.
int FindLanguageIndex(LangState& g, const std::string& code) {
    for (std::size_t i = 0; i < g.LanguageList.size(); ++i) {
        if (g.LanguageList[i].Code == code) {
            g.LanguageListCurrent = static_cast<int>(i);
            return static_cast<int>(i);
        }
    }
    g.LanguageListCurrent = static_cast<int>(g.LanguageList.size()) - 1;
    return 0;
}

// The pointer leads into LanguageList, so it is good only until the list is next rebuilt.
const LanguageListEntry* CurrentLanguageEntry(const LangState& g) {
    if (g.LanguageListCurrent < 0 ||
        g.LanguageListCurrent >= static_cast<int>(g.LanguageList.size())) {
        return nullptr;
    }
    return &g.LanguageList[static_cast<std::size_t>(g.LanguageListCurrent)];
}

std::string GetLanguageModuleVersion() { return "2.0"; }

// For "zh-Hant-TW" part 0 gives "zh_Hant_TW", part 1 "zh" and part 2 "Hant", the piece between the
// first two hyphens. A name without a hyphen, such as "de", comes back whole as part 1 and gives
// an empty part 2.
std::string LanguageCodePart(std::string_view locale_name, int part) {
    const std::string name(locale_name.substr(0, 256));
    const std::size_t first = name.find('-');
    switch (part) {
        case 0: {
            std::string code = name;
            std::replace(code.begin(), code.end(), '-', '_');
            return code;
        }
        case 1:
            return name.substr(0, first);
        case 2: {
            if (first == std::string::npos) return "";
            const std::size_t second = name.find('-', first + 1);
            return name.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                       : second - first - 1);
        }
        default:
            return "";
    }
}

std::string GetSystemLanguageCode(int part) { return LanguageCodePart(plat::LocaleName(), part); }

void SelectStartupLanguage(LangState& g, const std::string& game_dir, std::string& language,
                           const LogLineSink& log) {
    const auto write = [&](const std::string& line) {
        if (log) log(line);
    };
    const std::string pack_path = game_dir + "Ziblet.languages";
    ScanLanguages(g, pack_path, true);

    write("");
    write("[AVAILABLE LANGUAGES]");
    bool known = false;
    g.LanguageTable.Walk([&](const std::string&, const LanguageEntry& entry) {
        write("Language:\t\t" + entry.Name);
        if (entry.Code == language) known = true;
    });
    write("");
    write("[STARTING GAME]");

    // The string belongs to the caller, who therefore sees the fallback too. Codes are compared
    // exactly, so "en_gb" does not count as "en_GB".
    if (!known) language = "en_GB";
    const int loaded = LoadLanguage(g, pack_path, language);
    write("Load language (" + language + "):\t\t" + (loaded != 0 ? "OK" : "FAILED"));
    // Set even when loading failed; if no entry has the code, the index becomes 0.
    g.LanguageIndex = FindLanguageIndex(g, language);
}

// Two dots are refused anywhere in the name, so "a..b.language" fails just as "../a.language"
// does.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace ziblet

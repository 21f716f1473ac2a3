#pragma once
// The part of the game's shared state that the language module owns. The Game record (game.h)
// inherits it, so every field reads by its own name: g.FieldName.

#include <string>
#include <vector>

#include "platform/string_table.h"

namespace ziblet {

// One language file found by the scan, keyed in LanguageTable by its display name.
struct LanguageEntry {
    std::string Name;
    std::string Code;
    std::string Version;
    std::string Date;
    std::string Author;
    std::string LangId;
    std::string Software;
    int FlagImage = 0;  // image number of the flag picture, 0 for none
};

struct LanguageListEntry {
    std::string Code;
    std::string Name;
};

struct LangState {
    // Text key -> text of the loaded language(s). Never emptied: each load adds and replaces.
    plat::StringTable<std::string> TextTable;
    plat::StringTable<LanguageEntry> LanguageTable;
    // The languages in LanguageTable's walk order, as the settings screen steps through them.
    std::vector<LanguageListEntry> LanguageList;
    int LanguageListCurrent = -1;  // index of the current entry, -1 when there is none
    int LanguageIndex = 0;
};

}  // namespace ziblet

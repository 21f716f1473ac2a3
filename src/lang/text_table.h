#pragma once
// Loading a language file into the text table, and reading texts from it.

#include <string>
#include <string_view>

#include "state/lang_state.h"

namespace ziblet {

// Loads the language `code` from the pack (a folder or a zip archive): every key of every group
// goes into TextTable, adding or replacing. 1 when the file was opened and read, else 0 (and
// the table is left as it was).
int LoadLanguage(LangState& g, const std::string& pack_path, const std::string& code);

// The text of a key; empty when no load has brought it.
const std::string& GetText(const LangState& g, std::string_view key);

}  // namespace ziblet

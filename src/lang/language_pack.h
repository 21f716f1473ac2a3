#pragma once
// The language pack: finding the language files, the language list, the system's language and
// the start-up choice of the language.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "state/lang_state.h"

namespace ziblet {

// Receives one whole log line (the shell's log writer).
using LogLineSink = std::function<void(const std::string& line)>;

void InitLanguageModule(LangState& g);

// Adds every language file of the pack (a folder or a zip archive) to LanguageTable and
// rebuilds LanguageList; with pictures it reads the headers and loads the flags. 1 when the
// folder was listed or the archive opened, else 0.
int ScanLanguages(LangState& g, const std::string& path, bool with_pictures);

// LanguageList := (Code, Name) of every LanguageTable entry in walk order; the last is current.
void RebuildLanguageList(LangState& g);

// Position of the first entry with that code (made current); 0 with the last entry current
// when none matches.
int FindLanguageIndex(LangState& g, const std::string& code);

// The current entry of LanguageList, or null when the list is empty.
const LanguageListEntry* CurrentLanguageEntry(const LangState& g);

std::string GetLanguageModuleVersion();

// The user's language code from the system locale: part 0 whole (de_DE), 1 language (de),
// 2 region (DE), any other part empty.
std::string GetSystemLanguageCode(int part);
// The same from a locale name of the form "de-DE".
std::string LanguageCodePart(std::string_view locale_name, int part);

// Start-up: scans GameDir's pack, lists the languages in the log, turns a `language` that names
// no file into "en_GB" and loads it.
void SelectStartupLanguage(LangState& g, const std::string& game_dir, std::string& language,
                           const LogLineSink& log);

// The largest language file read, in a folder or in an archive: ours are a few KiB, and a larger
// one is refused before it is unpacked, so an archive cannot fill the temporary folder.
constexpr int64_t kMaxLanguageFileSize = int64_t{4} << 20;

// A zipped file is unpacked into the run's temporary folder only under a plain file name:
// nothing with a folder part, "..", or an absolute path is ever written.
bool IsPlainFileName(std::string_view name);

}  // namespace ziblet

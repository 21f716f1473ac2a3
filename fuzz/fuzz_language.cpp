// Random bytes as a zipped language pack: the scan and the load of every listed language.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "lang/language_pack.h"
#include "lang/text_table.h"
#include "platform/system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string pack = plat::TempFolder() + "fuzz.languages";
    std::FILE* f = std::fopen(pack.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    ziblet::LangState g;
    ziblet::InitLanguageModule(g);
    ziblet::ScanLanguages(g, pack, true);
    for (const ziblet::LanguageListEntry& e : g.LanguageList) {
        ziblet::LoadLanguage(g, pack, e.Code);
    }
    ziblet::LoadLanguage(g, pack, "en_GB");
    (void)ziblet::GetText(g, "tMenuSTART");
    return 0;
}

// Random bytes through the preferences parser and every lookup on what it found.
#include <cstddef>
#include <cstdint>

#include "platform/prefs_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::PrefsReader r;
    r.Parse(data, size);
    for (const plat::PrefsGroup& g : r.Groups()) {
        if (!r.SelectGroup(g.Name)) __builtin_trap();
        for (const plat::PrefsKey& k : g.Keys) {
            (void)r.ReadText(k.Name, "");
            (void)r.ReadNumber(k.Name, 0);
        }
    }
    r.SelectGroup("Settings");
    (void)r.ReadNumber("Music", 1);
    return 0;
}

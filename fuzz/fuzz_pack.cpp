// The BriefLZ pack reader with its block decoder over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto pack = plat::OpenPackMemory(data, size, plat::PackFormat::BriefLz);
    if (!pack)
        return 0;
    constexpr int64_t kMaxBuffer = 1 << 16;
    int entries = 0;
    std::set<std::string> seen;
    pack->WalkStart();
    while (pack->WalkNext() && entries++ < 32) {
        // A search finds the first entry of a name: check each name once, at its first entry.
        if (!seen.insert(pack->EntryName()).second)
            continue;
        const int64_t want = pack->EntrySize();
        // A buffer of the entry's size, bounded: larger entries must fail cleanly.
        const int64_t cap = want < 0 || want > kMaxBuffer ? kMaxBuffer : want;
        std::vector<uint8_t> buf(static_cast<size_t>(cap) + 1);
        const int64_t n = pack->Unpack(buf.data(), cap, pack->EntryName());
        if (n >= 0 && n != want)
            std::abort();
        if (n > cap)
            std::abort();
        // One byte short always fails.
        if (want > 0 && want <= kMaxBuffer && pack->Unpack(buf.data(), want - 1, pack->EntryName()) != -1)
            std::abort();
    }
    uint8_t small[64];
    pack->Unpack(small, sizeof small, "index");
    return 0;
}

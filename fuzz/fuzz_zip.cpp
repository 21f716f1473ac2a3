// The zip archive reader (walk, search, cut unpack) over arbitrary bytes. An entry reads the same
// whatever was read before it: unpacked again in the reverse order from a second open, every
// entry gives the count and the bytes it gave during the walk.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto pack = plat::OpenPackMemory(data, size, plat::PackFormat::Zip);
    if (!pack)
        return 0;
    struct Read {
        int64_t count;
        std::vector<uint8_t> bytes;
        bool operator==(const Read&) const = default;
    };
    std::vector<uint8_t> buf(1 << 16);
    const auto unpack = [&](plat::Pack& p, const std::string& name) {
        const int64_t n = p.Unpack(buf.data(), static_cast<int64_t>(buf.size()), name);
        if (n > static_cast<int64_t>(buf.size()))
            std::abort();
        return Read{n, std::vector<uint8_t>(buf.begin(), buf.begin() + std::max<int64_t>(n, 0))};
    };
    std::vector<std::pair<std::string, Read>> reads;
    int steps = 0;
    pack->WalkStart();
    while (pack->WalkNext() && steps++ < 16) {
        const std::string name = pack->EntryName();
        if (pack->EntryKind() != 0)
            continue;
        // Unpack the current entry by its name, then step on from it.
        reads.emplace_back(name, unpack(*pack, name));
    }
    auto again = plat::OpenPackMemory(data, size, plat::PackFormat::Zip);
    if (!again)
        std::abort();
    for (auto r = reads.rbegin(); r != reads.rend(); ++r)
        if (!(unpack(*again, r->first) == r->second))
            std::abort();
    pack->Unpack(buf.data(), 16, "en_GB.language");
    return 0;
}

// The zip archive reader (walk, search, cut unpack) over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto pack = plat::OpenPackMemory(data, size, plat::PackFormat::Zip);
    if (!pack)
        return 0;
    std::vector<uint8_t> buf(1 << 16);
    int entries = 0;
    pack->WalkStart();
    while (pack->WalkNext() && entries++ < 16) {
        const std::string name = pack->EntryName();
        if (pack->EntryKind() != 0)
            continue;
        // Unpack the current entry by its name, then step on from it.
        const int64_t n = pack->Unpack(buf.data(), static_cast<int64_t>(buf.size()), name);
        if (n > static_cast<int64_t>(buf.size()))
            std::abort();
    }
    pack->Unpack(buf.data(), 16, "en_GB.language");
    return 0;
}

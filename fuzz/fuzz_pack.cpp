// The BriefLZ pack reader with its block decoder over arbitrary bytes. Input that is not a pack
// goes to the block decoder alone: two bytes of output size, then the coded block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/pack.h"

namespace {

void DecodeOneBlock(const uint8_t* data, size_t size) {
    if (size < 2)
        return;
    const size_t outSize = data[0] | (data[1] << 8);
    // Exactly sized buffers, so that any step outside them is caught.
    std::unique_ptr<uint8_t[]> out(new uint8_t[outSize]);
    std::unique_ptr<uint8_t[]> in(new uint8_t[size - 2]);
    std::copy(data + 2, data + size, in.get());
    const int64_t used = plat::DecodeBriefLzBlock(in.get(), size - 2, out.get(), outSize);
    if (used > static_cast<int64_t>(size - 2))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto pack = plat::OpenPackMemory(data, size, plat::PackFormat::BriefLz);
    if (!pack) {
        DecodeOneBlock(data, size);
        return 0;
    }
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
        std::vector<uint8_t> buf(static_cast<size_t>(cap));
        uint8_t spare;
        uint8_t* const at = cap > 0 ? buf.data() : &spare;
        const int64_t n = pack->Unpack(at, cap, pack->EntryName());
        if (n >= 0 && n != want)
            std::abort();
        // One byte short always fails.
        if (want > 0 && want <= kMaxBuffer && pack->Unpack(at, want - 1, pack->EntryName()) != -1)
            std::abort();
    }
    uint8_t small[64];
    pack->Unpack(small, sizeof small, "index");
    return 0;
}

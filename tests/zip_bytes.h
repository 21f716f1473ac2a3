#pragma once
// A zip archive of stored entries made byte by byte, so that a test can give its entries wrong
// CRCs, which no zip writer makes.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ziptest {

inline void Put(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Entries as (name, bytes), stored; each CRC is turned wrong unless crcRight.
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries, bool crcRight) {
    std::string local, central;
    for (const auto& [name, body] : entries) {
        uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
        if (!crcRight) crc ^= 0x5A5A5A5Au;
        const uint64_t offset = local.size();
        Put(local, 0x04034B50, 4);
        Put(local, 20, 2);  // version needed
        Put(local, 0, 2);   // flags
        Put(local, 0, 2);   // stored
        Put(local, 0, 4);   // time and date
        Put(local, crc, 4);
        Put(local, body.size(), 4);
        Put(local, body.size(), 4);
        Put(local, name.size(), 2);
        Put(local, 0, 2);
        local += name + body;
        Put(central, 0x02014B50, 4);
        Put(central, 20, 2);
        Put(central, 20, 2);
        Put(central, 0, 2);
        Put(central, 0, 2);
        Put(central, 0, 4);
        Put(central, crc, 4);
        Put(central, body.size(), 4);
        Put(central, body.size(), 4);
        Put(central, name.size(), 2);
        Put(central, 0, 2);   // extra
        Put(central, 0, 2);   // comment
        Put(central, 0, 2);   // disk
        Put(central, 0, 2);   // internal attributes
        Put(central, 0, 4);   // external attributes
        Put(central, offset, 4);
        central += name;
    }
    std::string out = local + central;
    Put(out, 0x06054B50, 4);
    Put(out, 0, 2);
    Put(out, 0, 2);
    Put(out, entries.size(), 2);
    Put(out, entries.size(), 2);
    Put(out, central.size(), 4);
    Put(out, local.size(), 4);
    Put(out, 0, 2);
    return out;
}

// count language files of a few lines each, as the game lists them.
inline std::vector<std::pair<std::string, std::string>> LanguageEntries(int count) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < count; ++i) {
        std::string name = "x", body = "[LANGUAGE FILE]\r\ntLangFileNAME = Language ";
        name.append(std::to_string(i)).append(".language");
        body.append(std::to_string(i)).append("\r\n");
        entries.emplace_back(std::move(name), std::move(body));
    }
    return entries;
}

}  // namespace ziptest

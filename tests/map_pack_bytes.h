/*
 * Appends values to a byte vector through chainable calls, so a test can spell out an entry in
 * file order, with numbers little-endian and texts as fixed-width two-byte units. Index and
 * MapEntry turn plain shapes into whole entries without checking them, which lets a test describe
 * damaged input as easily as good input. EntrySource keeps the finished bytes and hands them to
 * the loader through a callback, so no file is needed.
 */
#pragma once
// Hand-written map pack entries for the map module's tests: a byte builder, the three entry
// kinds, and an entry source over a name -> bytes table.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "maps/map_module.h"

namespace maptest {

struct Bytes {
    std::vector<uint8_t> b;

    Bytes& Raw(std::string_view s) {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Byte(int8_t v) {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // Low byte first. The cast to unsigned keeps a negative value's two's complement bits: -5
    // becomes 0xFFFB and is stored as FB FF.
    Bytes& Word(int16_t v) {
        const auto u = static_cast<uint16_t>(v);
        b.push_back(u & 0xFF);
        b.push_back(u >> 8);
        return *this;
    }
    Bytes& Long(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) b.push_back((u >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& Long64(int64_t v) {
        const auto u = static_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i) b.push_back((u >> (8 * i)) & 0xFF);
        return *this;
    }
    // text[units] of an ASCII text, zero-filled; a text of full width has no terminator.
    Bytes& Text(std::string_view s, int units) {
        for (int i = 0; i < units; ++i) {
            const char c = i < static_cast<int>(s.size()) ? s[i] : 0;
            b.push_back(static_cast<uint8_t>(c));
            b.push_back(0);
        }
        return *this;
    }
    Bytes& Append(const Bytes& other) {
        b.insert(b.end(), other.b.begin(), other.b.end());
        return *this;
    }
};

struct TileShape {
    std::string key, group, second;
    int8_t collision = 0, alpha = 0, frames = 1;
    int32_t delay = 0;
};

// Comes to 1072 bytes: 4 for the mark, two texts of 512, 8 for the number, 32 for the short text
// and 4 for the count. A test that cuts the header short depends on this size.
inline Bytes IndexHeader(int32_t mapCount) {
    Bytes e;
    e.Raw("INX0").Text("Test pack", 256).Text("", 256).Long64(7).Text("1", 16).Long(mapCount);
    return e;
}

inline Bytes TileRecord(const TileShape& t) {
    Bytes e;
    e.Text(t.key, 32).Text(t.group, 128).Text(t.second, 128);
    e.Byte(t.collision).Byte(t.alpha).Byte(t.frames).Long(t.delay);
    return e;
}

inline Bytes Index(const std::vector<std::string>& keys, const std::vector<std::string>& groups,
                   const std::vector<TileShape>& tiles) {
    Bytes e = IndexHeader(static_cast<int32_t>(keys.size()));
    for (const std::string& k : keys) e.Text(k, 32);
    e.Long(static_cast<int32_t>(groups.size()));
    for (const std::string& gname : groups) e.Text(gname, 128);
    e.Long(static_cast<int32_t>(tiles.size()));
    for (const TileShape& t : tiles) e.Append(TileRecord(t));
    e.Long(0);
    return e;
}

struct MapShape {
    std::string name = "Test map";
    int32_t width = 2, height = 2;
    int32_t layerCount = -1;  // -1: as many as `layers`
    int32_t tileWidth = 128, tileHeight = 128;
    int32_t extra = 0;
    std::string texts[5];
    // Each layer: width x height tile numbers, column by column.
    std::vector<std::vector<int16_t>> layers;
};

inline Bytes MapHeader(const MapShape& m) {
    Bytes e;
    e.Raw("MAP0").Text("", 32).Text(m.name, 256);
    e.Long(m.width).Long(m.height).Long(m.width * m.tileWidth).Long(m.height * m.tileHeight);
    // -1 stands for the number of layers given, so it cannot itself be written. Other values go
    // out as they are, even when they disagree with the layers that follow.
    e.Long(m.layerCount != -1 ? m.layerCount : static_cast<int32_t>(m.layers.size()));
    e.Long(m.tileWidth).Long(m.tileHeight).Long(m.extra);
    for (const std::string& t : m.texts) e.Text(t, 512);
    return e;
}

inline Bytes MapEntry(const MapShape& m) {
    Bytes e = MapHeader(m);
    int n = 0;
    for (const std::vector<int16_t>& tiles : m.layers) {
        // Takes 269 bytes ahead of the tile words, so a layer of 4 tiles is 277 bytes long.
        e.Text("Layer " + std::to_string(n++), 128).Long(1).Long(2).Long(3).Byte(-1);
        for (int16_t t : tiles) e.Word(t);
    }
    return e;
}

// The entries of a pack, by name, with a count of the unpacks asked for.
struct EntrySource {
    std::map<std::string, std::vector<uint8_t>> entries;
    std::map<std::string, int> asked;

    void Put(const std::string& name, const Bytes& bytes) { entries[name] = bytes.b; }

    // The callback holds a pointer to this object, so the source must outlive it. It gives the
    // number of bytes written, or -1 with the buffer untouched when the name is unknown or the
    // entry is larger than the buffer.
    ziblet::MapEntryReader Reader() {
        return [this](void* buffer, int64_t size, std::string_view name) -> int64_t {
            // Counted before the lookup, so a name that is not in the pack counts as well.
            ++asked[std::string(name)];
            auto it = entries.find(std::string(name));
            if (it == entries.end()) return -1;
            if (static_cast<int64_t>(it->second.size()) > size) return -1;
            if (!it->second.empty()) std::memcpy(buffer, it->second.data(), it->second.size());
            return static_cast<int64_t>(it->second.size());
        };
    }
};

}  // namespace maptest

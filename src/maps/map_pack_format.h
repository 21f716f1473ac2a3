#pragma once
// Sizes and offsets of the map pack's entries, shared by the loader and the pack compiler.
// Integers are little-endian; text[N] is N UTF-16LE units, ending at a zero unit or the width.

#include <cstdint>

namespace ziblet {

// "index": magic "INX0", text[256], text[256], a 64-bit number, text[16], then the map count.
inline constexpr int64_t kIndexMapCountOffset = 1068;
inline constexpr int kMapKeyUnits = 32;
inline constexpr int kGroupNameUnits = 128;
// A tile record: key text[32], group text[128], second name text[128], collision, alpha and
// frame count bytes, the frame delay.
inline constexpr int64_t kTileRecordSize = 583;

// "MAPS/" + key: magic "MAP0", text[32], the name text[256], eight longs, five text[512].
inline constexpr int64_t kMapEntryNameOffset = 68;
inline constexpr int64_t kMapEntryHeaderSize = 5732;
// A layer block: name text[128], three longs, a flag byte, then W x H words column by column.
inline constexpr int64_t kLayerBlockHeaderSize = 269;

}  // namespace ziblet

#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "maps/map_module.h"
#include "maps/map_pack_format.h"
#include "platform/bytes.h"
#include "platform/heap_buffer.h"
#include "platform/picture_budget.h"
#include "platform/sprites.h"
#include "platform/text.h"
#include "platform/utf8_text.h"
#include "state/game.h"

namespace ziblet {

namespace {

// The unpacked bytes of one entry.
struct EntryBytes {
    const uint8_t* data = nullptr;
    int64_t size = 0;
};

// The one unpack buffer of a load, zero-filled for every entry as a fresh one would be: what
// the last entry's unpack gave is cleared before the next goes in, and calloc leaves the rest
// to fresh pages. So a load touches only as much of it as its largest entry.
class EntryBuffer {
public:
    // Unpacks an entry; false when it cannot be had (no memory, missing, damaged, empty).
    bool Unpack(const Game& g, const MapEntryReader& unpack, const std::string& name,
                EntryBytes& entry) {
        entry = EntryBytes{};
        const int64_t capacity = g.MapEntryBufferSize;
        if (capacity <= 0) return false;
        if (bytes_ && static_cast<int64_t>(bytes_.size()) == capacity) {
            std::memset(bytes_.data(), 0, static_cast<size_t>(used_));
        } else {
            bytes_.reset();  // the old buffer goes before the new one is taken
            bytes_ = plat::HeapBuffer::Zeroed(static_cast<size_t>(capacity));
        }
        used_ = 0;
        if (!bytes_) return false;
        const int64_t size = unpack(bytes_.data(), capacity, name);
        // A reader that claims more than the buffer holds is not believed. A failed unpack may
        // have written anywhere: the next entry gets fresh pages.
        if (size <= 0 || size > capacity) {
            bytes_.reset();
            return false;
        }
        used_ = size;
        entry = EntryBytes{bytes_.data(), size};
        return true;
    }

private:
    plat::HeapBuffer bytes_;
    int64_t used_ = 0;  // bytes from the start that the last unpack gave
};

// Reads the fields of one entry in order. Every read checks that the field lies wholly inside
// the unpacked bytes; once one does not, the cursor stays failed.
class EntryCursor {
public:
    EntryCursor(const uint8_t* data, int64_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    int64_t offset() const { return pos_; }
    int64_t left() const { return ok_ ? size_ - pos_ : 0; }

    bool Skip(int64_t n) {
        if (!Has(n)) return false;
        pos_ += n;
        return true;
    }
    int8_t Byte() {
        if (!Has(1)) return 0;
        return static_cast<int8_t>(data_[pos_++]);
    }
    int16_t Word() {
        if (!Has(2)) return 0;
        const uint16_t v = plat::ReadLe16(data_ + pos_);
        pos_ += 2;
        return static_cast<int16_t>(v);
    }
    int32_t Long() {
        if (!Has(4)) return 0;
        const uint32_t v = plat::ReadLe32(data_ + pos_);
        pos_ += 4;
        return static_cast<int32_t>(v);
    }
    int64_t Long64() {
        if (!Has(8)) return 0;
        const uint64_t v = plat::ReadLe64(data_ + pos_);
        pos_ += 8;
        return static_cast<int64_t>(v);
    }
    // text[units]: UTF-16LE up to the first zero unit or the full width.
    std::string Text(int units) {
        if (!Has(2 * static_cast<int64_t>(units))) return {};
        std::string out;
        const uint8_t* p = data_ + pos_;
        for (int i = 0; i < units; ++i) {
            const char32_t u = plat::ReadLe16(p + 2 * i);
            if (u == 0) break;
            if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
                const char32_t low = plat::ReadLe16(p + 2 * i + 2);
                if (low >= 0xDC00 && low < 0xE000) {
                    plat::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                    ++i;
                    continue;
                }
            }
            // A lone surrogate has no UTF-8 form; it reads as U+FFFD.
            plat::AppendUtf8(out, (u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);
        }
        pos_ += 2 * static_cast<int64_t>(units);
        return out;
    }

private:
    bool Has(int64_t n) {
        if (!ok_ || n < 0 || n > size_ - pos_) ok_ = false;
        return ok_;
    }

    const uint8_t* data_;
    int64_t size_;
    int64_t pos_ = 0;
    bool ok_ = true;
};

bool HasMagic(const EntryBytes& entry, const char* magic) {
    return entry.size >= 4 && std::memcmp(entry.data, magic, 4) == 0;
}

// Fills the record from a "MAP0" entry. A map that the record cannot hold (a width or height
// outside 0 to 129) is left as it was; of its layers, the first 16 that lie wholly in the entry
// are kept and LayerCount says how many that were.
void ReadMapEntry(const EntryBytes& entry, MapRecord& rec) {
    EntryCursor in(entry.data, entry.size);
    in.Skip(kMapEntryNameOffset);
    const std::string name = in.Text(256);
    int32_t numbers[8];
    for (int32_t& n : numbers) n = in.Long();
    std::string texts[5];
    for (std::string& t : texts) t = in.Text(512);
    if (!in.ok()) return;  // the header does not fit: treated as damaged
    const int32_t width = numbers[0], height = numbers[1], layers = numbers[4];
    if (width < 0 || width > kMapGridSize || height < 0 || height > kMapGridSize) return;

    rec.Name = name;
    rec.Width = width;
    rec.Height = height;
    rec.PixelWidth = numbers[2];
    rec.PixelHeight = numbers[3];
    rec.TileWidth = numbers[5];
    rec.TileHeight = numbers[6];
    rec.ExtraNumber = numbers[7];
    rec.ExtraText1 = texts[0];
    rec.ExtraText2 = texts[1];
    rec.ExtraText3 = texts[2];
    rec.ExtraText4 = texts[3];
    rec.ExtraText5 = texts[4];

    const int wanted = layers < 0 ? 0 : (layers > kMapLayerLimit ? kMapLayerLimit : layers);
    const int64_t block = kLayerBlockHeaderSize + 2 * static_cast<int64_t>(width) * height;
    int kept = 0;
    while (kept < wanted && in.left() >= block) {
        MapLayer& layer = rec.Layers[kept];
        layer.Name = in.Text(128);
        layer.Number1 = in.Long();
        layer.Number2 = in.Long();
        layer.Number3 = in.Long();
        layer.Flag = in.Byte();
        layer.Present = 1;
        layer.TilesWidth = width;
        layer.TilesHeight = height;
        layer.Tiles.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int16_t& tile : layer.Tiles) tile = in.Word();
        ++kept;
    }
    rec.LayerCount = kept;
}

// Makes the tile's picture from its PNG bytes; false when they do not decode.
bool MakeTileSprite(Game& g, TileDef& tile, const EntryBytes& entry,
                    std::unordered_set<int32_t>& madeThisLoad) {
    // A second record of the same key in one load replaces the picture under the same number.
    const int32_t n = madeThisLoad.count(tile.Sprite) ? tile.Sprite : plat::NewSpriteNumber();
    if (!plat::LoadSpritePng(n, entry.data, static_cast<size_t>(entry.size),
                             plat::SpriteAlpha::Alpha)) {
        madeThisLoad.erase(n);
        return false;
    }
    madeThisLoad.insert(n);
    tile.Sprite = n;
    tile.SpriteId = n;
    TileGroup* group = g.TileGroupTable.Find(tile.Group);
    if (!group) group = &g.TileGroupTable.Set(tile.Group, TileGroup{tile.Group, 0});
    group->TileCount += 1;
    if (tile.FrameCount > 1) {
        const MapRecord* frameMap = g.MapTable.Find(tile.SecondName);
        if (frameMap) plat::ClipSprite(n, 0, 0, frameMap->TileWidth, frameMap->TileHeight);
        else plat::ClipSprite(n, 0, 0, 0, 0);
    }
    return true;
}

}  // namespace

void InitMapModule(Game& g) {
    g.MapTable.Clear();
    g.TileTable.Clear();
    g.TileGroupTable.Clear();
    g.MapKeyList.clear();
    g.CollisionList.clear();
    g.MapEntryBufferSize = 20971520;
    g.MapTileSize = 0.0;
    g.MapOffsetX = 0;
    g.MapOffsetY = 0;
    g.MapAnimation = 1;
    g.MapCollisionMode = 0;
    g.MapDebugOverlay = 0;
    g.DefaultMapKey.clear();
    g.MapPackTitle.clear();
    g.MapPackDescription.clear();
    g.MapPackNumber = 0;
    g.MapPackVersion.clear();
    g.MapPackMapCount = 0;
    g.MapPackTileCount = 0;
    // Set up again, the module keeps its font number.
    const int font = g.MapOverlayFont >= 0 ? g.MapOverlayFont : plat::NewFontNumber();
    g.MapOverlayFont = plat::LoadFont(font, "Courier New", 10.0, false) ? font : -1;
}

void LoadMapEntries(Game& g, const MapEntryReader& unpack) {
    const plat::PictureBudget tiles(kMaxTilePictureBytes);
    EntryBuffer buffer;
    EntryBytes entry;
    if (!buffer.Unpack(g, unpack, "index", entry) || !HasMagic(entry, "INX0")) return;
    // The index is read on while the buffer takes the other entries.
    const std::vector<uint8_t> index(entry.data, entry.data + entry.size);

    EntryCursor in(index.data(), static_cast<int64_t>(index.size()));
    in.Skip(4);
    g.MapPackTitle = in.Text(256);
    g.MapPackDescription = in.Text(256);
    g.MapPackNumber = in.Long64();
    g.MapPackVersion = in.Text(16);
    const int32_t mapCount = in.Long();
    g.MapPackMapCount = mapCount;

    // A later load lists the keys of the pack it read, once.
    g.MapKeyList.clear();
    for (int32_t m = 0; m < mapCount && in.left() >= 64; ++m) {
        const std::string key = in.Text(32);
        g.MapKeyList.push_back(key);
        MapRecord* rec = g.MapTable.Find(key);
        if (!rec) rec = &g.MapTable.Set(key, MapRecord{});
        rec->Key = key;

        if (buffer.Unpack(g, unpack, "MAPS/" + key, entry) && HasMagic(entry, "MAP0"))
            ReadMapEntry(entry, *rec);
    }
    if (mapCount < 0 || in.left() < 4) return;  // the key list ran past the entry

    const int32_t groupCount = in.Long();
    for (int32_t i = 0; i < groupCount && in.left() >= 256; ++i) {
        const std::string name = in.Text(128);
        TileGroup* group = g.TileGroupTable.Find(name);
        if (!group) group = &g.TileGroupTable.Set(name, TileGroup{});
        group->Name = name;
    }
    if (groupCount < 0 || in.left() < 4) return;

    const int32_t tileCount = in.Long();
    g.MapPackTileCount = tileCount;
    std::unordered_set<int32_t> madeThisLoad;
    for (int32_t i = 0; i < tileCount && in.left() >= kTileRecordSize; ++i) {
        const std::string key = in.Text(32);
        const std::string group = in.Text(128);
        const std::string second = in.Text(128);
        const int8_t collision = in.Byte();
        const int8_t alpha = in.Byte();
        const int8_t frames = in.Byte();
        const int32_t delay = in.Long();

        TileDef* tile = g.TileTable.Find(key);
        if (!tile) tile = &g.TileTable.Set(key, TileDef{});
        tile->Key = key;
        tile->Group = group;
        tile->SecondName = second;
        tile->Collision = collision;
        tile->Alpha = alpha;
        tile->FrameCount = frames;
        tile->FrameDelay = delay;

        const bool decoded = buffer.Unpack(g, unpack, "TILES/" + key, entry) &&
                             MakeTileSprite(g, *tile, entry, madeThisLoad);
        // The old picture went with the old screen; a tile without one now has none.
        if (!decoded && !madeThisLoad.count(tile->Sprite)) {
            tile->Sprite = 0;
            tile->SpriteId = 0;
        }
    }
}

void LoadMapPack(Game& g, const std::string& path, plat::PackFormat container) {
    std::unique_ptr<plat::Pack> pack = plat::OpenPack(path, container);
    if (!pack) return;
    LoadMapEntries(g, [&](void* buffer, int64_t size, std::string_view name) {
        return pack->Unpack(buffer, size, name);
    });
}

void CopyMapKeys(const Game& g, std::vector<std::string>& keys) {
    keys.clear();
    for (const std::string& key : g.MapKeyList) keys.push_back(key);
}

const MapRecord& FindMapRecord(const Game& g, std::string_view key) {
    static const MapRecord kNone{};
    const MapRecord* rec = g.MapTable.Find(key);
    return rec ? *rec : kNone;
}

}  // namespace ziblet

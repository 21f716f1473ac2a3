/*
 * Makes the bytes of each pack entry in memory, gathers them into a named list and writes the list
 * out as a pack file. TinyWav and Png produce the contents, DataPackEntries gives the full list,
 * and Without or Replaced turn it into a variant before WriteDataPack stores it. The functions
 * share no state, so each test can build and change its own list.
 */
#pragma once
// A small but complete "Ziblet.data" for the start-up tests: every entry the game reads, with
// short sounds and small pictures.

#include <png.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "brieflz_coder.h"
#include "state/object_ids.h"

namespace ziblet::fixture {

// A short mono 16-bit WAV.
inline std::vector<uint8_t> TinyWav(int frames, int16_t level) {
    // The result is 44 header bytes and two bytes a frame, so 400 frames give 844 bytes.
    std::vector<uint8_t> w;
    w.reserve(44 + 2 * static_cast<size_t>(frames));
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<uint8_t>(v));
        w.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out the tag and the size field themselves: the whole length less 8, or
    // 836 for 400 frames.
    u32(36 + 2 * frames);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    // Bytes per second: 44100 frames of one 2-byte sample. This and the next field must change
    // with the rate, channels or sample width.
    u32(88200);
    u16(2);
    u16(16);
    tag("data");
    u32(2 * frames);
    // A square wave of 25 frames up and 25 down, 882 Hz at this rate. The cast keeps the
    // two's-complement bits, so -1000 is stored as 0xFC18.
    for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>(i % 50 < 25 ? level : -level));
    return w;
}

// A PNG of w x h whose pixel (x, y) is colour(x, y) as 0xAARRGGBB.
inline std::vector<uint8_t> Png(int w, int h, const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = colour(x, y);
            // Alpha moves from the top of the colour value to the last byte: 0x80112233 becomes 11
            // 22 33 80, the order PNG_FORMAT_RGBA asks for.
            rgba.insert(rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(w);
    image.height = uint32_t(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, without a buffer, only finds the size; the second fills the buffer and sets
    // size to what was written, which the resize then keeps.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

inline std::vector<uint8_t> PlainPng(int w, int h, uint32_t colour) {
    return Png(w, h, [colour](int, int) { return colour; });
}

// Every entry of the data pack, in catalogue order; the backgrounds in all six suffixes, each
// of its ratio, and the thumbnails numbered by their colour's blue channel.
inline std::vector<PackInput> DataPackEntries() {
    // The .ogg names hold WAV bytes as well. The levels differ, so the four sounds can be told
    // apart by their samples.
    std::vector<PackInput> e = {
        {"music1.ogg", TinyWav(44100, 1000)},
        {"music2.ogg", TinyWav(44100, 2000)},
        {"music3.ogg", TinyWav(44100, 3000)},
        {"rollover3.wav", TinyWav(400, 4000)},
    };
    // The sizes match the ratios exactly, for example 204 x 108 is 17:9 and 125 x 100 is 5:4.
    // Combined with the four kinds they give 24 pictures, named like title_3x2.png.
    const struct {
        const char* suffix;
        int w, h;
    } ratios[] = {{"_3x2", 150, 100},   {"_4x3", 160, 120},   {"_5x4", 125, 100},
                  {"_16x9", 192, 108},  {"_16x10", 160, 100}, {"_17x9", 204, 108}};
    const char* const kinds[] = {"title", "vorn", "levelselect", "ingame"};
    for (const char* kind : kinds)
        for (const auto& r : ratios)
            e.push_back({std::string(kind) + r.suffix + ".png", PlainPng(r.w, r.h, 0xFF304050)});
    // Black at alpha 128, so about half see-through.
    const uint32_t alphaGrey = 0x80000000;
    e.push_back({"shadow.png", PlainPng(16, 16, alphaGrey)});
    // One picture for each code, so the list follows kAtomCodes when codes are added or removed.
    for (const char* code : kAtomCodes) e.push_back({std::string(code) + ".png", PlainPng(32, 32, 0xFFC03030)});
    for (int i = 0; i < 4; ++i)
        e.push_back({"ls_overlay_" + std::to_string(i) + ".png", PlainPng(64, 64, 0x40FFFF00)});
    e.push_back({"selector.png", PlainPng(64, 32, 0xFFFFFFFF)});
    e.push_back({"pointer.png", PlainPng(16, 16, 0xFFFFFFFF)});
    for (const char* icon : {"gui_time_white.png", "gui_steps_white.png", "gui_menu_white.png",
                             "gui_menu_orange.png", "gui_atoms_white.png", "gui_levels_white.png"})
        e.push_back({icon, PlainPng(32, 32, 0xFFFFFFFF)});
    e.push_back({"testtube_orange.png", PlainPng(48, 16, 0xFFFF8000)});
    e.push_back({"testtube_pink.png", PlainPng(48, 16, 0xFFFF80C0)});
    for (const char* tube : {"blue", "green", "pink", "purple", "red", "yellow"})
        e.push_back({std::string("labtube_") + tube + ".png", PlainPng(96, 104, 0xFF2040C0)});
    e.push_back({"console.png", PlainPng(64, 48, 0xFF808080)});
    for (const char* b : {"green", "pink", "red", "yellow"})
        e.push_back({std::string("bubbling_") + b + ".png", PlainPng(96, 40, 0xFF20C020)});
    for (const char* l : {"blue", "red", "yellow"})
        e.push_back({std::string("lbm_") + l + ".png", PlainPng(96, 72, 0xFF2020C0)});
    e.push_back({"hanging_cable_1.png", PlainPng(56, 24, 0xFF101010)});
    e.push_back({"hanging_cable_2.png", PlainPng(32, 48, 0xFF101010)});
    e.push_back({"star_white.png", PlainPng(32, 32, 0xFFFFFFFF)});
    e.push_back({"star_yellow.png", PlainPng(32, 32, 0xFFFFFF00)});
    e.push_back({"tj_left.png", PlainPng(32, 32, 0xFF606060)});
    e.push_back({"tj_right.png", PlainPng(32, 32, 0xFF606060)});
    for (int n = 1; n <= 40; ++n) {
        // Numbers below ten get a leading zero: 7 gives layout07.png, filled with 0xFF000007.
        const std::string digits = (n < 10 ? "0" : "") + std::to_string(n);
        e.push_back({"layout" + digits + ".png", PlainPng(22, 16, 0xFF000000u | uint32_t(n))});
    }
    return e;
}

// The same without one entry, or with one entry's bytes replaced.
inline std::vector<PackInput> Without(std::vector<PackInput> entries, const std::string& name) {
    std::erase_if(entries, [&](const PackInput& p) { return p.name == name; });
    return entries;
}

// The entry keeps its place and name. The bytes are moved into the match, so this counts on a name
// occurring once; an unknown name leaves the list as it was.
inline std::vector<PackInput> Replaced(std::vector<PackInput> entries, const std::string& name,
                                       std::vector<uint8_t> bytes) {
    for (PackInput& p : entries)
        if (p.name == name) p.data = std::move(bytes);
    return entries;
}

// The error text is dropped, so a caller learns only whether the pack was written.
inline bool WriteDataPack(const std::string& path, const std::vector<PackInput>& entries) {
    std::string error;
    return WritePackFile(path, entries, 1, error);
}

}  // namespace ziblet::fixture

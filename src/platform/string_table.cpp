#include "platform/string_table.h"

#include "platform/utf8_text.h"

namespace plat {

uint32_t StringTableHash(std::string_view utf8_key) {
    uint32_t h = 0;
    std::size_t pos = 0;
    while (pos < utf8_key.size()) {
        const char32_t cp = NextCodePoint(utf8_key, pos);
        if (cp >= 0x10000) {
            // Outside the basic plane a character is two UTF-16 code units.
            const uint32_t v = static_cast<uint32_t>(cp) - 0x10000;
            h = h * 65599u + (0xD800u + (v >> 10));
            h = h * 65599u + (0xDC00u + (v & 0x3FFu));
        } else {
            h = h * 65599u + static_cast<uint32_t>(cp);
        }
    }
    return h;
}

}  // namespace plat

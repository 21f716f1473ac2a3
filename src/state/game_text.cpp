/*
 * Reads numbers and separated fields out of text without copying it or reporting errors.
 * ParseGameNumber stops at the first character that is no digit of its base, so text without
 * digits gives 0.
 */
#include "state/game_text.h"

namespace ziblet {

int64_t ParseGameNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned base = 10;
    if (i < text.size() && text[i] == '$') base = 16, ++i;
    else if (i < text.size() && text[i] == '%') base = 2, ++i;
    uint64_t value = 0;  // unsigned: an overlong number wraps and keeps its low bits
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned d;
        if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
        else break;
        // Ends a binary number at a digit from 2 to 9: "%102" gives 2.
        if (d >= base) break;
        value = value * base + d;
    }
    // Negating while unsigned wraps instead of overflowing: "-$1F" gives 31, then -31.
    if (negative) value = 0 - value;
    return static_cast<int64_t>(value);
}

std::string_view TextField(std::string_view text, char sep, int index) {
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        size_t next = text.find(sep, start);
        if (next == std::string_view::npos) return {};
        start = next + 1;
    }
    // Neighbouring separators enclose an empty field: in "a,,c" field 1 is "" and field 2 is "c".
    size_t end = text.find(sep, start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace ziblet

/*
 * Maps an element symbol to its colours through a table built on the first call; the match is
 * exact, so "SI" gets the fallback colours, not those of "Si".
 */
#include "common/element_look.h"

#include <map>

namespace ziblet::tools {

ElementLook LookOfElement(const std::string& element) {
    static const std::map<std::string, ElementLook> looks = {
        {"C", {0x7b838d, 0xffffff}},  {"H", {0xeef2f5, 0x22313f}}, {"O", {0xe8403f, 0xffffff}},
        {"N", {0x3f80f2, 0xffffff}},  {"F", {0xa9e38e, 0x1f3b25}}, {"Si", {0xd8bf8a, 0x3b2d14}},
        {"Br", {0xbc6040, 0xffffff}},
    };
    auto it = looks.find(element);
    return it != looks.end() ? it->second : ElementLook{0x9aa5b1, 0xffffff};
}

}  // namespace ziblet::tools

#pragma once
// The colours an element's sphere is drawn in: its body and its symbol. The art draws the atoms
// in them; the tests find the symbols on the drawn pictures by them.

#include <cstdint>
#include <string>

namespace ziblet::tools {

struct ElementLook {
    uint32_t body = 0;  // 0xRRGGBB
    uint32_t text = 0;
};

// Every body is light enough for the dark bond rods to stand out from it; an element not in the
// table is drawn grey with a white symbol.
ElementLook LookOfElement(const std::string& element);

}  // namespace ziblet::tools

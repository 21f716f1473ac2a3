// Cursor files from anywhere: the parser must refuse what is broken and never read outside.
#include <cstddef>
#include <cstdint>

#include "platform/cursor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::CursorImage image;
    if (plat::ParseCursor(data, size, image)) {
        const bool whole = image.Width > 0 && image.Height > 0 &&
                           image.Pixels.size() == size_t(image.Width) * size_t(image.Height) * 4 &&
                           image.HotX >= 0 && image.HotX < image.Width && image.HotY >= 0 &&
                           image.HotY < image.Height;
        if (!whole) __builtin_trap();
    }
    return 0;
}

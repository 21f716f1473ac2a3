/*
 * Searches kAtomCodes in order, so a code's index sets its sprite: "C3", index 2, gives 22.
 */
#include "state/object_ids.h"

namespace ziblet {

int32_t AtomSprite(const std::string& code) {
    for (int i = 0; i < kAtomPictureCount; ++i)
        if (code == kAtomCodes[static_cast<size_t>(i)]) return FirstAtomPicture + i;
    return -1;
}

}  // namespace ziblet

/*
 * Holds the one Hooks object, built on the first call.
 */
#include "platform/hooks.h"

namespace plat::detail {

Hooks& TheHooks() {
    static Hooks hooks;
    return hooks;
}

}  // namespace plat::detail

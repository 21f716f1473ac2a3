/*
 * Holds the one DecodeWatch that all callers of Watch share.
 */
#include "platform/decode_watch.h"

namespace plat::detail {

DecodeWatch& Watch() {
    static DecodeWatch watch;
    return watch;
}

}  // namespace plat::detail

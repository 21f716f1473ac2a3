// The decode tally: what the PNG and sound decoders spent and made, counted by watching them.

#include "platform/decode_watch.h"
#include "platform/test_seam.h"

namespace plat::seam {

namespace {

DecodeTally& Tally() {
    static DecodeTally tally;
    return tally;
}

int64_t Nanoseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
}

void CountPicture(std::chrono::steady_clock::duration took, int64_t bytes) {
    Tally().pictureNanoseconds += Nanoseconds(took);
    Tally().pictureBytes += bytes;
    ++Tally().pictures;
}

void CountSound(std::chrono::steady_clock::duration took, int64_t bytes) {
    Tally().soundNanoseconds += Nanoseconds(took);
    Tally().soundBytes += bytes;
    ++Tally().sounds;
}

}  // namespace

DecodeTally DecodeTimes() { return Tally(); }

void ResetDecodeTimes() {
    Tally() = DecodeTally{};
    detail::Watch() = detail::DecodeWatch{CountPicture, CountSound};
}

}  // namespace plat::seam

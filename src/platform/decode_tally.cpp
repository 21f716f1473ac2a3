/*
 * Sums time, bytes and counts of decodes in one shared tally, which the seam functions copy out or
 * set back to its defaults.
 */
#include "platform/decode_tally.h"

#include "platform/test_seam.h"

namespace plat {

namespace {

seam::DecodeTally& Tally() {
    static seam::DecodeTally tally;
    return tally;
}

int64_t Nanoseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
}

}  // namespace

namespace detail {

// A decode reported with 0 bytes still adds its time and raises the count.
void AddPictureDecode(std::chrono::steady_clock::duration took, int64_t bytes) {
    Tally().pictureNanoseconds += Nanoseconds(took);
    Tally().pictureBytes += bytes;
    ++Tally().pictures;
}

void AddSoundDecode(std::chrono::steady_clock::duration took, int64_t bytes) {
    Tally().soundNanoseconds += Nanoseconds(took);
    Tally().soundBytes += bytes;
    ++Tally().sounds;
}

}  // namespace detail

namespace seam {

// Gives a copy, so later decodes leave the caller's figures unchanged.
DecodeTally DecodeTimes() { return Tally(); }

void ResetDecodeTimes() { Tally() = DecodeTally{}; }

}  // namespace seam

}  // namespace plat

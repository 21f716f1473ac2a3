// The resampler against the one it replaced (kept in picture_reference.h): every channel within
// 1 of the old output, growing, shrinking, by odd ratios, one way up and the other down, and
// on pictures down to a single pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>

#include "picture_reference.h"
#include "platform/video_internal.h"

namespace {

using plat::detail::Pixels;

struct ResampleCase {
    int w, h, toW, toH;
};

void PrintTo(const ResampleCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h << " to " << c.toW << "x" << c.toH;
}

// Noise with every kind of alpha: clear, nearly clear, half, nearly and fully opaque.
Pixels Noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    const uint32_t alphas[] = {0, 1, 2, 127, 128, 254, 255, 255};
    Pixels p;
    p.w = w;
    p.h = h;
    p.px.resize(size_t(w) * size_t(h));
    for (uint32_t& v : p.px) {
        const uint32_t pick = random();
        const uint32_t alpha = pick % 9 == 8 ? random() & 0xFF : alphas[pick % 8];
        v = alpha << 24 | (random() & 0xFFFFFF);
    }
    return p;
}

int LargestDifference(const Pixels& a, const Pixels& b) {
    int most = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(int((a.px[i] >> shift) & 0xFF) - int((b.px[i] >> shift) & 0xFF)));
    return most;
}

class Resampler : public testing::TestWithParam<ResampleCase> {};

TEST_P(Resampler, MatchesTheOldOneWithinOnePerChannel) {
    const ResampleCase c = GetParam();
    const Pixels from = Noise(c.w, c.h, unsigned(c.w * 7919 + c.h * 104729 + c.toW * 31 + c.toH));
    const Pixels before = ziblet::reference::Resample(from, c.toW, c.toH);
    const Pixels now = plat::detail::Resample(from, c.toW, c.toH);
    ASSERT_EQ(now.w, c.toW);
    ASSERT_EQ(now.h, c.toH);
    ASSERT_EQ(now.px.size(), before.px.size());
    EXPECT_LE(LargestDifference(now, before), 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Resampler, testing::Values(
    ResampleCase{96, 54, 192, 108},    // twice the size, as a 1920 background on a 3840 screen
    ResampleCase{192, 108, 96, 54},    // half
    ResampleCase{192, 120, 168, 105},  // shrunk a little, as to 1680 x 1050
    ResampleCase{192, 108, 137, 77},   // shrunk by an odd ratio, as to 1366 x 768
    ResampleCase{192, 108, 256, 144},  // grown by an odd ratio, as to 2560 x 1440
    ResampleCase{37, 23, 53, 41},      // odd sizes both ways
    ResampleCase{100, 30, 33, 77},     // narrower and taller
    ResampleCase{30, 100, 77, 33},     // wider and lower
    ResampleCase{128, 128, 21, 21},    // a star picture shrunk into a panel
    ResampleCase{300, 200, 7, 5},      // many source pixels to each target pixel
    ResampleCase{1, 1, 5, 3},          // a single pixel grown
    ResampleCase{2, 2, 1, 1},          // to a single pixel
    ResampleCase{3, 1, 1, 7},
    ResampleCase{200, 1, 77, 1},       // one-pixel rows
    ResampleCase{1, 200, 1, 65},
    ResampleCase{64, 1, 200, 1},
    ResampleCase{50, 40, 50, 97},      // only the height changes
    ResampleCase{50, 40, 113, 40}));   // only the width

TEST(ResamplerSize, TheSameSizeGivesThePictureBack) {
    const Pixels from = Noise(13, 9, 1);
    EXPECT_EQ(plat::detail::Resample(from, 13, 9).px, from.px);
}

TEST(ResamplerSize, NoSizeGivesNoPicture) {
    const Pixels from = Noise(13, 9, 2);
    EXPECT_TRUE(plat::detail::Resample(from, 0, 9).px.empty());
    EXPECT_TRUE(plat::detail::Resample(from, 13, -1).px.empty());
    EXPECT_TRUE(plat::detail::Resample(Pixels{}, 4, 4).px.empty());
}

}  // namespace

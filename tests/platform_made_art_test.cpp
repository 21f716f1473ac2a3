// Sprites made when drawn: their pictures are made at the first draw, let go, least recently
// drawn first, when the others must be made and the bound is reached, and made again the same.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/images.h"
#include "platform/sprites.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "png_bytes.h"

namespace {

constexpr int kScreenW = 256, kScreenH = 128;
// Each strip: two frames of 96 x 80 (a file large enough for the quick reading, which keeps it
// to the first draw), shown at 48 x 40: its frames kept take 2 * 48 * 40 * 4 bytes.
constexpr int kFrameW = 96, kFrameH = 80, kShownW = 48, kShownH = 40;
constexpr std::uint64_t kStripBytes = 2 * kShownW * kShownH * 4;

// A file as the game's data holds them, which the quick reading takes without decoding it:
// pixel (x, y) is colour(x, y) as red, green, blue and alpha.
template <typename Colour>
std::vector<std::uint8_t> PlainPng(int w, int h, Colour colour) {
    pngtest::Bytes rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::array<std::uint8_t, 4> c = colour(x, y);
            rgba.insert(rgba.end(), c.begin(), c.end());
        }
    return pngtest::File(pngtest::Header(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), 8, 6),
                         pngtest::Deflated(pngtest::FilteredRows(rgba, w, h, 4, {0})));
}

std::vector<std::uint8_t> StripPng(std::uint32_t seed) {
    return PlainPng(2 * kFrameW, kFrameH, [seed](int x, int y) mutable {
        seed = seed * 1103515245u + 12345u + static_cast<std::uint32_t>(x * 7 + y);
        return std::array<std::uint8_t, 4>{std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8), 255};
    });
}

class MadeArt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::SetUp());
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, kScreenW, kScreenH, "Test"));
        plat::seam::SetFrameWait(false);
        ASSERT_TRUE(plat::CreateSprite(kBack, kScreenW, kScreenH));
        for (int n : {kA, kB, kC}) {
            const std::vector<std::uint8_t> png = StripPng(static_cast<std::uint32_t>(n));
            ASSERT_TRUE(plat::LoadSpritePng(n, png.data(), png.size(), plat::SpriteAlpha::Alpha,
                                            plat::SpriteShown{kFrameW, kFrameH, kShownW, kShownH, true}));
        }
    }
    void TearDown() override {
        plat::CleanUp();
        plat::seam::Reset();
    }
    // One frame drawing the sprites given, each at its clip and size; the screen it shows.
    static std::vector<std::uint8_t> Frame(const std::vector<int>& sprites) {
        plat::DrawSprite(kBack, 0, 0, false);
        int x = 0;
        for (int n : sprites) {
            plat::DrawSprite(n, x, 3, true);
            x += kShownW + 4;
        }
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(px, w, h));
        plat::Present();
        return px;
    }
    static std::vector<bool> Made() {
        return {plat::seam::SpriteMade(kA), plat::seam::SpriteMade(kB), plat::seam::SpriteMade(kC)};
    }
    static constexpr int kA = 10, kB = 11, kC = 12, kBack = 13;
};

TEST_F(MadeArt, LetsGoOfTheLeastRecentlyDrawnAndDrawsItTheSameAgain) {
    plat::seam::SetMadeArtBytes(2 * kStripBytes);
    EXPECT_EQ(Made(), (std::vector<bool>{false, false, false}));
    // A second frame, zoomed and clipped to the second: kept as it was set when made again.
    plat::ClipSprite(kA, kFrameW, 0, kFrameW, kFrameH);
    plat::ZoomSprite(kA, kShownW, kShownH);
    const std::vector<std::uint8_t> first = Frame({kA});
    Frame({kB});
    EXPECT_EQ(Made(), (std::vector<bool>{true, true, false}));
    Frame({kC});
    EXPECT_EQ(Made(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(plat::SpriteWidth(kA), 2 * kFrameW);
    EXPECT_EQ(Frame({kA}), first);
    EXPECT_EQ(Made(), (std::vector<bool>{true, false, true}));
}

TEST_F(MadeArt, NeverLetsGoOfWhatTheFrameDraws) {
    plat::seam::SetMadeArtBytes(kStripBytes);
    const std::vector<std::uint8_t> all = Frame({kA, kB, kC});
    EXPECT_EQ(Made(), (std::vector<bool>{true, true, true}));
    // The next frame's first draw makes nothing: all three stay while drawn.
    EXPECT_EQ(Frame({kA, kB, kC}), all);
    Frame({kC});
    EXPECT_EQ(Made(), (std::vector<bool>{true, true, true}));
    Frame({kA});  // made already: nothing needs room
    EXPECT_EQ(Made(), (std::vector<bool>{true, true, true}));
}

// A background-like sprite fitted to the screen: made only when drawn or measured, as the image
// its fit leaves, opaque, and again the same after it was let go.
TEST_F(MadeArt, AFittedSpriteIsTheImageItsFitLeaves) {
    plat::seam::SetMadeArtBytes(kStripBytes);
    const std::vector<std::uint8_t> png = PlainPng(120, 90, [](int x, int y) {
        return std::array<std::uint8_t, 4>{std::uint8_t(x * 2), std::uint8_t(y * 2), std::uint8_t(x * y), 128};
    });
    int fits = 0;
    auto fit = [&fits](int image) {
        ++fits;
        const int wide = plat::NewImageNumber();
        plat::CreateImage(wide, kScreenW, kScreenH, plat::Colour{0, 0, 0, 255});
        plat::DrawImage(image, wide, 4, 2, 160, 120, false);
        plat::FreeImage(image);
        return wide;
    };
    constexpr int kFitted = 20, kOldWay = 21;
    ASSERT_TRUE(plat::LoadSpriteFittedPng(kFitted, png.data(), png.size(), fit));
    EXPECT_EQ(fits, 0);
    // The same image made the way sprites of pictures were made before: a sprite of its size
    // with the image drawn on it.
    const int image = plat::NewImageNumber();
    ASSERT_TRUE(plat::LoadImagePng(image, png.data(), png.size()));
    const int fitted = fit(image);
    ASSERT_TRUE(plat::CreateSprite(kOldWay, plat::ImageWidth(fitted), plat::ImageHeight(fitted)));
    ASSERT_TRUE(plat::DrawImageToSprite(fitted, kOldWay, 0, 0));
    plat::FreeImage(fitted);
    fits = 0;

    EXPECT_EQ(plat::SpriteWidth(kFitted), kScreenW);
    EXPECT_EQ(plat::SpriteHeight(kFitted), kScreenH);
    EXPECT_EQ(fits, 1);
    auto drawn = [](int n) {
        plat::DrawSprite(n, 0, 0, true);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(px, w, h));
        plat::Present();
        return px;
    };
    const std::vector<std::uint8_t> old = drawn(kOldWay);
    EXPECT_EQ(drawn(kFitted), old);
    EXPECT_EQ(fits, 1);
    Frame({kA});
    EXPECT_FALSE(plat::seam::SpriteMade(kFitted));
    EXPECT_EQ(drawn(kFitted), old);
    EXPECT_EQ(fits, 2);
    // Nothing of the images it made is left.
    EXPECT_EQ(plat::NewImageNumber(), image);
}

TEST_F(MadeArt, FittedBytesThatAreNoPictureMakeNoSprite) {
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(plat::LoadSpriteFittedPng(20, junk, sizeof junk, [](int image) { return image; }));
    EXPECT_FALSE(plat::SpriteExists(20));
}

}  // namespace

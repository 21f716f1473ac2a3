// A zoomed sprite drawn again after its clip or its pixels changed shows the change, and its
// alpha still blends: the software backend's stretched copies never show a stale picture.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "platform/images.h"
#include "platform/sprites.h"
#include "platform/test_seam.h"
#include "platform/video.h"

namespace {

constexpr int kW = 32, kH = 16;

class ZoomedSprite : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::SetUp());
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, kW, kH, "Test"));
        plat::seam::SetFrameWait(false);
        plat::SetBilinearFiltering(false);
        ASSERT_TRUE(plat::CreateSprite(kStrip, 4, 2));
        Paint(0, 0, 2, 2, {255, 0, 0, 255});
        Paint(2, 0, 2, 2, {0, 255, 0, 255});
        plat::ClipSprite(kStrip, 0, 0, 2, 2);
        plat::ZoomSprite(kStrip, 8, 8);
        ASSERT_TRUE(plat::CreateSprite(kBack, kW, kH));
    }
    void TearDown() override {
        plat::CleanUp();
        plat::seam::Reset();
    }
    static void Paint(int x, int y, int w, int h, plat::Colour c) {
        const int image = plat::NewImageNumber();
        ASSERT_TRUE(plat::CreateImage(image, w, h, c));
        ASSERT_TRUE(plat::DrawImageToSprite(image, kStrip, x, y));
        plat::FreeImage(image);
    }
    // Red, green and blue of the screen at (x, y) after drawing the strip on black.
    static std::vector<int> DrawnAt(int x, int y) {
        plat::DrawSprite(kBack, 0, 0, false);
        plat::DrawSprite(kStrip, 0, 0, true);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(px, w, h));
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {px[i + 2], px[i + 1], px[i]};
    }
    static constexpr int kStrip = 10, kBack = 11;
};

TEST_F(ZoomedSprite, ANewClipShowsTheNewFrame) {
    EXPECT_EQ(DrawnAt(4, 4), (std::vector<int>{255, 0, 0}));
    plat::ClipSprite(kStrip, 2, 0, 2, 2);
    EXPECT_EQ(DrawnAt(4, 4), (std::vector<int>{0, 255, 0}));
    plat::ClipSprite(kStrip, 0, 0, 2, 2);
    EXPECT_EQ(DrawnAt(4, 4), (std::vector<int>{255, 0, 0}));
}

TEST_F(ZoomedSprite, NewPixelsAndANewSizeShowAtOnce) {
    EXPECT_EQ(DrawnAt(7, 7), (std::vector<int>{255, 0, 0}));
    Paint(0, 0, 2, 2, {0, 0, 255, 255});
    EXPECT_EQ(DrawnAt(7, 7), (std::vector<int>{0, 0, 255}));
    plat::ZoomSprite(kStrip, 4, 4);
    EXPECT_EQ(DrawnAt(7, 7), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(DrawnAt(3, 3), (std::vector<int>{0, 0, 255}));
}

TEST_F(ZoomedSprite, KeepsItsAlphaWhenBlended) {
    // A 2 x 1 picture: opaque white, then white at alpha 0.
    const std::uint8_t rgba[] = {255, 255, 255, 255, 255, 255, 255, 0};
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = 2;
    img.height = 1;
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_to_memory(&img, nullptr, &size, 0, rgba, 0, nullptr));
    std::vector<std::uint8_t> png(size);
    ASSERT_TRUE(png_image_write_to_memory(&img, png.data(), &size, 0, rgba, 0, nullptr));
    ASSERT_TRUE(plat::LoadSpritePng(kStrip, png.data(), size, plat::SpriteAlpha::Alpha));
    plat::ZoomSprite(kStrip, 8, 4);
    EXPECT_EQ(DrawnAt(1, 1), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(DrawnAt(6, 1), (std::vector<int>{0, 0, 0}));
}

TEST(LargeOpaqueSprite, ShowsItsNewPixelsAtOnce) {
    ASSERT_TRUE(plat::SetUp());
    ASSERT_TRUE(plat::InitSprite());
    ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, 320, 240, "Test"));
    constexpr int kBig = 20;
    ASSERT_TRUE(plat::CreateSprite(kBig, 320, 240));
    auto drawnRed = [] {
        plat::DrawSprite(kBig, 0, 0, false);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(px, w, h));
        return static_cast<int>(px[(100 * w + 200) * 4 + 2]);
    };
    EXPECT_EQ(drawnRed(), 0);
    const int image = plat::NewImageNumber();
    ASSERT_TRUE(plat::CreateImage(image, 320, 240, {255, 0, 0, 255}));
    ASSERT_TRUE(plat::DrawImageToSprite(image, kBig, 0, 0));
    plat::FreeImage(image);
    EXPECT_EQ(drawnRed(), 255);
    plat::CleanUp();
}

}  // namespace

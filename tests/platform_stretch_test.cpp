// A zoomed sprite drawn again after its clip or its pixels changed shows the change, and its
// alpha still blends: the software backend's stretched copies never show a stale picture.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data_pack_fixture.h"
#include "platform/images.h"
#include "platform/sprites.h"
#include "platform/test_seam.h"
#include "platform/video.h"

namespace {

constexpr int kW = 32, kH = 16;

// Works on a 4 x 2 strip of two frames, red on the left and green on the right, of which the red
// one is clipped out and shown at 8 x 8. Each source pixel thus covers 4 x 4 on the screen.
class ZoomedSprite : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::SetUp());
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, kW, kH, "Test"));
        plat::seam::SetFrameWait(false);
        // Smoothing would mix neighbouring colours, and the tests compare exact ones.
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
    // Goes through a temporary image, which is freed as soon as it has been drawn, so the strip
    // must hold the pixels itself from then on.
    static void Paint(int x, int y, int w, int h, plat::Colour c) {
        const int image = plat::NewImageNumber();
        ASSERT_TRUE(plat::CreateImage(image, w, h, c));
        ASSERT_TRUE(plat::DrawImageToSprite(image, kStrip, x, y));
        plat::FreeImage(image);
    }
    // Red, green and blue of the screen at (x, y) after drawing the strip on black.
    static std::vector<int> DrawnAt(int x, int y) {
        // Covers the whole screen without blending, so nothing from an earlier call shows through
        // where the strip is smaller or transparent.
        plat::DrawSprite(kBack, 0, 0, false);
        plat::DrawSprite(kStrip, 0, 0, true);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(px, w, h));
        // Four bytes to a pixel with blue first, hence the reversed order below. On the 32 wide
        // screen (4, 4) starts at (4 * 32 + 4) * 4 = 528, and its red is byte 530.
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {px[i + 2], px[i + 1], px[i]};
    }
    static constexpr int kStrip = 10, kBack = 11;
};

TEST_F(ZoomedSprite, ANewClipShowsTheNewFrame) {
    EXPECT_EQ(DrawnAt(4, 4), (std::vector<int>{255, 0, 0}));
    // Only the clip changes. (4, 4) lies outside an unzoomed 2 x 2 frame, so this also shows that
    // the zoom outlasts a new clip.
    plat::ClipSprite(kStrip, 2, 0, 2, 2);
    EXPECT_EQ(DrawnAt(4, 4), (std::vector<int>{0, 255, 0}));
    plat::ClipSprite(kStrip, 0, 0, 2, 2);
    EXPECT_EQ(DrawnAt(4, 4), (std::vector<int>{255, 0, 0}));
}

TEST_F(ZoomedSprite, NewPixelsAndANewSizeShowAtOnce) {
    // (7, 7) is the last pixel of the 8 x 8 picture. At 4 x 4 it must be background again, and (3,
    // 3) becomes the last one drawn.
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
    // With no buffer libpng only reports the size needed. The second call writes the file into a
    // buffer of that size.
    ASSERT_TRUE(png_image_write_to_memory(&img, nullptr, &size, 0, rgba, 0, nullptr));
    std::vector<std::uint8_t> png(size);
    ASSERT_TRUE(png_image_write_to_memory(&img, png.data(), &size, 0, rgba, 0, nullptr));
    ASSERT_TRUE(plat::LoadSpritePng(kStrip, png.data(), size, plat::SpriteAlpha::Alpha));
    // Each of the two pixels becomes 4 x 4, so x = 1 falls in the opaque one and x = 6 in the
    // clear one, where the black background must show.
    plat::ZoomSprite(kStrip, 8, 4);
    EXPECT_EQ(DrawnAt(1, 1), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(DrawnAt(6, 1), (std::vector<int>{0, 0, 0}));
}

// The sprite is as large as the screen, drawn without zoom or blending, which is a different case
// from the small zoomed strip above.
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
        // Byte 2 of a pixel is its red, here at (200, 100).
        return static_cast<int>(px[(100 * w + 200) * 4 + 2]);
    };
    // This first draw is needed: it gives the backend the chance to keep a copy, which the draw
    // after the change must not show.
    EXPECT_EQ(drawnRed(), 0);
    const int image = plat::NewImageNumber();
    ASSERT_TRUE(plat::CreateImage(image, 320, 240, {255, 0, 0, 255}));
    ASSERT_TRUE(plat::DrawImageToSprite(image, kBig, 0, 0));
    plat::FreeImage(image);
    EXPECT_EQ(drawnRed(), 255);
    plat::CleanUp();
}

}  // namespace

// A strip kept only as its frames are drawn shows every frame, and any other clip or size, as
// the whole picture zoomed would.
struct ShownCase {
    const char* name;
    // The size of one frame in the picture, then the size it is drawn at.
    int frameW, frameH, shownW, shownH;
    bool bilinear, whenDrawn;
    plat::SpriteAlpha alpha;
};

// A picture of three frames side by side and two rows of them, every pixel its own, some
// black, some see-through.
std::vector<std::uint8_t> StripPng(int fw, int fh) {
    // A fixed start gives the same picture on every run and for every call with the same size, so
    // two loads of it can be compared.
    std::uint32_t seed = 12345;
    // Called pixel by pixel, row by row.
    return ziblet::fixture::Png(3 * fw, 2 * fh, [&seed](int, int) {
        // The unsigned product wraps at 32 bits by definition, so the sequence is the same on
        // every platform.
        seed = seed * 1103515245u + 12345u;
        // True when the top four bits are 0, about one pixel in 16.
        const bool black = (seed >> 28) == 0;
        // The top five bits are 1 for about one pixel in 32, and those also pass the test for
        // black, so a see-through pixel is 0 in all four bytes. The alpha of the others lies
        // between 128 and 255, and black ones that are not see-through get 128 to 131.
        std::uint32_t c = (seed >> 27) == 1 ? 0 : static_cast<std::uint8_t>(128 + (seed >> 25));
        for (int k = 0; k < 3; ++k)
            c = c << 8 | (black ? 0u : static_cast<std::uint8_t>(seed >> (8 * k + 3)));
        // Alpha has been shifted up to the top byte by now, with the three colour bytes below it.
        return c;
    });
}

// Compares one strip loaded in two ways. Everything is set up anew for each case, so no sprite
// kept from one case can serve another.
class ShownStrip : public ::testing::TestWithParam<ShownCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::SetUp());
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, 96, 64, "Test"));
        plat::seam::SetFrameWait(false);
        // Chosen before the strips are loaded, so both are made and drawn under the same filter.
        plat::SetBilinearFiltering(GetParam().bilinear);
        ASSERT_TRUE(plat::CreateSprite(kBack, 96, 64));
    }
    void TearDown() override {
        plat::CleanUp();
        plat::seam::Reset();
    }
    // The screen after drawing sprite n, clipped and zoomed so, over a grey background.
    static std::vector<std::uint8_t> Drawn(int n, int x, int y, int cw, int ch, int dw, int dh) {
        // Repainted for each picture, since the screens are compared whole and anything left over
        // would count as a difference.
        plat::DrawSprite(kBack, 0, 0, false);
        // The clip is given in pixels of the full picture, also for a strip that is kept at
        // another size, so callers need not know how a sprite is stored.
        plat::ClipSprite(n, x, y, cw, ch);
        plat::ZoomSprite(n, dw, dh);
        // Drawn off the corner, so that a wrong position shows as well as wrong pixels.
        plat::DrawSprite(n, 3, 2, true);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(px, w, h));
        return px;
    }
    static constexpr int kWhole = 30, kShown = 31, kBack = 32;
};

TEST_P(ShownStrip, DrawsAsTheWholePictureZoomed) {
    const ShownCase& c = GetParam();
    const std::vector<std::uint8_t> png = StripPng(c.frameW, c.frameH);
    // Loaded without a shown size, this sprite is the reference that the other one is held
    // against.
    ASSERT_TRUE(plat::LoadSpritePng(kWhole, png.data(), png.size(), c.alpha));
    ASSERT_TRUE(plat::LoadSpritePng(kShown, png.data(), png.size(), c.alpha,
                                    plat::SpriteShown{c.frameW, c.frameH, c.shownW, c.shownH, c.whenDrawn}));
    // The strip still reports the size of the file, whatever is kept of it: frames of 16 x 24 give
    // 48 x 48, even when they are shown at 8 x 12.
    EXPECT_EQ(plat::SpriteWidth(kShown), 3 * c.frameW);
    EXPECT_EQ(plat::SpriteHeight(kShown), 2 * c.frameH);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE("frame " + std::to_string(col) + "," + std::to_string(row));
            const int x = col * c.frameW, y = row * c.frameH;
            // The whole screens are compared, so a pixel drawn outside the frame, or taken from
            // the frame beside it, fails too.
            EXPECT_EQ(Drawn(kShown, x, y, c.frameW, c.frameH, c.shownW, c.shownH),
                      Drawn(kWhole, x, y, c.frameW, c.frameH, c.shownW, c.shownH));
        }
    // The first frame unzoomed is stretched back from the one kept, as near as that goes: only
    // its size is checked to be drawn.
    const std::vector<std::uint8_t> back = Drawn(kBack, 0, 0, 96, 64, 96, 64);
    EXPECT_NE(Drawn(kShown, 0, 0, c.frameW, c.frameH, c.frameW, c.frameH), back);
}

// Covers an exact half, an uneven ratio, growing, and frames shown at their own size, where
// nothing needs stretching. The last case makes black transparent, for which StripPng mixes in its
// black pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownStrip,
    ::testing::Values(ShownCase{"HalvedSmoothed", 16, 24, 8, 12, true, false, plat::SpriteAlpha::Alpha},
                      ShownCase{"HalvedNearest", 16, 24, 8, 12, false, false, plat::SpriteAlpha::Alpha},
                      ShownCase{"UnevenSmoothed", 20, 14, 13, 9, true, false, plat::SpriteAlpha::Alpha},
                      ShownCase{"GrownSmoothed", 8, 6, 20, 15, true, false, plat::SpriteAlpha::Alpha},
                      ShownCase{"OwnSize", 16, 24, 16, 24, true, false, plat::SpriteAlpha::Alpha},
                      ShownCase{"AtFirstDraw", 16, 24, 8, 12, true, true, plat::SpriteAlpha::Alpha},
                      ShownCase{"OwnSizeAtFirstDraw", 16, 24, 16, 24, true, true, plat::SpriteAlpha::Alpha},
                      ShownCase{"BlackSeeThrough", 16, 24, 8, 12, true, false,
                                plat::SpriteAlpha::BlackTransparent}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

TEST(ShownStripBytes, ThatDoNotDecodeMakeNoSprite) {
    ASSERT_TRUE(plat::SetUp());
    ASSERT_TRUE(plat::InitSprite());
    ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, 32, 32, "Test"));
    // Begins as a PNG file does but goes wrong within the eight-byte signature.
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7};
    // Even with the last field true, which the cases above use for a strip made at its first draw,
    // bad bytes must be refused by the load itself and leave no sprite.
    for (const bool lazy : {false, true}) {
        EXPECT_FALSE(plat::LoadSpritePng(40, junk, sizeof junk, plat::SpriteAlpha::Alpha,
                                         plat::SpriteShown{4, 4, 2, 2, lazy}));
        EXPECT_FALSE(plat::SpriteExists(40));
    }
    plat::CleanUp();
}

// A screen reopened loads its art again: what the closed screen's sprites were decoded to is
// taken again without decoding when nothing it depends on changed, and draws the same.
struct ReopenCase {
    const char* name;
    bool shown;           // kept as drawn, frames of 8 x 12 shown at 4 x 6
    int shownAgain;       // the shown width asked for after the reopen
    bool drawnOn;         // the sprite's pixels changed before the close
    bool presentedFirst;  // a frame presented on the new screen before the loading
    // Pictures decoded by the first load on the new screen: 0 where the earlier result can be
    // taken again, 1 where it cannot.
    int decodesAgain;
};

class ReopenedScreen : public ::testing::TestWithParam<ReopenCase> {
protected:
    void TearDown() override {
        plat::CleanUp();
        plat::seam::Reset();
    }
    // Both openings use the same mode and size, so the screen itself gives no reason to decode
    // again.
    static bool Open() {
        return plat::OpenScreen(plat::ScreenMode::Windowed, 48, 32, "Test");
    }
    bool Load(const std::vector<std::uint8_t>& png, int shownWidth) {
        const ReopenCase& c = GetParam();
        if (!c.shown) return plat::LoadSpritePng(kArt, png.data(), png.size(), plat::SpriteAlpha::Alpha);
        // The height stays at 6, so the width alone decides whether the shown size is the same as
        // before. Without c.shown the width plays no part.
        return plat::LoadSpritePng(kArt, png.data(), png.size(), plat::SpriteAlpha::Alpha,
                                   plat::SpriteShown{8, 12, shownWidth, 6, false});
    }
    static std::vector<std::uint8_t> Drawn() {
        plat::DrawSprite(kBack, 0, 0, false);
        // Takes the second frame of the upper row at 4 x 6, also in the case that asked for a
        // width of 5. What is compared is two loads of the same kind, not two sizes.
        plat::ClipSprite(kArt, 8, 0, 8, 12);
        plat::ZoomSprite(kArt, 4, 6);
        plat::DrawSprite(kArt, 2, 2, true);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(px, w, h));
        return px;
    }
    static constexpr int kArt = 50, kBack = 51;
};

TEST_P(ReopenedScreen, TakesTheDecodedArtAgainWhereNothingChanged) {
    const ReopenCase& c = GetParam();
    ASSERT_TRUE(plat::SetUp());
    ASSERT_TRUE(plat::InitSprite());
    ASSERT_TRUE(Open());
    plat::seam::SetFrameWait(false);
    plat::SetBilinearFiltering(true);
    const std::vector<std::uint8_t> png = StripPng(8, 12);
    ASSERT_TRUE(Load(png, 4));
    // A 2 x 2 patch makes the sprite differ from its file. Taking its pixels again would bring the
    // patch back, so this case must decode.
    if (c.drawnOn) {
        const int image = plat::NewImageNumber();
        ASSERT_TRUE(plat::CreateImage(image, 2, 2, {9, 9, 9, 255}));
        ASSERT_TRUE(plat::DrawImageToSprite(image, kArt, 0, 0));
        plat::FreeImage(image);
    }
    plat::CloseScreen();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(plat::CreateSprite(kBack, 48, 32));
    // Presenting a frame ends the time in which the closed screen's art can be taken again, so the
    // load below has to decode.
    if (c.presentedFirst) plat::Present();
    // Clears the count of the first load, so that the next one is measured alone.
    plat::seam::ResetDecodeTimes();
    ASSERT_TRUE(Load(png, c.shownAgain));
    EXPECT_EQ(plat::seam::DecodeTimes().pictures, c.decodesAgain);
    // Three frames of 8 give 24 for both widths, also for the strip whose frames are kept 4 or 5
    // wide.
    EXPECT_EQ(plat::SpriteWidth(kArt), 24);
    EXPECT_EQ(plat::SpriteDisplayWidth(kArt), 24);
    // Read before the next load, which puts a new sprite under the same number.
    const std::vector<std::uint8_t> again = Drawn();
    // The same file decoded afresh draws the same.
    ASSERT_TRUE(Load(png, c.shownAgain));
    EXPECT_EQ(again, Drawn());
}

// The first two cases change nothing and decode nothing. Each of the others changes one thing, the
// shown size, the pixels or the moment of loading, and that alone must cost a decode.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReopenedScreen,
    ::testing::Values(ReopenCase{"Whole", false, 4, false, false, 0},
                      ReopenCase{"KeptAsDrawn", true, 4, false, false, 0},
                      ReopenCase{"ShownAtAnotherSize", true, 5, false, false, 1},
                      ReopenCase{"DrawnOnBeforeTheClose", false, 4, true, false, 1},
                      ReopenCase{"LoadedAfterTheFirstFrame", false, 4, false, true, 1}),
    [](const ::testing::TestParamInfo<ReopenCase>& info) { return std::string(info.param.name); });

// An image loaded again from the file it holds, untouched, is kept as it is; one whose pixels
// changed since is decoded again.
struct ImageAgainCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything. What they
    // need comes in as the image number.
    void (*change)(int image);
    int decodesAgain;
};

class ImageLoadedAgain : public ::testing::TestWithParam<ImageAgainCase> {};

TEST_P(ImageLoadedAgain, IsDecodedAgainOnlyWhenItChanged) {
    // Images need neither InitSprite nor an open screen here.
    ASSERT_TRUE(plat::SetUp());
    const std::vector<std::uint8_t> png = StripPng(4, 3);
    constexpr int kImage = 60;
    ASSERT_TRUE(plat::LoadImagePng(kImage, png.data(), png.size()));
    // Frames of 4 x 3 make a picture of 12 x 6, all of which is read. Reading must not count as a
    // change, or the untouched image would be decoded again.
    std::vector<std::uint32_t> loaded;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) loaded.push_back(plat::ImagePixel(kImage, x, y));
    GetParam().change(kImage);
    plat::seam::ResetDecodeTimes();
    ASSERT_TRUE(plat::LoadImagePng(kImage, png.data(), png.size()));
    EXPECT_EQ(plat::seam::DecodeTimes().pictures, GetParam().decodesAgain);
    std::vector<std::uint32_t> again;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) again.push_back(plat::ImagePixel(kImage, x, y));
    // Holds for the changed images too: the second load must bring back every pixel of the file,
    // not just report success.
    EXPECT_EQ(again, loaded);
    plat::CleanUp();
    plat::seam::Reset();
}

// The replaced image is given the same 12 x 6 size, so a comparison of sizes would not notice the
// change. The freed one leaves nothing that could be kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageLoadedAgain,
    ::testing::Values(ImageAgainCase{"Untouched", [](int) {}, 0},
                      ImageAgainCase{"Filled", [](int n) { plat::FillImageBox(n, 0, 0, 2, 2, {1, 2, 3, 255}); }, 1},
                      ImageAgainCase{"Resampled", [](int n) { plat::ResampleImage(n, 5, 5); }, 1},
                      ImageAgainCase{"DrawnOn", [](int n) { plat::DrawImage(n, n, 1, 1, 0, 0, false); }, 1},
                      ImageAgainCase{"Replaced", [](int n) { plat::CreateImage(n, 12, 6, {0, 0, 0, 255}); }, 1},
                      ImageAgainCase{"Freed", [](int n) { plat::FreeImage(n); }, 1}),
    [](const ::testing::TestParamInfo<ImageAgainCase>& info) { return std::string(info.param.name); });

// Art taken back by a reopened screen outlives the screen that made it: freed while a draw of it
// still waits for the frame, it is drawn as it was, through the new screen.
TEST(ReopenedScreenArt, FreedWhileItsDrawWaitsIsDrawnAsItWas) {
    constexpr int kArt = 50, kBack = 51;
    const std::vector<std::uint8_t> png = StripPng(8, 12);
    std::vector<std::uint8_t> frames[2];
    // Runs the same scene twice, from SetUp to CleanUp, so that the two frames differ in nothing
    // but the FreeSprite call. The flag also picks the slot: 0 for the sprite kept, 1 for the
    // sprite freed.
    for (const bool freed : {false, true}) {
        ASSERT_TRUE(plat::SetUp());
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, 48, 32, "Test"));
        plat::seam::SetFrameWait(false);
        ASSERT_TRUE(plat::LoadSpritePng(kArt, png.data(), png.size(), plat::SpriteAlpha::Alpha));
        plat::CloseScreen();
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, 48, 32, "Test"));
        plat::seam::ResetDecodeTimes();
        ASSERT_TRUE(plat::LoadSpritePng(kArt, png.data(), png.size(), plat::SpriteAlpha::Alpha));
        EXPECT_EQ(plat::seam::DecodeTimes().pictures, 0);  // taken back, not decoded
        ASSERT_TRUE(plat::CreateSprite(kBack, 48, 32));
        plat::DrawSprite(kBack, 0, 0, false);
        plat::DrawSprite(kArt, 2, 2, true);
        // Comes after the draw was asked for and before the frame is presented, so the waiting
        // draw has to keep the pixels alive by itself.
        if (freed) plat::FreeSprite(kArt);
        plat::Present();
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(frames[freed], w, h));
        plat::CleanUp();
        plat::seam::Reset();
    }
    EXPECT_EQ(frames[0], frames[1]);
}

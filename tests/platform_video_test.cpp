// The screen, sprites, images and text of the platform layer, run headless.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/images.h"
#include "platform/input.h"
#include "platform/sprites.h"
#include "platform/test_seam.h"
#include "platform/text.h"
#include "platform/video.h"
#include "platform/video_internal.h"

namespace {

// The four bytes lie in the order of PNG_FORMAT_RGBA without padding, so a vector of these can go
// to libpng as it is.
struct Rgba {
    std::uint8_t r, g, b, a;
};

// PNG bytes of a w x h picture given row by row.
std::vector<std::uint8_t> Png(int w, int h, const std::vector<Rgba>& pixels) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w);
    img.height = static_cast<png_uint_32>(h);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, the first call only works out the size; the second writes the bytes. The row
    // stride of 0 means tightly packed rows, so pixels must hold w * h entries.
    EXPECT_TRUE(png_image_write_to_memory(&img, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::vector<std::uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&img, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

constexpr int kW = 64, kH = 48;
// ImagePixel returns this colour as 0xFF0000FF, the value that Inked takes for untouched ground.
constexpr plat::Colour kBlue{0, 0, 255, 255};

// Opens a small window with all input set up before each test and takes everything down
// afterwards, so sprites, images and injected input do not carry over. Drawing goes to the back
// buffer, which ScreenAt reads without a call to Present.
class PlatformVideo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::SetUp());
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::InitKeyboard());
        ASSERT_TRUE(plat::InitMouse());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, kW, kH, "Test"));
        plat::seam::SetFrameWait(false);
    }
    // GoogleTest runs this even after a failed SetUp, so it may meet a platform that is only
    // partly set up.
    void TearDown() override {
        plat::CleanUp();
        plat::seam::Reset();
    }

    // Paints the whole back buffer blue through a sprite.
    static void BlueBackground() {
        // Numbers are asked for rather than fixed, so the helper does not overwrite the low
        // numbers the tests use themselves. A failed ASSERT in here ends the helper only, not the
        // test that called it.
        const int img = plat::NewImageNumber(), sp = plat::NewSpriteNumber();
        ASSERT_TRUE(plat::CreateImage(img, kW, kH, kBlue));
        ASSERT_TRUE(plat::CreateSprite(sp, kW, kH));
        ASSERT_TRUE(plat::DrawImageToSprite(img, sp, 0, 0));
        plat::DrawSprite(sp, 0, 0, false);
        plat::FreeImage(img);
        plat::FreeSprite(sp);
    }

    // The screen comes as blue, green, red, alpha and is put into Rgba order here. On the 64 wide
    // screen, (10, 0) starts at byte 40. The position must lie inside the screen, since it is not
    // checked.
    static Rgba ScreenAt(int x, int y) {
        std::vector<std::uint8_t> bgra;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(bgra, w, h));
        const std::size_t i = (std::size_t(y) * w + x) * 4;
        return Rgba{bgra[i + 2], bgra[i + 1], bgra[i], bgra[i + 3]};
    }
};

// Alpha is left out of the comparison; the tolerance is for blended colours, where rounding may
// differ by a step or so.
void ExpectRgb(Rgba got, int r, int g, int b, int tolerance = 0) {
    EXPECT_NEAR(got.r, r, tolerance);
    EXPECT_NEAR(got.g, g, tolerance);
    EXPECT_NEAR(got.b, b, tolerance);
}

TEST_F(PlatformVideo, OpaqueDrawIgnoresAlphaAndBlendedDrawMixes) {
    BlueBackground();
    const auto png = Png(1, 1, {{255, 0, 0, 128}});
    ASSERT_TRUE(plat::LoadSpritePng(1, png.data(), png.size(), plat::SpriteAlpha::Alpha));
    plat::DrawSprite(1, 0, 0, false);
    plat::DrawSprite(1, 10, 0, true);
    ExpectRgb(ScreenAt(0, 0), 255, 0, 0);
    // Alpha 128 keeps 128/255 of the red and 127/255 of the blue below, which gives (128, 0, 127).
    // The pixel beside it is still pure blue, since the sprite is one pixel wide.
    ExpectRgb(ScreenAt(10, 0), 128, 0, 127, 2);
    ExpectRgb(ScreenAt(11, 0), 0, 0, 255);
}

TEST_F(PlatformVideo, BlackTransparentSpriteLeavesItsBlackOut) {
    BlueBackground();
    // The alpha values point the wrong way on purpose: the black pixel is fully opaque and the
    // white one nearly clear, so the result can only come from the black colour rule.
    const auto png = Png(2, 1, {{0, 0, 0, 255}, {255, 255, 255, 10}});
    ASSERT_TRUE(plat::LoadSpritePng(11, png.data(), png.size(), plat::SpriteAlpha::BlackTransparent));
    plat::DrawSprite(11, 5, 5, false);  // the game draws its icons opaque
    ExpectRgb(ScreenAt(5, 5), 0, 0, 255);
    ExpectRgb(ScreenAt(6, 5), 255, 255, 255);  // no alpha: the picture's own is dropped
}

TEST_F(PlatformVideo, ClipSelectsTheSourceAndZoomTheDisplayedSize) {
    const auto png = Png(4, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
    ASSERT_TRUE(plat::LoadSpritePng(20, png.data(), png.size(), plat::SpriteAlpha::Alpha));
    // The clip takes columns 1 and 2, green and blue. Zoomed to 4 by 2, each covers two screen
    // columns, hence green at 0 and 1 and blue at 2 and 3.
    plat::ClipSprite(20, 1, 0, 2, 1);
    plat::ZoomSprite(20, 4, 2);
    EXPECT_EQ(plat::SpriteWidth(20), 4);
    EXPECT_EQ(plat::SpriteDisplayWidth(20), 4);
    EXPECT_EQ(plat::SpriteDisplayHeight(20), 2);
    plat::DrawSprite(20, 0, 0, false);
    for (int y = 0; y < 2; ++y) {
        ExpectRgb(ScreenAt(0, y), 0, 255, 0);
        ExpectRgb(ScreenAt(1, y), 0, 255, 0);
        ExpectRgb(ScreenAt(2, y), 0, 0, 255);
        ExpectRgb(ScreenAt(3, y), 0, 0, 255);
    }
    // A clip keeps the zoom, and a clip outside the picture draws nothing.
    plat::ClipSprite(20, 3, 0, 5, 1);
    // This clip starts at column 3 and asks for 5 columns of a picture that has 4, yet the
    // displayed size stays the zoomed one.
    EXPECT_EQ(plat::SpriteDisplayWidth(20), 4);
    // The ground is painted afresh, so the blue pixel below shows that the clip at column 10 drew
    // nothing over it.
    BlueBackground();
    plat::ClipSprite(20, 10, 0, 1, 1);
    plat::DrawSprite(20, 0, 0, false);
    ExpectRgb(ScreenAt(0, 0), 0, 0, 255);
}

TEST_F(PlatformVideo, RotationAddsToTheAngleAndTurnsAboutTheCentre) {
    std::vector<Rgba> px;
    // The left half is red and the right half green, so half a turn swaps the sides.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) px.push_back(x < 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255});
    const auto png = Png(4, 4, px);
    ASSERT_TRUE(plat::LoadSpritePng(120, png.data(), png.size(), plat::SpriteAlpha::Alpha));
    plat::RotateSprite(120, 90.0);
    plat::RotateSprite(120, 90.0);
    EXPECT_DOUBLE_EQ(plat::SpriteAngle(120), 180.0);
    plat::DrawSprite(120, 8, 8, false);
    // The sprite covers 8 to 11 both ways. Turned by 180 degrees about its centre it stays in that
    // square, and (8, 9) shows what was at (3, 2), which is green. About a corner it would have
    // left the square.
    ExpectRgb(ScreenAt(8, 9), 0, 255, 0);
    ExpectRgb(ScreenAt(11, 10), 255, 0, 0);
}

TEST_F(PlatformVideo, GrabCopiesTheUnpresentedBackBuffer) {
    BlueBackground();
    const auto png = Png(1, 1, {{10, 20, 30, 255}});
    ASSERT_TRUE(plat::LoadSpritePng(5, png.data(), png.size(), plat::SpriteAlpha::Alpha));
    plat::DrawSprite(5, 3, 2, false);
    ASSERT_TRUE(plat::GrabScreen(0, 0, 0, kW, kH));
    std::vector<std::uint8_t> grab;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::SpritePixels(0, grab, w, h));
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    // The pixel drawn at (3, 2) starts at byte (2 * 64 + 3) * 4 = 524. Bytes come in the order
    // blue, green, red, so 10, 20, 30 is read back as 30, 20, 10.
    const std::size_t i = (2 * kW + 3) * 4;
    EXPECT_EQ(grab[i + 0], 30);
    EXPECT_EQ(grab[i + 1], 20);
    EXPECT_EQ(grab[i + 2], 10);
    EXPECT_EQ(grab[0], 255);  // blue elsewhere
    // A copy keeps pixels and alpha.
    const auto half = Png(1, 1, {{1, 2, 3, 77}});
    ASSERT_TRUE(plat::LoadSpritePng(1, half.data(), half.size(), plat::SpriteAlpha::Alpha));
    // An alpha of 77 would be lost if the copy were made by drawing opaque or by blending; it has
    // to arrive unchanged.
    ASSERT_TRUE(plat::CopySprite(1, 2));
    ASSERT_TRUE(plat::SpritePixels(2, grab, w, h));
    EXPECT_EQ(grab[3], 77);
    EXPECT_EQ(grab[2], 1);
}

TEST_F(PlatformVideo, ImagesFillDrawAndGoIntoSprites) {
    ASSERT_TRUE(plat::CreateImage(6, 8, 2, {255, 255, 255, 255}));
    // Colours read back as alpha, red, green, blue from the top byte down. The box starts at
    // column 1 and is 2 wide, so columns 1 and 2 turn red and column 3 stays white.
    plat::FillImageBox(6, 1, 0, 2, 1, {255, 0, 0, 255});
    EXPECT_EQ(plat::ImagePixel(6, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(plat::ImagePixel(6, 1, 0), 0xFFFF0000u);
    EXPECT_EQ(plat::ImagePixel(6, 3, 0), 0xFFFFFFFFu);
    ASSERT_TRUE(plat::CreateImage(7, 1, 1, {0, 0, 0, 128}));
    ASSERT_TRUE(plat::DrawImage(7, 6, 0, 1));
    // Black at alpha 128 over white leaves 255 * 127 / 255 = 127, while the picture below stays
    // fully opaque.
    EXPECT_NEAR(plat::ImagePixel(6, 0, 1) & 0xFF, 127, 1);
    EXPECT_EQ(plat::ImagePixel(6, 0, 1) >> 24, 0xFFu);
    // The 2 by 2 target covers columns 4 and 5 in both rows. With blending off, the source's alpha
    // of 128 replaces the opaque white instead of mixing with it.
    ASSERT_TRUE(plat::DrawImage(7, 6, 4, 0, 2, 2, false));  // scaled, replacing
    EXPECT_EQ(plat::ImagePixel(6, 5, 1), 0x80000000u);
    // The sprite takes the picture's top-left part.
    ASSERT_TRUE(plat::CreateSprite(10, 2, 1));
    ASSERT_TRUE(plat::DrawImageToSprite(6, 10, 0, 0));
    plat::DrawSprite(10, 0, 0, false);
    ExpectRgb(ScreenAt(0, 0), 255, 255, 255);
    ExpectRgb(ScreenAt(1, 0), 255, 0, 0);
}

TEST_F(PlatformVideo, ResampleAveragesWhenShrinkingAndInterpolatesWhenGrowing) {
    ASSERT_TRUE(plat::CreateImage(6, 4, 4, {0, 0, 0, 255}));
    // A chessboard of single pixels: each 2 by 2 block holds two black and two white ones, so its
    // average is 127.5. Picking one pixel per block would give 0 or 255.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if ((x + y) % 2) plat::FillImageBox(6, x, y, 1, 1, {255, 255, 255, 255});
    ASSERT_TRUE(plat::ResampleImage(6, 2, 2));
    EXPECT_EQ(plat::ImageWidth(6), 2);
    EXPECT_NEAR(plat::ImagePixel(6, 1, 1) & 0xFF, 128, 1);

    ASSERT_TRUE(plat::CreateImage(7, 2, 1, {0, 0, 0, 255}));
    plat::FillImageBox(7, 1, 0, 1, 1, {255, 255, 255, 255});
    ASSERT_TRUE(plat::ResampleImage(7, 8, 1));
    EXPECT_EQ(plat::ImagePixel(7, 0, 0) & 0xFF, 0u);
    EXPECT_EQ(plat::ImagePixel(7, 7, 0) & 0xFF, 255u);
    // Between the black and the white end the values may only rise or stay level, so overshoot or
    // ripple from the filter would fail here.
    for (int x = 1; x < 8; ++x) EXPECT_LE(plat::ImagePixel(7, x - 1, 0) & 0xFF, plat::ImagePixel(7, x, 0) & 0xFF);

    // A transparent pixel lends no colour: red next to clear stays red.
    ASSERT_TRUE(plat::CreateImage(8, 2, 1, {0, 255, 0, 0}));
    plat::FillImageBox(8, 0, 0, 1, 1, {255, 0, 0, 255});
    ASSERT_TRUE(plat::ResampleImage(8, 1, 1));
    EXPECT_EQ(plat::ImagePixel(8, 0, 0) & 0x00FFFFFFu, 0xFF0000u);
    EXPECT_NEAR(plat::ImagePixel(8, 0, 0) >> 24, 128, 1);
}

// Adds font 0 on top of the open screen; the tests of the plain fixture run without any font,
// which one of them relies on.
class PlatformText : public PlatformVideo {
protected:
    void SetUp() override {
        PlatformVideo::SetUp();
        ASSERT_TRUE(plat::LoadFont(0, "Arial", 30.0, true));
    }

    // The box of the pixels that are no longer the fill colour.
    struct Box {
        // The box starts inside out, so the first inked pixel sets all four sides. If nothing was
        // drawn, x1 stays -1, which is what the callers test for. The sides are inclusive.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    };
    // Works only on images that were filled with kBlue, since any other colour counts as ink.
    static Box Inked(int image) {
        Box b;
        for (int y = 0; y < plat::ImageHeight(image); ++y)
            for (int x = 0; x < plat::ImageWidth(image); ++x)
                if (plat::ImagePixel(image, x, y) != 0xFF0000FFu) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x);
                    b.y1 = std::max(b.y1, y);
                }
        return b;
    }
};

TEST_F(PlatformText, MeasureGrowsWithTextAndSize) {
    const auto shortText = plat::MeasureText(0, "START");
    const auto longText = plat::MeasureText(0, "START START");
    EXPECT_GT(longText.width, shortText.width);
    // The height belongs to the font's line, not to the letters, so more text on one line leaves
    // it as it was.
    EXPECT_DOUBLE_EQ(longText.height, shortText.height);
    plat::SetFontSize(0, 67.5);
    const auto big = plat::MeasureText(0, "START");
    plat::SetFontSize(0, 40.5);
    const auto small = plat::MeasureText(0, "START");
    EXPECT_DOUBLE_EQ(plat::FontSize(0), 40.5);
    // Both measures should grow by 67.5 / 40.5, about 1.67; the slack leaves room for rounding at
    // the two sizes.
    EXPECT_NEAR(big.width / small.width, 67.5 / 40.5, 0.05);
    EXPECT_NEAR(big.height / small.height, 67.5 / 40.5, 0.05);
    // The line height includes the line spacing: more than the size in pixels.
    EXPECT_GT(small.height, 40.5);
}

TEST_F(PlatformText, FamiliesResolveToTheirFaces) {
    ASSERT_TRUE(plat::LoadFont(1, "Courier New", 20.0, false));
    // Equal widths for the narrowest and the widest letters mean a fixed-pitch face was found.
    // Font 0 must be proportional, which also shows that the two names do not end in the same
    // face.
    EXPECT_DOUBLE_EQ(plat::MeasureText(1, "iiii").width, plat::MeasureText(1, "MMMM").width);
    EXPECT_LT(plat::MeasureText(0, "iiii").width, plat::MeasureText(0, "MMMM").width);
}

TEST_F(PlatformText, DrawnTextLandsInItsLayoutBox) {
    ASSERT_TRUE(plat::CreateImage(6, 300, 80, kBlue));
    const auto size = plat::MeasureText(0, "Hello");
    ASSERT_TRUE(plat::DrawText(0, 6, 10.4, 5.0, "Hello", {255, 255, 255, 255}));
    const Box b = Inked(6);
    ASSERT_GE(b.x1, 0) << "nothing drawn";
    EXPECT_GE(b.x0, 10);
    EXPECT_GE(b.y0, 5);
    EXPECT_LE(b.x1, 10 + size.width);
    EXPECT_LE(b.y1, 5 + size.height);
    // The corner of the box need not be an inked pixel itself; it has to be opaque either way, as
    // text drawn on an opaque image must not lower its alpha.
    EXPECT_EQ(plat::ImagePixel(6, b.x0, b.y0) >> 24, 0xFFu);
}

TEST_F(PlatformText, ParagraphWrapsCentresAndStaysInItsBox) {
    const std::string text = "one two three four five six seven eight nine ten";
    const double lh = plat::MeasureText(0, "x").height;
    const double height = plat::MeasureParagraph(0, text, 150.0);
    EXPECT_GE(height, 3 * lh);
    // The last argument caps the height, so text that needs three lines or more is reported as
    // two.
    EXPECT_DOUBLE_EQ(plat::MeasureParagraph(0, text, 150.0, lh * 2), lh * 2);
    EXPECT_DOUBLE_EQ(plat::MeasureParagraph(0, "a\nb", 150.0), 2 * lh);
    // A carriage return before the line feed must not count as a further line, while the empty
    // line in the next case takes up full height.
    EXPECT_DOUBLE_EQ(plat::MeasureParagraph(0, "a\r\nb", 150.0), 2 * lh);
    EXPECT_DOUBLE_EQ(plat::MeasureParagraph(0, "a\n\nb", 150.0), 3 * lh);

    ASSERT_TRUE(plat::CreateImage(6, 300, 300, kBlue));
    // The box runs from 20 to 170 across and from 10 to two lines below that, so neither a long
    // line nor a third line may leave ink beyond those edges.
    ASSERT_TRUE(plat::DrawParagraph(0, 6, 20, 10, 150, lh * 2, text, {255, 255, 255, 255}));
    const Box b = Inked(6);
    ASSERT_GE(b.x1, 0);
    EXPECT_GE(b.x0, 20);
    EXPECT_GE(b.y0, 10);
    EXPECT_LT(b.x1, 170);
    EXPECT_LT(b.y1, 10 + lh * 2);
    EXPECT_GT(b.y1, 10 + lh);  // the second line is there

    ASSERT_TRUE(plat::CreateImage(7, 300, 100, kBlue));
    ASSERT_TRUE(plat::DrawParagraph(0, 7, 0, 0, 300, 100, "I", {255, 255, 255, 255}));
    const Box c = Inked(7);
    // A single narrow letter in a box 300 wide should have its middle at 150. Three pixels of
    // slack cover the uneven blank margins a glyph may have.
    EXPECT_NEAR((c.x0 + c.x1) / 2.0, 150.0, 3.0);
}

TEST_F(PlatformText, AWordWiderThanTheBoxIsBroken) {
    const double lh = plat::MeasureText(0, "x").height;
    // The word has no blank to break at, so it must be split between letters to fit a width of 60.
    // Given 1000, it stays on one line.
    EXPECT_GE(plat::MeasureParagraph(0, "WWWWWWWWWW", 60.0), 3 * lh);
    EXPECT_DOUBLE_EQ(plat::MeasureParagraph(0, "WWWWWWWWWW", 1000.0), lh);
}

// The language files hold a phrase together with no-break spaces (U+00A0): the font draws one
// as a plain blank, and the wrapper breaks only at plain blanks.
TEST_F(PlatformText, ANoBreakSpaceIsDrawnAsABlankAndHoldsItsWordsTogether) {
    const std::string nbsp = "\u00A0";
    // Compares two images pixel by pixel. The sizes come first, because the loops run over the
    // size of a and read b at the same places.
    auto same = [](int a, int b) {
        if (plat::ImageWidth(a) != plat::ImageWidth(b) ||
            plat::ImageHeight(a) != plat::ImageHeight(b))
            return false;
        for (int y = 0; y < plat::ImageHeight(a); ++y)
            for (int x = 0; x < plat::ImageWidth(a); ++x)
                if (plat::ImagePixel(a, x, y) != plat::ImagePixel(b, x, y)) return false;
        return true;
    };
    const plat::Colour white{255, 255, 255, 255};
    EXPECT_DOUBLE_EQ(plat::MeasureText(0, "Well" + nbsp + "done!").width,
                     plat::MeasureText(0, "Well done!").width);
    ASSERT_TRUE(plat::CreateImage(6, 300, 60, kBlue));
    ASSERT_TRUE(plat::CreateImage(7, 300, 60, kBlue));
    ASSERT_TRUE(plat::DrawText(0, 6, 5, 5, "Well done!", white));
    ASSERT_TRUE(plat::DrawText(0, 7, 5, 5, "Well" + nbsp + "done!", white));
    EXPECT_TRUE(same(6, 7)) << "the no-break space is not drawn as a blank";

    // A width that takes "one two" or "two three" but not all three words: a plain blank would
    // break after "two", the no-break space makes it break after "one".
    const double width = std::max(plat::MeasureText(0, "one two").width,
                                  plat::MeasureText(0, "two three").width) + 1;
    // If all three words fitted on a line, nothing would wrap and the comparisons below would
    // prove nothing.
    ASSERT_LT(width, plat::MeasureText(0, "one two three").width);
    const double lh = plat::MeasureText(0, "x").height;
    // The cases come in pairs: a text left to the wrapper, then the same text with the expected
    // break written in. They go to images 8 to 11 in this order.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {{"held", "one two" + nbsp + "three"},
                 {"broken as held", "one\ntwo" + nbsp + "three"},
                 {"plain", "one two three"},
                 {"broken as plain", "one two\nthree"}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(plat::CreateImage(8 + i, int(width) + 2, int(3 * lh), kBlue)) << cases[i].what;
        // The box is three lines high although two are expected, so a wrong third line would be
        // drawn and measured rather than cut off.
        ASSERT_TRUE(plat::DrawParagraph(0, 8 + i, 1, 0, width, 3 * lh, cases[i].text, white));
        EXPECT_DOUBLE_EQ(plat::MeasureParagraph(0, cases[i].text, width), 2 * lh) << cases[i].what;
    }
    EXPECT_TRUE(same(8, 9)) << "the wrapper broke at the no-break space";
    EXPECT_TRUE(same(10, 11));
    // Breaking after "one" and breaking after "two" must give different pictures, or the two
    // matches above would also pass with a wrapper that treats both kinds of blank alike.
    EXPECT_FALSE(same(8, 10)) << "the two layouts cannot be told apart";
}

TEST_F(PlatformVideo, KeyTapShorterThanAFrameIsSeenOnce) {
    plat::seam::InjectKey(plat::key::F2, true);
    plat::seam::InjectKey(plat::key::F2, false);
    plat::seam::InjectKey(plat::key::Left, true);
    // The snapshot is taken here, after F2 has already gone up again. The press is remembered
    // until one snapshot has shown it, and the next one reports the key as up.
    plat::ReadKeyboard();
    EXPECT_TRUE(plat::KeyDown(plat::key::F2));
    EXPECT_TRUE(plat::KeyDown(plat::key::Left));
    EXPECT_FALSE(plat::KeyDown(plat::key::Right));
    plat::ReadKeyboard();
    EXPECT_FALSE(plat::KeyDown(plat::key::F2));
    EXPECT_TRUE(plat::KeyDown(plat::key::Left));  // held keys stay down
    // Key numbers outside the table count as not pressed.
    EXPECT_FALSE(plat::KeyDown(-1));
    EXPECT_FALSE(plat::KeyDown(4000));
}

TEST_F(PlatformVideo, WindowEventsComeOneAtATimeAndSetTheActiveState) {
    plat::ShowScreenWindow();
    EXPECT_TRUE(plat::ScreenActive());
    // Showing the window may queue events of its own; they are read away so that the order checked
    // below holds only the injected ones.
    while (plat::NextWindowEvent() != plat::WindowEvent::None) {
    }
    plat::seam::InjectWindowEvent(plat::WindowEvent::Deactivated);
    plat::seam::InjectLeftButton(true);
    plat::seam::InjectLeftButton(false);
    // The active state follows the event as soon as it arrives, before NextWindowEvent hands it
    // out.
    EXPECT_FALSE(plat::ScreenActive());
    EXPECT_EQ(plat::NextWindowEvent(), plat::WindowEvent::Deactivated);
    // Of the click, only the release comes out as a window event; the press is seen through
    // ReadMouse further down.
    EXPECT_EQ(plat::NextWindowEvent(), plat::WindowEvent::LeftButtonUp);
    EXPECT_EQ(plat::NextWindowEvent(), plat::WindowEvent::None);
    plat::seam::InjectWindowEvent(plat::WindowEvent::Activated);
    plat::seam::InjectWindowEvent(plat::WindowEvent::Minimised);
    EXPECT_FALSE(plat::ScreenActive());
    plat::seam::InjectWindowEvent(plat::WindowEvent::Restored);
    EXPECT_TRUE(plat::ScreenActive());
    // The click pressed and released within one frame still shows once in the snapshot.
    plat::seam::InjectPointer(12, 34);
    // The click was injected before the events were read, so reading events does not use up what
    // the mouse snapshot has to show.
    plat::ReadMouse();
    EXPECT_TRUE(plat::MouseLeftDown());
    EXPECT_EQ(plat::MouseX(), 12);
    EXPECT_EQ(plat::MouseY(), 34);
    plat::ReadMouse();
    EXPECT_FALSE(plat::MouseLeftDown());
}

TEST_F(PlatformVideo, FullScreenMotionIsSummedAndKeptOnTheScreen) {
    ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Fullscreen, 0, 0, "Test"));
    const int w = plat::ScreenWidth(), h = plat::ScreenHeight();
    plat::seam::InjectPointer(0, 0);
    // The two moves arrive before one ReadMouse and add up to 30 + 5 = 35 and 20 - 4 = 16.
    plat::seam::InjectPointerMotion(30, 20);
    plat::seam::InjectPointerMotion(5, -4);
    plat::ReadMouse();
    EXPECT_EQ(plat::MouseX(), 35);
    EXPECT_EQ(plat::MouseY(), 16);
    // Motion past an edge stops at the last pixel inside, so the largest position is one less than
    // the width or height.
    plat::seam::InjectPointerMotion(-1000, 100000);
    plat::ReadMouse();
    EXPECT_EQ(plat::MouseX(), 0);
    EXPECT_EQ(plat::MouseY(), h - 1);
    plat::seam::InjectPointerMotion(100000, 0);
    plat::ReadMouse();
    EXPECT_EQ(plat::MouseX(), w - 1);
}

TEST_F(PlatformVideo, NumbersThatHoldNothingDoNothing) {
    EXPECT_EQ(plat::NewSpriteNumber(), plat::kFirstRunTimeSprite);
    ASSERT_TRUE(plat::CreateSprite(plat::kFirstRunTimeSprite, 2, 2));
    EXPECT_EQ(plat::NewSpriteNumber(), plat::kFirstRunTimeSprite + 1);
    // The calls on an unused number only have to return; the checks after them make sure that none
    // of them created the sprite.
    plat::DrawSprite(999, 0, 0, true);
    plat::ZoomSprite(999, 5, 5);
    plat::ClipSprite(999, 0, 0, 1, 1);
    plat::RotateSprite(999, 10);
    EXPECT_FALSE(plat::SpriteExists(999));
    EXPECT_EQ(plat::SpriteWidth(999), 0);
    EXPECT_FALSE(plat::CopySprite(999, 5));
    // A failed copy must not leave an empty sprite under the target number.
    EXPECT_FALSE(plat::SpriteExists(5));
    EXPECT_FALSE(plat::DrawImageToSprite(999, plat::kFirstRunTimeSprite, 0, 0));
    ASSERT_TRUE(plat::CreateImage(6, 1, 1, kBlue));
    EXPECT_FALSE(plat::DrawImageToSprite(6, 999, 0, 0));
    EXPECT_EQ(plat::ImagePixel(999, 0, 0), 0u);
    EXPECT_FALSE(plat::DrawImage(6, 999, 0, 0));
    // This fixture loads no font, so number 0 is as empty as the sprite and image numbers used
    // above.
    EXPECT_FALSE(plat::DrawText(0, 6, 0, 0, "x", {}));
    EXPECT_EQ(plat::MeasureText(0, "x").width, 0.0);
    // Three bytes are shorter than the eight-byte PNG signature, so decoding fails at once and the
    // number must stay free.
    const std::uint8_t junk[] = {1, 2, 3};
    EXPECT_FALSE(plat::LoadSpritePng(3, junk, sizeof junk, plat::SpriteAlpha::Alpha));
    EXPECT_FALSE(plat::SpriteExists(3));
    EXPECT_FALSE(plat::LoadImagePng(3, junk, sizeof junk));
    // Closing the screen frees the sprites, not the images.
    plat::CloseScreen();
    EXPECT_FALSE(plat::SpriteExists(plat::kFirstRunTimeSprite));
    EXPECT_TRUE(plat::ImageExists(6));
    // Sprites need an open screen, so creating one is refused from here on, and Present has to
    // return without one.
    EXPECT_FALSE(plat::CreateSprite(1, 2, 2));
    plat::Present();
    EXPECT_FALSE(plat::ScreenActive());
}

TEST_F(PlatformVideo, InitialisationStepsCanBeMadeToFail) {
    // SetUp has already run these steps once, so this also shows that they may be called again.
    // Only the named step fails, and it works again when the switch is cleared.
    plat::seam::FailInit(plat::seam::InitStep::Keyboard, true);
    EXPECT_TRUE(plat::InitSprite());
    EXPECT_FALSE(plat::InitKeyboard());
    EXPECT_TRUE(plat::InitMouse());
    plat::seam::FailInit(plat::seam::InitStep::Keyboard, false);
    EXPECT_TRUE(plat::InitKeyboard());
}

TEST_F(PlatformVideo, MessageBoxWithoutADisplayOnlyWrites) {
    testing::internal::CaptureStderr();
    plat::ShowMessageBox("Ziblet::Error", "Body");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Ziblet::Error"), std::string::npos);
    EXPECT_NE(err.find("Body"), std::string::npos);
    // The seam records the last box, and a count of 1 shows that the one call was not recorded
    // twice.
    const auto box = plat::seam::LastMessageBox();
    EXPECT_EQ(box.title, "Ziblet::Error");
    EXPECT_EQ(box.body, "Body");
    EXPECT_EQ(box.count, 1);
}

TEST_F(PlatformVideo, ScreenModesOpenAtTheirSizes) {
    int dw = 0, dh = 0;
    ASSERT_TRUE(plat::DesktopSize(0, dw, dh));
    EXPECT_GE(plat::DisplayCount(), 1);
    EXPECT_EQ(plat::ScreenWidth(), kW);
    // Full screen passes over the 10 by 10 asked for and takes the size of the desktop.
    ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Fullscreen, 10, 10, "Test"));
    EXPECT_EQ(plat::ScreenWidth(), dw);
    EXPECT_EQ(plat::ScreenHeight(), dh);
    EXPECT_TRUE(plat::ScreenActive());
    ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Borderless, dw, dh, "Test"));
    EXPECT_EQ(plat::ScreenWidth(), dw);
    // The cast makes a mode outside the ones used above. The open fails, and the screen that was
    // open before is gone too, so a caller cannot go on drawing to it after a failure.
    EXPECT_FALSE(plat::OpenScreen(static_cast<plat::ScreenMode>(3), 10, 10, "Test"));
    EXPECT_FALSE(plat::ScreenOpen());
}

}  // namespace

// Without a graphics processor's node in the device folder, the screen takes the software
// backend without making an OpenGL context (which would load Mesa and leave its threads).
TEST(ScreenChoice, AGraphicsDeviceIsFoundByItsNodes) {
    namespace fs = std::filesystem;
    const fs::path dev = fs::temp_directory_path() / ("ziblet-dev-" + std::to_string(::getpid()));
    // A process number can be used again, so a folder left by an earlier run may exist and would
    // spoil the first case.
    fs::remove_all(dev);
    const struct {
        const char* node;  // made in the folder, "" for none
        // dir says whether the node is made as a folder or as a file. "null" and "input" are there
        // as ordinary entries of a device folder that must not count as graphics.
        bool dir, found;
    } cases[] = {{"", false, false},        {"null", false, false},   {"dri", true, true},
                 {"nvidia0", false, true},  {"nvidiactl", false, true}, {"input", true, false}};
    for (const auto& c : cases) {
        fs::create_directories(dev);
        if (*c.node && c.dir) fs::create_directories(dev / c.node);
        // Ordinary files stand in for device nodes, which suffices for a check by name. The stream
        // is a temporary, so the file is written and closed by the end of the statement.
        if (*c.node && !c.dir) std::ofstream(dev / c.node).put('\0');
        EXPECT_EQ(plat::detail::GraphicsDevicePresent(dev.string()), c.found) << c.node;
        fs::remove_all(dev);
    }
    // The last pass of the loop has removed the folder, so this asks about a path that does not
    // exist; the answer must be false, not an exception.
    EXPECT_FALSE(plat::detail::GraphicsDevicePresent(dev.string()));  // no folder at all
}

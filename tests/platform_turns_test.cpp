// Turned sprites drawn from prepared pictures against the same sprite turned by SDL while
// drawing: the nearest prepared angle, nothing of the turn cut off, and back to turning while
// drawing once the size or the filtering no longer fits what was prepared.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/images.h"
#include "platform/sprites.h"
#include "platform/test_seam.h"
#include "platform/video.h"

namespace {

constexpr int kW = 112, kH = 112;
constexpr int kBack = 1, kPrepared = 2, kPlain = 3;
constexpr int kTurns = 360;
constexpr int kAt = 24;  // where the stars are drawn, clear of every edge at every turn

// A lopsided star, soft at its edge, with a faint glow reaching past the square's inner circle,
// as PNG bytes: no turn looks like another, and the turns bring the corners out of the square.
std::vector<std::uint8_t> StarPng(int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    const double c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - c * 0.94, dy = y + 0.5 - c * 1.1, r = std::hypot(dx, dy);
            const double edge = c * (0.62 + 0.22 * std::cos(5 * std::atan2(dy, dx)));
            const double body = std::clamp((edge - r) / 3 + 0.5, 0.0, 1.0);
            const double glow = std::clamp(1 - (r - edge) / (c * 0.5), 0.0, 1.0) * 0.3;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(255 - y * 255 / size);
            p[1] = static_cast<std::uint8_t>(x * 255 / size);
            p[2] = 90;
            p[3] = static_cast<std::uint8_t>(std::lround(std::min(1.0, body + glow) * 255));
        }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = img.height = static_cast<png_uint_32>(size);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t bytes = 0;
    EXPECT_TRUE(png_image_write_to_memory(&img, nullptr, &bytes, 0, rgba.data(), 0, nullptr));
    std::vector<std::uint8_t> png(bytes);
    EXPECT_TRUE(png_image_write_to_memory(&img, png.data(), &bytes, 0, rgba.data(), 0, nullptr));
    png.resize(bytes);
    return png;
}

// The star's picture and the size it is shown at, and the filtering.
struct Shape {
    const char* name;
    int picture, shown;
    bool bilinear;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class Turned : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::SetUp());
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, kW, kH, "Test"));
        plat::seam::SetFrameWait(false);
        plat::SetBilinearFiltering(GetParam().bilinear);
        // A background with detail, so that a blend shows what it mixes with.
        const int image = plat::NewImageNumber();
        ASSERT_TRUE(plat::CreateImage(image, kW, kH, {20, 40, 60, 255}));
        for (int y = 0; y < kH; y += 8) plat::FillImageBox(image, 0, y, kW, 3, {200, 90, 30, 255});
        for (int x = 0; x < kW; x += 16) plat::FillImageBox(image, x, 0, 2, kH, {240, 240, 240, 255});
        ASSERT_TRUE(plat::CreateSprite(kBack, kW, kH));
        ASSERT_TRUE(plat::DrawImageToSprite(image, kBack, 0, 0));
        plat::FreeImage(image);
        const std::vector<std::uint8_t> png = StarPng(GetParam().picture);
        for (int n : {kPrepared, kPlain}) {
            ASSERT_TRUE(plat::LoadSpritePng(n, png.data(), png.size(), plat::SpriteAlpha::Alpha));
            plat::ZoomSprite(n, GetParam().shown, GetParam().shown);
        }
        ASSERT_TRUE(plat::PrepareTurns(kPrepared, kTurns));
    }
    void TearDown() override {
        plat::CleanUp();
        plat::seam::Reset();
    }

    // The screen after sprite n is drawn blended over the background at the angle.
    static std::vector<std::uint8_t> DrawnAt(int n, double angle) {
        plat::DrawSprite(kBack, 0, 0, false);
        plat::RotateSprite(n, angle - plat::SpriteAngle(n));
        plat::DrawSprite(n, kAt, kAt, true);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::ScreenPixels(px, w, h));
        return px;
    }
};

// The largest difference of red, green or blue between two screens.
int MaxDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    EXPECT_EQ(a.size(), b.size());
    int most = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (i % 4 != 3) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

// How many pixels of the two screens differ at all.
int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
    return n;
}

TEST_P(Turned, APreparedAngleDrawsAsSdlTurnsWhileDrawing) {
    const std::vector<std::uint8_t> still = DrawnAt(kPlain, 0);
    for (double angle : {1.0, 17.0, 45.0, 90.0, 137.0, 180.0, 226.0, 270.0, 333.0, 359.0, -30.0}) {
        SCOPED_TRACE(angle);
        const std::vector<std::uint8_t> turned = DrawnAt(kPlain, angle);
        // The turn shows, even at one degree.
        EXPECT_GT(DifferingPixels(turned, still), 100);
        EXPECT_LE(MaxDifference(DrawnAt(kPrepared, angle), turned), 2);
    }
}

TEST_P(Turned, AnAngleBetweenShowsTheNearestPreparedOne) {
    struct Case {
        double angle, nearest;
    };
    for (const Case c :
         {Case{45.3, 45}, Case{45.7, 46}, Case{359.6, 0.0}, Case{-0.4, 0.0}, Case{-89.8, 270}}) {
        SCOPED_TRACE(c.angle);
        const std::vector<std::uint8_t> between = DrawnAt(kPrepared, c.angle);
        // Angle 0 draws the sprite itself; the prepared picture at 0 is that within rounding.
        if (c.nearest == 0.0)
            EXPECT_LE(MaxDifference(between, DrawnAt(kPlain, 0)), 2);
        else
            EXPECT_EQ(between, DrawnAt(kPrepared, c.nearest));
    }
    // Neighbouring prepared angles are different pictures.
    EXPECT_GT(DifferingPixels(DrawnAt(kPrepared, 45), DrawnAt(kPrepared, 46)), 50);
}

TEST_P(Turned, ANewSizeOrFilteringTurnsWhileDrawingAgain) {
    const int shown = GetParam().shown;
    for (int n : {kPrepared, kPlain}) plat::ZoomSprite(n, shown * 3 / 4, shown * 3 / 4);
    EXPECT_EQ(DrawnAt(kPrepared, 45.3), DrawnAt(kPlain, 45.3));
    for (int n : {kPrepared, kPlain}) plat::ZoomSprite(n, shown, shown);
    // Back at the prepared size: the prepared pictures again.
    EXPECT_EQ(DrawnAt(kPrepared, 45.3), DrawnAt(kPrepared, 45));
    plat::SetBilinearFiltering(!GetParam().bilinear);
    EXPECT_EQ(DrawnAt(kPrepared, 45.3), DrawnAt(kPlain, 45.3));
}

INSTANTIATE_TEST_SUITE_P(Shapes, Turned,
                         ::testing::Values(Shape{"HalvedSmooth", 128, 64, true},
                                           Shape{"AsIsSmooth", 64, 64, true},
                                           Shape{"EnlargedSharp", 40, 56, false}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

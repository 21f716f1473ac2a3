// The atom pictures as the game shows them: zoomed from the art's 128 pixels to the tile size
// of each windowed resolution with the game's bilinear filter, over the board's floor. Every
// bond stands out from the floor and from its sphere (contrast at least 3:1, WCAG relative
// luminance), and the bars of a double or triple bond stay apart. The same for the target
// molecule on the side panel at the smallest tile size.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/atom_table.h"
#include "common/level_source.h"
#include "common/target_layout.h"
#include "platform/images.h"
#include "platform/pack.h"
#include "platform/sprites.h"
#include "platform/test_seam.h"
#include "platform/video.h"

namespace {

namespace fs = std::filesystem;
using namespace ziblet::tools;

const std::string kBuild = ZIBLET_BUILD_DIR;
const std::string kData = std::string(ZIBLET_SOURCE_DIR) + "/data";
constexpr int kScreen = 400;
constexpr int kFloor = 200, kPicture = 201, kWall = 202;
constexpr double kBond = 3.0;  // a bar stands out by at least this
constexpr double kOpen = 1.5;  // a gap between bars shows the ground within this

double Channel(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Px {
    int r = 0, g = 0, b = 0;
    double L() const { return 0.2126 * Channel(r) + 0.7152 * Channel(g) + 0.0722 * Channel(b); }
};

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Frame {
    std::vector<uint8_t> bgra;
    int w = 0, h = 0;
    Px At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {bgra[i + 2], bgra[i + 1], bgra[i]};
    }
};

Frame Grab() {
    Frame f;
    EXPECT_TRUE(plat::ScreenPixels(f.bgra, f.w, f.h));
    return f;
}

std::vector<uint8_t> Entry(const std::string& pack, const std::string& name) {
    std::vector<uint8_t> bytes(1 << 20);
    auto p = plat::OpenPack(kBuild + "/" + pack, plat::PackFormat::BriefLz);
    const int64_t n = p ? p->Unpack(bytes.data(), int64_t(bytes.size()), name) : -1;
    bytes.resize(n > 0 ? size_t(n) : 0);
    return bytes;
}

bool LoadPicture(int sprite, const std::string& pack, const std::string& name) {
    const std::vector<uint8_t> png = Entry(pack, name);
    return !png.empty() &&
           plat::LoadSpritePng(sprite, png.data(), png.size(), plat::SpriteAlpha::Alpha);
}

// The median luminance of the pixels in a ring round (cx, cy), radii in pixels.
double RingLuminance(const Frame& f, double cx, double cy, double inner, double outer) {
    std::vector<double> v;
    const int x0 = std::max(0, int(cx - outer)), x1 = std::min(f.w - 1, int(cx + outer));
    const int y0 = std::max(0, int(cy - outer)), y1 = std::min(f.h - 1, int(cy + outer));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d >= inner && d <= outer) v.push_back(f.At(x, y).L());
        }
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The bars a cross-section meets: each a run of pixels that stands out from the ground by
// kBond, split by pixels within kOpen of it.
struct Bar {
    int width = 0;        // pixels in the run
    double core = 1.0;    // luminance of its most contrasting pixel
    bool apart = true;    // an open pixel lies between it and the bar before
};

struct Section {
    std::vector<Bar> bars;
    std::string profile;  // '#' bar, '.' open, '-' in between, for the failure messages
};

// Pixels (x, y) along the line from (x0, y0) in steps of (sx, sy), `count` of them, compared
// with the ground: the same pixels without the picture, or one ground luminance.
Section Cross(const Frame& f, const Frame* ground, double groundL, double x0, double y0, double sx,
              double sy, int count) {
    Section s;
    int lastX = -1, lastY = -1;
    bool open = true;
    for (int i = 0; i < count; ++i) {
        const int x = int(std::floor(x0 + i * sx)), y = int(std::floor(y0 + i * sy));
        if ((x == lastX && y == lastY) || x < 0 || y < 0 || x >= f.w || y >= f.h) continue;
        lastX = x;
        lastY = y;
        const double l = f.At(x, y).L(), g = ground ? ground->At(x, y).L() : groundL;
        const double c = Contrast(l, g);
        if (c >= kBond) {
            if (s.profile.empty() || s.profile.back() != '#') s.bars.push_back({0, l, open});
            Bar& b = s.bars.back();
            ++b.width;
            if (Contrast(l, g) > Contrast(b.core, g)) b.core = l;
            open = false;
            s.profile += '#';
        } else {
            if (c < kOpen) open = true;
            s.profile += c < kOpen ? '.' : '-';
        }
    }
    return s;
}

class BondArt : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kBuild + "/Ziblet.data") || !fs::exists(kBuild + "/Ziblet.maps"))
            GTEST_SKIP() << "the data files are not built";
        std::string error;
        ASSERT_TRUE(LoadAtomTable(kData + "/atoms.txt", atoms_, error)) << error;
        ASSERT_TRUE(plat::SetUp());
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, kScreen, kScreen, "Test"));
        plat::seam::SetFrameWait(false);
        plat::SetBilinearFiltering(true);  // as the game draws
        ASSERT_TRUE(LoadPicture(kFloor, "Ziblet.maps", "TILES/1"));
    }
    void TearDown() override {
        plat::CleanUp();
        plat::seam::Reset();
    }
    // The floor under 3 x 3 squares of t, with the sprite (zoomed to t) drawn on the middle one.
    Frame Board(int t, int sprite) {
        plat::ZoomSprite(kFloor, t, t);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) plat::DrawSprite(kFloor, x * t, y * t, false);
        if (sprite) {
            plat::ZoomSprite(sprite, t, t);
            plat::DrawSprite(sprite, t, t, true);
        }
        return Grab();
    }
    AtomTable atoms_;
};

// Where the stubs are measured, in tiles from the centre: a stub runs from the sphere (whose
// median colour is taken between 0.15 and 0.27) to the tile's edge at 0.5, or a diagonal one
// towards the corner.
constexpr double kStubAt = 0.42, kDiagonalAt = 0.46;

class BondStubs : public BondArt, public ::testing::WithParamInterface<int> {};

TEST_P(BondStubs, StandOutFromFloorAndSphereWithTheirBarsApart) {
    const int t = GetParam();
    const Frame floor = Board(t, 0);
    const double c = 1.5 * t;
    for (const AtomKind& kind : atoms_.kinds) {
        ASSERT_TRUE(LoadPicture(kPicture, "Ziblet.data", kind.code + ".png")) << kind.code;
        const Frame f = Board(t, kPicture);
        const double sphere = RingLuminance(f, c, c, 0.15 * t, 0.27 * t);
        for (const AtomBond& bond : kind.bonds) {
            const std::string where = kind.code + " " + BondDirectionName(bond.dx, bond.dy) +
                                      " at tile size " + std::to_string(t);
            Section s;
            if (bond.dx == 0 || bond.dy == 0) {
                // Across the stub, through its middle, over the width of a triple bond and more.
                const double mx = c + bond.dx * kStubAt * t, my = c + bond.dy * kStubAt * t;
                const double half = 0.3 * t;
                const int ax = std::abs(bond.dy), ay = std::abs(bond.dx);
                s = Cross(f, &floor, 0, mx - ax * half, my - ay * half, ax, ay, int(2 * half) + 1);
            } else {
                const double d = kDiagonalAt * t / std::sqrt(2.0), half = 0.15 * t;
                const double mx = c + bond.dx * d, my = c + bond.dy * d;
                const double px = -bond.dy / std::sqrt(2.0), py = bond.dx / std::sqrt(2.0);
                s = Cross(f, &floor, 0, mx - px * half, my - py * half, px * 0.25, py * 0.25,
                          int(8 * half) + 1);
            }
            const size_t order = size_t(bond.dx != 0 && bond.dy != 0 ? 1 : bond.order);
            ASSERT_EQ(s.bars.size(), order) << where << ": " << s.profile;
            for (const Bar& b : s.bars) {
                if (bond.dx == 0 || bond.dy == 0) {
                    EXPECT_GE(b.width, 2) << where << ": a hairline: " << s.profile;
                }
                EXPECT_TRUE(b.apart) << where << ": bars run together: " << s.profile;
                EXPECT_GE(Contrast(b.core, sphere), kBond) << where << ": against its sphere";
            }
        }
    }
}

// Every windowed resolution's tile size, from 1024 x 576 (34) to 3840 x 2160 (128).
INSTANTIATE_TEST_SUITE_P(TileSizes, BondStubs,
                         ::testing::Values(34, 42, 45, 53, 64, 68, 85, 96, 106, 128));

// The connector drawn between diagonal neighbours is the same dark rod.
TEST_F(BondArt, ConnectorsStandOutFromTheFloor) {
    const int t = 34;
    for (const char* name : {"tj_left.png", "tj_right.png"}) {
        ASSERT_TRUE(LoadPicture(kPicture, "Ziblet.data", name)) << name;
        const Frame floor = Board(t, 0);
        plat::ZoomSprite(kPicture, 2 * t, 2 * t);
        plat::DrawSprite(kPicture, 0, 0, true);
        const Frame f = Grab();
        // Across the rod where the two squares meet.
        const Section s = Cross(f, &floor, 0, 0.5 * t, t, 1, 0, t);
        ASSERT_EQ(s.bars.size(), 1u) << name << ": " << s.profile;
        EXPECT_GE(s.bars[0].width, 3) << name << ": " << s.profile;
    }
}

// The side panel's target at the smallest tile size: as the game zooms the level's thumbnail,
// over the dark wall behind it.
class TargetPanel : public BondArt, public ::testing::WithParamInterface<int> {};

TEST_P(TargetPanel, ShowsEveryBondOfTheTarget) {
    const int number = GetParam();
    char file[32];
    std::snprintf(file, sizeof file, "/levels/level%02d.level", number);
    if (!fs::exists(kData + file)) GTEST_SKIP() << "no level " << number;
    LevelSource level;
    std::string error;
    ASSERT_TRUE(LoadLevelSource(kData + file, level, error)) << error;
    std::snprintf(file, sizeof file, "layout%02d.png", number);
    ASSERT_TRUE(LoadPicture(kPicture, "Ziblet.data", file));
    const int image = plat::NewImageNumber();
    ASSERT_TRUE(plat::CreateImage(image, kScreen, kScreen, {14, 36, 54, 255}));
    ASSERT_TRUE(plat::CreateSprite(kWall, kScreen, kScreen));
    ASSERT_TRUE(plat::DrawImageToSprite(image, kWall, 0, 0));
    plat::FreeImage(image);

    const int t = 34, w = (t / 2) * 11, h = (t / 2) * 8;
    const int pw = plat::SpriteWidth(kPicture), ph = plat::SpriteHeight(kPicture);
    plat::DrawSprite(kWall, 0, 0, false);
    plat::ZoomSprite(kPicture, w, h);
    plat::DrawSprite(kPicture, 0, 0, true);
    const Frame f = Grab();

    const TargetPlacement place = PlaceTarget(level.target, pw, ph);
    const double zoom = double(w) / pw, s = place.size * zoom;
    auto centre = [&](const LevelTargetAtom& a) {
        return std::pair{(place.Left(a) + place.size / 2) * zoom,
                         (place.Top(a) + place.size / 2) * zoom};
    };
    int checked = 0;
    for (const LevelTargetAtom& a : level.target) {
        const AtomKind* ka = atoms_.Find(a.code);
        ASSERT_NE(ka, nullptr) << a.code;
        for (const LevelTargetAtom& b : level.target) {
            const int dx = b.dcol - a.dcol, dy = b.drow - a.drow;
            // Each bond once: towards the right, down, or down to either side.
            if (!((dx == 1 && dy == 0) || (dy == 1 && std::abs(dx) <= 1))) continue;
            const AtomKind* kb = atoms_.Find(b.code);
            ASSERT_NE(kb, nullptr) << b.code;
            const int order = ka->BondOrder(dx, dy);
            if (order == 0 || kb->BondOrder(-dx, -dy) == 0) continue;
            const auto [ax, ay] = centre(a);
            const auto [bx, by] = centre(b);
            const double mx = (ax + bx) / 2, my = (ay + by) / 2;
            const std::string where =
                a.code + " to " + b.code + " on level " + std::to_string(number);
            // Across the bond where it crosses the panel between the two spheres: upright for a
            // bond along a row, level for the others.
            const double px = dy != 0 ? 1 : 0, py = 1 - px;
            // The ground: the panel beside the bond, beyond its bars.
            auto groundAt = [&](double k) {
                return f.At(int(mx + px * k * s), int(my + py * k * s)).L();
            };
            std::vector<double> g = {groundAt(-0.36), groundAt(-0.32), groundAt(0.32),
                                     groundAt(0.36)};
            std::sort(g.begin(), g.end());
            const double ground = (g[1] + g[2]) / 2;
            const double half = 0.3 * s;
            const Section cross = Cross(f, nullptr, ground, mx - px * half, my - py * half, px * 0.5,
                                        py * 0.5, int(4 * half) + 1);
            ASSERT_EQ(cross.bars.size(), size_t(order)) << where << ": " << cross.profile;
            const double sphereA = RingLuminance(f, ax, ay, 0.15 * s, 0.27 * s);
            const double sphereB = RingLuminance(f, bx, by, 0.15 * s, 0.27 * s);
            for (const Bar& bar : cross.bars) {
                EXPECT_TRUE(bar.apart) << where << ": bars run together: " << cross.profile;
                EXPECT_GE(Contrast(bar.core, sphereA), kBond) << where << ": against " << a.code;
                EXPECT_GE(Contrast(bar.core, sphereB), kBond) << where << ": against " << b.code;
            }
            ++checked;
        }
    }
    EXPECT_GE(checked + 1, int(level.target.size()))
        << "a whole molecule has a bond for every atom but one";
}

INSTANTIATE_TEST_SUITE_P(Levels, TargetPanel, ::testing::Range(1, 41));

}  // namespace

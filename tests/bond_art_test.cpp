// The atom pictures as the game shows them: zoomed from the art's 128 pixels to the tile size
// of each windowed resolution with the game's bilinear filter, over the board's floor. Every
// bond stands out from the floor and from its sphere (contrast at least 3:1, WCAG relative
// luminance), and the bars of a double or triple bond stay apart. The same for the target
// molecule on the side panel at the smallest tile size, whose symbols stand high enough to read.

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
#include "common/element_look.h"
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
class TargetPanel : public BondArt, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int kT = 34;  // the tile size at 1024 x 576
    LevelSource level;
    TargetPlacement place;
    double zoom = 0, s = 0;  // from the picture to the screen; an atom's square on the screen
    Frame f;

    // Loads the level's target and shows its thumbnail; a level not written yet skips the test.
    void Show(int number) {
        char file[32];
        std::snprintf(file, sizeof file, "/levels/level%02d.level", number);
        if (!fs::exists(kData + file)) GTEST_SKIP() << "no level " << number;
        std::string error;
        EXPECT_TRUE(LoadLevelSource(kData + file, level, error)) << error;
        std::snprintf(file, sizeof file, "layout%02d.png", number);
        EXPECT_TRUE(LoadPicture(kPicture, "Ziblet.data", file));
        const int image = plat::NewImageNumber();
        EXPECT_TRUE(plat::CreateImage(image, kScreen, kScreen, {14, 36, 54, 255}));
        EXPECT_TRUE(plat::CreateSprite(kWall, kScreen, kScreen));
        EXPECT_TRUE(plat::DrawImageToSprite(image, kWall, 0, 0));
        plat::FreeImage(image);

        const int w = (kT / 2) * 11, h = (kT / 2) * 8;
        const int pw = plat::SpriteWidth(kPicture), ph = plat::SpriteHeight(kPicture);
        plat::DrawSprite(kWall, 0, 0, false);
        plat::ZoomSprite(kPicture, w, h);
        plat::DrawSprite(kPicture, 0, 0, true);
        f = Grab();
        place = PlaceTarget(level.target, pw, ph);
        zoom = double(w) / pw;
        s = place.size * zoom;
    }
    std::pair<double, double> Centre(const LevelTargetAtom& a) const {
        return {(place.Left(a) + place.size / 2) * zoom, (place.Top(a) + place.size / 2) * zoom};
    }
};

TEST_P(TargetPanel, ShowsEveryBondOfTheTarget) {
    const int number = GetParam();
    Show(number);
    if (IsSkipped() || HasFailure()) return;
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
            const auto [ax, ay] = Centre(a);
            const auto [bx, by] = Centre(b);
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

// How high an atom's symbol stands on the screen: the rows of its ink, the pixels that are
// nearer its symbol's colour than a third of the way from the body's. Only the ink that reaches
// the sphere's middle row counts (every symbol of the game crosses it), so that a highlight apart
// from the letters is not taken for them.
int SymbolHeight(const Frame& f, double cx, double cy, double radius, const ElementLook& look) {
    const auto rgb = [](uint32_t v) {
        return Px{int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)};
    };
    const Px text = rgb(look.text), body = rgb(look.body);
    const auto distance = [](const Px& a, const Px& b) {
        return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
    };
    const double near = distance(text, body) / 3;
    const int x0 = std::max(0, int(cx - radius)), x1 = std::min(f.w - 1, int(cx + radius));
    const int y0 = std::max(0, int(cy - radius)), y1 = std::min(f.h - 1, int(cy + radius));
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<int> ink(size_t(w * h), 0);  // 1 ink, 2 ink reached from the middle row
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < 0.85 * radius &&
                distance(f.At(x, y), text) <= near)
                ink[size_t((y - y0) * w + x - x0)] = 1;
    std::vector<std::pair<int, int>> todo;
    const int middle = int(cy) - y0;
    for (int x = 0; x < w; ++x)
        for (int y = std::max(0, middle - 1); y <= std::min(h - 1, middle + 1); ++y)
            if (ink[size_t(y * w + x)] == 1) {
                ink[size_t(y * w + x)] = 2;
                todo.push_back({x, y});
            }
    int top = h, bottom = -1;
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
            if (nx >= 0 && ny >= 0 && nx < w && ny < h && ink[size_t(ny * w + nx)] == 1) {
                ink[size_t(ny * w + nx)] = 2;
                todo.push_back({nx, ny});
            }
    }
    return bottom < top ? 0 : bottom - top + 1;
}

// Every symbol of the target reads at 1024 x 576: 7 pixels high at least, and no higher than
// the sphere's radius (more would be the ink running into the sphere's highlight or rim).
TEST_P(TargetPanel, SymbolsStandAtLeastSevenPixelsHigh) {
    const int number = GetParam();
    Show(number);
    if (IsSkipped() || HasFailure()) return;
    const double radius = place.radius * zoom;
    int lowest = 1 << 30;
    for (const LevelTargetAtom& a : level.target) {
        const AtomKind* k = atoms_.Find(a.code);
        ASSERT_NE(k, nullptr) << a.code;
        const auto [cx, cy] = Centre(a);
        const int high = SymbolHeight(f, cx, cy, radius, LookOfElement(k->element));
        lowest = std::min(lowest, high);
        const std::string where = a.code + " at " + std::to_string(a.dcol) + ", " +
                                  std::to_string(a.drow) + " on level " + std::to_string(number);
        EXPECT_GE(high, 7) << where;
        EXPECT_LE(high, radius) << where;
    }
    RecordProperty("LowestSymbol", lowest);
}

INSTANTIATE_TEST_SUITE_P(Levels, TargetPanel, ::testing::Range(1, 41));

}  // namespace

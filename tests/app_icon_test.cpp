// The desktop icon at each installed size: square at its size, and drawn: a transparent corner
// outside the rounded tile, the tile opaque, and more than a flat fill or an outline on it.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

struct Icon {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Four bytes a pixel, rows from the top, alpha last. Nothing checks the range, so a caller
    // must know the icon's real size first.
    uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

bool ReadIcon(const std::string& path, Icon& icon) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Asking for RGBA between the two read calls makes libpng convert the picture, so a file
    // without alpha reads as 255 throughout. PNG_IMAGE_SIZE depends on this format, so the buffer
    // is sized after it.
    image.format = PNG_FORMAT_RGBA;
    icon.width = static_cast<int>(image.width);
    icon.height = static_cast<int>(image.height);
    icon.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, icon.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

class AppIcon : public testing::TestWithParam<int> {};

TEST_P(AppIcon, IsDrawnAtItsSize) {
    const int size = GetParam();
    const std::string path = std::string(ZIBLET_BUILD_DIR) + "/icons/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/" + ZIBLET_APP_ID + ".png";
    Icon icon;
    ASSERT_TRUE(ReadIcon(path, icon)) << path;
    // Fatal, because the loops below index the pixels by the expected size, not by the one read.
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);

    EXPECT_EQ(icon.Alpha(0, 0), 0);
    EXPECT_EQ(icon.Alpha(size - 1, 0), 0);
    EXPECT_EQ(icon.Alpha(size / 2, size / 2), 255);
    long opaque = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint8_t* p = &icon.rgba[(static_cast<size_t>(y) * size + x) * 4];
            if (p[3] != 255) continue;
            ++opaque;
            colours.insert(static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
        }
    // At 48 pixels this asks for more than 1728 opaque pixels of 2304.
    EXPECT_GT(opaque, static_cast<long>(size) * size * 3 / 4);
    // The bound grows with the side: more than 192 distinct colours at 48, more than 1024 at 256.
    EXPECT_GT(colours.size(), static_cast<size_t>(size) * 4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AppIcon, testing::Values(48, 128, 256));

}  // namespace

// Every sound of the built data pack plays sample for sample what its file holds: the music as
// Vorbis decodes it (already the mixer's stereo at 44100 Hz, so nothing is converted), the click
// as its WAVE data (a single channel given to both sides). The music is kept compressed and
// decoded while it plays; a stream with a damaged page is decoded whole, as before.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pack.h"
#include "platform/sound.h"
#include "platform/sound_decode.h"
#include "platform/sound_stream.h"
#include "platform/test_seam.h"

namespace {

std::vector<uint8_t> Entry(const std::string& name) {
    auto pack = plat::OpenPack(std::string(ZIBLET_BUILD_DIR) + "/Ziblet.data", plat::PackFormat::BriefLz);
    if (!pack) return {};
    std::vector<uint8_t> bytes(15728640);
    const int64_t n = pack->Unpack(bytes.data(), int64_t(bytes.size()), name);
    bytes.resize(size_t(std::max<int64_t>(n, 0)));
    return bytes;
}

struct Memory {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// The file's own samples at 44100 Hz as left, right pairs; empty when it is of another rate.
std::vector<int16_t> Stereo(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> pcm;
    int channels = 0;
    if (bytes.size() > 44 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        // The click's plain 44-byte header: "fmt " then "data".
        channels = bytes[22] | bytes[23] << 8;
        const uint32_t rate = bytes[24] | bytes[25] << 8 | bytes[26] << 16 | uint32_t(bytes[27]) << 24;
        if (rate != 44100 || (bytes[34] | bytes[35] << 8) != 16 || std::memcmp(&bytes[36], "data", 4) != 0)
            return {};
        for (size_t i = 44; i + 1 < bytes.size(); i += 2) pcm.push_back(int16_t(bytes[i] | bytes[i + 1] << 8));
    } else {
        Memory memory{&bytes};
        const ov_callbacks callbacks{
            [](void* to, size_t size, size_t count, void* from) -> size_t {
                auto* m = static_cast<Memory*>(from);
                const size_t items = std::min(count, (m->bytes->size() - m->at) / size);
                std::memcpy(to, m->bytes->data() + m->at, items * size);
                m->at += items * size;
                return items;
            },
            nullptr, nullptr, nullptr};
        OggVorbis_File vf;
        if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) return {};
        channels = ov_info(&vf, -1)->channels;
        const long rate = ov_info(&vf, -1)->rate;
        char buffer[16384];
        int link = 0;
        long got;
        while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &link)) > 0) {
            const auto* s = reinterpret_cast<const int16_t*>(buffer);
            pcm.insert(pcm.end(), s, s + got / 2);
        }
        ov_clear(&vf);
        if (rate != 44100) return {};
    }
    if (channels == 2) return pcm;
    if (channels != 1) return {};
    std::vector<int16_t> both;
    for (int16_t s : pcm) both.insert(both.end(), {s, s});
    return both;
}

class ShippedSound : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::InitSound());
        plat::seam::HoldSoundDevice(true);
    }
    void TearDown() override { plat::FreeSound(); }
};

TEST_P(ShippedSound, PlaysTheSamplesOfItsFile) {
    const std::vector<uint8_t> bytes = Entry(GetParam());
    if (bytes.empty()) GTEST_SKIP() << "no Ziblet.data built";
    const std::vector<int16_t> expected = Stereo(bytes);
    ASSERT_FALSE(expected.empty()) << "not 44100 Hz, mono or stereo";
    ASSERT_TRUE(plat::LoadSound(0, bytes.data(), bytes.size()));
    const int channel = plat::PlaySound(0, plat::SoundNewChannel);
    const int frames = int(expected.size() / 2);
    std::vector<int16_t> played(expected.size());
    plat::seam::MixSound(played.data(), frames - 1);
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundPlaying);
    plat::seam::MixSound(played.data() + 2 * (frames - 1), 1);
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundStopped);
    EXPECT_TRUE(played == expected);
}

TEST_P(ShippedSound, MusicIsKeptCompressedAndLoopsSampleForSample) {
    const std::vector<uint8_t> bytes = Entry(GetParam());
    if (bytes.empty()) GTEST_SKIP() << "no Ziblet.data built";
    plat::detail::CompressedSound compressed;
    const bool music = std::string(GetParam()).ends_with(".ogg");
    // The music plays as it decodes (so the test above plays that path); the click is whole.
    ASSERT_EQ(plat::detail::OpenCompressedSound(bytes.data(), bytes.size(), compressed), music);
    if (!music) return;
    const std::vector<int16_t> once = Stereo(bytes);
    ASSERT_EQ(compressed.frames, int64_t(once.size() / 2));
    ASSERT_TRUE(plat::LoadSound(0, bytes.data(), bytes.size()));
    // Looped: round the end into the start twice, in pieces of odd sizes.
    const int channel = plat::PlaySound(0, plat::SoundLoop | plat::SoundNewChannel);
    const size_t frames = once.size() / 2, total = 2 * frames + 5000;
    std::vector<int16_t> played(2 * total);
    for (size_t at = 0, piece = 1; at < total; at += piece, piece = piece * 7 % 4099 + 1)
        plat::seam::MixSound(played.data() + 2 * at, int(std::min(piece, total - at)));
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundPlaying);
    for (size_t i = 0; i < played.size(); ++i)
        if (played[i] != once[i % once.size()]) {
            ADD_FAILURE() << "sample " << i << " differs";
            break;
        }
}

// A page of the stream damaged: it is decoded whole, as it always was, and plays what decoding
// it whole gives.
TEST_F(ShippedSound, AStreamWithADamagedPageIsDecodedWhole) {
    std::vector<uint8_t> bytes = Entry("music1.ogg");
    if (bytes.empty()) GTEST_SKIP() << "no Ziblet.data built";
    bytes[bytes.size() / 2] ^= 0x5A;
    plat::detail::CompressedSound compressed;
    EXPECT_FALSE(plat::detail::OpenCompressedSound(bytes.data(), bytes.size(), compressed));
    plat::detail::Samples whole;
    ASSERT_TRUE(plat::detail::DecodeSound(bytes.data(), bytes.size(), whole));
    ASSERT_TRUE(plat::LoadSound(0, bytes.data(), bytes.size()));
    const int channel = plat::PlaySound(0, plat::SoundNewChannel);
    std::vector<int16_t> played(whole.pcm.size());
    plat::seam::MixSound(played.data(), int(whole.frames));
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundStopped);
    EXPECT_TRUE(played == whole.pcm);
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedSound,
                         testing::Values("music1.ogg", "music2.ogg", "music3.ogg", "rollover3.wav"));

}  // namespace

/*
 * Builds WAVE and Ogg Vorbis files in memory, loads them through plat::LoadSound and checks what
 * comes out of the mixer and what each channel reports. The shared fixture holds the sound device,
 * so playback time is counted by the tests' own MixSound calls: mixing n frames moves a playing
 * channel on by n frames, and the positions and lengths can be compared exactly. Passing a null
 * buffer to MixSound moves time on when the samples are of no interest. The two tests at the end
 * leave the fixture aside, as they check starting the sound and playing on the device's own
 * thread.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sound.h"
#include "platform/system.h"
#include "platform/test_seam.h"

namespace {

// Low byte first, as RIFF wants, whatever the host's own order: 44100 is 0xAC44 and goes out as 44
// AC. Bits above the lowest 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Reads four characters without checking the length, so shorter names need padding, as the space
// in "fmt " shows.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// A RIFF WAVE file whose every sample holds the same value (signed, at 16 bits).
std::vector<uint8_t> MakeWave(int bits, int channels, int rate, int frames, int16_t value = 1000) {
    // Bytes of one frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4. With 0 channels it
    // is 0 and the file gets no samples.
    const int blockAlign = channels * bits / 8;
    const uint32_t dataBytes = uint32_t(frames * blockAlign);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size. What follows is 4 for "WAVE", 24
    // for the format chunk with its head, and 8 for the head of the data chunk: 36, plus the
    // samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // The 16-byte format chunk brings the whole header to 44 bytes. Other code here counts on that
    // layout: format tag at byte 20, block size at 32, bits at 34, samples from 44.
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, uint32_t(channels));
    Put32(out, uint32_t(rate));
    Put32(out, uint32_t(rate * blockAlign));
    Put16(out, uint32_t(blockAlign));
    Put16(out, uint32_t(bits));
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int i = 0; i < frames * channels; ++i) {
        // 8-bit WAVE samples are unsigned with silence at 128, so the signed value is scaled down
        // and moved up: 64 * 256 becomes 64 + 128 = 192.
        if (bits == 8)
            out.push_back(uint8_t(value / 256 + 128));
        else
            Put16(out, uint16_t(value));
    }
    return out;
}

// A 16-bit stereo wave at 44100 Hz of these interleaved samples.
std::vector<uint8_t> MakeWave(const std::vector<int16_t>& samples) {
    // The other MakeWave lays out the header and room for the samples, which are then overwritten
    // from byte 44 on. The count must be even: an odd last sample has no room, since half a frame
    // is rounded away.
    std::vector<uint8_t> out = MakeWave(16, 2, 44100, int(samples.size() / 2));
    for (size_t i = 0; i < samples.size(); ++i) {
        out[44 + 2 * i] = uint8_t(samples[i]);
        out[45 + 2 * i] = uint8_t(uint16_t(samples[i]) >> 8);
    }
    return out;
}

// The ramp a stopped sound ends with: 5 ms.
constexpr int kFadeFrames = 220;

// An Ogg Vorbis stream of a quiet sine tone, made with the reference encoder.
std::vector<uint8_t> MakeVorbis(int channels, int rate, int frames) {
    // The encoder's objects build on each other: info, then the analysis state made from it, then
    // the block made from that state. They are cleared in the reverse order at the end.
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.4f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::vector<uint8_t> out;
    auto writePage = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    // A Vorbis stream must open with these three packets, in this order, before any audio.
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing writes pages out even when they are not full, so the first audio packet starts on a
    // fresh page, as the Vorbis mapping to Ogg asks.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) writePage(page);

    int written = 0;
    bool ended = false;
    // Runs until the page marked as the last one is written, not until the input is used up,
    // because the encoder still holds audio back at that point.
    while (!ended) {
        // For 22050 frames this gives 21 blocks of 1024, one of 546, and then 0, which ends the
        // input.
        const int count = std::min(1024, frames - written);
        if (count > 0) {
            // The buffer belongs to the encoder and is planar, one array to each channel. Counting
            // the phase from written keeps the sine unbroken where two blocks meet.
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = 0.25f * std::sin(float(written + i) * 0.05f);
            vorbis_analysis_wrote(&dsp, count);
            written += count;
        } else {
            // Zero frames tell the encoder that the input has ended. It then marks its last
            // packet, which is what sets the end flag on the last page and lets the loop finish.
            vorbis_analysis_wrote(&dsp, 0);
        }
        // One write may complete no block or several, so blocks are taken until none is ready.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is asked for here, because the bitrate manager takes the block and hands
            // out the packets below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage(page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Starts the sound anew for each test and frees it afterwards, so no loaded sound or channel
// number carries over from one test to the next.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::InitSound());
        plat::seam::HoldSoundDevice(true);
    }
    void TearDown() override { plat::FreeSound(); }

    // A failed ASSERT leaves this helper but not the test that called it, which goes on without
    // the sound.
    void Load(int sound, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(plat::LoadSound(sound, bytes.data(), bytes.size()));
    }
    // Frames a one-shot copy plays before it reports stopped.
    int64_t PlayedLength(int sound) {
        const int channel = plat::PlaySound(sound, plat::SoundNewChannel);
        int64_t frames = 0;
        // Mixes frame by frame, so the count is exact. The upper limit turns a copy that does not
        // stop into a wrong length instead of an endless loop.
        while (plat::SoundStatus(sound, channel) == plat::SoundPlaying && frames < 10'000'000) {
            plat::seam::MixSound(nullptr, 1);
            ++frames;
        }
        return frames;
    }
};

// A negative value that is no round number shows a mix-up of sign or byte order as well as any
// change of level.
TEST_F(SoundTest, SixteenBitStereoAtTheDeviceRatePlaysSampleForSample) {
    Load(0, MakeWave(16, 2, 44100, 100, -1234));
    plat::PlaySound(0, plat::SoundNewChannel);
    std::vector<int16_t> out(2 * 100);
    plat::seam::MixSound(out.data(), 100);
    for (int16_t s : out) ASSERT_EQ(s, -1234);
}

// The file holds the byte 192. Widened, it is (192 - 128) * 256 = 16384, and each of the 10 mono
// frames must fill both the left and the right sample.
TEST_F(SoundTest, EightBitMonoIsWidenedToBothSides) {
    Load(0, MakeWave(8, 1, 44100, 10, 64 * 256));
    plat::PlaySound(0, plat::SoundNewChannel);
    int16_t out[2 * 10];
    plat::seam::MixSound(out, 10);
    for (int16_t s : out) ASSERT_EQ(s, 64 * 256);
}

// The expected length is frames * 44100 / rate: 480 frames at 48000 Hz give 441, and 100 frames at
// 11025 Hz give 400.
struct WaveCase {
    int bits, channels, rate, frames;
    int64_t expected;  // frames at 44100 Hz
};

// SoundTest is already a gtest Test, so only the parameter interface is added. TestWithParam would
// bring in Test a second time.
class WaveLengthTest : public SoundTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveLengthTest, IsConvertedToTheDeviceRate) {
    const WaveCase c = GetParam();
    Load(1, MakeWave(c.bits, c.channels, c.rate, c.frames));
    EXPECT_EQ(PlayedLength(1), c.expected);
}

// Covers rates below, at and above the device's. The six-channel case checks that a frame is
// counted once however many samples it has.
INSTANTIATE_TEST_SUITE_P(Formats, WaveLengthTest,
                         ::testing::Values(WaveCase{16, 2, 44100, 441, 441}, WaveCase{16, 1, 22050, 441, 882},
                                           WaveCase{8, 1, 11025, 100, 400}, WaveCase{8, 2, 48000, 480, 441},
                                           WaveCase{16, 2, 88200, 882, 441}, WaveCase{16, 6, 44100, 50, 50}));

TEST_F(SoundTest, ResampledSoundKeepsItsLevel) {
    // 200 frames at half the device rate become 400, so the 300 mixed below stay clear of the end.
    // Between equal samples any interpolation must give the same value again.
    Load(0, MakeWave(16, 1, 22050, 200, 5000));
    plat::PlaySound(0, plat::SoundNewChannel);
    int16_t out[2 * 300];
    plat::seam::MixSound(out, 300);
    for (int16_t s : out) ASSERT_EQ(s, 5000);
}

TEST_F(SoundTest, BrokenWavesAreRefused) {
    // Each entry but the first starts from a well-formed file and spoils one thing, so a refusal
    // can be put down to that one field.
    std::vector<std::vector<uint8_t>> broken;
    broken.push_back({});
    broken.push_back(MakeWave(16, 2, 44100, 10));
    broken.back()[8] = 'X';  // not WAVE
    broken.push_back(MakeWave(16, 2, 44100, 10));
    broken.back()[20] = 3;  // float samples
    broken.push_back(MakeWave(16, 2, 44100, 10));
    broken.back()[34] = 24;  // 24 bits
    broken.push_back(MakeWave(16, 2, 44100, 10));
    broken.back()[32] = 3;  // block size that fits no frame
    broken.push_back(MakeWave(16, 2, 44100, 10));
    // 36 bytes reach just to the end of the format chunk, before the "data" tag.
    broken.back().resize(36);  // no data chunk
    broken.push_back(MakeWave(16, 0, 44100, 10));
    broken.push_back(MakeWave(16, 2, 0, 10));
    for (size_t i = 0; i < broken.size(); ++i) {
        EXPECT_FALSE(plat::LoadSound(2, broken[i].data(), broken[i].size())) << "case " << i;
        // Nothing was loaded as sound 2 before, so a refused file must not leave even an empty
        // sound behind.
        EXPECT_FALSE(plat::SoundExists(2)) << "case " << i;
    }
}

TEST_F(SoundTest, WaveCutShortKeepsItsWholeFrames) {
    std::vector<uint8_t> wave = MakeWave(16, 2, 44100, 100);
    // Cuts 162 of the 400 sample bytes while the header still claims them all. The 238 left are 59
    // whole frames and half of another, which is dropped.
    wave.resize(wave.size() - 4 * 40 - 2);
    Load(0, wave);
    EXPECT_EQ(PlayedLength(0), 59);
}

TEST_F(SoundTest, VorbisIsDecodedWhole) {
    const std::vector<uint8_t> ogg = MakeVorbis(2, 44100, 22050);
    Load(0, ogg);
    EXPECT_EQ(PlayedLength(0), 22050);
    plat::PlaySound(0, plat::SoundNewChannel);
    std::vector<int16_t> out(2 * 2000);
    plat::seam::MixSound(out.data(), 2000);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
    // A quarter of 32768 is 8192. The bounds leave room for lossy coding, and 2000 frames hold
    // about 16 periods of the tone, so its peak is surely among them.
    EXPECT_GT(peak, 6000);   // the tone is a quarter of full scale
    EXPECT_LT(peak, 11000);
}

TEST_F(SoundTest, VorbisMonoAtAnotherRateIsConverted) {
    Load(0, MakeVorbis(1, 22050, 11025));
    EXPECT_EQ(PlayedLength(0), 22050);
}

TEST_F(SoundTest, BrokenVorbisIsRefused) {
    std::vector<uint8_t> ogg = MakeVorbis(1, 44100, 4410);
    // The first Ogg page, with the identification packet, takes 58 bytes, so the cut comes before
    // the comment and codebook packets.
    std::vector<uint8_t> cut(ogg.begin(), ogg.begin() + 60);
    EXPECT_FALSE(plat::LoadSound(0, cut.data(), cut.size()));
    std::vector<uint8_t> garbage = ogg;
    // The first 28 bytes stay, which is the page header with its one-entry table. The start still
    // looks like Ogg, and everything after it is noise.
    for (size_t i = 28; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 7);
    EXPECT_FALSE(plat::LoadSound(0, garbage.data(), garbage.size()));
    EXPECT_FALSE(plat::SoundExists(0));
}

TEST_F(SoundTest, ChannelStatesFollowPlayPauseResumeAndStop) {
    Load(0, MakeWave(16, 2, 44100, 1000));
    const int channel = plat::PlaySound(0, plat::SoundNewChannel);
    ASSERT_GT(channel, 0);
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundPlaying);
    plat::seam::MixSound(nullptr, 300);
    EXPECT_EQ(plat::seam::SoundPosition(channel), 300);

    plat::PauseSound(0, channel);
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundPaused);
    plat::seam::MixSound(nullptr, 300);
    // No frames pass for a paused channel: mixing another 300 leaves it at 300, and the 200 after
    // the resume bring it to 500.
    EXPECT_EQ(plat::seam::SoundPosition(channel), 300);

    plat::ResumeSound(0, channel);
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundPlaying);
    plat::seam::MixSound(nullptr, 200);
    EXPECT_EQ(plat::seam::SoundPosition(channel), 500);

    plat::StopSound(0, channel);
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundStopped);
    EXPECT_EQ(plat::seam::SoundPosition(channel), 0);
    plat::ResumeSound(0, channel);  // a stopped channel is not paused
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundStopped);
}

TEST_F(SoundTest, OneShotThatPlayedToItsEndIsStopped) {
    Load(3, MakeWave(16, 2, 44100, 100));
    const int channel = plat::PlaySound(3, plat::SoundNewChannel);
    // One frame short of the end, so an end found too early or too late by a single frame shows.
    plat::seam::MixSound(nullptr, 99);
    EXPECT_EQ(plat::SoundStatus(3, channel), plat::SoundPlaying);
    plat::seam::MixSound(nullptr, 1);
    EXPECT_EQ(plat::SoundStatus(3, channel), plat::SoundStopped);
}

TEST_F(SoundTest, LoopedChannelPlaysOnAndPausesWhereItWas) {
    Load(0, MakeWave(16, 2, 44100, 100));
    const int channel = plat::PlaySound(0, plat::SoundLoop | plat::SoundNewChannel);
    plat::seam::MixSound(nullptr, 250);
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundPlaying);
    // 250 frames through a sound of 100 are two full rounds and 50 more. Another 100 after the
    // resume lead back to 50.
    EXPECT_EQ(plat::seam::SoundPosition(channel), 50);
    plat::PauseSound(0, channel);
    plat::ResumeSound(0, channel);
    plat::seam::MixSound(nullptr, 100);
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundPlaying);  // still looped after resume
    EXPECT_EQ(plat::seam::SoundPosition(channel), 50);
}

TEST_F(SoundTest, AChannelAnswersOnlyForItsOwnSound) {
    Load(0, MakeWave(16, 2, 44100, 100));
    Load(1, MakeWave(16, 2, 44100, 100));
    const int channel = plat::PlaySound(0, plat::SoundLoop | plat::SoundNewChannel);
    EXPECT_EQ(plat::SoundStatus(1, channel), plat::SoundNotOwned);
    // Sound 7 was not loaded and channel + 1000 was not handed out here. Both get the same answer
    // as a channel that belongs to another sound.
    EXPECT_EQ(plat::SoundStatus(7, channel), plat::SoundNotOwned);
    EXPECT_EQ(plat::SoundStatus(0, channel + 1000), plat::SoundNotOwned);
    plat::StopSound(1, channel);
    plat::PauseSound(1, channel);
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundPlaying);
}

TEST_F(SoundTest, NewChannelsAreCopiesWhileTheOwnChannelRestarts) {
    Load(3, MakeWave(16, 2, 44100, 1000, 20000));
    const int own = plat::PlaySound(3, 0);
    plat::seam::MixSound(nullptr, 400);
    // Without SoundNewChannel the same channel number comes back and its position returns to 0,
    // where each call with the flag gives a channel of its own.
    EXPECT_EQ(plat::PlaySound(3, 0), own);
    EXPECT_EQ(plat::seam::SoundPosition(own), 0);

    const int first = plat::PlaySound(3, plat::SoundNewChannel);
    const int second = plat::PlaySound(3, plat::SoundNewChannel);
    EXPECT_NE(first, own);
    EXPECT_NE(first, second);
    // Three copies of 20000 add up beyond 16 bits and are clipped.
    int16_t out[2 * 4];
    plat::seam::MixSound(out, 4);
    for (int16_t s : out) EXPECT_EQ(s, 32767);
    plat::StopSound(3, first);
    plat::StopSound(3, second);
    // Without these frames the buffer read next would still hold the remains of the two stopped
    // copies on top of the 20000 that is expected.
    plat::seam::MixSound(nullptr, kFadeFrames);  // the stopped copies ramp out
    plat::seam::MixSound(out, 4);
    for (int16_t s : out) EXPECT_EQ(s, 20000);
}

// A stop reads as stopped and rewound at once, but what played is not cut: it falls to silence
// in a few milliseconds, sample by sample, from the level it had.
TEST_F(SoundTest, AStoppedSoundRampsOutWithoutAStep) {
    Load(0, MakeWave(16, 2, 44100, 1000, 20000));
    const int channel = plat::PlaySound(0, plat::SoundLoop | plat::SoundNewChannel);
    int16_t before[2 * 300];
    plat::seam::MixSound(before, 300);
    plat::StopSound(0, channel);
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundStopped);
    EXPECT_EQ(plat::seam::SoundPosition(channel), 0);

    std::vector<int16_t> after(2 * 441);  // 10 ms
    plat::seam::MixSound(after.data(), 441);
    for (int c = 0; c < 2; ++c) {
        // Starts from the last frame mixed before the stop, so the first comparison spans the stop
        // itself.
        int last = before[2 * 299 + c];
        for (size_t i = 0; i < 441; ++i) {
            const int s = after[i * 2 + size_t(c)];
            ASSERT_LE(s, last) << "frame " << i;
            // An even fall from 20000 over 220 frames takes about 91 a frame. The limit of 200
            // leaves room for a curve that is steeper in its middle.
            ASSERT_LE(last - s, 200) << "a step at frame " << i;  // 1 % of the level
            last = s;
        }
        EXPECT_EQ(last, 0) << "silent within 10 ms";
        EXPECT_GT(after[2 * 44 + size_t(c)], 10000) << "still sounding after 1 ms";
    }
    int16_t later[2 * 64];
    plat::seam::MixSound(later, 64);
    for (int16_t s : later) EXPECT_EQ(s, 0);
}

// The ramp plays on from where the copy was, not from a held sample.
TEST_F(SoundTest, TheRampGoesOnWithTheSound) {
    std::vector<int16_t> tone(2 * 2000);
    for (size_t i = 0; i < 2000; ++i)
        tone[2 * i] = tone[2 * i + 1] = int16_t(12000 * std::sin(0.2 * double(i)));
    Load(0, MakeWave(tone));
    const int channel = plat::PlaySound(0, plat::SoundNewChannel);
    plat::seam::MixSound(nullptr, 500);
    plat::StopSound(0, channel);
    int16_t out[2 * 8];
    plat::seam::MixSound(out, 8);
    // Frame 507 is about 9160, while a sample held from frame 500 would be about -6080. The
    // tolerance also asks for a ramp that starts gently: an even fall would already have taken
    // 7/220 of the level, about 290.
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(out[2 * i], tone[2 * (500 + i)], 40) << "frame " << i;
}

// A paused copy is already silent: stopping it adds nothing to the mix.
TEST_F(SoundTest, StoppingAPausedSoundStaysSilent) {
    Load(0, MakeWave(16, 2, 44100, 1000, 20000));
    const int channel = plat::PlaySound(0, plat::SoundLoop | plat::SoundNewChannel);
    plat::seam::MixSound(nullptr, 100);
    plat::PauseSound(0, channel);
    plat::StopSound(0, channel);
    int16_t out[2 * 16];
    plat::seam::MixSound(out, 16);
    for (int16_t s : out) EXPECT_EQ(s, 0);
}

TEST_F(SoundTest, StopAllStopsAndRewindsEveryChannel) {
    Load(0, MakeWave(16, 2, 44100, 100));
    Load(3, MakeWave(16, 2, 44100, 100));
    const int music = plat::PlaySound(0, plat::SoundLoop | plat::SoundNewChannel);
    const int click = plat::PlaySound(3, plat::SoundNewChannel);
    plat::seam::MixSound(nullptr, 10);
    plat::StopAllSounds();
    EXPECT_EQ(plat::SoundStatus(0, music), plat::SoundStopped);
    EXPECT_EQ(plat::SoundStatus(3, click), plat::SoundStopped);
    EXPECT_EQ(plat::seam::SoundPosition(music), 0);
}

TEST_F(SoundTest, MissingOrDeletedSoundDoesNothing) {
    EXPECT_EQ(plat::PlaySound(5, plat::SoundNewChannel), 0);
    Load(0, MakeWave(16, 2, 44100, 100));
    const int channel = plat::PlaySound(0, plat::SoundLoop | plat::SoundNewChannel);
    // The sound is deleted while it plays. Unlike a stop this leaves no ramp: the very next frames
    // must be silent.
    plat::DeleteSound(0);
    EXPECT_FALSE(plat::SoundExists(0));
    EXPECT_EQ(plat::SoundStatus(0, channel), plat::SoundNotOwned);
    int16_t out[2 * 4];
    plat::seam::MixSound(out, 4);
    for (int16_t s : out) EXPECT_EQ(s, 0);
}

TEST_F(SoundTest, ManyClicksKeepTheMusicChannel) {
    Load(0, MakeWave(16, 2, 44100, 100));
    Load(3, MakeWave(16, 2, 44100, 10));
    const int music = plat::PlaySound(0, plat::SoundLoop | plat::SoundNewChannel);
    // A paused channel is not playing, so it could be mistaken for a free one. The 3000 clicks,
    // each mixed to its end, must not take it over.
    plat::PauseSound(0, music);
    for (int i = 0; i < 3000; ++i) {
        plat::PlaySound(3, plat::SoundNewChannel);
        plat::seam::MixSound(nullptr, 10);
    }
    EXPECT_EQ(plat::SoundStatus(0, music), plat::SoundPaused);
}

TEST(SoundInitTest, CanBeMadeToFail) {
    plat::seam::FailSoundInit(true);
    EXPECT_FALSE(plat::InitSound());
    // The failure stays switched on until it is taken back, and the second InitSound shows that a
    // failed start does not stand in the way of a later one.
    plat::seam::FailSoundInit(false);
    EXPECT_TRUE(plat::InitSound());
    plat::FreeSound();
}

TEST(SoundInitTest, PlaysOnTheDeviceWithoutHelp) {
    ASSERT_TRUE(plat::InitSound());
    const std::vector<uint8_t> wave = MakeWave(16, 2, 44100, 64);
    ASSERT_TRUE(plat::LoadSound(3, wave.data(), wave.size()));
    // The device is not held here, so no MixSound call is needed. 64 frames last about 1.5 ms, and
    // the wait gives up after some 2000 delays of 1 ms.
    const int channel = plat::PlaySound(3, plat::SoundNewChannel);
    // The dummy device mixes on its own thread; a short sound ends there.
    for (int i = 0; i < 2000 && plat::SoundStatus(3, channel) == plat::SoundPlaying; ++i) plat::Delay(1);
    EXPECT_EQ(plat::SoundStatus(3, channel), plat::SoundStopped);
    plat::FreeSound();
}

}  // namespace

// The synthesised music and click, read back the way the game reads them.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#ifdef ZIBLET_SOUND_SYNTH
#include "synth.h"
#endif

namespace {

namespace fs = std::filesystem;

// Tests that read from here skip when the file they need has not been built, so a build without
// the sound assets does not fail them.
const fs::path kStage = fs::path(ZIBLET_BUILD_DIR) / "stage" / "data";

// One decoded stream. pcm holds the channels interleaved, so in stereo the values 2 * i and 2 * i
// + 1 are the left and right of frame i.
struct Decoded {
    int channels = 0;
    long rate = 0;
    int64_t total = 0;  // what the stream says
    std::vector<int16_t> pcm;
    // Counted from what was really decoded, to be compared with total. The max keeps a stream that
    // was not decoded, with 0 channels, from dividing by zero.
    int64_t Frames() const { return int64_t(pcm.size()) / std::max(1, channels); }
};

// Appends to out.pcm, so out must be fresh. Returns false when the file does not open as Vorbis or
// when decoding stops on an error.
bool Decode(const fs::path& path, Decoded& out) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    const vorbis_info* vi = ov_info(&vf, -1);
    out.channels = vi->channels;
    out.rate = vi->rate;
    out.total = ov_pcm_total(&vf, -1);
    char buffer[16384];
    int section = 0;
    long got;
    // The arguments ask for little-endian, 2-byte, signed samples, which the cast below reads as
    // int16_t on a little-endian machine. got counts bytes, hence got / 2 values, and one call may
    // fill just part of the buffer.
    while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        const auto* s = reinterpret_cast<const int16_t*>(buffer);
        out.pcm.insert(out.pcm.end(), s, s + got / 2);
    }
    ov_clear(&vf);
    // ov_read gives 0 at the end of the stream and a negative value for a gap or damaged data;
    // both end the loop, and only the first is a success.
    return got == 0;
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The q-th quantile of |a| over the values.
int Quantile(std::vector<int> values, double q) {
    // values must not be empty, or size() - 1 wraps round. For 1000 values and q = 0.995, k is
    // 995; the min keeps q = 1 on the last value.
    const size_t k = std::min(values.size() - 1, size_t(double(values.size()) * q));
    // Puts the k-th smallest value in its place without sorting the rest, which matters with
    // millions of steps. It reorders the vector, so the function takes its own copy.
    std::nth_element(values.begin(), values.begin() + long(k), values.end());
    return values[k];
}

double RmsDbfs(const Decoded& d, int64_t from, int64_t frames) {
    double sum = 0;
    for (int64_t i = from * d.channels; i < (from + frames) * d.channels; ++i)
        sum += double(d.pcm[size_t(i)]) * d.pcm[size_t(i)];
    // Both channels go into one mean, relative to a full scale of 32768. The 1e-12 keeps silence
    // at -120 dB instead of the logarithm of zero; a constant 3277, a tenth of full scale, gives
    // about -20 dB. frames must be above zero.
    return 10.0 * std::log10(sum / double(frames * d.channels) / (32768.0 * 32768.0) + 1e-12);
}

struct TrackCase {
    const char* file;
    // Counts from 0 and picks the composing function for the file, so it must follow the order of
    // the compose table below.
    int index;
};

// gtest finds this through the namespace of TrackCase and shows the file name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.file; }

class MusicTrack : public testing::TestWithParam<TrackCase> {
protected:
    // A skip or a failed ASSERT in SetUp keeps the test body from running, so the bodies can take
    // track_ as decoded. gtest makes a new fixture for each test, so the file is decoded afresh
    // each time.
    void SetUp() override {
        path_ = kStage / GetParam().file;
        if (!fs::exists(path_)) GTEST_SKIP() << path_ << " is not built";
        ASSERT_TRUE(Decode(path_, track_)) << path_;
    }
    fs::path path_;
    Decoded track_;
};

TEST_P(MusicTrack, IsStereoAt44100AndOfLoopLength) {
    EXPECT_EQ(track_.channels, 2);
    EXPECT_EQ(track_.rate, 44100);
    // Every frame the stream announces is decoded: no padding, nothing cut.
    EXPECT_EQ(track_.Frames(), track_.total);
    const double seconds = double(track_.Frames()) / 44100.0;
    EXPECT_GE(seconds, 40.0);
    EXPECT_LE(seconds, 70.0);
    // Small enough for the game's unpack buffer, with room to spare.
    EXPECT_LT(fs::file_size(path_), 1500u * 1000u);
}

TEST_P(MusicTrack, LoopsWithoutAClick) {
    const int64_t n = track_.Frames();
    ASSERT_GT(n, 3);
    for (int c = 0; c < 2; ++c) {
        // Wraps the frame number both ways, as the loop does: at(-1) is the last frame and at(n)
        // the first. The extra + n is needed because % keeps the sign of a negative number.
        auto at = [&](int64_t i) { return int(track_.pcm[size_t(((i % n + n) % n) * 2 + c)]); };
        std::vector<int> steps, bends;
        steps.reserve(size_t(n));
        bends.reserve(size_t(n));
        // Starts at 2 because a bend looks two frames back. With n above 3 both lists hold at
        // least two entries, as Quantile needs.
        for (int64_t i = 2; i < n; ++i) {
            steps.push_back(std::abs(at(i) - at(i - 1)));
            // The bend is the change in slope, which shows a kink that the steps miss: 0, 10, 20,
            // 10 has steps of 10 throughout, but the turn at 20 bends by |10 - 2 * 20 + 10| = 20.
            bends.push_back(std::abs(at(i) - 2 * at(i - 1) + at(i - 2)));
        }
        // The wrap from the last frame to the first is measured like any other step.
        const int seam = std::abs(at(0) - at(n - 1));
        // Two bends reach across the seam, one centred on the last frame and one on the first; the
        // worse of them counts.
        const int seamBend = std::max(std::abs(at(0) - 2 * at(n - 1) + at(n - 2)),
                                      std::abs(at(1) - 2 * at(0) + at(n - 1)));
        // The bound comes from the track itself, so a bright, busy piece may have a bigger seam
        // than a quiet one. The seam has to be no rougher than the steps that about one in 200
        // exceed.
        EXPECT_LE(seam, Quantile(steps, 0.995)) << "channel " << c;
        EXPECT_LE(seamBend, Quantile(bends, 0.995)) << "channel " << c;
    }
    // The music goes on through the seam: neither side fades into silence.
    const int64_t tenth = 4410;
    EXPECT_GT(RmsDbfs(track_, n - tenth, tenth), -40.0);
    EXPECT_GT(RmsDbfs(track_, 0, tenth), -40.0);
}

// The game also starts a track from its beginning, out of silence: that start is soft.
TEST_P(MusicTrack, BeginsCloseToRest) {
    ASSERT_GE(track_.pcm.size(), 2u);
    EXPECT_LT(std::abs(int(track_.pcm[0])), 1000);  // below -30 dBFS
    EXPECT_LT(std::abs(int(track_.pcm[1])), 1000);
}

// No side sits off the centre line: a DC offset wastes headroom and thumps when a track starts
// or stops.
TEST_P(MusicTrack, HasNoDcOffset) {
    const int64_t n = track_.Frames();
    ASSERT_GT(n, 0);
    for (int c = 0; c < 2; ++c) {
        double sum = 0;
        for (int64_t i = 0; i < n; ++i) sum += track_.pcm[size_t(i * 2 + c)];
        // The mean may be at most a thousandth of full scale, about 33 of 32768.
        EXPECT_LT(std::abs(sum / double(n) / 32768.0), 0.001) << "channel " << c;
    }
}

TEST_P(MusicTrack, PeaksNearMinusThreeDecibelsWithoutClipping) {
    int peak = 0;
    // Widened to int before abs, since 32768, the magnitude of the lowest sample, does not fit in
    // int16_t.
    for (int16_t s : track_.pcm) peak = std::max(peak, std::abs(int(s)));
    const double dbfs = 20.0 * std::log10(peak / 32768.0);
    // These bounds put the peak between roughly 16400 and 29200 of 32768. A silent track gives
    // minus infinity and fails the lower one.
    EXPECT_LT(dbfs, -1.0);
    EXPECT_GT(dbfs, -6.0);
    // Loud enough to be heard, not squashed.
    const double rms = RmsDbfs(track_, 0, track_.Frames());
    EXPECT_GT(rms, -26.0);
    EXPECT_LT(rms, -12.0);
}

#ifdef ZIBLET_SOUND_SYNTH
// The file is exactly the composition's whole number of bars.
TEST_P(MusicTrack, IsAWholeNumberOfBars) {
    using namespace ziblet::sound;
    // The same order as the files: index 0 is music1.ogg. Adding or moving a track means changing
    // this table, the one in Composition and the TrackCase list together.
    Piece (*compose[])() = {ComposeMenuTheme, ComposeLabTheme, ComposeBubbleTheme};
    const Piece piece = compose[GetParam().index]();
    EXPECT_EQ(track_.Frames(), piece.Frames());
    EXPECT_EQ(track_.Frames() % piece.FramesPerBar(), 0);
}
#endif

INSTANTIATE_TEST_SUITE_P(Tracks, MusicTrack,
                         testing::Values(TrackCase{"music1.ogg", 0}, TrackCase{"music2.ogg", 1},
                                         TrackCase{"music3.ogg", 2}),
                         [](const testing::TestParamInfo<TrackCase>& info) {
                             return "music" + std::to_string(info.param.index + 1);
                         });

TEST(MusicTracks, AreThreeDifferentPieces) {
    std::vector<Decoded> tracks(3);
    for (int i = 0; i < 3; ++i) {
        const fs::path path = kStage / ("music" + std::to_string(i + 1) + ".ogg");
        if (!fs::exists(path)) GTEST_SKIP() << path << " is not built";
        ASSERT_TRUE(Decode(path, tracks[size_t(i)]));
    }
    // Over the first ten seconds, each pair is as unlike as two unrelated signals.
    const size_t count = 441000 * 2;
    // The measure is the correlation ab / sqrt(aa * bb): near 0 for unrelated signals and 1 for
    // the same signal at any volume. The abs below also catches a copy turned upside down.
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            double ab = 0, aa = 0, bb = 0;
            for (size_t i = 0; i < count; ++i) {
                // Doubles, because the sum of 882000 products of 16-bit samples is far beyond the
                // range of an int.
                const double x = tracks[size_t(a)].pcm[i], y = tracks[size_t(b)].pcm[i];
                ab += x * y;
                aa += x * x;
                bb += y * y;
            }
            EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb), 0.3) << a + 1 << " and " << b + 1;
        }
        // (a + 1) % 3 pairs 0 with 1, 1 with 2 and 2 with 0, so all three lengths must differ.
        EXPECT_NE(tracks[size_t(a)].Frames(), tracks[size_t((a + 1) % 3)].Frames());
    }
}

// Reads an unsigned little-endian number of up to 4 bytes, starting from the highest one: the
// bytes 44 AC in hex give 0xAC44 = 44100. It does not check the range, so the caller must know
// that at + bytes lies within b.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
    return v;
}

TEST(ClickSound, IsAShortSoft16BitPcmWave) {
    const fs::path path = kStage / "rollover3.wav";
    if (!fs::exists(path)) GTEST_SKIP() << path << " is not built";
    const std::vector<uint8_t> b = ReadBytes(path);
    ASSERT_GE(b.size(), 44u);
    ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    ASSERT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
    // The RIFF size leaves out the 8 bytes of its own tag and size field.
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8);

    int channels = 0, bits = 0, format = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
    // Walks the chunks that follow the 12-byte RIFF header, so extra chunks between "fmt " and
    // "data" do no harm. The condition makes sure that a whole 8-byte chunk header is there to
    // read.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        const uint32_t size = Le(b, at + 4, 4);
        // Must come before the body is read, since size is taken from the file and the loops below
        // trust it.
        ASSERT_LE(at + 8 + size, b.size()) << id;
        if (id == "fmt ") {
            format = int(Le(b, at + 8, 2));
            channels = int(Le(b, at + 10, 2));
            rate = Le(b, at + 12, 4);
            bits = int(Le(b, at + 22, 2));
            EXPECT_EQ(Le(b, at + 16, 4), rate * uint32_t(channels) * 2);  // bytes per second
            EXPECT_EQ(Le(b, at + 20, 2), uint32_t(channels) * 2);         // block align
        } else if (id == "data") {
            for (uint32_t i = 0; i + 1 < size; i += 2)
                samples.push_back(int16_t(uint16_t(Le(b, at + 8 + i, 2))));
        }
        // RIFF pads a chunk of odd size with one byte that its size does not count: a body of 5
        // bytes moves on by 8 + 5 + 1 = 14. Without the padding the next tag would be read one
        // byte early.
        at += 8 + size + (size & 1);
    }
    // Format 1 is uncompressed PCM. It starts at 0, so a file without a "fmt " chunk fails here.
    EXPECT_EQ(format, 1);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(rate, 44100u);
    ASSERT_GE(channels, 1);
    ASSERT_FALSE(samples.empty());
    // Values are divided by channels to get frames, which is why channels is asserted first. The
    // range of 30 to 80 ms is 1323 to 3528 frames.
    const double ms = 1000.0 * double(samples.size() / size_t(channels)) / 44100.0;
    EXPECT_GE(ms, 30.0);
    EXPECT_LE(ms, 80.0);

    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 32768 / 8);   // audible
    EXPECT_LT(peak, 32768 * 3 / 4);  // and soft
    // It starts and ends at rest, so playing it adds no click of its own.
    EXPECT_LT(std::abs(int(samples.front())), 300);
    EXPECT_LT(std::abs(int(samples.back())), 300);
}

TEST(SoundTool, WritesTheSameBytesEveryRun) {
    const fs::path tool = fs::path(ZIBLET_BUILD_DIR) / "tools" / "sound" / "ziblet-sound";
    if (!fs::exists(tool) || !fs::exists(kStage / "music1.ogg")) GTEST_SKIP() << "not built";
    // The process number keeps test runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("ziblet_sound_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string command = tool.string() + " " + dir.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Compared with the staged files rather than with a second run, so this also fails when the
    // staged files came from a tool that made other sound.
    for (const char* name : {"music1.ogg", "music2.ogg", "music3.ogg", "rollover3.wav"})
        EXPECT_EQ(ReadBytes(dir / name), ReadBytes(kStage / name)) << name;
    fs::remove_all(dir);
}

#ifdef ZIBLET_SOUND_SYNTH
class Composition : public testing::TestWithParam<int> {
protected:
    ziblet::sound::Piece Compose() const {
        using namespace ziblet::sound;
        Piece (*compose[])() = {ComposeMenuTheme, ComposeLabTheme, ComposeBubbleTheme};
        return compose[GetParam()]();
    }
};

// Melody, chords and bass stay in the piece's key.
TEST_P(Composition, PlaysOnlyNotesOfTheKey) {
    const ziblet::sound::Piece piece = Compose();
    ASSERT_EQ(piece.scale.size(), 7u);
    for (const auto& part : piece.parts) {
        // Parts not marked melodic are left out, as their pitches need not belong to the key.
        if (!part.melodic) continue;
        for (const auto& note : part.notes) {
            // The pitch class, with C as 0, whatever the octave: pitch 60 gives 0 and 66 gives 6,
            // an F sharp.
            const int pc = note.pitch % 12;
            EXPECT_NE(std::find(piece.scale.begin(), piece.scale.end(), pc), piece.scale.end())
                << part.name << " at beat " << note.beat << ": pitch " << note.pitch;
        }
    }
}

// Nothing starts after the last bar or before the first: the loop holds the whole piece.
TEST_P(Composition, KeepsEveryNoteInsideTheLoop) {
    const ziblet::sound::Piece piece = Compose();
    const double beats = piece.bars * piece.beatsPerBar;
    for (const auto& part : piece.parts) {
        ASSERT_FALSE(part.notes.empty()) << part.name;
        for (const auto& note : part.notes) {
            EXPECT_GE(note.beat, 0.0) << part.name;
            // A note may end exactly on the loop's end; the small allowance absorbs rounding when
            // a beat and a length are fractions.
            EXPECT_LE(note.beat + note.length, beats + 1e-9) << part.name;
        }
    }
}

// A beat is a whole number of frames, so the bars never drift against the loop.
TEST_P(Composition, HasATempoOnWholeFrames) {
    const ziblet::sound::Piece piece = Compose();
    const double framesPerBeat = 44100.0 * 60.0 / piece.bpm;
    // At 100 beats a minute a beat is 26460 frames and passes; 110 gives 24054.5 and a bit and
    // fails, though it lies within the range below.
    EXPECT_EQ(framesPerBeat, std::floor(framesPerBeat));
    EXPECT_GE(piece.bpm, 80.0);
    EXPECT_LE(piece.bpm, 115.0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, Composition, testing::Values(0, 1, 2));

TEST(Renderer, FoldsTheTailOntoTheStart) {
    using namespace ziblet::sound;
    // One long pad note on the last beat: its release must come back at the start.
    Piece piece;
    piece.bpm = 120;
    piece.bars = 2;
    piece.scale = {0, 2, 4, 5, 7, 9, 11};
    Part pad;
    pad.voice = Voice::Pad;
    pad.reverbSend = 0.5f;
    // The note starts at beat 7 and lasts one beat, so it ends just where the two bars do.
    // Whatever sounds after that, release or reverb, has no room left but the start of the loop.
    pad.notes.push_back({7.0, 1.0, 60, 1.0f});
    piece.parts.push_back(pad);
    const Track track = RenderPiece(piece, 0.5f);
    // The tail must not make the track longer, or the loop would fall out of time.
    ASSERT_EQ(track.frames, piece.Frames());
    const int64_t n = track.frames;
    double startEnergy = 0;
    // The left side of the first 2205 frames, 50 ms. No note starts there, so any energy comes
    // from the tail; the bound on the mean square is about -50 dB.
    for (int64_t i = 0; i < 2205; ++i) startEnergy += double(track.samples[size_t(i) * 2]) * track.samples[size_t(i) * 2];
    EXPECT_GT(startEnergy / 2205, 1e-5);
    // And the wrap is continuous.
    const float jump = std::abs(track.samples[0] - track.samples[size_t(n - 1) * 2]);
    float typical = 0;
    for (int64_t i = n - 200; i < n; ++i)
        typical = std::max(typical, std::abs(track.samples[size_t(i) * 2] - track.samples[size_t(i - 1) * 2]));
    // The measure is the largest step in the last 200 frames, where the same note is still
    // sounding, so the allowance follows the loudness of the pad.
    EXPECT_LE(jump, typical * 1.5f);
}

TEST(Renderer, TheClickIsTheSameEveryTime) {
    // Two calls in one process must agree, so the click may not depend on state left over from an
    // earlier call.
    EXPECT_EQ(ziblet::sound::RenderClick(), ziblet::sound::RenderClick());
}

TEST(Renderer, ReadsNoteNames) {
    using ziblet::sound::PitchClass;
    EXPECT_EQ(PitchClass("C"), 0);
    EXPECT_EQ(PitchClass("F#"), 6);
    EXPECT_EQ(PitchClass("Bb"), 10);
    // A flat on C goes below 0 and must wrap round to 11 rather than give -1, which stands for a
    // name that cannot be read.
    EXPECT_EQ(PitchClass("Cb"), 11);
    EXPECT_EQ(PitchClass("H"), -1);
    EXPECT_EQ(PitchClass("Cx"), -1);
    EXPECT_EQ(PitchClass(""), -1);
}
#endif

}  // namespace

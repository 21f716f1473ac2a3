// Instruments, effects and the loop-aware renderer.
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ziblet::sound {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kSr = float(kSampleRate);

// Everything oscillates through one table; phases are in cycles.
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// The table has one entry more than a cycle needs, so interpolation from index 4095 can read its
// right-hand neighbour without wrapping.
struct SineTable {
    std::array<float, kTableSize + 1> v;
    SineTable() {
        for (int i = 0; i <= kTableSize; ++i) v[size_t(i)] = float(std::sin(2.0 * kPi * i / kTableSize));
    }
};
const SineTable kSine;

// Whole cycles below the phase; cheaper than std::floor in the inner loops.
inline double Cycles(double phase) {
    // The cast truncates towards zero, which is one too high for negative fractions: -0.25 gives
    // 0, corrected to -1, and the caller is left with 0.75 of a cycle. Frequency modulation does
    // push phases below zero.
    const double whole = double(int64_t(phase));
    return whole > phase ? whole - 1.0 : whole;
}

// Looks up the fractional part of the phase with linear interpolation. A phase of 1.25 leaves
// 0.25, which is table position 1024 and the crest of the sine.
inline float Sine(double phase) {
    const double x = (phase - Cycles(phase)) * kTableSize;
    const int i = int(x);
    const float f = float(x - i);
    return kSine.v[size_t(i)] + f * (kSine.v[size_t(i) + 1] - kSine.v[size_t(i)]);
}

// A single-cycle wave made of a few harmonics, for the sustained voices.
struct Wave {
    std::array<float, kTableSize + 1> v{};
    // harmonics[h] is the amplitude of harmonic h + 1, so the first entry is the fundamental. The
    // sum is scaled to a peak of 1, which makes levels independent of the harmonic mix; at least
    // one amplitude must be nonzero for that division.
    explicit Wave(const std::vector<float>& harmonics) {
        float peak = 0;
        for (int i = 0; i < kTableSize; ++i) {
            double s = 0;
            for (size_t h = 0; h < harmonics.size(); ++h)
                s += harmonics[h] * std::sin(2.0 * kPi * double(h + 1) * i / kTableSize);
            v[size_t(i)] = float(s);
            peak = std::max(peak, std::abs(float(s)));
        }
        for (float& x : v) x /= peak;
        // Copied after the scaling, so the end of the cycle joins its start without a step.
        v[kTableSize] = v[0];
    }
    float operator()(double phase) const {
        const double x = (phase - Cycles(phase)) * kTableSize;
        const int i = int(x);
        const float f = float(x - i);
        return v[size_t(i)] + f * (v[size_t(i) + 1] - v[size_t(i)]);
    }
};

// Harmonic n gets the amplitude n to the power -tilt. A tilt of 1 would be a plain sawtooth; at
// 1.55 the second harmonic is already down to about 0.34, which sounds rounder.
std::vector<float> SoftSaw(int count, float tilt) {
    std::vector<float> h;
    for (int n = 1; n <= count; ++n) h.push_back(1.0f / std::pow(float(n), tilt));
    return h;
}

const Wave kPadWave(SoftSaw(10, 1.55f));
const Wave kFluteWave({1.0f, 0.32f, 0.11f, 0.05f, 0.02f});
const Wave kReedWave({1.0f, 0.06f, 0.34f, 0.03f, 0.14f, 0.02f, 0.06f, 0.0f, 0.025f});
const Wave kBassWave({1.0f, 0.32f, 0.1f, 0.04f});

// Noise for the drums, from a fixed seed so that every run is the same.
struct Noise {
    // Must not be zero: the shifts and xors below would then give zero for ever.
    uint32_t state = 0x2545F491u;
    float operator()() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Reading the state as signed and dividing by 2^31 spreads the values over -1 to 1.
        return float(int32_t(state)) * (1.0f / 2147483648.0f);
    }
};

// Attack, decay to sustain, release after the note's end: exponential segments.
struct Envelope {
    float attack;   // seconds, linear rise
    // In this time the distance to the sustain level shrinks to about 37 percent.
    float decay;    // time constant, seconds
    float sustain;  // level
    float release;  // time constant, seconds
};

// Yields one level per call to Next for a note held gateFrames long. Passing the gate overrides
// the other stages, so a note shorter than its attack is released from whatever level it has
// reached instead of jumping to full.
class EnvelopeState {
public:
    EnvelopeState(const Envelope& e, int64_t gateFrames)
        : gate_(gateFrames),
          attackStep_(1.0f / std::max(1.0f, e.attack * kSr)),
          decayCoef_(std::exp(-1.0f / (e.decay * kSr))),
          releaseCoef_(std::exp(-1.0f / (e.release * kSr))),
          sustain_(e.sustain) {}
    float Next() {
        if (t_ >= gate_) {
            level_ *= releaseCoef_;
        } else if (attacking_) {
            level_ += attackStep_;
            if (level_ >= 1.0f) {
                level_ = 1.0f;
                attacking_ = false;
            }
        } else {
            level_ = sustain_ + (level_ - sustain_) * decayCoef_;
        }
        ++t_;
        return level_;
    }
    // Both tests are needed. The level starts near zero, so without the time test a slow attack
    // would count as finished, and a voice with zero sustain may fade out while still held. 3e-4
    // is about -70 dB, low enough to stop without a click.
    bool Done() const { return t_ > gate_ && level_ < 3e-4f; }

private:
    int64_t gate_;
    int64_t t_ = 0;
    float level_ = 0;
    bool attacking_ = true;
    float attackStep_, decayCoef_, releaseCoef_, sustain_;
};

// Second-order filter with its coefficients already divided by a0; the defaults pass the input
// through unchanged. z1 and z2 carry the history, so one instance serves one continuous signal.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;
    // Gain is 1 at the centre frequency and falls off to both sides; a larger q narrows the band.
    // b1 keeps its default of 0.
    static Biquad BandPass(float freq, float q) {
        const float w = 2.0f * float(kPi) * freq / kSr;
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        Biquad f;
        f.b0 = alpha / a0;
        f.b2 = -alpha / a0;
        f.a1 = -2.0f * std::cos(w) / a0;
        f.a2 = (1.0f - alpha) / a0;
        return f;
    }
    // b0 + b1 + b2 is zero, so a constant input is removed completely.
    static Biquad HighPass(float freq, float q) {
        const float w = 2.0f * float(kPi) * freq / kSr;
        const float alpha = std::sin(w) / (2.0f * q);
        const float c = std::cos(w);
        const float a0 = 1.0f + alpha;
        Biquad f;
        f.b0 = (1.0f + c) / 2.0f / a0;
        f.b1 = -(1.0f + c) / a0;
        f.b2 = f.b0;
        f.a1 = -2.0f * c / a0;
        f.a2 = (1.0f - alpha) / a0;
        return f;
    }
    float operator()(float x) {
        const float y = b0 * x + z1;
        // z1 needs the previous z2, so this line has to come before the update of z2.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Equal temperament: 69 gives 440 Hz, 12 semitones more double it, and 60 gives about 261.6 Hz.
inline float MidiFreq(int pitch) { return 440.0f * std::pow(2.0f, float(pitch - 69) / 12.0f); }

// One note's samples, left and right, before the part's gain and sends.
struct NoteBuffer {
    std::vector<float> left, right;
    int64_t frames = 0;
    // Storage only grows and is not cleared, so samples of earlier notes stay behind. Only the
    // first `frames` entries belong to the current note.
    void Reset(int64_t maxFrames) {
        if (int64_t(left.size()) < maxFrames) {
            left.resize(size_t(maxFrames));
            right.resize(size_t(maxFrames));
        }
        frames = 0;
    }
};

// Twelve seconds, release included. The envelope-driven voices are cut off here; the struck ones
// have fixed lengths far below it.
constexpr int64_t kMaxNoteFrames = kSampleRate * 12;

// Each instrument writes one note into `out`, left and right, and sets its length.
void RenderVoice(Voice voice, const Note& note, int64_t gate, Noise& noise, NoteBuffer& out) {
    const float f = MidiFreq(note.pitch);
    const float v = note.velocity;
    const double dt = 1.0 / kSr;
    // Every voice advances its phases by frequency times dt, in cycles, and writes through put.
    // The pitched voices with an envelope run until it reports Done, so they outlast the gate.
    // Bubble has a fixed length and uses only the pitch; the drums below it ignore both pitch and
    // gate.
    out.Reset(kMaxNoteFrames);
    int64_t n = 0;
    // Does no bounds check: the loops must keep n below kMaxNoteFrames.
    auto put = [&](float l, float r) {
        out.left[size_t(n)] = l;
        out.right[size_t(n)] = r;
        ++n;
    };
    switch (voice) {
        case Voice::ElectricPiano: {
            // Two-operator FM, the index falling from a bell-like attack to a round body;
            // a hair of detune between the two sides for width.
            const float tau = 1.3f * std::pow(262.0f / f, 0.3f);
            // With sustain at 0 the note dies away even while held, like a struck string. Higher
            // notes fade sooner: tau is 1.3 s at 262 Hz and about 1.06 s an octave up.
            EnvelopeState env({0.003f, tau, 0.0f, 0.12f}, gate);
            double pl = 0, pr = 0.25, pm = 0;
            // At 440 Hz the two sides drift apart by about 0.6 cycles a second, a slow movement
            // and not an audible detuning.
            const double fl = f * 0.9993, fr = f * 1.0007;
            float index = 1.6f * v, indexCoef = std::exp(-1.0f / (0.3f * kSr));
            while (n < kMaxNoteFrames && !env.Done()) {
                const float a = env.Next() * v;
                // The index is in radians, as usual for FM, while Sine takes cycles, hence the
                // division by 2 pi. The constant 0.22 keeps some colour after the
                // velocity-dependent part has decayed.
                const float mod = (index + 0.22f) * Sine(pm) / float(2 * kPi);
                put(a * Sine(pl + mod), a * Sine(pr + mod));
                index *= indexCoef;
                pl += fl * dt;
                pr += fr * dt;
                pm += f * dt;
            }
            break;
        }
        case Voice::Pad: {
            // Sustain equals the attack's peak, so the decay stage changes nothing. The release
            // needs about 8.1 time constants to reach the Done level, so a pad rings some 5.7 s
            // past its gate.
            EnvelopeState env({0.45f, 1.0f, 1.0f, 0.7f}, gate);
            double pl = 0, pr = 0.37, lfo = 0;
            const double fl = f * 0.997, fr = f * 1.003;
            while (n < kMaxNoteFrames && !env.Done()) {
                const float a = env.Next() * v * (1.0f + 0.06f * Sine(lfo));
                put(a * kPadWave(pl), a * kPadWave(pr));
                pl += fl * dt;
                pr += fr * dt;
                lfo += 0.3 * dt;
            }
            break;
        }
        case Voice::Bass: {
            EnvelopeState env({0.004f, 0.3f, 0.55f, 0.05f}, gate);
            double pc = 0, pm = 0;
            // The modulation fades with a 0.07 s constant, giving a plucked start that settles
            // into the plain wave. Carrier and modulator share one frequency, so the overtones
            // stay harmonic.
            float index = 1.1f, indexCoef = std::exp(-1.0f / (0.07f * kSr));
            while (n < kMaxNoteFrames && !env.Done()) {
                const float a = env.Next() * v;
                const float s = kBassWave(pc + index * Sine(pm) / float(2 * kPi));
                put(a * s, a * s);
                index *= indexCoef;
                pc += f * dt;
                pm += f * dt;
            }
            break;
        }
        case Voice::Flute:
        case Voice::Reed: {
            const bool flute = voice == Voice::Flute;
            EnvelopeState env(flute ? Envelope{0.06f, 0.25f, 0.8f, 0.12f}
                                    : Envelope{0.018f, 0.18f, 0.7f, 0.09f},
                              gate);
            const Wave& wave = flute ? kFluteWave : kReedWave;
            double p = 0, vib = 0;
            float breathLp = 0;
            int64_t t = 0;
            while (n < kMaxNoteFrames && !env.Done()) {
                const float a = env.Next() * v;
                // Vibrato creeps in after the attack.
                const float depth = std::min(1.0f, float(t) / (0.35f * kSr)) * 0.0035f;
                const float s = wave(p);
                // The reed draws noise as well, although its breath is zero. The generator is
                // shared by the whole piece, so skipping the draw here would change the samples of
                // all later noisy notes.
                breathLp += 0.08f * (noise() - breathLp);
                // The factor 1 + s makes the breath swell and sink with the wave, so it blends
                // with the tone instead of lying on top as steady hiss.
                const float breath = flute ? 0.06f * breathLp * (1.0f + s) : 0.0f;
                put(a * (s + breath), a * (s + breath));
                // Vibrato changes the frequency and not the phase, so the pitch moves smoothly.
                // The full depth of 0.0035 is about 6 cents each way, at 5 Hz.
                p += f * (1.0 + depth * Sine(vib)) * dt;
                vib += 5.0 * dt;
                ++t;
            }
            break;
        }
        case Voice::Marimba: {
            // Fundamental and the bar's fourth partial, which dies away quickly.
            const float tau = 0.55f * std::pow(330.0f / f, 0.5f);
            // The release waits for three times the written length, so mostly the bar's own decay
            // shapes the sound. Low bars ring longer: tau is 0.55 s at 330 Hz and doubles two
            // octaves down.
            EnvelopeState body({0.0015f, tau, 0.0f, 0.1f}, gate * 3);
            float overtone = 0.4f, overCoef = std::exp(-1.0f / (0.05f * kSr));
            double p1 = 0, p4 = 0;
            while (n < kMaxNoteFrames && !body.Done()) {
                const float a = body.Next() * v;
                const float s = a * (Sine(p1) + overtone * Sine(p4));
                put(s, s);
                overtone *= overCoef;
                p1 += f * dt;
                p4 += f * 3.93 * dt;
            }
            break;
        }
        case Voice::Vibes: {
            // The release begins a quarter of a second after the written end, letting short notes
            // ring on.
            EnvelopeState env({0.002f, 1.6f, 0.0f, 0.3f}, gate + kSampleRate / 4);
            float overtone = 0.3f, overCoef = std::exp(-1.0f / (0.25f * kSr));
            double p1 = 0, p4 = 0, trem = 0;
            while (n < kMaxNoteFrames && !env.Done()) {
                const float a = env.Next() * v;
                // t moves between 0.82 and 1. The right side uses 1.82 - t, which covers the same
                // range in mirror image, so one side is loudest when the other is softest.
                const float t = 1.0f - 0.18f * (0.5f + 0.5f * Sine(trem));
                const float s = a * (Sine(p1) + overtone * Sine(p4));
                put(s * t, s * (1.82f - t));  // the tremolo sways a little across the sides
                overtone *= overCoef;
                p1 += f * dt;
                p4 += f * 4.0 * dt;
                trem += 5.2 * dt;
            }
            break;
        }
        case Voice::Bell: {
            // A small free bar: inharmonic partials, the higher ones shorter.
            EnvelopeState env({0.001f, 0.9f, 0.0f, 0.3f}, gate + kSampleRate);
            float o2 = 0.35f, o3 = 0.15f;
            // The partials fade with constants of 0.25 s and 0.09 s on top of the common envelope,
            // so the strike is bright and the ring nearly pure.
            const float c2 = std::exp(-1.0f / (0.25f * kSr)), c3 = std::exp(-1.0f / (0.09f * kSr));
            double p1 = 0, p2 = 0, p3 = 0;
            while (n < kMaxNoteFrames && !env.Done()) {
                const float a = env.Next() * v;
                const float s = a * (Sine(p1) + o2 * Sine(p2) + o3 * Sine(p3));
                put(s, s);
                o2 *= c2;
                o3 *= c3;
                p1 += f * dt;
                p2 += f * 2.76 * dt;
                p3 += f * 5.40 * dt;
            }
            break;
        }
        case Voice::Bubble: {
            // A short sine that glides up as the bubble rises.
            const int64_t length = int64_t(0.16f * kSr);
            double p = 0;
            for (int64_t t = 0; t < length; ++t) {
                const float time = float(t) / kSr;
                const float rise = std::min(1.0f, time / 0.002f);
                const float a = v * rise * std::exp(-time / 0.032f);
                const float s = a * Sine(p);
                put(s, s);
                // The pitch starts at 0.8 of the note's frequency and doubles every 0.06 s until
                // 0.08 s, where it holds at about twice the note's frequency.
                p += f * 0.8 * std::pow(2.0, std::min(time, 0.08f) / 0.06) * dt;
            }
            break;
        }
        case Voice::Kick: {
            const int64_t length = int64_t(0.45f * kSr);
            double p = 0;
            for (int64_t t = 0; t < length; ++t) {
                const float time = float(t) / kSr;
                // Drops from 126 Hz towards 46 Hz. Adding the momentary frequency to the phase
                // keeps the sweep free of jumps.
                const float freq = 46.0f + 80.0f * std::exp(-time / 0.04f);
                // Fades the last 20 ms. The decay alone still leaves about a tenth of the level at
                // 0.45 s, and stopping there would click.
                const float end = std::min(1.0f, float(length - t) / (0.02f * kSr));
                const float a = v * std::exp(-time / 0.2f) * std::min(1.0f, time / 0.001f) * end;
                const float s = a * Sine(p);
                put(s, s);
                p += freq * dt;
            }
            break;
        }
        case Voice::Brush:
        case Voice::Snare: {
            const bool brush = voice == Voice::Brush;
            const int64_t length = int64_t((brush ? 0.35f : 0.3f) * kSr);
            // Built anew for the note, so no ringing carries over from the previous hit.
            Biquad band = Biquad::BandPass(brush ? 3200.0f : 1900.0f, brush ? 0.7f : 0.9f);
            double p = 0;
            for (int64_t t = 0; t < length; ++t) {
                const float time = float(t) / kSr;
                const float rise = std::min(1.0f, time / (brush ? 0.012f : 0.0015f));
                const float end = std::min(1.0f, float(length - t) / (0.02f * kSr));
                const float hiss = band(noise()) * std::exp(-time / (brush ? 0.09f : 0.075f));
                // Only the snare has this short 190 Hz thump under the noise; the brush is hiss
                // alone, with a slower rise.
                const float body = brush ? 0.0f : 0.25f * Sine(p) * std::exp(-time / 0.035f);
                const float s = v * rise * end * (2.2f * hiss + body);
                put(s, s);
                p += 190.0 * dt;
            }
            break;
        }
        case Voice::Tick: {
            // A small wood block: two damped modes.
            const int64_t length = int64_t(0.08f * kSr);
            double p1 = 0, p2 = 0;
            for (int64_t t = 0; t < length; ++t) {
                const float time = float(t) / kSr;
                const float end = std::min(1.0f, float(length - t) / (0.01f * kSr));
                const float a = v * std::min(1.0f, time / 0.0008f) * end;
                // The higher mode is quieter and fades more than twice as fast, which leaves the
                // knock of the lower one.
                const float s = a * (Sine(p1) * std::exp(-time / 0.018f) +
                                     0.4f * Sine(p2) * std::exp(-time / 0.008f));
                put(s, s);
                p1 += 1250.0 * dt;
                p2 += 2730.0 * dt;
            }
            break;
        }
        case Voice::Hat:
        case Voice::Shaker: {
            const bool hat = voice == Voice::Hat;
            const int64_t length = int64_t(0.12f * kSr);
            Biquad high = Biquad::HighPass(hat ? 7500.0f : 5200.0f, 0.7f);
            for (int64_t t = 0; t < length; ++t) {
                const float time = float(t) / kSr;
                // This rise is the main difference in character: 0.8 ms gives the hat a sharp
                // edge, 10 ms gives the shaker a soft swish.
                const float rise = std::min(1.0f, time / (hat ? 0.0008f : 0.01f));
                const float end = std::min(1.0f, float(length - t) / (0.01f * kSr));
                const float a = v * rise * end * std::exp(-time / (hat ? 0.022f : 0.035f));
                const float s = a * high(noise());
                put(s, s);
            }
            break;
        }
    }
    out.frames = n;
}

// A Schroeder-Moorer room: parallel damped combs into series all-passes, per side.
class Reverb {
public:
    Reverb(float roomSize, float damping) {
        // Delays in samples, about 25 to 37 ms for the combs. Their uneven lengths keep the echoes
        // from falling together into one audible pitch, and the right side's extra 23 samples make
        // the two sides differ.
        static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int allpasses[] = {556, 441, 341, 225};
        const int spread = 23;
        for (int side = 0; side < 2; ++side) {
            for (int c : combs) comb_[side].push_back(Comb(c + side * spread));
            for (int a : allpasses) allpass_[side].push_back(AllPass(a + side * spread));
        }
        // A room size of 0 to 1 maps to 0.7 to 0.98; 0.8 gives 0.924. It has to stay below 1, or
        // the combs would never die away.
        feedback_ = 0.7f + 0.28f * roomSize;
        damp_ = 0.4f * damping;
    }
    // Adds to outL and outR instead of overwriting them, so the caller supplies cleared buffers.
    // Both sides get the same mono input; the width comes from their different delay lengths. The
    // input is scaled down because eight resonating combs are summed.
    void Process(const float* inL, const float* inR, float* outL, float* outR, int64_t frames) {
        for (int64_t i = 0; i < frames; ++i) {
            const float in = (inL[i] + inR[i]) * 0.015f;
            float l = 0, r = 0;
            for (Comb& c : comb_[0]) l += c.Run(in, feedback_, damp_);
            for (Comb& c : comb_[1]) r += c.Run(in, feedback_, damp_);
            for (AllPass& a : allpass_[0]) l = a.Run(l);
            for (AllPass& a : allpass_[1]) r = a.Run(r);
            outL[i] += 3.0f * l;
            outR[i] += 3.0f * r;
        }
    }

private:
    struct Comb {
        explicit Comb(int size) : buffer(size_t(size), 0.0f) {}
        // Reads the oldest sample before replacing it, so the delay is exactly the buffer's
        // length. The feedback passes through a one-pole low-pass held in `store`, which makes
        // highs fade faster than lows, as in a real room.
        float Run(float in, float feedback, float damp) {
            const float out = buffer[pos];
            store = out * (1.0f - damp) + store * damp;
            buffer[pos] = in + store * feedback;
            if (++pos == buffer.size()) pos = 0;
            return out;
        }
        std::vector<float> buffer;
        size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        explicit AllPass(int size) : buffer(size_t(size), 0.0f) {}
        // Smears a click in time: an input of 1 comes out as -1 at once, then as 1, 0.5, 0.25 and
        // so on, one buffer length apart.
        float Run(float in) {
            const float delayed = buffer[pos];
            buffer[pos] = in + delayed * 0.5f;
            if (++pos == buffer.size()) pos = 0;
            return delayed - in;
        }
        std::vector<float> buffer;
        size_t pos = 0;
    };
    std::vector<Comb> comb_[2];
    std::vector<AllPass> allpass_[2];
    float feedback_, damp_;
};

// Ping-pong echo with a soft high cut in the loop.
void PingPong(const float* inL, const float* inR, float* outL, float* outR, int64_t frames,
              int64_t delay, float feedback) {
    // delay must be at least 1, since the loop reads index 0 straight away.
    std::vector<float> bufL(size_t(delay), 0.0f), bufR(size_t(delay), 0.0f);
    float lpL = 0, lpR = 0;
    size_t pos = 0;
    for (int64_t i = 0; i < frames; ++i) {
        // Only echoes go out, never the direct sound. A hit is heard on the left after one delay,
        // on the right after two, scaled by the feedback, and on the left again after three,
        // scaled by its square.
        const float dl = bufL[pos], dr = bufR[pos];
        lpL += 0.45f * (dl - lpL);
        lpR += 0.45f * (dr - lpR);
        // The mono input enters on the left; each side feeds the other.
        bufL[pos] = 0.5f * (inL[i] + inR[i]) + lpR * feedback;
        bufR[pos] = lpL * feedback;
        if (++pos == size_t(delay)) pos = 0;
        outL[i] += dl;
        outR[i] += dr;
    }
}

float Peak(const std::vector<float>& v) {
    float peak = 0;
    for (float x : v) peak = std::max(peak, std::abs(x));
    return peak;
}

}  // namespace

// Mixes all notes into a dry bus and two send buses, adds echo and room, corrects the tone, then
// folds, rotates and scales the result. The steps before the fold must stay linear and
// time-invariant, or the folded tail would no longer match a real repeat. The piece needs at least
// one frame, because positions are taken modulo the loop length.
Track RenderPiece(const Piece& piece, float peak) {
    const int64_t loop = piece.Frames();
    // Derived from the bar's whole number of frames and not from the tempo, so the beats fill the
    // loop exactly and do not drift against it.
    const double framesPerBeat = double(piece.FramesPerBar()) / piece.beatsPerBar;
    // Long enough for the echoes and the room to die away to nothing.
    const int64_t tail = int64_t(7.0 * kSampleRate);
    const int64_t total = loop + tail;

    std::vector<float> dryL(size_t(total), 0.0f), dryR(size_t(total), 0.0f);
    std::vector<float> revL(size_t(total), 0.0f), revR(size_t(total), 0.0f);
    std::vector<float> dlyL(size_t(total), 0.0f), dlyR(size_t(total), 0.0f);

    // One generator for the whole piece, so the order of parts and notes decides which noise a
    // drum hit receives.
    Noise noise;
    NoteBuffer note;
    for (const Part& part : piece.parts) {
        for (const Note& n : part.notes) {
            if (n.velocity <= 0) continue;
            // Used directly as an index into the mix buffers, so beats must not be negative.
            const int64_t start = int64_t(std::llround(n.beat * framesPerBeat));
            // Even a note of zero length is held for one frame.
            const int64_t gate = std::max<int64_t>(1, std::llround(n.length * framesPerBeat));
            RenderVoice(part.voice, n, gate, noise, note);
            const float pan = n.pan == kNoPan ? part.pan : n.pan;
            // Constant-power pan.
            const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * float(kPi) / 4.0f;
            // The factor of root 2 brings a centred part to a gain of 1 on both sides: 0.707 times
            // 1.414. Hard left then gives 1.414 and 0.
            const float gl = part.gain * std::cos(angle) * float(std::sqrt(2.0));
            const float gr = part.gain * std::sin(angle) * float(std::sqrt(2.0));
            // A note may last 12 s but the tail is only 7 s, so one near the end can overrun the
            // buffers. For a start past the end the count is not positive and nothing is mixed.
            const int64_t count = std::min(note.frames, total - start);
            for (int64_t i = 0; i < count; ++i) {
                const size_t j = size_t(start + i);
                const float l = note.left[size_t(i)] * gl, r = note.right[size_t(i)] * gr;
                dryL[j] += l;
                dryR[j] += r;
                revL[j] += l * part.reverbSend;
                revR[j] += r * part.reverbSend;
                dlyL[j] += l * part.delaySend;
                dlyR[j] += r * part.delaySend;
            }
        }
    }

    // The echoes are part of the mix and feed the room a little too.
    std::vector<float> echoL(size_t(total), 0.0f), echoR(size_t(total), 0.0f);
    PingPong(dlyL.data(), dlyR.data(), echoL.data(), echoR.data(), total,
             std::llround(piece.delayBeats * framesPerBeat), piece.delayFeedback);
    for (int64_t i = 0; i < total; ++i) {
        dryL[size_t(i)] += echoL[size_t(i)];
        dryR[size_t(i)] += echoR[size_t(i)];
        revL[size_t(i)] += 0.3f * echoL[size_t(i)];
        revR[size_t(i)] += 0.3f * echoR[size_t(i)];
    }
    // The echo buffers are reused for the room's output. Process adds to what it finds, so the
    // echoes would be mixed in a second time without this.
    std::fill(echoL.begin(), echoL.end(), 0.0f);
    std::fill(echoR.begin(), echoR.end(), 0.0f);
    Reverb room(piece.roomSize, piece.damping);
    room.Process(revL.data(), revR.data(), echoL.data(), echoR.data(), total);
    for (int64_t i = 0; i < total; ++i) {
        dryL[size_t(i)] += piece.reverbLevel * echoL[size_t(i)];
        dryR[size_t(i)] += piece.reverbLevel * echoR[size_t(i)];
    }

    // A gentle lift of the highs over the whole mix, so the small bells and shakers sparkle.
    for (std::vector<float>* side : {&dryL, &dryR}) {
        float low = 0;
        const float k = 1.0f - std::exp(-2.0f * float(kPi) * 2500.0f / kSr);
        for (float& x : *side) {
            // `low` follows the content below about 2.5 kHz, and the rest is added back at 0.8. It
            // must be updated before x changes; a steady level leaves x - low at zero and passes
            // unaltered.
            low += k * (x - low);
            x += 0.8f * (x - low);
        }
    }

    // A decaying low note does not average to zero, and the room's combs pile that offset up:
    // a DC blocker well below the kick takes it out. It runs before the fold, so the loop is as
    // seamless as before and averages to exactly zero.
    for (std::vector<float>* side : {&dryL, &dryR}) {
        const float pole = 1.0f - 2.0f * float(kPi) * 10.0f / kSr;
        float lastIn = 0, lastOut = 0;
        for (float& x : *side) {
            // Passes changes and forgets constants: a step of 1 comes out as 1 and then shrinks by
            // the pole, about 0.9986, each frame. The input is saved before x is overwritten,
            // since the next frame needs the unfiltered value.
            lastOut = x - lastIn + pole * lastOut;
            lastIn = x;
            x = lastOut;
        }
    }

    // Fold everything that rings past the last bar back onto the first bars: the mix is linear
    // up to here, so this is exactly what the start sounds like when the piece comes round again.
    Track track;
    track.frames = loop;
    track.samples.assign(size_t(loop) * 2, 0.0f);
    for (int64_t i = 0; i < total; ++i) {
        // The modulo also serves loops shorter than the 7 s tail, which then wraps round several
        // times. With a loop of 100000 frames, frame 250000 lands on 50000.
        const size_t j = size_t(i % loop) * 2;
        track.samples[j] += dryL[size_t(i)];
        track.samples[j + 1] += dryR[size_t(i)];
    }

    // A track is also started from its beginning, from silence: let the file begin, up to 30 ms
    // before the first downbeat, where both sides are closest to rest, so that start is soft.
    // Turning the loop round keeps it exactly as seamless.
    int64_t best = 0;
    float bestScore = 1e30f;
    // Tries up to 1322 frames back, wrapping to the loop's end. The score adds the level on both
    // sides and half the step to the next frame, so a quiet but steep crossing counts against a
    // spot. On a tie the smaller shift wins.
    for (int64_t back = 0; back < std::min<int64_t>(loop - 1, kSampleRate * 3 / 100); ++back) {
        const size_t at = size_t((loop - back) % loop) * 2;
        const size_t next = size_t((loop - back + 1) % loop) * 2;
        const float score = std::abs(track.samples[at]) + std::abs(track.samples[at + 1]) +
                            0.5f * (std::abs(track.samples[next] - track.samples[at]) +
                                    std::abs(track.samples[next + 1] - track.samples[at + 1]));
        if (score < bestScore) {
            bestScore = score;
            best = back;
        }
    }
    // A shift of 100 in a loop of 1000 makes frame 900 the first. Doubling the offset keeps left
    // and right in their places.
    std::rotate(track.samples.begin(), track.samples.begin() + long((loop - best) % loop) * 2,
                track.samples.end());

    // Measured after the fold, because the overlapping tail can raise the peak. One gain serves
    // both sides, which keeps the balance, and a silent track skips the division.
    const float p = Peak(track.samples);
    if (peak > 0 && p > 0)
        for (float& x : track.samples) x *= peak / p;
    return track;
}

std::vector<float> RenderClick() {
    // A soft, round blip: a short sine drop with a quiet octave, faded to silence at both ends.
    const int64_t length = int64_t(0.055f * kSr);
    std::vector<float> out(static_cast<size_t>(length));
    double p1 = 0, p2 = 0;
    for (int64_t t = 0; t < length; ++t) {
        const float time = float(t) / kSr;
        // Falls from 1600 Hz towards 1180 Hz within a few milliseconds.
        const float freq = 1180.0f + 420.0f * std::exp(-time / 0.006f);
        const float rise = std::min(1.0f, time / 0.0015f);
        // Counts from length - 1, so the very last sample is exactly zero; `rise` does the same
        // for the first.
        const float fade = std::min(1.0f, float(length - 1 - t) / (0.008f * kSr));
        const float a = rise * fade * std::exp(-time / 0.014f);
        out[size_t(t)] = a * (Sine(p1) + 0.18f * Sine(p2) * std::exp(-time / 0.005f));
        p1 += freq / kSr;
        p2 += 2.0 * freq / kSr;
    }
    const float peak = Peak(out);
    // Brings the loudest sample to 0.5, whatever the envelopes above produce.
    for (float& x : out) x *= 0.5f / peak;
    return out;
}

}  // namespace ziblet::sound

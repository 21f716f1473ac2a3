// The three pieces, written down as chord charts, melodies and drum patterns.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "synth.h"

namespace ziblet::sound {

namespace {

// Turns short text charts into the note lists of three pieces of music. Each composer parses its
// chord chart into a timeline of chords, then helpers append notes to one Part at a time from that
// timeline, a melody line, a drum pattern or a seeded generator, and the finished parts are copied
// into the Piece. Times are in beats from the start of the piece; bars count from zero, last four
// beats, and ranges leave out toBar. Nothing here compares chart, melody and bar count, so a
// changed length must be carried through all of them by hand.
struct Chord {
    double beat = 0;
    double length = 4;
    int root = 0;  // pitch class
    std::vector<int> intervals;
};

const std::vector<int> kMajorScale = {0, 2, 4, 5, 7, 9, 11};

// The list starts at the tonic, so it is not in rising order once the classes wrap: tonic 5 gives
// 5, 7, 9, 10, 0, 2, 4.
std::vector<int> MajorScale(int tonic) {
    std::vector<int> scale;
    for (int step : kMajorScale) scale.push_back((tonic + step) % 12);
    return scale;
}

// "A4", "F#5", "Bb3" (C4 = 60).
int ParseNote(const std::string& name) {
    // Marks the end of the letter and its accidental; the rest must be the octave number. "F#5"
    // gives class 6 and octave 5, so 6 + 12 * 6 = 78. A name that ends before its octave throws.
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) ++i;
    const int pc = PitchClass(name.substr(0, i));
    if (pc < 0 || i >= name.size()) throw std::runtime_error("bad note " + name);
    return pc + 12 * (std::stoi(name.substr(i)) + 1);
}

// Semitones above the root. An empty suffix is a major triad, and an unknown one throws. The ninth
// of add9 is written as 14 and later folded into the octave by Voicing.
std::vector<int> ChordIntervals(const std::string& quality) {
    if (quality.empty()) return {0, 4, 7};
    if (quality == "m") return {0, 3, 7};
    if (quality == "7") return {0, 4, 7, 10};
    if (quality == "maj7") return {0, 4, 7, 11};
    if (quality == "m7") return {0, 3, 7, 10};
    if (quality == "sus4") return {0, 5, 7};
    if (quality == "7sus4") return {0, 5, 7, 10};
    if (quality == "add9") return {0, 4, 7, 14};
    throw std::runtime_error("bad chord quality " + quality);
}

// "Fmaj7:4 Dm7:4 C7sus4:2 C7:2": chord symbols with their lengths in beats.
std::vector<Chord> ParseChords(const std::string& chart) {
    std::vector<Chord> chords;
    std::istringstream in(chart);
    std::string token;
    double beat = 0;
    while (in >> token) {
        const size_t colon = token.find(':');
        const std::string symbol = token.substr(0, colon);
        size_t rootEnd = 1;
        // The accidental belongs to the root: "Bbmaj7" splits into "Bb" and "maj7". Left in the
        // suffix, the 'b' would make ChordIntervals throw.
        if (rootEnd < symbol.size() && (symbol[rootEnd] == '#' || symbol[rootEnd] == 'b')) ++rootEnd;
        Chord c;
        c.beat = beat;
        c.length = std::stod(token.substr(colon + 1));
        c.root = PitchClass(symbol.substr(0, rootEnd));
        c.intervals = ChordIntervals(symbol.substr(rootEnd));
        chords.push_back(c);
        // A chord starts where the one before it ends, so changing one length moves all the later
        // chords, and with them the bar that each is counted in.
        beat += c.length;
    }
    return chords;
}

// "A4:1.5 G4:0.5 r:1": notes and rests with lengths in beats, from `start`. Gives the end beat.
double AddMelody(Part& part, double start, const std::string& line, float velocity = 0.8f,
                 int transpose = 0) {
    std::istringstream in(line);
    std::string token;
    double beat = start;
    while (in >> token) {
        const size_t colon = token.find(':');
        const double length = std::stod(token.substr(colon + 1));
        const std::string name = token.substr(0, colon);
        // A rest adds no note but still moves the beat on below.
        if (name != "r") {
            // Longer notes sing out a little more than passing ones.
            const float accent = length >= 1.0 ? 1.0f : 0.88f;
            part.notes.push_back({beat, length, ParseNote(name) + transpose, velocity * accent});
        }
        beat += length;
    }
    // Lets a caller chain lines: the end of one is passed as the start of the next.
    return beat;
}

// The chord's tones placed in the octave from `low` up: close voicings that move smoothly.
// A major-seventh chord leaves its root to the bass, so the seventh never rubs against it.
std::vector<int> Voicing(const Chord& chord, int low) {
    const bool majorSeventh =
        std::find(chord.intervals.begin(), chord.intervals.end(), 11) != chord.intervals.end();
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        // Such a chord comes out with three tones instead of four, which also changes where
        // AddArpeggio wraps to the next octave.
        if (majorSeventh && interval == 0) continue;
        const int pc = (chord.root + interval) % 12;
        // Lifts the pitch class to its first occurrence at or above low. The remainder of a
        // negative number is negative in C++, hence the added 12: with low 55 and class 9, -46 %
        // 12 is -10, which becomes 2 and gives 57.
        notes.push_back(low + ((pc - low) % 12 + 12) % 12);
    }
    // Folding breaks the rising order of the intervals, and AddArpeggio picks tones by index from
    // the lowest up.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// The root alone, folded as in Voicing, so it lies between low and low + 11.
int BassNote(const Chord& chord, int low) { return low + ((chord.root - low) % 12 + 12) % 12; }

// One stroke of a chord rhythm, with its offset in beats from the start of the chord, not of the
// bar.
struct Hit {
    double offset;
    double length;
    float velocity;
};

struct BassHit {
    double offset;
    double length;
    int degree;  // 0 root, 1 fifth, 2 octave
    float velocity;
};

// Holds each chord's voicing for its full length. A chord belongs to the bar in which it starts,
// and the default range covers the whole of these pieces.
void AddPad(Part& part, const std::vector<Chord>& chords, int low, float velocity, int fromBar = 0,
            int toBar = 1000) {
    for (const Chord& c : chords) {
        const int bar = int(c.beat / 4);
        if (bar < fromBar || bar >= toBar) continue;
        for (int pitch : Voicing(c, low)) part.notes.push_back({c.beat, c.length, pitch, velocity});
    }
}

// A rhythm of chord hits laid over every chord; hits past the chord's end are dropped.
void AddComp(Part& part, const std::vector<Chord>& chords, int low, const std::vector<Hit>& rhythm,
             int fromBar = 0, int toBar = 1000) {
    for (const Chord& c : chords) {
        const int bar = int(c.beat / 4);
        if (bar < fromBar || bar >= toBar) continue;
        for (const Hit& h : rhythm) {
            // The small tolerance also drops a hit that falls exactly on the chord's end, where
            // the next chord begins.
            if (h.offset >= c.length - 1e-9) continue;
            // Cuts the hit so that it does not ring into the next chord: one at 1.5 lasting 2.5
            // beats keeps only 0.5 over a two-beat chord.
            const double length = std::min(h.length, c.length - h.offset);
            for (int pitch : Voicing(c, low))
                part.notes.push_back({c.beat + h.offset, length, pitch, h.velocity});
        }
    }
}

// Chords of four beats or more play the bar4 pattern and shorter ones bar2. Hits that start past
// the chord's end are dropped, but lengths are not cut as in AddComp, so the patterns themselves
// must fit.
void AddBass(Part& part, const std::vector<Chord>& chords, int low, const std::vector<BassHit>& bar4,
             const std::vector<BassHit>& bar2) {
    for (const Chord& c : chords) {
        const int root = BassNote(c, low);
        // Keeps the fifth within low + 14 by taking it below the root when needed. With low 36, a
        // root of 43 has its fifth at 50, while a root of 45 would reach 52 and takes 40 instead.
        const int fifth = root + 7 > low + 14 ? root - 5 : root + 7;
        for (const BassHit& h : c.length >= 4 ? bar4 : bar2) {
            if (h.offset >= c.length - 1e-9) continue;
            const int pitch = h.degree == 0 ? root : h.degree == 1 ? fifth : root + 12;
            part.notes.push_back({c.beat + h.offset, h.length, pitch, h.velocity});
        }
    }
}

// Broken chords: one chord tone per step, walking the tones by `order` (indexes into the voicing,
// which wrap an octave up past its top).
void AddArpeggio(Part& part, const std::vector<Chord>& chords, int low, double step,
                 const std::vector<int>& order, float velocity, int fromBar, int toBar,
                 double noteLength) {
    for (const Chord& c : chords) {
        const int bar = int(c.beat / 4);
        if (bar < fromBar || bar >= toBar) continue;
        const std::vector<int> tones = Voicing(c, low);
        const int n = int(tones.size());
        // The step counter restarts with each chord, so a short chord plays only the beginning of
        // the order.
        int i = 0;
        for (double t = 0; t < c.length - 1e-9; t += step, ++i) {
            const int k = order[size_t(i) % order.size()];
            // Indexes past the top tone wrap upward. A G triad from 55 is 55, 59, 62, so index 3
            // gives 67 and index 4 gives 71; with a four-tone chord, index 3 is still a tone of
            // the voicing itself. The indexes must not be negative.
            const int pitch = tones[size_t(k % n)] + 12 * (k / n);
            // A lilt: the beat's first step a little stronger.
            const float accent = std::abs(std::fmod(c.beat + t, 1.0)) < 1e-9 ? 1.0f : 0.8f;
            // The note length is independent of the step and is not cut at the chord's end, so the
            // last note may ring into the next chord.
            part.notes.push_back({c.beat + t, noteLength, pitch, velocity * accent});
        }
    }
}

// Small deterministic generator for the bubbles' placement.
struct Lcg {
    uint32_t state;
    uint32_t Next() {
        // Unsigned arithmetic wraps modulo 2^32 by definition, so a seed gives the same sequence
        // on every platform.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after very few steps; the lowest simply
        // alternates. Dropping eight of them matters because AddBubbles takes small remainders of
        // the result.
        return state >> 8;
    }
    // Next yields 24 bits, so the quotient is at least 0 and always below 1.
    double Unit() { return double(Next()) / double(1u << 24); }
};

// One bar of 16 steps: 'X' strong, 'x' normal, 'o' soft, '.' rest. Repeated over the bars.
void AddDrums(Part& part, const std::string& pattern, int fromBar, int toBar, int pitch = 60) {
    // The pattern always spans four beats, so its length sets the grid: 16 characters give steps
    // of 0.25 beat.
    const double step = 4.0 / double(pattern.size());
    // A player never hits twice the same: a little spread in the strength of each hit.
    Lcg rng{uint32_t(fromBar * 7919 + toBar) ^ uint32_t(part.name.size() * 104729)};
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (size_t i = 0; i < pattern.size(); ++i) {
            const char ch = pattern[i];
            const float v = ch == 'X' ? 1.0f : ch == 'x' ? 0.72f : ch == 'o' ? 0.45f : 0.0f;
            // Drawn for rests too, so changing one character leaves the spread of the other steps
            // as it was. The factor runs from 0.9 up to just under 1.1.
            const float spread = float(0.9 + 0.2 * rng.Unit());
            if (v > 0) part.notes.push_back({bar * 4.0 + double(i) * step, step, pitch, v * spread});
        }
    }
}

// Bubbles rising in the flasks: a few per bar on the sixteenths, pitched on the key's pentatonic.
void AddBubbles(Part& part, const Piece& piece, uint32_t seed, int perBarMin, int perBarMax,
                int fromBar, int toBar) {
    // All choices come from this one sequence, so adding, removing or reordering a draw changes
    // every bubble after it.
    Lcg rng{seed};
    const int degrees[] = {0, 2, 4, 7, 9};
    for (int bar = fromBar; bar < toBar; ++bar) {
        // Both ends are included: 1 and 3 give one, two or three bubbles. The maximum must not be
        // below the minimum.
        const int count = perBarMin + int(rng.Next() % uint32_t(perBarMax - perBarMin + 1));
        for (int k = 0; k < count; ++k) {
            const int sixteenth = int(rng.Next() % 16u);
            const int degree = degrees[rng.Next() % 5u];
            const int octave = 72 + 12 * int(rng.Next() % 2u);
            const float pan = float(rng.Unit() * 1.4 - 0.7);
            const float velocity = float(0.5 + 0.5 * rng.Unit());
            // The second bubble sits a sixteenth later on the opposite side, and it is skipped
            // after the last sixteenth so that it stays in the bar. It uses the upper three
            // degrees plus an octave, at least 16 semitones over the tonic against at most 9 for
            // the first, so it is always the higher one.
            part.notes.push_back({bar * 4.0 + sixteenth * 0.25, 0.25, octave + piece.tonic + degree,
                                  velocity, pan});
            // Now and then a second, higher bubble right behind the first.
            if (rng.Next() % 3u == 0 && sixteenth < 15)
                part.notes.push_back({bar * 4.0 + (sixteenth + 1) * 0.25, 0.25,
                                      octave + piece.tonic + degrees[(rng.Next() % 3u) + 2] + 12,
                                      velocity * 0.7f, -pan});
        }
    }
}

// The flag is passed as false for the drum parts and for the bubbles, although the latter take
// their pitches from the key.
Part MakePart(const std::string& name, Voice voice, float gain, float pan, float reverb, float delay,
              bool melodic = true) {
    Part p;
    p.name = name;
    p.voice = voice;
    p.gain = gain;
    p.pan = pan;
    p.reverbSend = reverb;
    p.delaySend = delay;
    p.melodic = melodic;
    return p;
}

}  // namespace

// Gives 0 to 11, or -1 for anything other than a capital A to G with at most one accidental.
// ParseNote relies on the -1 to reject a bad name.
int PitchClass(const std::string& name) {
    static const int natural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') return -1;
    int pc = natural[name[0] - 'A'];
    if (name.size() == 2) {
        if (name[1] == '#') pc += 1;
        else if (name[1] == 'b') pc -= 1;
        else return -1;
    } else if (name.size() > 2) {
        return -1;
    }
    // Wraps the accidentals that cross the octave: "Cb" is -1 and becomes 11, "B#" is 12 and
    // becomes 0.
    return (pc + 12) % 12;
}

// The beat is rounded to whole frames before it is multiplied, so all beats of a bar have the same
// length in frames.
int64_t Piece::FramesPerBar() const {
    // Tempos are chosen so that a beat is a whole number of frames.
    return int64_t(kSampleRate * 60.0 / bpm + 0.5) * beatsPerBar;
}

// The menu: warm and unhurried, F major at 90 BPM, 20 bars.
Piece ComposeMenuTheme() {
    Piece p;
    p.title = "Ziblet - Menu";
    p.bpm = 90;
    p.bars = 20;
    p.tonic = 5;
    p.scale = MajorScale(p.tonic);
    p.delayBeats = 0.75;
    p.delayFeedback = 0.3f;
    p.roomSize = 0.82f;
    p.damping = 0.45f;
    p.reverbLevel = 0.26f;

    // The lengths add up to 80 beats, the 20 bars set above. Two-beat chords come in pairs, so
    // that every bar line still falls on a chord change.
    const std::vector<Chord> chords = ParseChords(
        "F:4 Dm7:4 Gm7:4 C7:4 Fmaj7:4 Am7:4 Bbmaj7:4 C7sus4:2 C7:2 "
        "Bbmaj7:4 C:4 Am7:4 Dm7:4 Gm7:4 C7:4 Dm7:4 Bb:2 C:2 "
        "Bbmaj7:4 Am7:4 Gm7:4 C7sus4:2 C7:2");

    Part lead = MakePart("flute", Voice::Flute, 0.5f, 0.12f, 0.32f, 0.16f);
    double b = 0;
    // Each of the ten lines lasts eight beats, two bars, and together they fill the 80 beats of
    // the chart.
    b = AddMelody(lead, b, "A4:1.5 G4:0.5 A4:1 C5:1 D5:2 C5:1 A4:1");
    b = AddMelody(lead, b, "Bb4:1.5 A4:0.5 G4:1 F4:1 G4:3 r:1");
    b = AddMelody(lead, b, "A4:1.5 G4:0.5 A4:1 C5:1 E5:2 D5:1 C5:1");
    b = AddMelody(lead, b, "D5:1.5 C5:0.5 Bb4:1 A4:1 G4:2 E4:1 G4:0.5 C5:0.5");
    b = AddMelody(lead, b, "D5:1.5 C5:0.5 D5:1 F5:1 E5:2 C5:1 G4:1");
    b = AddMelody(lead, b, "A4:1.5 C5:0.5 E5:1 D5:0.5 C5:0.5 D5:3 r:1");
    b = AddMelody(lead, b, "Bb4:1.5 D5:0.5 F5:1 E5:0.5 D5:0.5 C5:1.5 Bb4:0.5 G4:1 E4:1");
    b = AddMelody(lead, b, "F4:1 A4:1 D5:1 C5:1 D5:2 C5:1 E5:1");
    b = AddMelody(lead, b, "F5:2 D5:1 A4:1 E5:2 C5:1 A4:1");
    b = AddMelody(lead, b, "Bb4:2 D5:1 Bb4:1 C5:1.5 Bb4:0.5 G4:1 E4:0.5 G4:0.5");

    // A soft answer on the bells through the middle and the turnaround.
    Part bells = MakePart("bells", Voice::Bell, 0.3f, -0.45f, 0.4f, 0.35f);
    // The indexes stay below 3, so no tone is lifted an octave, whatever the chord.
    AddArpeggio(bells, chords, 72, 0.5, {2, 1, 0, 1}, 0.6f, 8, 20, 0.5);
    // AddArpeggio selects whole bars only, so the unwanted half is marked with velocity 0 here and
    // then erased. Of the eight notes in a bar the last four remain.
    for (Note& n : bells.notes)
        if (std::fmod(n.beat, 4.0) < 2.0) n.velocity = 0;  // only the bar's second half
    std::erase_if(bells.notes, [](const Note& n) { return n.velocity == 0; });

    Part piano = MakePart("piano", Voice::ElectricPiano, 0.25f, -0.18f, 0.25f, 0.05f);
    AddComp(piano, chords, 55, {{0, 1.5, 0.7f}, {1.5, 2.5, 0.55f}});

    Part pad = MakePart("pad", Voice::Pad, 0.13f, 0.0f, 0.55f, 0.0f);
    AddPad(pad, chords, 50, 0.7f);

    Part bass = MakePart("bass", Voice::Bass, 0.5f, 0.0f, 0.06f, 0.0f);
    // Over a full bar the root sounds twice and the fifth leads into the next chord; a two-beat
    // chord gets a single root.
    AddBass(bass, chords, 36, {{0, 2.3, 0, 0.85f}, {2.5, 0.45, 0, 0.6f}, {3, 0.9, 1, 0.7f}},
            {{0, 1.8, 0, 0.8f}});

    Part kick = MakePart("kick", Voice::Kick, 0.5f, 0.0f, 0.05f, 0.0f, false);
    AddDrums(kick, "X.........x.....", 4, 20);
    Part brush = MakePart("brush", Voice::Brush, 0.5f, -0.1f, 0.25f, 0.0f, false);
    AddDrums(brush, "....x.......x...", 0, 20);
    // Fills laid over the running pattern, in the last bar of each group of eight and in the last
    // bar of the piece. Their hits avoid steps 4 and 12, which the pattern already plays.
    for (int bar : {7, 15, 19}) AddDrums(brush, "..........o..oxo", bar, bar + 1);
    Part shaker = MakePart("shaker", Voice::Shaker, 0.32f, 0.35f, 0.15f, 0.0f, false);
    AddDrums(shaker, "o.x.o.x.o.x.o.xo", 0, 20);

    // The parts are copied here, so notes added to the local ones afterwards would not reach the
    // piece.
    p.parts = {lead, bells, piano, pad, bass, kick, brush, shaker};
    return p;
}

// The odd levels: light and bubbly, G major at 105 BPM, 24 bars.
Piece ComposeLabTheme() {
    Piece p;
    p.title = "Ziblet - Lab";
    p.bpm = 105;
    p.bars = 24;
    p.tonic = 7;
    p.scale = MajorScale(p.tonic);
    p.delayBeats = 0.75;
    p.delayFeedback = 0.33f;
    p.roomSize = 0.74f;
    p.damping = 0.5f;
    p.reverbLevel = 0.3f;

    // Seven bars; each use supplies its own eighth. The trailing space is needed: in "Cmaj7:4D7:4"
    // the number parser would stop after the 4 and the D7 would vanish without an error.
    const std::string verse = "G:4 Em7:4 Am7:4 D7:4 Gmaj7:4 Em7:4 Cmaj7:4 ";
    const std::vector<Chord> chords = ParseChords(
        verse + "D7:4 " +
        "Cmaj7:4 Bm7:4 Am7:4 D7:4 Cmaj7:4 Bm7:4 Em7:2 Cmaj7:2 Am7:2 D7:2 " +
        verse + "D7sus4:2 D7:2");

    // Seven bars as well, 28 beats, so each use adds a closing bar of four beats to stay level
    // with the chords.
    const std::string melodyA =
        "B4:0.5 D5:0.5 G5:1 F#5:0.5 D5:0.5 B4:1 E5:1.5 D5:0.5 B4:1 G4:1 "
        "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 A4:1 F#4:0.5 A4:0.5 D5:1.5 r:0.5 C5:0.5 A4:0.5 "
        "B4:0.5 D5:0.5 G5:1 A5:0.5 G5:0.5 F#5:1 G5:1.5 E5:0.5 D5:1 B4:1 "
        "C5:0.5 E5:0.5 G5:1 E5:0.5 C5:0.5 B4:1 ";
    Part lead = MakePart("vibes", Voice::Vibes, 0.4f, 0.1f, 0.3f, 0.22f);
    double b = AddMelody(lead, 0, melodyA + "A4:2 r:1 D5:0.5 C5:0.5");
    b = AddMelody(lead, b,
                  "E5:1.5 D5:0.5 C5:1 G4:1 F#5:1.5 D5:0.5 B4:2 C5:1 E5:1 A5:1 G5:1 "
                  "F#5:2 D5:1 C5:1 E5:1.5 G5:0.5 E5:1 C5:1 D5:1.5 F#5:0.5 D5:1 B4:1 "
                  "B4:1 E5:1 E5:0.5 D5:0.5 C5:1 A4:2 F#4:1 A4:1");
    AddMelody(lead, b, melodyA + "A4:2 r:1 C5:0.5 A4:0.5");

    // The last eight bars again with the bells an octave up.
    Part bells = MakePart("bells", Voice::Bell, 0.14f, -0.35f, 0.35f, 0.3f);
    // Beat 64 is bar 16, where the lead takes up the melody again. The two stay in unison rhythm
    // only while the sections before it add up to 64 beats.
    AddMelody(bells, 64, melodyA + "A4:2", 0.7f, 12);

    Part marimba = MakePart("marimba", Voice::Marimba, 0.27f, -0.3f, 0.22f, 0.28f);
    // Eight half-beat steps fill one bar, up and back down. Over a two-beat chord only the rising
    // half is heard.
    AddArpeggio(marimba, chords, 55, 0.5, {0, 1, 2, 3, 4, 3, 2, 1}, 0.7f, 0, 24, 0.5);

    Part pad = MakePart("pad", Voice::Pad, 0.1f, 0.0f, 0.5f, 0.0f);
    // Only the middle eight bars have the pad, which sets them apart from the verses.
    AddPad(pad, chords, 52, 0.6f, 8, 16);

    Part bass = MakePart("bass", Voice::Bass, 0.5f, 0.0f, 0.05f, 0.0f);
    AddBass(bass, chords, 36,
            {{0, 0.75, 0, 0.85f}, {1.5, 0.45, 0, 0.6f}, {2, 0.75, 1, 0.75f}, {3.5, 0.45, 2, 0.6f}},
            {{0, 0.75, 0, 0.85f}, {1.5, 0.45, 1, 0.6f}});

    Part kick = MakePart("kick", Voice::Kick, 0.55f, 0.0f, 0.04f, 0.0f, false);
    AddDrums(kick, "X.......x.x.....", 0, 24);
    Part snare = MakePart("snare", Voice::Snare, 0.45f, 0.05f, 0.22f, 0.0f, false);
    AddDrums(snare, "....x.......x...", 0, 24);
    for (int bar : {7, 15, 23}) AddDrums(snare, "..........o..xox", bar, bar + 1);
    Part hat = MakePart("hat", Voice::Hat, 0.26f, 0.3f, 0.1f, 0.0f, false);
    AddDrums(hat, "o.x.o.x.o.x.o.xo", 0, 24);
    Part tick = MakePart("tick", Voice::Tick, 0.32f, -0.4f, 0.2f, 0.25f, false);
    AddDrums(tick, "...........x..x.", 8, 16);

    Part bubbles = MakePart("bubbles", Voice::Bubble, 0.42f, 0.0f, 0.35f, 0.25f, false);
    // Reads the tonic from the piece, so the key must be set before this call.
    AddBubbles(bubbles, p, 0x5eed01u, 1, 3, 0, 24);

    p.parts = {lead, bells, marimba, pad, bass, kick, snare, hat, tick, bubbles};
    return p;
}

// The even levels: playful and a little brighter, D major at 100 BPM, 24 bars.
Piece ComposeBubbleTheme() {
    Piece p;
    p.title = "Ziblet - Bubbles";
    p.bpm = 100;
    p.bars = 24;
    p.tonic = 2;
    p.scale = MajorScale(p.tonic);
    p.delayBeats = 0.5;
    p.delayFeedback = 0.32f;
    p.roomSize = 0.7f;
    p.damping = 0.5f;
    p.reverbLevel = 0.3f;

    // Thirty beats: the last bar is left half open, and each use completes it with its own
    // two-beat chord, A or A7.
    const std::string verse = "D:4 A:4 Bm7:4 Gmaj7:4 Dmaj7:4 A:4 Gmaj7:4 Asus4:2 ";
    const std::vector<Chord> chords = ParseChords(
        verse + "A:2 " + "Em7:4 A7:4 F#m7:4 Bm7:4 Em7:4 A7:4 Gmaj7:2 F#m7:2 Em7:2 A7:2 " + verse +
        "A7:2");

    const std::string melodyA =
        "A4:0.5 r:0.5 D5:0.5 r:0.5 F#5:0.5 E5:0.5 D5:1 C#5:0.5 r:0.5 E5:0.5 r:0.5 A5:1 E5:1 "
        "D5:0.5 r:0.5 F#5:0.5 r:0.5 B5:0.5 A5:0.5 F#5:1 G5:1.5 F#5:0.5 D5:1 B4:1 "
        "A4:0.5 r:0.5 D5:0.5 r:0.5 F#5:0.5 A5:0.5 F#5:1 E5:0.5 r:0.5 C#5:0.5 r:0.5 E5:0.5 A5:0.5 E5:1 "
        "D5:1 B4:1 G5:1 F#5:1 ";
    Part lead = MakePart("reed", Voice::Reed, 0.36f, -0.08f, 0.28f, 0.2f);
    double b = AddMelody(lead, 0, melodyA + "E5:2 C#5:1 r:1");
    b = AddMelody(lead, b,
                  "B4:1.5 D5:0.5 E5:1 G5:1 E5:1.5 C#5:0.5 A4:2 C#5:1.5 E5:0.5 A5:1 F#5:1 "
                  "F#5:2 D5:1 B4:1 G5:1.5 F#5:0.5 E5:1 B4:1 C#5:1.5 E5:0.5 G5:1 E5:1 "
                  "D5:1 B4:1 C#5:1 A4:1 B4:1 G4:1 C#5:1 E5:1");
    AddMelody(lead, b, melodyA + "E5:2 C#5:1 r:0.5 G4:0.5");

    // Glassy sixteenths, sparse in the verse, fuller in the middle.
    Part glass = MakePart("glass", Voice::Bell, 0.13f, 0.4f, 0.3f, 0.35f);
    // Both calls append to the same part over separate bar ranges. These are the eight sixteenths
    // of the order, played twice in a full bar.
    AddArpeggio(glass, chords, 74, 0.25, {0, 2, 1, 3, 2, 4, 3, 1}, 0.6f, 8, 16, 0.25);
    // Steps of three sixteenths cut across the beat: a four-beat chord gets six notes, at 0, 0.75,
    // 1.5, 2.25, 3 and 3.75, and only those at 0 and 3 take the stronger accent.
    AddArpeggio(glass, chords, 74, 0.75, {0, 2, 1, 3}, 0.5f, 16, 24, 0.5);

    // Off-beat chords on the piano: the bounce of the piece.
    Part piano = MakePart("piano", Voice::ElectricPiano, 0.2f, 0.2f, 0.2f, 0.12f);
    // No hit falls on a whole beat. A two-beat chord keeps the first two and drops the others.
    AddComp(piano, chords, 57,
            {{0.5, 0.4, 0.65f}, {1.5, 0.4, 0.55f}, {2.5, 0.4, 0.65f}, {3.25, 0.5, 0.5f}});

    Part pad = MakePart("pad", Voice::Pad, 0.09f, 0.0f, 0.5f, 0.0f);
    AddPad(pad, chords, 50, 0.6f);

    Part bass = MakePart("bass", Voice::Bass, 0.5f, 0.0f, 0.05f, 0.0f);
    AddBass(bass, chords, 36,
            {{0, 1.4, 0, 0.85f}, {1.5, 0.45, 0, 0.6f}, {2, 0.9, 2, 0.7f}, {3, 0.45, 1, 0.65f},
             {3.5, 0.45, 0, 0.6f}},
            {{0, 1.4, 0, 0.85f}, {1.5, 0.45, 1, 0.6f}});

    Part kick = MakePart("kick", Voice::Kick, 0.52f, 0.0f, 0.04f, 0.0f, false);
    AddDrums(kick, "X.....x...X.....", 0, 24);
    Part tick = MakePart("tick", Voice::Tick, 0.42f, -0.25f, 0.22f, 0.15f, false);
    AddDrums(tick, "....x.......x..o", 0, 24);
    Part shaker = MakePart("shaker", Voice::Shaker, 0.3f, 0.3f, 0.12f, 0.0f, false);
    AddDrums(shaker, "x.o.x.o.x.o.x.oo", 0, 24);
    Part snare = MakePart("snare", Voice::Snare, 0.4f, 0.0f, 0.25f, 0.0f, false);
    AddDrums(snare, "....x.......x...", 8, 16);
    // In bars 7 and 23 the fill is all the snare plays, since its steady pattern covers bars 8 to
    // 15 only.
    for (int bar : {7, 15, 23}) AddDrums(snare, "..........o..oxx", bar, bar + 1);

    Part bubbles = MakePart("bubbles", Voice::Bubble, 0.45f, 0.0f, 0.35f, 0.3f, false);
    AddBubbles(bubbles, p, 0xb0bb1e5u, 2, 4, 0, 24);

    p.parts = {lead, glass, piano, pad, bass, kick, tick, shaker, snare, bubbles};
    return p;
}

}  // namespace ziblet::sound

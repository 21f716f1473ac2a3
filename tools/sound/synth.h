// The game's music and click, composed and synthesised in code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ziblet::sound {

constexpr int kSampleRate = 44100;

enum class Voice {
    ElectricPiano,
    Pad,
    Bass,
    Flute,
    Reed,
    Marimba,
    Vibes,
    Bell,
    Bubble,
    Kick,
    Brush,
    Snare,
    Tick,
    Hat,
    Shaker,
};

constexpr int kNoPan = -100;

// One note; times in beats from the start of the piece, pitch as a MIDI number.
struct Note {
    double beat = 0;
    double length = 1;
    int pitch = 60;
    float velocity = 1.0f;
    float pan = kNoPan;  // -1 left .. 1 right; kNoPan takes the part's
};

struct Part {
    std::string name;
    Voice voice = Voice::Pad;
    float gain = 1.0f;
    float pan = 0.0f;
    float reverbSend = 0.2f;
    float delaySend = 0.0f;
    bool melodic = true;  // false for drums and effects: pitch is not a scale degree
    std::vector<Note> notes;
};

struct Piece {
    std::string title;
    double bpm = 90;
    int beatsPerBar = 4;
    int bars = 16;
    int tonic = 0;                 // pitch class of the key's tonic, C = 0
    std::vector<int> scale;        // pitch classes of the key
    double delayBeats = 0.75;      // ping-pong echo time
    float delayFeedback = 0.35f;
    float roomSize = 0.8f;         // 0..1
    float damping = 0.4f;          // 0..1
    float reverbLevel = 0.3f;
    std::vector<Part> parts;

    int64_t FramesPerBar() const;
    int64_t Frames() const { return FramesPerBar() * bars; }
};

// Interleaved stereo float samples in -1..1, exactly a whole number of bars long.
struct Track {
    int64_t frames = 0;
    std::vector<float> samples;
};

// The three looped pieces: the menu theme and the two level themes.
Piece ComposeMenuTheme();
Piece ComposeLabTheme();
Piece ComposeBubbleTheme();

// Renders the piece so that its end flows into its start: the tail that rings past the last bar
// (releases, echoes, reverb) is folded back onto the beginning. Peaks are set to `peak`
// (0 leaves the level as mixed). The file may begin a few milliseconds before the first bar.
Track RenderPiece(const Piece& piece, float peak = 0.708f);

// The button click: mono samples in -1..1.
std::vector<float> RenderClick();

// Pitch class of a note name ("C", "F#", "Bb"), or -1.
int PitchClass(const std::string& name);

}  // namespace ziblet::sound

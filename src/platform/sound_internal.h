#pragma once
// The mixer's state, shared by the mixer and the test seam. Not for the game's code.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/sound.h"
#include "platform/sound_decode.h"
#include "platform/sound_stream.h"

namespace plat::detail {

// A stopped copy is not cut but ramped out over 5 ms, so it ends without a click.
inline constexpr int kFadeFrames = kMixRate / 200;

// Decoded whole (pcm), or kept compressed and decoded as it plays (compressed set, pcm empty).
struct Sound : Samples {
    int ownChannel = 0;
    std::shared_ptr<const std::vector<uint8_t>> compressed;
};

struct Channel {
    int sound = 0;
    int64_t position = 0;  // in frames
    bool loop = false;
    int state = SoundStopped;
    std::unique_ptr<CompressedCursor> cursor;  // where it decodes a compressed sound
};

// The last few milliseconds of a stopped copy. Its channel already reads as stopped and
// rewound; this plays on from where it was, falling to silence.
struct Fade {
    int sound = 0;
    std::shared_ptr<const Sound> samples;
    int64_t position = 0;
    bool loop = false;
    int left = kFadeFrames;
    std::unique_ptr<CompressedCursor> cursor;  // the channel's, taken over
};

// An open audio device, closed when its owner goes; 0 is none.
class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() { Close(); }

    void Open(SDL_AudioDeviceID id) {
        Close();
        id_ = id;
    }
    void Close() {
        if (id_) SDL_CloseAudioDevice(id_);
        id_ = 0;
    }
    SDL_AudioDeviceID id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    SDL_AudioDeviceID id_ = 0;
};

struct Mixer {
    std::map<int, std::shared_ptr<Sound>> sounds;
    std::map<int, Channel> channels;
    std::vector<Fade> fades;
    int lastChannel = 0;
    // Last, so that it goes first: a program that ends without FreeSound must not leave the
    // audio thread mixing from maps that are being destroyed.
    AudioDevice device;
};

Mixer& M();

// Everything the audio thread reads is changed only under this lock.
struct Lock {
    Lock() {
        if (M().device) SDL_LockAudioDevice(M().device.id());
    }
    ~Lock() {
        if (M().device) SDL_UnlockAudioDevice(M().device.id());
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

// Advances every playing channel and fade by `frames` frames, their sum into out (which may be
// null). The caller holds the lock, or is the audio thread.
void Mix(int16_t* out, int frames);

}  // namespace plat::detail

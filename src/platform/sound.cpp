/*
 * Game calls change a shared table of sounds, channels and fades, and the SDL audio callback turns
 * that table into 16-bit output through Mix. A channel holds a sound number, a position and a
 * state, and Mix looks the sound up again for every chunk. Stopping a playing channel hands its
 * position and cursor to a Fade, which Mix plays out separately. Loading, playing and status calls
 * take Lock before touching the table, and the helpers they use rely on it being held.
 */
#include "platform/sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/hooks.h"
#include "platform/sound_internal.h"

namespace plat {

namespace detail {

Mixer& M() {
    static Mixer mixer;
    return mixer;
}

namespace {

// Finished copies are forgotten once there are this many channels.
constexpr size_t kChannelLimit = 512;
// Frames the mixer makes at a time, and the device's buffer.
constexpr int kMixChunk = 512;
// Two chunks of kMixChunk, or about 23 ms at 44100 Hz.
constexpr int kDeviceFrames = 1024;

// Silence for a compressed sound where its stream cannot be read.
constexpr int16_t kSilence[kMixChunk * kMixChannels] = {};

// The sound's frames from `position` (below its length) on: how many there are in a row at src.
int64_t FramesAt(const Sound& sound, std::unique_ptr<CompressedCursor>& cursor, int64_t position,
                 const int16_t*& src) {
    if (!sound.compressed) {
        src = sound.pcm.data() + position * kMixChannels;
        return sound.frames - position;
    }
    // The cursor is made when frames are first needed, so a channel that has not played holds no
    // decoder.
    if (!cursor) cursor = std::make_unique<CompressedCursor>(sound.compressed);
    const int64_t n = cursor->Read(position, src);
    // The cut to the sound's length keeps a read from carrying the position past the end.
    if (n > 0) return std::min(n, sound.frames - position);
    // Silence is counted like real frames, so an unreadable sound still moves on and reaches its
    // end instead of stalling the loop in Mix.
    src = kSilence;
    return std::min<int64_t>(kMixChunk, sound.frames - position);
}

// Adds up to `count` frames of the fade, its gain on a smooth step from 1 down to exactly 0.
void MixFade(Fade& fade, int32_t* sum, int count) {
    const Sound& sound = *fade.samples;
    for (int i = 0; i < count && fade.left > 0; ++i) {
        // The wrap is checked before reading because FramesAt needs a position below the length.
        // An unlooped sound that ends inside its ramp just drops the rest of the fade.
        if (fade.position >= sound.frames) {
            if (!fade.loop || sound.frames == 0) {
                fade.left = 0;
                break;
            }
            fade.position = 0;
        }
        // Counting down before the gain is worked out makes the last frame use x = 0, so the ramp
        // ends on true silence. Halfway, x = 0.5 gives 0.25 * 2 = 0.5.
        --fade.left;
        const float x = float(fade.left) / kFadeFrames;
        const float gain = x * x * (3.0f - 2.0f * x);
        const int16_t* src = nullptr;
        FramesAt(sound, fade.cursor, fade.position, src);
        for (int c = 0; c < kMixChannels; ++c)
            sum[i * kMixChannels + c] += int32_t(std::lround(src[c] * gain));
        ++fade.position;
    }
}

}  // namespace

// Sums everything that plays in 32 bits and clamps only at the end, so loud sounds may overlap
// without wrapping. With a null out nothing is written, but positions, states and fades advance
// just the same.
void Mix(int16_t* out, int frames) {
    int32_t sum[kMixChunk * kMixChannels];
    Mixer& m = M();
    while (frames > 0) {
        const int count = std::min(frames, kMixChunk);
        std::fill(sum, sum + count * kMixChannels, 0);
        for (auto& [id, channel] : m.channels) {
            if (channel.state != SoundPlaying) continue;
            const auto found = m.sounds.find(channel.sound);
            // A sound with no frames must stop here: a looped one would take 0 frames each round
            // and never fill the chunk.
            if (found == m.sounds.end() || found->second->frames == 0) {
                channel.state = SoundStopped;
                channel.position = 0;
                continue;
            }
            const Sound& sound = *found->second;
            int done = 0;
            // A short loop goes round several times in one chunk: 200 frames fill 512 as 200, 200
            // and 112, leaving the position at 112.
            while (done < count) {
                const int16_t* src = nullptr;
                const int64_t left = FramesAt(sound, channel.cursor, channel.position, src);
                const int take = int(std::min<int64_t>(left, count - done));
                int32_t* dst = sum + done * kMixChannels;
                for (int i = 0; i < take * kMixChannels; ++i) dst[i] += src[i];
                done += take;
                channel.position += take;
                if (channel.position >= sound.frames) {
                    channel.position = 0;
                    if (!channel.loop) {
                        channel.state = SoundStopped;
                        break;
                    }
                }
            }
        }
        for (Fade& fade : m.fades) MixFade(fade, sum, count);
        std::erase_if(m.fades, [](const Fade& f) { return f.left == 0; });
        if (out) {
            // For example, 30000 + 10000 gives 40000, which is written as 32767.
            for (int i = 0; i < count * kMixChannels; ++i)
                out[i] = int16_t(std::clamp(sum[i], int32_t(INT16_MIN), int32_t(INT16_MAX)));
            out += count * kMixChannels;
        }
        frames -= count;
    }
}

namespace {

// SDL gives the length in bytes, while Mix counts frames: 4096 bytes of 16-bit stereo are 1024
// frames.
void AudioCallback(void*, Uint8* stream, int len) {
    Mix(reinterpret_cast<int16_t*>(stream), len / int(sizeof(int16_t) * kMixChannels));
}

// Stops a channel at once for the game, and lets what it was playing ramp out.
void StopChannel(Channel& c) {
    Mixer& m = M();
    // A paused channel is already silent, so it gets no fade. For a playing one the cursor moves
    // into the fade, which reads on from the same place.
    if (c.state == SoundPlaying) {
        const auto found = m.sounds.find(c.sound);
        if (found != m.sounds.end())
            m.fades.push_back(Fade{c.sound, found->second, c.position, c.loop, kFadeFrames, std::move(c.cursor)});
    }
    c.state = SoundStopped;
    c.position = 0;
}

// A channel number only answers for its own sound.
Channel* Owned(int sound, int channel) {
    Mixer& m = M();
    if (!m.sounds.count(sound)) return nullptr;
    const auto found = m.channels.find(channel);
    if (found == m.channels.end() || found->second.sound != sound) return nullptr;
    return &found->second;
}

// Starts at 512 channels and erases stopped ones until fewer than 256 remain. Playing and paused
// channels and each sound's own channel are kept, so the table can stay larger. A forgotten number
// reads as SoundNotOwned from then on.
void ForgetFinishedChannels() {
    Mixer& m = M();
    if (m.channels.size() < kChannelLimit) return;
    for (auto it = m.channels.begin(); it != m.channels.end() && m.channels.size() >= kChannelLimit / 2;) {
        const auto sound = m.sounds.find(it->second.sound);
        const bool own = sound != m.sounds.end() && sound->second->ownChannel == it->first;
        if (it->second.state == SoundStopped && !own)
            it = m.channels.erase(it);
        else
            ++it;
    }
}

}  // namespace

}  // namespace detail

using detail::Channel;
using detail::Fade;
using detail::Lock;
using detail::M;
using detail::Mixer;
using detail::Sound;

bool InitSound() {
    Mixer& m = M();
    if (detail::TheHooks().failSoundInit) return false;
    // A repeated call keeps the open device and does not start the subsystem again, which matches
    // the single quit in FreeSound.
    if (m.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = detail::kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = detail::kMixChannels;
    want.samples = detail::kDeviceFrames;
    want.callback = detail::AudioCallback;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts for the hardware, our mixer keeps one format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m.device.Open(device);
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void FreeSound() {
    Mixer& m = M();
    if (m.device) {
        // The device closes first, so the callback is not reading the tables while they are
        // cleared. The channel counter is left alone, so old numbers are not given out again.
        m.device.Close();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m.sounds.clear();
    m.channels.clear();
    m.fades.clear();
}

bool LoadSound(int sound, const void* data, size_t size) {
    if (!data) return false;
    auto decoded = std::make_shared<Sound>();
    // Music is kept compressed and decoded while it plays where that plays the same samples.
    detail::CompressedSound compressed;
    // Decoding is done before Lock is taken, so a long load does not hold up the mixer. A failed
    // load returns before DeleteSound and leaves the old sound in place.
    if (detail::OpenCompressedSound(static_cast<const uint8_t*>(data), size, compressed)) {
        decoded->compressed = std::move(compressed.bytes);
        decoded->frames = compressed.frames;
    } else if (!detail::DecodeSound(data, size, *decoded)) {
        return false;
    }
    DeleteSound(sound);
    Lock lock;
    Mixer& m = M();
    decoded->ownChannel = ++m.lastChannel;
    // The own channel exists, stopped, from loading on, so PlaySound finds it ready to restart.
    m.channels[decoded->ownChannel] = Channel{sound, 0, false, SoundStopped};
    m.sounds[sound] = std::move(decoded);
    return true;
}

void DeleteSound(int sound) {
    Lock lock;
    Mixer& m = M();
    if (!m.sounds.erase(sound)) return;
    std::erase_if(m.channels, [sound](const auto& entry) { return entry.second.sound == sound; });
    // Fades go too, so deleting or replacing a sound cuts it off without a ramp.
    std::erase_if(m.fades, [sound](const Fade& f) { return f.sound == sound; });
}

bool SoundExists(int sound) {
    Lock lock;
    return M().sounds.count(sound) > 0;
}

int PlaySound(int sound, int flags) {
    Lock lock;
    Mixer& m = M();
    const auto found = m.sounds.find(sound);
    if (found == m.sounds.end()) return 0;
    int id = found->second->ownChannel;
    if (flags & SoundNewChannel) {
        // Room is made before the new channel is added, so the new one cannot be swept away.
        detail::ForgetFinishedChannels();
        id = ++m.lastChannel;
    } else {
        detail::StopChannel(m.channels[id]);  // a restart ends the copy that played there
    }
    m.channels[id] = Channel{sound, 0, (flags & SoundLoop) != 0, SoundPlaying};
    return id;
}

int SoundStatus(int sound, int channel) {
    Lock lock;
    const Channel* c = detail::Owned(sound, channel);
    return c ? c->state : SoundNotOwned;
}

void PauseSound(int sound, int channel) {
    Lock lock;
    Channel* c = detail::Owned(sound, channel);
    // Mix skips paused channels, which is what keeps the position. A stopped channel stays
    // stopped.
    if (c && c->state == SoundPlaying) c->state = SoundPaused;
}

void ResumeSound(int sound, int channel) {
    Lock lock;
    Channel* c = detail::Owned(sound, channel);
    if (c && c->state == SoundPaused) c->state = SoundPlaying;
}

void StopSound(int sound, int channel) {
    Lock lock;
    if (Channel* c = detail::Owned(sound, channel)) detail::StopChannel(*c);
}

void StopAllSounds() {
    Lock lock;
    // Channels stay in the table and still answer as stopped; StopChannel adds fades but no
    // channels, so the loop is not disturbed.
    for (auto& [id, channel] : M().channels) detail::StopChannel(channel);
}

}  // namespace plat

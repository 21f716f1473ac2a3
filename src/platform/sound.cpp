#include "platform/sound.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/decode_tally.h"

namespace plat {

namespace {

// The mixer's format, also the device's: every sound is converted to it when loaded.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// A decoded sound larger than this is refused (about 50 minutes of music).
constexpr size_t kMaxSamples = size_t(256) << 20;
// Finished copies are forgotten once there are this many channels.
constexpr size_t kChannelLimit = 512;
// A stopped copy is not cut but ramped out over 5 ms, so it ends without a click.
constexpr int kFadeFrames = kRate / 200;

struct Sound {
    std::vector<int16_t> pcm;  // interleaved left, right
    int64_t frames = 0;
    int ownChannel = 0;
};

struct Channel {
    int sound = 0;
    int64_t position = 0;  // in frames
    bool loop = false;
    int state = SoundStopped;
};

// The last few milliseconds of a stopped copy. Its channel already reads as stopped and
// rewound; this plays on from where it was, falling to silence.
struct Fade {
    int sound = 0;
    std::shared_ptr<const Sound> samples;
    int64_t position = 0;
    bool loop = false;
    int left = kFadeFrames;
};

struct Mixer {
    SDL_AudioDeviceID device = 0;
    bool failInit = false;
    std::map<int, std::shared_ptr<Sound>> sounds;
    std::map<int, Channel> channels;
    std::vector<Fade> fades;
    int lastChannel = 0;
    // A program that ends without FreeSound must not leave the audio thread mixing from maps
    // that are being destroyed.
    ~Mixer() {
        if (device) SDL_CloseAudioDevice(device);
    }
};

Mixer& M() {
    static Mixer mixer;
    return mixer;
}

// Everything the audio thread reads is changed only under this lock.
struct Lock {
    Lock() {
        if (M().device) SDL_LockAudioDevice(M().device);
    }
    ~Lock() {
        if (M().device) SDL_UnlockAudioDevice(M().device);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

// Adds up to `count` frames of the fade, its gain on a smooth step from 1 down to exactly 0.
void MixFade(Fade& fade, int32_t* sum, int count) {
    const Sound& sound = *fade.samples;
    for (int i = 0; i < count && fade.left > 0; ++i) {
        if (fade.position >= sound.frames) {
            if (!fade.loop || sound.frames == 0) {
                fade.left = 0;
                break;
            }
            fade.position = 0;
        }
        --fade.left;
        const float x = float(fade.left) / kFadeFrames;
        const float gain = x * x * (3.0f - 2.0f * x);
        const int16_t* src = sound.pcm.data() + fade.position * kChannels;
        for (int c = 0; c < kChannels; ++c)
            sum[i * kChannels + c] += int32_t(std::lround(src[c] * gain));
        ++fade.position;
    }
}

void Mix(int16_t* out, int frames) {
    constexpr int kChunk = 512;
    int32_t sum[kChunk * kChannels];
    Mixer& m = M();
    while (frames > 0) {
        const int count = std::min(frames, kChunk);
        std::fill(sum, sum + count * kChannels, 0);
        for (auto& [id, channel] : m.channels) {
            if (channel.state != SoundPlaying) continue;
            const auto found = m.sounds.find(channel.sound);
            if (found == m.sounds.end() || found->second->frames == 0) {
                channel.state = SoundStopped;
                channel.position = 0;
                continue;
            }
            const Sound& sound = *found->second;
            int done = 0;
            while (done < count) {
                const int64_t left = sound.frames - channel.position;
                const int take = int(std::min<int64_t>(left, count - done));
                const int16_t* src = sound.pcm.data() + channel.position * kChannels;
                int32_t* dst = sum + done * kChannels;
                for (int i = 0; i < take * kChannels; ++i) dst[i] += src[i];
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
            for (int i = 0; i < count * kChannels; ++i)
                out[i] = int16_t(std::clamp(sum[i], int32_t(INT16_MIN), int32_t(INT16_MAX)));
            out += count * kChannels;
        }
        frames -= count;
    }
}

void AudioCallback(void*, Uint8* stream, int len) {
    Mix(reinterpret_cast<int16_t*>(stream), len / int(sizeof(int16_t) * kChannels));
}

// Any channel count and rate to the mixer's stereo at 44100 Hz, by linear interpolation.
bool Convert(std::vector<int16_t>&& in, int channels, int rate, Sound& out) {
    if (channels < 1 || rate < 1 || rate > 1000000) return false;
    const int64_t inFrames = int64_t(in.size()) / channels;
    if (channels == kChannels && rate == kRate) {
        // Already the mixer's format: the samples are taken as they are.
        if (size_t(inFrames) * kChannels > kMaxSamples) return false;
        in.resize(size_t(inFrames) * kChannels);
        out.pcm = std::move(in);
        out.frames = inFrames;
        return true;
    }
    const int64_t outFrames = rate == kRate ? inFrames : (inFrames * kRate + rate / 2) / rate;
    if (size_t(outFrames) * kChannels > kMaxSamples) return false;
    out.pcm.resize(size_t(outFrames) * kChannels);
    out.frames = outFrames;
    const int right = channels > 1 ? 1 : 0;
    const uint64_t step = (uint64_t(rate) << 32) / kRate;
    for (int64_t i = 0; i < outFrames; ++i) {
        const uint64_t at = uint64_t(i) * step;
        const int64_t a = std::min<int64_t>(int64_t(at >> 32), inFrames - 1);
        const int64_t b = std::min<int64_t>(a + 1, inFrames - 1);
        const int64_t frac = int64_t((at >> 16) & 0xFFFF);
        for (int c = 0; c < kChannels; ++c) {
            const int source = c == 0 ? 0 : right;
            const int64_t sa = in[size_t(a * channels + source)];
            const int64_t sb = in[size_t(b * channels + source)];
            out.pcm[size_t(i * kChannels + c)] = int16_t(sa + ((sb - sa) * frac >> 16));
        }
    }
    return true;
}

uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool DecodeWave(const uint8_t* data, size_t size, Sound& out) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    int format = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        const size_t length = Read32(chunk + 4);
        const size_t avail = std::min(length, size - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && avail >= 16) {
            format = Read16(chunk + 8);
            channels = Read16(chunk + 10);
            rate = int(Read32(chunk + 12));
            blockAlign = Read16(chunk + 20);
            bits = Read16(chunk + 22);
            // WAVE_FORMAT_EXTENSIBLE: the sub-format's first two bytes give the real format.
            if (format == 0xFFFE && avail >= 26) format = Read16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = chunk + 8;
            sampleBytes = avail;  // a file cut short keeps what it has
        }
        if (length > size - at - 8) break;
        at += 8 + length + (length & 1);
    }
    if (format != 1 || !samples || (bits != 8 && bits != 16) || channels < 1 || rate < 1) return false;
    const int bytesPerSample = bits / 8;
    if (blockAlign != channels * bytesPerSample) return false;
    const size_t count = sampleBytes / size_t(blockAlign) * size_t(channels);
    if (count > kMaxSamples) return false;
    std::vector<int16_t> pcm(count);
    for (size_t i = 0; i < count; ++i) {
        if (bits == 8)
            pcm[i] = int16_t((int(samples[i]) - 128) * 256);
        else
            pcm[i] = int16_t(Read16(samples + i * 2));
    }
    return Convert(std::move(pcm), channels, rate, out);
}

struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t at;
};

size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (file->size - file->at) / size);
    std::memcpy(ptr, file->data + file->at, items * size);
    file->at += items * size;
    return items;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = ogg_int64_t(file->at);
    if (whence == SEEK_END) base = ogg_int64_t(file->size);
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(file->size)) return -1;
    file->at = size_t(target);
    return 0;
}

long MemTell(void* source) { return long(static_cast<MemoryFile*>(source)->at); }

bool DecodeVorbis(const uint8_t* data, size_t size, Sound& out) {
    if (size < 4 || std::memcmp(data, "OggS", 4) != 0) return false;
    MemoryFile file{data, size, 0};
    const ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    const int channels = info ? info->channels : 0;
    const int rate = info ? int(info->rate) : 0;
    std::vector<int16_t> pcm;
    // Room for the whole stream at once, as far as its length is known and believable.
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    if (channels > 0 && frames > 0 && uint64_t(frames) * uint64_t(channels) <= kMaxSamples)
        pcm.reserve(size_t(frames) * size_t(channels));
    bool ok = channels > 0;
    int16_t buffer[4096];
    int link = 0;
    while (ok) {
        const long got = ov_read(&vf, reinterpret_cast<char*>(buffer), sizeof buffer, 0, 2, 1, &link);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the stream: play on after it
        if (got < 0) {
            ok = false;
            break;
        }
        const vorbis_info* now = ov_info(&vf, link);
        if (!now || now->channels != channels || int(now->rate) != rate || pcm.size() > kMaxSamples) {
            ok = false;
            break;
        }
        pcm.insert(pcm.end(), buffer, buffer + got / 2);
    }
    ov_clear(&vf);
    return ok && Convert(std::move(pcm), channels, rate, out);
}

// Stops a channel at once for the game, and lets what it was playing ramp out.
void StopChannel(Channel& c) {
    Mixer& m = M();
    if (c.state == SoundPlaying) {
        const auto found = m.sounds.find(c.sound);
        if (found != m.sounds.end())
            m.fades.push_back(Fade{c.sound, found->second, c.position, c.loop, kFadeFrames});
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

bool InitSound() {
    Mixer& m = M();
    if (m.failInit) return false;
    if (m.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = AudioCallback;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts for the hardware, our mixer keeps one format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m.device = device;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void FreeSound() {
    Mixer& m = M();
    if (m.device) {
        SDL_CloseAudioDevice(m.device);
        m.device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m.sounds.clear();
    m.channels.clear();
    m.fades.clear();
}

bool LoadSound(int sound, const void* data, size_t size) {
    if (!data) return false;
    auto decoded = std::make_shared<Sound>();
    const auto* bytes = static_cast<const uint8_t*>(data);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = DecodeWave(bytes, size, *decoded) || DecodeVorbis(bytes, size, *decoded);
    detail::AddSoundDecode(std::chrono::steady_clock::now() - start,
                           ok ? int64_t(decoded->pcm.size()) * 2 : 0);
    if (!ok) return false;
    DeleteSound(sound);
    Lock lock;
    Mixer& m = M();
    decoded->ownChannel = ++m.lastChannel;
    m.channels[decoded->ownChannel] = Channel{sound, 0, false, SoundStopped};
    m.sounds[sound] = std::move(decoded);
    return true;
}

void DeleteSound(int sound) {
    Lock lock;
    Mixer& m = M();
    if (!m.sounds.erase(sound)) return;
    std::erase_if(m.channels, [sound](const auto& entry) { return entry.second.sound == sound; });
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
        ForgetFinishedChannels();
        id = ++m.lastChannel;
    } else {
        StopChannel(m.channels[id]);  // a restart ends the copy that played there
    }
    m.channels[id] = Channel{sound, 0, (flags & SoundLoop) != 0, SoundPlaying};
    return id;
}

int SoundStatus(int sound, int channel) {
    Lock lock;
    const Channel* c = Owned(sound, channel);
    return c ? c->state : SoundNotOwned;
}

void PauseSound(int sound, int channel) {
    Lock lock;
    Channel* c = Owned(sound, channel);
    if (c && c->state == SoundPlaying) c->state = SoundPaused;
}

void ResumeSound(int sound, int channel) {
    Lock lock;
    Channel* c = Owned(sound, channel);
    if (c && c->state == SoundPaused) c->state = SoundPlaying;
}

void StopSound(int sound, int channel) {
    Lock lock;
    if (Channel* c = Owned(sound, channel)) StopChannel(*c);
}

void StopAllSounds() {
    Lock lock;
    for (auto& [id, channel] : M().channels) StopChannel(channel);
}

}  // namespace plat

namespace plat::seam {

void FailSoundInit(bool fail) { M().failInit = fail; }

void HoldSoundDevice(bool hold) {
    if (M().device) SDL_PauseAudioDevice(M().device, hold ? 1 : 0);
}

void MixSound(int16_t* out, int frames) {
    Lock lock;
    Mix(out, frames);
}

int64_t SoundPosition(int channel) {
    Lock lock;
    const auto found = M().channels.find(channel);
    return found == M().channels.end() ? -1 : found->second.position;
}

}  // namespace plat::seam

#pragma once
// Sounds by number, mixed by our own mixer on the audio device: decoded whole when loaded, or,
// music that decodes to the mixer's format as it stands, kept compressed and decoded while it
// plays by the mixer itself.
// A sound has channels: playing copies of it, each with its own position. Channel numbers are
// unique in the run, so a channel belongs to exactly one sound.

#include <cstddef>
#include <cstdint>

namespace plat {

// Opens the audio device (44100 Hz, stereo, 16-bit); false on failure.
bool InitSound();
// Closes the device and releases every sound.
void FreeSound();

// A RIFF WAVE file (PCM, 8 or 16 bits, any channels and rate) or an Ogg Vorbis stream. Replaces
// what the number held. False when the bytes are neither or do not decode.
bool LoadSound(int sound, const void* data, size_t size);
void DeleteSound(int sound);
bool SoundExists(int sound);

enum SoundFlag { SoundLoop = 1, SoundNewChannel = 2 };
// Plays from the start. With SoundNewChannel a new copy on a new channel; without it the sound's
// own channel is started again. Gives the channel (above 0), or 0 when the sound does not exist.
int PlaySound(int sound, int flags);

enum SoundState { SoundStopped = 0, SoundPlaying = 1, SoundPaused = 2, SoundNotOwned = 3 };
// SoundStopped also for a copy played to its end; SoundNotOwned when the sound does not exist or
// the channel is not one of its channels.
int SoundStatus(int sound, int channel);
void PauseSound(int sound, int channel);   // keeps the position
void ResumeSound(int sound, int channel);  // goes on from there, looped as it was started
// Stops and rewinds: the channel reads as stopped at once, while what it played ramps out over
// 5 ms in the mix, so a stop never clicks. Restarting a sound's own channel ends its copy so too.
void StopSound(int sound, int channel);
void StopAllSounds();

}  // namespace plat

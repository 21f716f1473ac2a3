// Writing the rendered sounds: Ogg Vorbis for the music, RIFF WAVE for the click.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "synth.h"

namespace ziblet::sound {

// Encodes the track at the given Vorbis quality (-0.1 .. 1). The stream's serial number is fixed
// by the caller so that the file is the same on every run. Gives false when writing fails.
bool WriteOgg(const std::string& path, const Track& track, float quality, int serial,
              const std::string& title);

// 16-bit PCM, mono, kSampleRate.
bool WriteWav(const std::string& path, const std::vector<float>& samples);

}  // namespace ziblet::sound

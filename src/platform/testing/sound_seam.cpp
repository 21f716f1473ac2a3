// The test seam of the sound: the device held and the mix run by hand.

#include "platform/hooks.h"
#include "platform/sound_internal.h"
#include "platform/test_seam.h"

namespace plat::seam {

void FailSoundInit(bool fail) { detail::TheHooks().failSoundInit = fail; }

void HoldSoundDevice(bool hold) {
    if (detail::M().device) SDL_PauseAudioDevice(detail::M().device.id(), hold ? 1 : 0);
}

void MixSound(int16_t* out, int frames) {
    detail::Lock lock;
    detail::Mix(out, frames);
}

int64_t SoundPosition(int channel) {
    detail::Lock lock;
    const auto found = detail::M().channels.find(channel);
    return found == detail::M().channels.end() ? -1 : found->second.position;
}

}  // namespace plat::seam

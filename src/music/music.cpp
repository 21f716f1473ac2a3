/*
 * Starts, stops, pauses and switches the looped music tracks. Every start stores the channel from
 * PlaySound in MusicChannel, and later calls reach the track through that number together with its
 * sound. Once either MusicChannel or GameTrack changes, the earlier track can't be reached from
 * here, so stopping comes before choosing and starting.
 */
#include "music/music.h"

#include "platform/sound.h"
#include "state/log.h"

namespace ziblet {

namespace {

constexpr int kLoopedNewChannel = plat::SoundLoop | plat::SoundNewChannel;

bool IsPlaying(int sound, int channel) {
    return plat::SoundStatus(sound, channel) == plat::SoundPlaying;
}

bool IsPaused(int sound, int channel) {
    return plat::SoundStatus(sound, channel) == plat::SoundPaused;
}

// GameTrack by the level's number; a number outside 1 to 40 leaves it as it is.
void ChooseGameTrack(Game& g) {
    // Odd levels get GameTrack1 and even ones GameTrack2, so level 7 plays the first and level 8
    // the second. With no current cell the number is 0 and the last choice stands.
    int32_t n = CurrentLevelNumber(g);
    if (n >= 1 && n <= 40) g.GameTrack = (n % 2 == 1) ? GameTrack1 : GameTrack2;
}

}  // namespace

int32_t CurrentLevelNumber(const Game& g) {
    const LevelCell* cell = g.CurrentCell();
    return cell ? cell->Number : 0;
}

void StopSoundTrack(int sound, int channel) { plat::StopSound(sound, channel); }

void PlayMenuMusic(Game& g) {
    // Nothing is stopped here: the caller must have ended any earlier track.
    if (g.Music != 0) g.MusicChannel = plat::PlaySound(MenuMusic, kLoopedNewChannel);
}

void StartLevelMusic(Game& g) {
    // A KeepMusic of 1 lets the current track run on into the level.
    if (g.KeepMusic == 1) return;
    if (IsPlaying(MenuMusic, g.MusicChannel)) StopSoundTrack(MenuMusic, g.MusicChannel);
    // This must precede ChooseGameTrack, which may change GameTrack and so lose the track that is
    // playing.
    if (IsPlaying(g.GameTrack, g.MusicChannel)) StopSoundTrack(g.GameTrack, g.MusicChannel);
    ChooseGameTrack(g);
    if (g.Music != 0) g.MusicChannel = plat::PlaySound(g.GameTrack, kLoopedNewChannel);
}

void ReturnToMenuMusic(Game& g) {
    if (g.Music == 0) return;
    if (IsPlaying(g.GameTrack, g.MusicChannel)) StopSoundTrack(g.GameTrack, g.MusicChannel);
    g.MusicChannel = plat::PlaySound(MenuMusic, kLoopedNewChannel);
}

void ToggleMusic(Game& g) {
    if (g.Music == 1) {
        // Screens numbered below Playing have the menu track, the others the game track.
        if (g.CurrentScreen < Playing) {
            StopSoundTrack(MenuMusic, g.MusicChannel);
        } else if (IsPlaying(g.GameTrack, g.MusicChannel)) {
            StopSoundTrack(g.GameTrack, g.MusicChannel);
        }
        g.Music = 0;
    } else {
        if (g.CurrentScreen < Playing) {
            g.MusicChannel = plat::PlaySound(MenuMusic, kLoopedNewChannel);
        } else {
            // The track is chosen afresh from the current level before it starts.
            ChooseGameTrack(g);
            g.MusicChannel = plat::PlaySound(g.GameTrack, kLoopedNewChannel);
        }
        g.Music = 1;
    }
}

void ApplyMusicSetting(Game& g, int32_t pendingMusic) {
    // Only a real change acts, so confirming the settings with the same value doesn't restart the
    // track.
    if (g.Music == 1 && pendingMusic == 0) {
        if (IsPlaying(MenuMusic, g.MusicChannel)) StopSoundTrack(MenuMusic, g.MusicChannel);
        if (IsPlaying(g.GameTrack, g.MusicChannel)) StopSoundTrack(g.GameTrack, g.MusicChannel);
        g.Music = 0;
        WriteLogEntry(g, "Music:", "OFF");
    } else if (g.Music == 0 && pendingMusic == 1) {
        // GameTrack is used as it stands here, without choosing by level again.
        if (g.CurrentScreen == GameSettings)
            g.MusicChannel = plat::PlaySound(g.GameTrack, kLoopedNewChannel);
        else
            g.MusicChannel = plat::PlaySound(MenuMusic, kLoopedNewChannel);
        g.Music = 1;
        WriteLogEntry(g, "Music:", "ON");
    }
}

void PauseMusic(Game& g) {
    if (IsPlaying(MenuMusic, g.MusicChannel)) plat::PauseSound(MenuMusic, g.MusicChannel);
    if (IsPlaying(g.GameTrack, g.MusicChannel)) plat::PauseSound(g.GameTrack, g.MusicChannel);
}

void ResumeMusic(Game& g) {
    // Only a paused track goes on; one that was stopped stays silent.
    if (IsPaused(MenuMusic, g.MusicChannel)) plat::ResumeSound(MenuMusic, g.MusicChannel);
    if (IsPaused(g.GameTrack, g.MusicChannel)) plat::ResumeSound(g.GameTrack, g.MusicChannel);
}

}  // namespace ziblet

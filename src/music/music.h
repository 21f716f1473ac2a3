#pragma once
// One looped music track at a time: the menu music on the menu screens, a game track by the
// level's number while a level is shown.

#include "state/game.h"

namespace ziblet {

void StopSoundTrack(int sound, int channel);
void PlayMenuMusic(Game& g);
void StartLevelMusic(Game& g);
void ReturnToMenuMusic(Game& g);
// The first step of a settings OK, with the settings screen's copy of Music.
void ApplyMusicSetting(Game& g, int32_t pendingMusic);
void ToggleMusic(Game& g);
void PauseMusic(Game& g);
void ResumeMusic(Game& g);
// The Number of the level cell at (CurrentColumn, CurrentRow), 0 when there is no such cell.
int32_t CurrentLevelNumber(const Game& g);

}  // namespace ziblet

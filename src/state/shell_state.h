#pragma once
// The shell's part of the game's shared state: the screen-state machine, the folders and
// preferences, the log and the music bookkeeping.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ziblet {

// The screens, by number: several rules compare them by range (0 to 6 the menus, 7 up the game).
enum ScreenState : int32_t {
    Splash = 0,
    TitleSlide = 1,
    MainMenu = 2,
    LevelSelect = 3,
    Credits = 4,
    SettingsScreen = 5,
    QuitDialog = 6,
    Playing = 7,
    GameMenu = 8,
    GameSettings = 9,
    GameQuitDialog = 10,
    LevelComplete = 11,
    GameComplete = 12,
};

enum DisplayMode : int32_t { Fullscreen = 0, Windowed = 1, Borderless = 2 };

// Sound numbers.
enum SoundId : int32_t { MenuMusic = 0, GameTrack1 = 1, GameTrack2 = 2, Click = 3 };

struct ShellState {
    // The command line, without the program's name.
    std::vector<std::string> Arguments;

    // Screen-state machine.
    ScreenState CurrentScreen = Splash;
    int32_t SplashFrames = 0;
    int32_t TitleSlideY = 0;
    int32_t MenuSlideOffset = 0;
    int32_t QuitRequested = 0;
    int32_t LevelRunning = 0;
    int32_t SolvedCount = 0;
    int32_t DisplayChanged = 0;
    uint8_t MouseLatch = 1;
    uint8_t ScreenWasLost = 0;  // the last pass found the screen inactive
    // Per key number: down when its release test last looked, so a release acts once.
    std::array<uint8_t, 256> KeyWasDown{};

    // Folders; each ends with "/".
    std::string GameDir;
    std::string UserDir;
    std::string SaveTo;

    // Preferences.
    std::string Language;
    int32_t Music = 1;
    int32_t GameScreen = Borderless;
    int32_t Resolution = 1;
    int32_t Completed = 0;

    // The log.
    std::FILE* LogHandle = nullptr;
    uint8_t LogOn = 0;

    // Music.
    int32_t MusicChannel = 0;
    int32_t GameTrack = 0;
    uint8_t KeepMusic = 0;
    int32_t ClickChannel = 0;
};

}  // namespace ziblet

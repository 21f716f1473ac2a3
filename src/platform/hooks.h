#pragma once
// What a test may change in the layer's behaviour, and what it may be told of. The game runs
// with these defaults; only the testing library (platform/testing) changes them. Not for the
// game's code.

#include <cstdint>
#include <string>

namespace plat::detail {

struct Hooks {
    bool frameWait = true;  // Present waits for the frame cap
    bool failSprite = false, failKeyboard = false, failMouse = false;
    bool failSoundInit = false;
    // The screen services also start on SDL's dummy and offscreen video drivers.
    bool headlessVideo = false;
    // The first display's desktop size as the layer reports it; 0 x 0: the real one.
    int desktopWidth = 0, desktopHeight = 0;
    // What Millisecs gives; below 0 the steady clock runs.
    std::int64_t fixedClock = -1;
    // What ProgramFolder gives; empty: the real one.
    std::string programFolder;
    // The file every font is loaded from; empty: the face fontconfig chooses.
    std::string fontFile;
    // Bytes the sprites made when drawn may hold beside the frame's; 0: the layer's own bound.
    std::uint64_t madeArtBytes = 0;

    // Told of every message box, before it is shown, and of every minimising asked for.
    void (*messageBox)(const std::string& title, const std::string& body) = nullptr;
    void (*minimising)() = nullptr;
    // When set, told of every frame the software backend shows: how many rectangles it sent
    // (-1: the whole frame), how many pixels of the window and of the frame differ from the
    // same draws made again over the whole of the frame before, and what the window shows
    // (w x h, 0xAARRGGBB, kept until the next frame). A frame then costs several.
    void (*frameShown)(int sent, std::int64_t differing, const std::uint32_t* shown, int w, int h) = nullptr;
};

Hooks& TheHooks();

}  // namespace plat::detail

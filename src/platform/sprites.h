#pragma once
// Sprites: pictures on the open screen, addressed by number. A sprite keeps its displayed size,
// its clip rectangle (the source rectangle drawn) and its angle until they are changed. Every
// operation on a number that holds no sprite does nothing and reports failure (or 0).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace plat {

// The numbers 0 .. kFirstRunTimeSprite - 1 are the game's fixed sprites.
inline constexpr int kFirstRunTimeSprite = 138;

// How a sprite made from a picture treats transparency.
enum class SpriteAlpha : int {
    Alpha = 0,             // keeps the picture's alpha channel
    BlackTransparent = 1,  // no alpha; pure black (0, 0, 0) pixels are transparent
};

// The lowest number from kFirstRunTimeSprite up that holds no sprite. It stays free until a
// sprite is made under it, so take it right before making the sprite.
int NewSpriteNumber();
// Whether n holds a sprite.
bool SpriteExists(int n);

// Makes sprite n blank: w x h of opaque black, no alpha. Replaces what n held.
bool CreateSprite(int n, int width, int height);
// Makes sprite n from PNG bytes in memory. Replaces what n held; on failure n holds nothing.
bool LoadSpritePng(int n, const void* data, std::size_t size, SpriteAlpha alpha);
// How a sprite will be drawn, known when it is made: its picture cut into frames of
// frameWidth x frameHeight from the top-left corner, left to right and then down (0 x 0: the
// whole picture is one frame), each drawn at shownWidth x shownHeight. The sprite then keeps only
// its frames at that size, as the screen draws them stretched with the filtering in force when
// they are made, and not the picture: a draw of one frame's clip at that size shows what drawing
// the picture would have shown; any other clip or size is stretched from the frames kept. Such a
// sprite is never turned ahead (PrepareTurns) nor drawn on (images), and its pixels
// (SpritePixels, CopySprite) are the frames kept; its size is still its picture's.
struct SpriteShown {
    int frameWidth = 0, frameHeight = 0;
    int shownWidth = 0, shownHeight = 0;
    // Made when drawn (below): the bytes are kept and decoded at the first draw, for a sprite
    // that may never be drawn, and again at a draw after it let go of its pixels. It exists
    // once the file's chunks are whole with their checksums right (other files are decoded
    // now), and draws nothing should its pixels then not decode.
    bool whenDrawn = false;
};
bool LoadSpritePng(int n, const void* data, std::size_t size, SpriteAlpha alpha, const SpriteShown& shown);
// Makes sprite n, opaque, from a picture fitted to the screen, made when drawn: its
// picture is the image `fit` leaves of the image decoded from the PNG bytes. `fit` is given that
// image's number and returns the number of the image it leaves (that one or a new one), having
// freed any other; the sprite frees what it returns. Its size is known once it is made, and
// asking for it (or zooming or clipping it) makes it. False, n holding nothing, when the bytes
// are not a whole PNG file (or, for one the quick reading does not take, do not decode).
bool LoadSpriteFittedPng(int n, const void* data, std::size_t size, std::function<int(int image)> fit);
// Makes sprite `to` a copy of sprite `from` with its pixels and alpha channel (clip, size and
// angle start afresh at the whole picture).
bool CopySprite(int from, int to);
// Frees sprite n.
void FreeSprite(int n);

// Size of the sprite's picture (its pixels), 0 when n holds nothing.
int SpriteWidth(int n);
int SpriteHeight(int n);
// Displayed size, which starts at the picture's size.
int SpriteDisplayWidth(int n);
int SpriteDisplayHeight(int n);

// Displayed size: the sprite is drawn stretched to w x h.
void ZoomSprite(int n, int width, int height);
// Source rectangle: only (x, y, w, h) of the picture is drawn (cut to the picture).
void ClipSprite(int n, int x, int y, int width, int height);
// Turns the sprite by `degrees` (clockwise) added to its current angle; it turns about its centre.
void RotateSprite(int n, double degrees);
// Current angle in degrees.
double SpriteAngle(int n);
// Prepares the sprite for being drawn turned: its clip at its displayed size, with the filtering
// in force, is turned to `count` angles evenly round the circle (at the first draw that shows
// one, so that a screen that never turns it never pays), and from then on a blended draw at an
// angle shows the nearest of them instead of turning the picture while drawing. A new picture,
// clip, size or filtering goes back to turning while drawing.
bool PrepareTurns(int n, int count);

// Draws the sprite with its top-left corner at (x, y). Opaque: every pixel covers the screen
// (a black-transparent sprite still leaves its black out); blended: by its alpha channel.
// A sprite made when drawn lets go of its pixels to make room for another's: those made hold
// a bounded amount together beside those drawn in the frame, the least recently drawn going
// first, and the art of screens left behind goes before the next screen's is made.
void DrawSprite(int n, int x, int y, bool blended);

// The sprite's picture as rows top to bottom, 4 bytes a pixel: blue, green, red, alpha.
bool SpritePixels(int n, std::vector<std::uint8_t>& bgra, int& width, int& height);

}  // namespace plat

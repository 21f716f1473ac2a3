/*
 * Paints text into off-screen images and copies them to sprites. A caller takes an image from
 * NewPicture, measures and paints its texts, and passes it to PictureToSprite, which ends the
 * image's life. An image number of 0 stands for failure and is skipped by the later steps.
 * Measuring and painting both set the size of one shared font, so a text must be painted at the
 * size it was measured with.
 */
#include "screens/paint.h"

#include "platform/sprites.h"
#include "platform/text.h"
#include "platform/utf8_text.h"
#include "state/object_ids.h"

namespace ziblet {

int NewPicture(int32_t width, int32_t height, plat::Colour fill) {
    const int image = plat::NewImageNumber();
    if (!plat::CreateImage(image, width, height, fill)) {
        // The number was already reserved, so it is given back even though no picture was made.
        plat::FreeImage(image);
        return 0;
    }
    return image;
}

void PictureToSprite(int image, int32_t sprite) {
    if (image == 0) return;
    plat::DrawImageToSprite(image, sprite, 0, 0);
    plat::FreeImage(image);
}

plat::TextSize MeasureUiText(double size, const std::string& text) {
    plat::SetFontSize(kUiFont, size);
    return plat::MeasureText(kUiFont, text);
}

void PaintText(int image, double size, double x, double y, const std::string& text,
               plat::Colour colour) {
    if (image == 0 || text.empty()) return;
    plat::SetFontSize(kUiFont, size);
    plat::DrawText(kUiFont, image, x, y, text, colour);
}

namespace {

char32_t UpperCodePoint(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // These small letters lie 32 above their capitals, so U+00E9 becomes U+00C9; U+00F7 is the
    // division sign and has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // The capital of this letter lies outside Latin-1.
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: capital and small letters alternate.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    // Here the capitals are the odd codes: U+017E becomes U+017D, and U+017D stays.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    return c;
}

// Text centred in a filled picture of w x h, copied into the sprite.
void PaintFace(int32_t sprite, int32_t w, int32_t h, plat::Colour fill,
               double size, const std::string& text) {
    const int image = NewPicture(w, h, fill);
    if (image == 0) return;
    const plat::TextSize box = MeasureUiText(size, text);
    PaintText(image, size, w / 2 - box.width / 2, h / 2 - box.height / 2, text, kTextColour);
    PictureToSprite(image, sprite);
}

}  // namespace

std::string UpperCaseText(const std::string& text) {
    std::string out;
    // NextCodePoint moves pos on, which is why the loop has no step of its own.
    for (std::size_t pos = 0; pos < text.size();)
        plat::AppendUtf8(out, UpperCodePoint(plat::NextCodePoint(text, pos)));
    return out;
}

void PaintButtonPair(const Game& g, int32_t face, int32_t hover, const std::string& text) {
    const int32_t bw = g.ButtonWidth, bh = g.ButtonHeight, grow = g.ButtonGrow;
    PaintFace(face, bw, bh, kButtonColour, g.FontSize, text);
    PaintFace(hover, bw + grow, bh + grow, kHoverColour, g.FontSize + 2.0, text);
}

void PaintPanelTitle(const Game& g, int image, const PanelLayout& panel, const std::string& text) {
    const plat::TextSize box = MeasureUiText(g.FontSize, text);
    PaintText(image, g.FontSize, panel.Width / 2 - box.width / 2, panel.Band / 2 - box.height / 2,
              text, kTextColour);
}

}  // namespace ziblet

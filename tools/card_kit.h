// The rest of the card tables' art kit: buttons in their three looks, the
// status font and the text-box strip; and a preview picture of the whole kit
// (cards, backs, chips, buttons) for looking at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/table_art.h"

namespace resources::card_kit {

// A button of the card tables in a look (disabled, enabled, pressed) with
// its label; round corners and type sized to the button.
void DrawButtonLook(Art& a, Box cell, const std::string& label, ButtonLook look);

// The status font's glyph strip at the card sheet's font cells, glyphs in
// `colour` on the key colour (palette index 0).
void DrawStatusFont(Art& a, Rgb colour);

// The framed strip `DrawTextBox` cuts its box from: a dark band with a gold
// line along the top, the bottom and the left end, so any length cut from
// its left reads as a box.
void DrawTextBoxStrip(Art& a, Box strip);

// Draws a keyed sprite through a scratch picture the size of `at`, so the
// picture under it shows wherever the drawing leaves the key colour; `draw`
// paints into the scratch art's box (0, 0, at.w, at.h).
template <typename Draw>
void DrawKeyed(Art& a, Box at, Draw draw) {
  Canvas scratch(at.w, at.h, a.colours.key);
  Art art{scratch, a.colours, a.text};
  draw(art, Box{0, 0, at.w, at.h});
  a.canvas.Copy(scratch, {0, 0, at.w, at.h}, at.x, at.y, a.colours.key);
}

// The kit drawn on a felt picture, as the bytes of an indexed PNG.
std::vector<uint8_t> CardKitPreviewPng();

}  // namespace resources::card_kit

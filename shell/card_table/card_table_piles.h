// The chip piles of the card tables, built from the art kit's chips (the lit
// chip looks and the half chip, 4 pixels apart, jitter row 0): a pile drawn
// into the table's background, a pile rendered into the chip-pile work
// bitmap before it flies, and that bitmap drawn as a sprite in flight. And
// the few drawing calls the tables' views make of sheet rectangles.
#pragma once

#include "shell/graphics/sheet_layout.h"

namespace card_table {

// A pile drawn into the background with its bottom chip's top-left at base.
void DrawChipPile(double amount, sheet_layout::Point base);
// The pieces a pile of this amount is drawn with.
int ChipPileCount(double amount);
// The pile rendered into the chip-pile bitmap as it stands in its area (the
// bottom chip 1 in and 60 down), ready to fly.
void RenderChipPileSprite(double amount);
// The rendered pile in flight, the bitmap's top-left at `at`.
void DrawFlyingChipPile(sheet_layout::Point at);

// A sheet rectangle into the background (keyed), or as this frame's sprite;
// the table picture back over a rectangle.
void DrawToTable(sheet_layout::Point at, const sheet_layout::Rect& source);
void DrawAsSprite(sheet_layout::Point at, const sheet_layout::Rect& source);
void RestoreTable(sheet_layout::Point at, int width, int height);

}  // namespace card_table

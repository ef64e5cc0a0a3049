// The four card suits as filled shapes, for pips and corner indices.
#pragma once

#include "tools/fine_canvas.h"

namespace resources {

// Suits as the card hand library numbers them: 0 diamonds, 1 hearts,
// 2 clubs, 3 spades.
bool IsRedSuit(int suit);

// Width of the suit's symbol for a height of 1.
double SuitAspect(int suit);

// Whether (u, v) lies in the upright symbol, u in [-1, 1] across its width
// and v in [-1, 1] down its height.
bool InSuit(int suit, double u, double v);

// Paints the symbol `height` pixels tall centred at (cx, cy); turned, it is
// upside down (as the pips of a card's lower half are).
void FillSuit(FineCanvas& fine, int suit, double cx, double cy, double height, Rgb colour,
              bool turned = false);

}  // namespace resources

// The card tables' cards, drawn once for every card game: faces of the 52
// cards in the look of casino cards (corner indices, pips in the standard
// layouts, framed court pictures), the joker and two back designs. Every card
// is 53 x 73 with its top-left at (x, y); its rounded corners are the key
// colour. Suits are numbered as the card hand library numbers them
// (0 DIAMOND, 1 HEART, 2 CLUB, 3 SPADE), values 1 (ace) .. 13 (king).
#pragma once

#include "tools/table_art.h"

namespace resources::card_kit {

void DrawCardFace(Art& a, int x, int y, int suit, int value);
void DrawJoker(Art& a, int x, int y);
// Design 0 is a red lattice, design 1 a blue one with a medallion.
void DrawCardBack(Art& a, int x, int y, int design);

// Every face at its cell of the card sheet, in the arrangement by card code
// (with the joker) or by suit and value.
void DrawFacesByCode(Art& a);
void DrawFacesBySuitValue(Art& a);
// Both backs at their cells of the card sheet.
void DrawBacks(Art& a);

}  // namespace resources::card_kit

// What the card tables print and stand on their felt alike: gold lettering
// with a dark outline, the shoe's body, the chip buttons in their dimmed
// look, and the balance panel.
#pragma once

#include <span>
#include <string>

#include "shell/ui/button_layout.h"
#include "tools/table_art.h"
#include "tools/text.h"

namespace resources::card_table_felt {

void DrawOutlinedText(Art& a, const std::string& text, int x, int y, int size, Align align,
                      Face face = Face::kSerifBold);
// The shoe: a shaded rail-wood body with a gold frame and a dark mouth.
void DrawShoeBody(Art& a, Box body);
// The chip buttons (4 to 8) as they look when the balance does not cover
// them, at their scene places.
void DrawDimmedChips(Art& a, std::span<const button_layout::ButtonLayout> buttons);
// The sprite part of a card table's sheet of this size, whose table picture
// is the 640 x 480 top-left: all of it outside the table keyed, then the
// status font, the chips, the faces by card code, the two backs and the
// latency meter of the art kit.
void DrawKitSprites(Art& a, int sheetWidth, int sheetHeight);
// The dark, gold-framed panel around the balance display.
void DrawBalancePanel(Art& a, Box balance);

}  // namespace resources::card_table_felt

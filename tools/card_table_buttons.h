// The card tables' buttons painted from their layout rows: a look drawn over
// the table picture (its keyed corners show the felt), the keyed looks of the
// small buttons in the sheet, the opaque buttons' looks each over the felt of
// its place, and the button map's areas.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "shell/ui/button_layout.h"
#include "tools/button_map.h"
#include "tools/table_art.h"

namespace resources::card_table_buttons {

using button_layout::ButtonLayout;

void DrawButtonOnTable(Art& a, Box at, const std::string& label, ButtonLook look);
// The enabled and pressed looks of the keyed buttons other than the chips
// (4 to 8, whose looks are the kit's chips).
void DrawKeyedLooks(Art& a, std::span<const ButtonLayout> buttons);
// The enabled and pressed looks of the opaque buttons, each cut over a copy
// of the table under its place (call after the table picture is drawn).
void DrawOpaqueLooks(Art& a, std::span<const ButtonLayout> buttons);
// On the table picture: the opaque buttons in their disabled look and the
// keyed ones without an enabled sprite (they always look so) enabled.
void DrawButtonsOnTable(Art& a, std::span<const ButtonLayout> buttons);
// Every button's scene rectangle; the chips' areas the ellipses in theirs.
std::vector<ButtonArea> ButtonAreas(std::span<const ButtonLayout> buttons);

}  // namespace resources::card_table_buttons

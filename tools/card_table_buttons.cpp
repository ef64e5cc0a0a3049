/*
 * Paints a table's buttons from its layout rows, picking rows by kind and by chip id. Looks are
 * indexed 0 disabled, 1 enabled and 2 pressed, and a negative x in a look's point means that it
 * has no place in the sheet. Table picture and sprites share one canvas, so the order of calls
 * matters: the opaque looks copy their background from the finished table.
 */
#include "tools/card_table_buttons.h"

#include "tools/card_kit.h"

namespace resources::card_table_buttons {

namespace {

bool IsChip(int id) { return id >= 4 && id <= 8; }

}  // namespace

void DrawButtonOnTable(Art& a, Box at, const std::string& label, ButtonLook look) {
  Canvas cell(at.w, at.h, a.colours.key);
  Art cellArt{cell, a.colours, a.text};
  card_kit::DrawButtonLook(cellArt, {0, 0, at.w, at.h}, label, look);
  a.canvas.Copy(cell, {0, 0, at.w, at.h}, at.x, at.y, a.colours.key);
}

void DrawKeyedLooks(Art& a, std::span<const ButtonLayout> buttons) {
  for (const ButtonLayout& b : buttons) {
    if (b.kind != button_layout::kKeyed || IsChip(b.id)) continue;
    // Starts at 1 because the disabled look is not drawn into the sheet.
    for (int look = 1; look < 3; ++look) {
      const sheet_layout::Point at = b.look[look];
      if (at.x < 0) continue;
      // Drawn straight into the sheet, so the cell must already hold the key colour for the round
      // corners to stay keyed.
      card_kit::DrawButtonLook(a, {at.x, at.y, b.scene.w, b.scene.h}, b.label,
                               static_cast<ButtonLook>(look));
    }
  }
}

void DrawOpaqueLooks(Art& a, std::span<const ButtonLayout> buttons) {
  for (const ButtonLayout& b : buttons) {
    if (b.kind != button_layout::kOpaque) continue;
    for (int look = 1; look < 3; ++look) {
      const sheet_layout::Point at = b.look[look];
      if (at.x < 0) continue;
      const Box cell{at.x, at.y, b.scene.w, b.scene.h};
      // Lays the table's own pixels in the cell first, and the keyed copy that follows leaves them
      // showing around the button's corners.
      a.canvas.Copy(a.canvas, ToBox(b.scene), cell.x, cell.y);
      DrawButtonOnTable(a, cell, b.label, static_cast<ButtonLook>(look));
    }
  }
}

void DrawButtonsOnTable(Art& a, std::span<const ButtonLayout> buttons) {
  for (const ButtonLayout& b : buttons) {
    if (b.kind == button_layout::kOpaque) {
      DrawButtonOnTable(a, ToBox(b.scene), b.label, ButtonLook::kDisabled);
    } else if (b.kind == button_layout::kKeyed && b.look[1].x < 0 && !IsChip(b.id)) {
      DrawButtonOnTable(a, ToBox(b.scene), b.label, ButtonLook::kEnabled);
    }
  }
}

std::vector<ButtonArea> ButtonAreas(std::span<const ButtonLayout> buttons) {
  std::vector<ButtonArea> areas;
  for (const ButtonLayout& b : buttons) areas.push_back({b.id, ToBox(b.scene), IsChip(b.id)});
  return areas;
}

}  // namespace resources::card_table_buttons

/*
 * Paints the parts that card tables have in common, on the table picture and in the sprite area of
 * the same sheet. Each function draws from back to front, so later calls cover earlier ones.
 * Colours come from the shared ramps of the Art passed in, and nothing is kept between calls.
 */
#include "tools/card_table_felt.h"

#include "shell/cards/card_sheet.h"
#include "shell/kits/chip_values.h"
#include "tools/card_art.h"
#include "tools/card_kit.h"
#include "tools/chip_art.h"

namespace resources::card_table_felt {

void DrawOutlinedText(Art& a, const std::string& text, int x, int y, int size, Align align,
                      Face face) {
  const TableColours& c = a.colours;
  TextStyle style{face, size, c.palette[c.felt.At(0.15)]};
  // The dark copy goes down first, one pixel right and down, so the gold text covers all but its
  // lower right edge.
  a.text.Draw(a.canvas, text, x + 1, y + 1, style, align);
  style.colour = c.palette[c.gold.At(0.85)];
  a.text.Draw(a.canvas, text, x, y, style, align);
}

void DrawShoeBody(Art& a, Box body) {
  const TableColours& c = a.colours;
  a.canvas.FillRoundRect({body.x + 3, body.y + 4, body.w, body.h}, 10, c.felt.At(0.08));
  a.canvas.ShadeRoundRect(body, 10, [&](int x, int y) {
    // The shade rises down the body: in one 100 high, row 0 gets 0.25 and row 50 gets 0.45.
    return c.rail.Dithered(0.25 + 0.4 * double(y - body.y) / body.h, x, y);
  });
  a.canvas.FrameRoundRect(body, 10, 2, c.gold.At(0.5));
  a.canvas.FillRoundRect({body.x + 10, body.y + 8, body.w - 20, body.h - 16}, 6, c.grey.At(0.05));
}

void DrawDimmedChips(Art& a, std::span<const button_layout::ButtonLayout> buttons) {
  for (const button_layout::ButtonLayout& b : buttons) {
    // This check also keeps the index b.id - 4 below within 0 to 4.
    if (b.id < 4 || b.id > 8) continue;
    Canvas chip(card_sheet::kChipWidth, card_sheet::kChipHeight);
    Art chipArt{chip, a.colours, a.text};
    card_kit::DrawChip(chipArt, 0, 0, chips::kChipValues[b.id - 4], card_kit::ChipShade::kTable);
    a.canvas.Copy(chip, {0, 0, card_sheet::kChipWidth, card_sheet::kChipHeight}, b.scene.x,
                  b.scene.y, a.colours.key);
  }
}

void DrawKitSprites(Art& a, int sheetWidth, int sheetHeight) {
  const TableColours& c = a.colours;
  constexpr int kTableWidth = 640, kTableHeight = 480;
  // Both fills must come before the sprites, which they would erase. On a 900 x 1000 sheet they
  // cover 900 x 520 below the table and 260 x 480 to its right.
  a.canvas.FillRect({0, kTableHeight, sheetWidth, sheetHeight - kTableHeight}, c.key);
  a.canvas.FillRect({kTableWidth, 0, sheetWidth - kTableWidth, kTableHeight}, c.key);
  card_kit::DrawStatusFont(a, c.palette[c.yellow.At(1.0)]);
  card_kit::DrawChipSprites(a);
  card_kit::DrawFacesByCode(a);
  card_kit::DrawBacks(a);
  DrawMeter(a, {342, 510, 40, 7});
}

void DrawBalancePanel(Art& a, Box balance) {
  const Box panel{balance.x - 4, balance.y - 3, balance.w + 8, balance.h + 6};
  a.canvas.FillRoundRect(panel, 5, a.colours.grey.At(0.06));
  a.canvas.FrameRoundRect(panel, 5, 1, a.colours.gold.At(0.4));
}

}  // namespace resources::card_table_felt

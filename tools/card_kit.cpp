#include "tools/card_kit.h"

#include "shell/cards/card_sheet.h"
#include "shell/kits/chip_values.h"
#include "tools/card_art.h"
#include "tools/chip_art.h"
#include "tools/png_writer.h"

namespace resources::card_kit {

namespace S = card_sheet;

void DrawButtonLook(Art& a, Box cell, const std::string& label, ButtonLook look) {
  const ButtonShape shape =
      cell.h >= 30 ? ButtonShape{9, cell.w > 80 ? 14 : 13} : ButtonShape{4, 8};
  DrawButton(a, cell, label, look, shape);
}

void DrawStatusFont(Art& a, Rgb colour) { DrawFontStrip(a, S::kStatusFont, colour); }

void DrawTextBoxStrip(Art& a, Box strip) {
  const TableColours& c = a.colours;
  a.canvas.ShadeRect(strip, [&](int x, int y) {
    const double fall = strip.h <= 1 ? 0 : double(y - strip.y) / (strip.h - 1);
    return c.grey.Dithered(0.14 - 0.08 * fall, x, y);
  });
  const uint8_t gold = c.gold.At(0.6);
  a.canvas.FillRect({strip.x, strip.y, strip.w, 1}, gold);
  a.canvas.FillRect({strip.x, strip.bottom() - 1, strip.w, 1}, c.gold.At(0.4));
  a.canvas.FillRect({strip.x, strip.y, 1, strip.h}, gold);
}

namespace {

// Text in the status font, copied glyph by glyph from the font cells of
// `sheet` and keyed on palette index 0, as the games draw it.
void DrawFontText(Canvas& out, const Canvas& sheet, int x, int y, const std::string& text) {
  for (char ch : text) {
    const S::Rect g = S::kStatusFont.Glyph(ch);
    out.Copy(sheet, {g.x, g.y, g.w, g.h}, x, y, 0);
    x += g.w + 1;
  }
}

int FontTextWidth(const std::string& text) {
  int width = 0;
  for (char ch : text) width += S::kStatusFont.Glyph(ch).w + 1;
  return width;
}

void Label(Art& a, const std::string& text, int x, int y) {
  a.text.Draw(a.canvas, text, x, y,
              {Face::kSansBold, 11, a.colours.palette[a.colours.gold.At(0.85)]});
}

// Copies a sprite of the sheet to (x, y); keyed unless key is -1.
void Put(Canvas& out, const Canvas& sheet, S::Rect r, int x, int y, int key) {
  out.Copy(sheet, {r.x, r.y, r.w, r.h}, x, y, key);
}

// A stack of chips, greedy from $500 down to the half chip, each 4 pixels
// above the last, bottom chip's top-left at (x, y).
void DrawStack(Art& a, const Canvas& sheet, double amount, int x, int y) {
  static constexpr double kValues[] = {500, 100, 25, 5, 1, 0.5};
  int k = 0;
  for (int i = 0; i < 6; ++i)
    for (; amount >= kValues[i] - 1e-9; amount -= kValues[i], ++k)
      Put(a.canvas, sheet, i == 5 ? S::kHalfChip : S::ChipLit(4 - i), x + (k % 3 == 1 ? 1 : 0),
          y - S::kChipStackStep * k, a.colours.key);
}

}  // namespace

namespace {

// Where the preview's sections sit: the card grid, then hands, chips and
// buttons, then the font and text boxes.
constexpr int kStepX = S::kCardWidth + 4, kStepY = S::kCardHeight + 4;
constexpr int kHandY = 8 + 4 * kStepY + 12, kCardY = kHandY + 16;
constexpr int kChipY = kCardY + S::kCardHeight + 14;
constexpr int kButtonX = 380;
constexpr int kFontY = kChipY + 140;

// Copies sprite `r` of the sheet to (x, y) of the preview, keyed.
void PutKeyed(Art& a, const Canvas& sheet, S::Rect r, int x, int y) {
  Put(a.canvas, sheet, r, x, y, a.colours.key);
}

// The kit drawn at its sheet places, as a game's sheet holds it.
Canvas DrawKitSheet(const TableColours& colours, TextPainter& text) {
  Canvas sheet(S::kFaces.x + S::kFaces.w + 16, S::kFaces.y + S::kFaces.h, colours.key);
  Art kit{sheet, colours, text};
  DrawFacesBySuitValue(kit);
  DrawBacks(kit);
  DrawJoker(kit, S::kJoker.x, S::kJoker.y);
  DrawChipSprites(kit);
  DrawStatusFont(kit, colours.palette[colours.yellow.At(1.0)]);
  return sheet;
}

// The 52 faces by suit and value, then the joker and both backs.
void DrawCardGrid(Art& a, const Canvas& sheet) {
  static constexpr int kRows[4] = {SPADE, HEART, CLUB, DIAMOND};
  for (int row = 0; row < 4; ++row)
    for (int value = 1; value <= 13; ++value)
      PutKeyed(a, sheet, S::FaceOfSuitValue(kRows[row], value), 8 + (value - 1) * kStepX,
               8 + row * kStepY);
  const int sideX = 8 + 13 * kStepX + 12;
  PutKeyed(a, sheet, S::kJoker, sideX, 8);
  for (int d = 0; d < S::kBackDesigns; ++d)
    PutKeyed(a, sheet, S::kBack[d], sideX, 8 + (d + 1) * kStepY);
}

// Hands laid overlapping, as the tables turn them, and backs stacked as a
// banker's hand lies.
void DrawHands(Art& a, const Canvas& sheet) {
  Label(a, "Hands", 8, kHandY);
  const int royal[5][2] = {{HEART, 1}, {HEART, 13}, {HEART, 12}, {HEART, 11}, {HEART, 10}};
  const int mixed[5][2] = {{CLUB, 7}, {DIAMOND, 8}, {SPADE, 9}, {CLUB, 12}, {SPADE, 1}};
  for (int i = 0; i < 5; ++i) {
    PutKeyed(a, sheet, S::FaceOfSuitValue(royal[i][0], royal[i][1]), 8 + 19 * i, kCardY);
    PutKeyed(a, sheet, S::FaceOfSuitValue(mixed[i][0], mixed[i][1]), 200 + 19 * i, kCardY);
    PutKeyed(a, sheet, S::kBack[0], 392 + 19 * i, kCardY);
  }
  for (int i = 0; i < 2; ++i) PutKeyed(a, sheet, S::kBack[1], 584 + 19 * i, kCardY);
  PutKeyed(a, sheet, S::kJoker, 680, kCardY);
}

// Chips: lit, pressed, as the table shows them, edge-on; stacks.
void DrawChips(Art& a, const Canvas& sheet) {
  Label(a, "Chips", 8, kChipY);
  for (int i = 0; i < S::kChipCount; ++i) {
    const int x = 8 + 36 * i;
    PutKeyed(a, sheet, S::ChipLit(i), x, kChipY + 16);
    PutKeyed(a, sheet, S::ChipPressed(i), x, kChipY + 44);
    DrawKeyed(a, {x, kChipY + 72, S::kChipWidth, S::kChipHeight},
              [&](Art& k, Box) { DrawChip(k, 0, 0, chips::kChipValues[i], ChipShade::kTable); });
    DrawKeyed(a, {x, kChipY + 102, S::kChipWidth, 5},
              [&](Art& k, Box cell) { DrawChipEdge(k, cell, chips::kChipValues[i]); });
  }
  PutKeyed(a, sheet, S::kHalfChip, 8 + 36 * 5, kChipY + 16);
  DrawKeyed(a, {8 + 36 * 5, kChipY + 102, S::kChipWidth, 5},
            [&](Art& k, Box cell) { DrawChipEdge(k, cell, 0.5); });
  DrawStack(a, sheet, 612.5, 240, kChipY + 100);
  DrawStack(a, sheet, 131, 280, kChipY + 100);
  DrawStack(a, sheet, 115, 320, kChipY + 100);
}

// Buttons in their three looks.
void DrawButtons(Art& a) {
  Label(a, "Buttons", kButtonX, kChipY);
  static const char* kLookNames[3] = {"disabled", "enabled", "pressed"};
  for (int look = 0; look < 3; ++look) {
    const int y = kChipY + 16 + look * 40;
    const auto button = [&](Box at, const char* label) {
      DrawKeyed(a, at, [&](Art& k, Box cell) {
        DrawButtonLook(k, cell, label, static_cast<ButtonLook>(look));
      });
    };
    button({kButtonX, y, S::kButton.w, S::kButton.h}, "DEAL");
    button({kButtonX + 61, y, S::kButton.w, S::kButton.h}, "DONE");
    button({kButtonX + 122, y, S::kWideButton.w, S::kWideButton.h}, "NEW GAME");
    button({kButtonX + 240, y + 2, S::kOptionsButton.w, S::kOptionsButton.h}, "OPTIONS");
    button({kButtonX + 291, y + 2, S::kHelpButton.w, S::kHelpButton.h}, "HELP");
    button({kButtonX + 335, y + 2, S::kExitButton.w, S::kExitButton.h}, "EXIT");
    Label(a, kLookNames[look], kButtonX + 240, y + 18);
  }
}

// The status font, and text boxes cut from the strip with text in them,
// placed as `DrawTextBox` places them (box at x - 4, y - 1).
void DrawFontAndTextBoxes(Art& a, const Canvas& sheet) {
  PutKeyed(a, sheet, S::kStatusFont.Strip(), 8, kFontY);
  Canvas strip(S::TextBoxStripWidth(39), S::kTextBoxStripHeight, a.colours.key);
  Art stripArt{strip, a.colours, a.text};
  DrawTextBoxStrip(stripArt, {0, 0, strip.width(), strip.height()});
  int boxX = 380;
  for (const std::string message : {"You win $25.00", "Total: 21"}) {
    Put(a.canvas, strip, {0, 0, FontTextWidth(message) + 7, S::kTextBoxStripHeight}, boxX - 4,
        kFontY - 1, -1);
    DrawFontText(a.canvas, sheet, boxX, kFontY, message);
    boxX += FontTextWidth(message) + 30;
  }
}

}  // namespace

std::vector<uint8_t> CardKitPreviewPng() {
  TableColours colours = MakeTableColours();
  TextPainter text(colours.palette);
  const Canvas sheet = DrawKitSheet(colours, text);

  Canvas canvas(900, 640, colours.key);
  Art a{canvas, colours, text};
  DrawFelt(a, {0, 0, canvas.width(), canvas.height()}, 0);
  DrawCardGrid(a, sheet);
  DrawHands(a, sheet);
  DrawChips(a, sheet);
  DrawButtons(a);
  DrawFontAndTextBoxes(a, sheet);
  return EncodePng8(canvas, colours.palette);
}

}  // namespace resources::card_kit

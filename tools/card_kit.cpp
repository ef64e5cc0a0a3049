#include "tools/card_kit.h"

#include "shell_b/card_sheet.h"
#include "tools/bmp_writer.h"
#include "tools/card_art.h"
#include "tools/chip_art.h"
#include "tools/png_writer.h"

namespace resources::card_kit {

namespace S = card_sheet;

void DrawButtonLook(Art& a, Box cell, const std::string& label, ButtonLook look) {
  const ButtonShape shape = cell.h >= 30 ? ButtonShape{9, cell.w > 80 ? 14 : 13} : ButtonShape{4, 8};
  DrawButton(a, cell, label, look, shape);
}

void DrawStatusFont(Art& a, Rgb colour) {
  DrawFontStrip(a, {S::kFontOrigin.x, S::kFontOrigin.y, S::kFontHeight, S::kFontGlyphWidth, S::kFontPerRow,
                    S::kFontFirstChar, S::kFontLastChar, colour});
}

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
    const int code = ch < S::kFontFirstChar || ch > S::kFontLastChar ? ' ' : ch;
    const S::Rect g = S::FontGlyph(code);
    out.Copy(sheet, {g.x, g.y, g.w, g.h}, x, y, 0);
    x += g.w + 1;
  }
}

int FontTextWidth(const std::string& text) {
  int width = 0;
  for (char ch : text) width += S::FontGlyph(ch < S::kFontFirstChar || ch > S::kFontLastChar ? ' ' : ch).w + 1;
  return width;
}

void Label(Art& a, const std::string& text, int x, int y) {
  a.text.Draw(a.canvas, text, x, y, {Face::kSansBold, 11, a.colours.palette[a.colours.gold.At(0.85)]});
}

// A stack of chips, greedy from $500 down to the half chip, each 4 pixels
// above the last, bottom chip's top-left at (x, y).
void DrawStack(Art& a, const Canvas& sheet, double amount, int x, int y) {
  static constexpr double kValues[] = {500, 100, 25, 5, 1, 0.5};
  int k = 0;
  for (int i = 0; i < 6; ++i)
    while (amount >= kValues[i] - 1e-9) {
      const S::Rect src = i == 5 ? S::kHalfChip : S::ChipLit(i >= 5 ? 0 : 4 - i);
      a.canvas.Copy(sheet, {src.x, src.y, src.w, src.h}, x + (k % 3 == 1 ? 1 : 0), y - S::kChipStackStep * k,
                    a.colours.key);
      amount -= kValues[i];
      ++k;
    }
}

// Draws a keyed sprite through a scratch picture, so the felt shows round it.
template <typename Draw>
void Keyed(Art& a, Box at, Draw draw) {
  Canvas scratch(at.w, at.h, a.colours.key);
  Art art{scratch, a.colours, a.text};
  draw(art, Box{0, 0, at.w, at.h});
  a.canvas.Copy(scratch, {0, 0, at.w, at.h}, at.x, at.y, a.colours.key);
}

}  // namespace

void WriteCardKitPreview(const std::string& path) {
  TableColours colours = MakeTableColours();
  TextPainter text(colours.palette);

  // The kit drawn at its sheet places, as a game's sheet holds it.
  Canvas sheet(S::kFaces.x + S::kFaces.w + 16, S::kFaces.y + S::kFaces.h, colours.key);
  Art kit{sheet, colours, text};
  DrawFacesBySuitValue(kit);
  DrawBacks(kit);
  DrawJoker(kit, S::kJoker.x, S::kJoker.y);
  DrawChipSprites(kit);
  DrawStatusFont(kit, colours.palette[colours.yellow.At(1.0)]);

  Canvas canvas(900, 640, colours.key);
  Art a{canvas, colours, text};
  DrawFelt(a, {0, 0, canvas.width(), canvas.height()}, 0);

  // The 52 faces by suit and value, then the joker and both backs.
  constexpr int kGap = 4;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 13; ++col)
      canvas.Copy(sheet, {S::kFaces.x + col * S::kCardWidth, S::kFaces.y + row * S::kCardHeight, S::kCardWidth,
                          S::kCardHeight},
                  8 + col * (S::kCardWidth + kGap), 8 + row * (S::kCardHeight + kGap), colours.key);
  const int sideX = 8 + 13 * (S::kCardWidth + kGap) + 12;
  canvas.Copy(sheet, {S::kJoker.x, S::kJoker.y, S::kCardWidth, S::kCardHeight}, sideX, 8, colours.key);
  for (int d = 0; d < S::kBackDesigns; ++d)
    canvas.Copy(sheet, {S::kBack[d].x, S::kBack[d].y, S::kCardWidth, S::kCardHeight}, sideX,
                8 + (d + 1) * (S::kCardHeight + kGap), colours.key);

  // A hand laid overlapping, as the tables turn a five-card hand.
  const int handY = 8 + 4 * (S::kCardHeight + kGap) + 12;
  Label(a, "Hand", 8, handY);
  const int hand[5][2] = {{HEART, 1}, {HEART, 13}, {HEART, 12}, {HEART, 11}, {HEART, 10}};
  for (int i = 0; i < 5; ++i) DrawCardFace(a, 8 + 19 * i, handY + 16, hand[i][0], hand[i][1]);
  const int spread[5][2] = {{CLUB, 7}, {DIAMOND, 8}, {SPADE, 9}, {CLUB, 12}, {SPADE, 1}};
  for (int i = 0; i < 5; ++i) DrawCardFace(a, 200 + 19 * i, handY + 16, spread[i][0], spread[i][1]);
  // Backs stacked as the banker's hand lies.
  for (int i = 0; i < 5; ++i) DrawCardBack(a, 392 + 19 * i, handY + 16, 0);
  for (int i = 0; i < 2; ++i) DrawCardBack(a, 584 + 19 * i, handY + 16, 1);
  DrawJoker(a, 680, handY + 16);

  // Chips: lit, pressed, on the table; the half chip; edges; stacks.
  const int chipY = handY + 16 + S::kCardHeight + 14;
  Label(a, "Chips", 8, chipY);
  for (int i = 0; i < 5; ++i) {
    const S::Rect lit = S::ChipLit(i), pressed = S::ChipPressed(i);
    canvas.Copy(sheet, {lit.x, lit.y, lit.w, lit.h}, 8 + 36 * i, chipY + 16, colours.key);
    canvas.Copy(sheet, {pressed.x, pressed.y, pressed.w, pressed.h}, 8 + 36 * i, chipY + 44, colours.key);
    Keyed(a, {8 + 36 * i, chipY + 72, S::kChipWidth, S::kChipHeight},
          [&](Art& k, Box) { DrawChip(k, 0, 0, S::kChipValues[i], ChipShade::kTable); });
    Keyed(a, {8 + 36 * i, chipY + 102, S::kChipWidth, 5},
          [&](Art& k, Box cell) { DrawChipEdge(k, cell, S::kChipValues[i]); });
  }
  canvas.Copy(sheet, {S::kHalfChip.x, S::kHalfChip.y, S::kHalfChip.w, S::kHalfChip.h}, 8 + 36 * 5, chipY + 16,
              colours.key);
  Keyed(a, {8 + 36 * 5, chipY + 102, S::kChipWidth, 5}, [&](Art& k, Box cell) { DrawChipEdge(k, cell, 0.5); });
  DrawStack(a, sheet, 612.5, 240, chipY + 100);
  DrawStack(a, sheet, 131, 280, chipY + 100);
  DrawStack(a, sheet, 25 * 4 + 5 * 3, 320, chipY + 100);

  // Buttons in their three looks.
  const int buttonX = 380;
  Label(a, "Buttons", buttonX, chipY);
  static const char* kNames[3] = {"disabled", "enabled", "pressed"};
  for (int look = 0; look < 3; ++look) {
    const int y = chipY + 16 + look * 40;
    const auto l = static_cast<ButtonLook>(look);
    const auto button = [&](Box at, const char* label) {
      Keyed(a, at, [&](Art& k, Box cell) { DrawButtonLook(k, cell, label, l); });
    };
    button({buttonX, y, S::kButton.w, S::kButton.h}, "DEAL");
    button({buttonX + 61, y, S::kButton.w, S::kButton.h}, "DONE");
    button({buttonX + 122, y, S::kWideButton.w, S::kWideButton.h}, "NEW GAME");
    button({buttonX + 240, y + 2, S::kOptionsButton.w, S::kOptionsButton.h}, "OPTIONS");
    button({buttonX + 291, y + 2, S::kHelpButton.w, S::kHelpButton.h}, "HELP");
    button({buttonX + 335, y + 2, S::kExitButton.w, S::kExitButton.h}, "EXIT");
    Label(a, kNames[look], buttonX + 240, y + 18);
  }

  // The status font and a text box cut from the strip, with text in it.
  const int fontY = chipY + 140;
  canvas.Copy(sheet, {S::kFontOrigin.x, S::kFontOrigin.y, S::kFontPerRow * S::kFontGlyphWidth, 2 * S::kFontHeight}, 8,
              fontY, colours.key);
  Canvas strip(S::TextBoxStripWidth(39), S::kTextBoxStripHeight, colours.key);
  Art stripArt{strip, colours, text};
  DrawTextBoxStrip(stripArt, {0, 0, strip.width(), strip.height()});
  const std::string message = "You win $25.00";
  const int w = FontTextWidth(message);
  canvas.Copy(strip, {0, 0, w + 7, S::kFontHeight + 2}, 380 - 4, fontY - 1);
  DrawFontText(canvas, sheet, 380, fontY, message);
  const std::string total = "Total: 21";
  canvas.Copy(strip, {0, 0, FontTextWidth(total) + 7, S::kFontHeight + 2}, 520 - 4, fontY - 1);
  DrawFontText(canvas, sheet, 520, fontY, total);

  WriteFileBytes(path, EncodePng8(canvas, colours.palette));
}

}  // namespace resources::card_kit

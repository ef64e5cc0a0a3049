// The slot machine's resources: a three-reel machine front on a casino
// wall (title, pay table, reels, meters, coin slot, dot-matrix panel, coin
// tray, lever, the machine and insert buttons), its sprites at the
// rectangles of games/slot/slot_layout.h, its button map and its sounds.
#include <cstdio>
#include <tuple>
#include <string>

#include "tools/slot_assets.h"

#include "games/slot/slot_layout.h"
#include "games/slot/slot_rules.h"
#include "tools/resource_registry.h"
#include "tools/slot_art.h"

namespace resources {

namespace L = slot_layout;

namespace {

Rgb Colour(const TableColours& c, uint8_t index) { return c.palette[index]; }

// ---------------------------------------------------------------------------
// Title and pay table, drawn unlit on the table and lit for the sprites
// ---------------------------------------------------------------------------

void DrawTitle(Art& a, bool lit) {
  const TableColours& c = a.colours;
  // The unlit title paints the whole plate; the lit one fills only kTitle, the rectangle
  // DrawLitPictures cuts out. Both place the letters alike, so the lit sprite covers the unlit
  // letters exactly.
  if (!lit) {
    const Box area = ToBox(L::kTitleArea);
    a.canvas.FillRoundRect(area, 6, c.red.At(0.05));
    a.canvas.FrameRoundRect(area, 6, 1, c.gold.At(0.5));
  } else {
    a.canvas.FillRect(ToBox(L::kTitle), c.red.At(0.3));
  }
  const std::string name = L::kTitleText;
  for (int i = 0; i < L::kTitleLetters; ++i) {
    // Cell i runs from one letter's x to the next, so kTitleLetterX needs one entry more than
    // there are letters.
    Box cell{L::kTitleLetterX[i], L::kTitle.y, L::kTitleLetterX[i + 1] - L::kTitleLetterX[i],
             L::kTitle.h};
    const std::string letter(1, name[static_cast<size_t>(i)]);
    // The fourth letter stands at the left of its cell, before the gap.
    if (i == 3) cell.w = L::kTitleLetterX[1] - L::kTitleLetterX[0] + 2;
    if (lit) {
      a.text.DrawCentred(a.canvas, letter, {cell.x + 1, cell.y + 1, cell.w, cell.h},
                         {Face::kSerifBold, 28, Colour(c, c.red.At(0.1))});
      a.text.DrawCentred(a.canvas, letter, cell,
                         {Face::kSerifBold, 28, Colour(c, c.yellow.At(1.0))});
    } else {
      a.text.DrawCentred(a.canvas, letter, cell, {Face::kSerifBold, 28, Colour(c, c.red.At(0.3))});
    }
  }
}

void DrawRowCombination(Art& a, int code, int panelX, int y) {
  const TableColours& c = a.colours;
  const double cy = y + L::kPayRowHeight / 2.0;
  // Draws `count` symbols, not always three, from the panel's left: centres at 9, 26 and 43
  // pixels. Shorter combinations leave the right side empty.
  const auto three = [&](int symbol, int count) {
    for (int i = 0; i < count; ++i) DrawReelSymbol(a, panelX + 9 + 17 * i, cy, symbol, 9);
  };
  switch (code) {
    case slot::kThreeSixes: three(6, 3); break;
    case slot::kThreeFives: three(5, 3); break;
    case slot::kThreeFours: three(4, 3); break;
    case slot::kThreeThrees: three(3, 3); break;
    case slot::kThreeTwos: three(2, 3); break;
    case slot::kThreeOnes: three(1, 3); break;
    // A mixture of bars has no single picture, so the row says it in words.
    case slot::kMixedTwoToFour:
      a.text.DrawCentred(a.canvas, "ANY BAR", {panelX, y, L::kPayRowWidth, L::kPayRowHeight},
                         {Face::kSansCondensedBold, 10, Colour(c, c.ivory.At(1.0))});
      break;
    case slot::kTwoOnes: three(1, 2); break;
    case slot::kOneOne: three(1, 1); break;
    default: break;
  }
}

// The pay table: the combinations in the two side panels, the coins paid in
// the three bet columns. Lit, every part has its lit ground.
void DrawPayTable(Art& a, bool lit) {
  // Only colours and the outer frame depend on `lit`; every position is shared. DrawLitPictures
  // relies on this when it cuts lit rows and columns at the table's own rectangles.
  const TableColours& c = a.colours;
  const uint8_t panel = lit ? c.red.At(0.35) : c.blue.At(0.12);
  const uint8_t column = lit ? c.gold.At(0.55) : c.blue.At(0.2);
  const Rgb amount = lit ? Colour(c, c.red.At(0.05)) : Colour(c, c.gold.At(0.8));
  if (!lit) {
    a.canvas.FillRoundRect({198, 42, 242, 134}, 5, c.grey.At(0.05));
    a.canvas.FrameRoundRect({198, 42, 242, 134}, 5, 1, c.gold.At(0.6));
  }
  for (bool right : {false, true}) {
    const int x = right ? L::kRightPanelX : L::kLeftPanelX;
    a.canvas.FillRect({x, 45, L::kPayRowWidth, 127}, panel);
  }
  for (int k = 0; k < 3; ++k) {
    // The column's ground goes down before its header and amounts, which would otherwise be
    // painted over. The dark line on its left edge parts it from its neighbour.
    a.canvas.FillRect(ToBox(L::kBetColumn[k]), column);
    a.canvas.FillRect({L::kBetColumn[k].x, L::kBetColumn[k].y, 1, L::kBetColumn[k].h},
                      c.grey.At(0.05));
    char header[16];
    std::snprintf(header, sizeof header, k == 0 ? "%d COIN" : "%d COINS", k + 1);
    a.text.DrawCentred(a.canvas, header, {L::kBetColumn[k].x, 45, L::kBetColumn[k].w, 9},
                       {Face::kSansCondensedBold, 8, amount});
  }
  // Codes count from 1: kPayRowY is indexed from 0 and takes code - 1, while SlotPayTable is
  // indexed by the code itself, its row 0 never read here. The second index is the bet less one,
  // so k = 2 is the three-coin column.
  for (int code = 1; code <= 9; ++code) {
    const int y = L::kPayRowY[code - 1];
    for (bool right : {false, true})
      DrawRowCombination(a, code, right ? L::kRightPanelX : L::kLeftPanelX, y);
    for (int k = 0; k < 3; ++k) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", slot::SlotPayTable[code][k]);
      a.text.DrawCentred(a.canvas, text,
                         {L::kBetColumn[k].x, y, L::kBetColumn[k].w, L::kPayRowHeight},
                         {Face::kSansCondensedBold, 10, amount});
    }
  }
}

// ---------------------------------------------------------------------------
// The table picture
// ---------------------------------------------------------------------------

void Label(Art& a, const char* text, int cx, int y, int size, uint8_t colour) {
  // `cx` is the text's middle, not its left edge, and `colour` is a palette index, turned into the
  // RGB value the text style takes.
  a.text.Draw(a.canvas, text, cx, y, {Face::kSansCondensedBold, size, Colour(a.colours, colour)},
              Align::kCentre);
}

void DrawLedPanel(Art& a) {
  const TableColours& c = a.colours;
  a.canvas.FillRect(ToBox(L::kLedPanel), c.grey.At(0.15));
  a.canvas.FillRect(ToBox(L::kScrollerPanel), c.grey.At(0.0));
  // Unlit dots, 72 by 15, stand on every second pixel, so the grid covers 143 x 29 pixels with
  // dark gaps between the dots.
  for (int r = 0; r < 15; ++r) {
    for (int col = 0; col < 72; ++col)
      a.canvas.Set(L::kScrollerPanel.x + 2 * col, L::kScrollerPanel.y + 2 * r, c.red.At(0.08));
  }
}

void DrawMeters(Art& a) {
  const TableColours& c = a.colours;
  // Each meter is a dark window inside a frame 2 pixels wide on every side; the digits are
  // separate sprites and are not drawn here.
  for (const L::MeterPlaces* m : {&L::kCreditMeter, &L::kWinMeter}) {
    a.canvas.FillRect({m->area.x - 2, m->area.y - 2, m->area.w + 4, m->area.h + 4}, c.grey.At(0.2));
    a.canvas.FillRect(ToBox(m->area), c.grey.At(0.0));
  }
  // The bet meter holds a single 6 x 9 digit: 2 pixels of margin make the window 10 x 13, and 2
  // more the frame 14 x 17. Its label is centred on x + 3, the digit's middle.
  a.canvas.FillRect({L::kBetMeterArea.x - 4, L::kBetMeterArea.y - 4, 14, 17}, c.grey.At(0.2));
  a.canvas.FillRect({L::kBetMeterArea.x - 2, L::kBetMeterArea.y - 2, 10, 13}, c.grey.At(0.0));
  Label(a, "CREDITS", L::kCreditMeter.area.x + 24, 316, 9, c.gold.At(0.8));
  Label(a, "WINNER PAID", L::kWinMeter.area.x + 24, 316, 9, c.gold.At(0.8));
  Label(a, "BET", L::kBetDigitAt.x + 3, 316, 9, c.gold.At(0.8));
}

// The denomination lamp: a round light with its value.
void DrawLamp(Art& a, int x, int y, const char* text, bool lit) {
  // The size comes from kLamp whatever the position, so the quarter and five-dollar sprites share
  // the table lamp's size. The centre at 11.5 with radius 11 fits a box 23 pixels across.
  const TableColours& c = a.colours;
  a.canvas.FillRect({x, y, L::kLamp.w, L::kLamp.h}, c.grey.At(0.2));
  a.canvas.FillCircle(x + 11.5, y + 11.5, 11, lit ? c.yellow.At(0.9) : c.yellow.At(0.1));
  a.canvas.FillCircle(x + 11.5, y + 11.5, 9, lit ? c.yellow.At(1.0) : c.yellow.At(0.2));
  a.text.DrawCentred(a.canvas, text, {x, y, L::kLamp.w, L::kLamp.h},
                     {Face::kSansCondensedBold, 9, Colour(c, c.red.At(0.15))});
}

// `coinDepth` is the coin's progress into the slot, and a negative value leaves the slot empty.
void DrawCoinSlot(Art& a, int x, int y, int coinDepth) {
  const TableColours& c = a.colours;
  a.canvas.FillRect({x, y, 32, 35}, c.grey.At(0.55));
  a.canvas.FrameRect({x, y, 32, 35}, 1, c.grey.At(0.25));
  a.canvas.FillRect({x + 14, y + 8, 4, 20}, c.grey.At(0.02));
  if (coinDepth >= 0) {
    // A coin on edge going into the slot.
    const int top = y - 4 + coinDepth * 4;
    // The coin's lower end stays at y + 24 while its top moves down 4 pixels a step, so it seems
    // to sink: depth 1 shows 24 pixels, depth 6 only 4. The limit at 0 stops a deeper coin from
    // getting a negative height.
    a.canvas.FillRect({x + 13, top, 6, std::max(0, y + 24 - top)}, c.gold.At(0.7));
    a.canvas.FillRect({x + 13, top, 1, std::max(0, y + 24 - top)}, c.gold.At(0.35));
    a.canvas.FillRect({x + 14, y + 24, 4, 4}, c.grey.At(0.02));
  }
  a.text.DrawCentred(a.canvas, "COINS", {x, y + 28, 32, 7},
                     {Face::kSansCondensedBold, 7, Colour(c, c.grey.At(0.1))});
}

// Paints from back to front: wall, cabinet, reel glass, then belly and tray. It fills the table's
// background, so it has to run before the title, pay table and meters that lie on it.
void DrawCabinet(Art& a) {
  const TableColours& c = a.colours;
  // The casino wall behind the machine.
  a.canvas.ShadeRect({0, 0, 640, 462}, [&](int x, int y) {
    // The wall brightens downwards from 0.05 to about 0.17 on the purple ramp; dithering by
    // position hides the steps between palette colours.
    return c.purple.Dithered(0.05 + 0.12 * y / 462.0, x, y);
  });
  // The cabinet: chrome frame round a red body.
  const Box body{188, 2, 264, 468};
  a.canvas.FillRoundRect({body.x - 4, body.y, body.w + 8, body.h}, 12, c.grey.At(0.7));
  a.canvas.ShadeRoundRect(body, 10, [&](int x, int y) {
    // Darkest on the middle line x = 320 and lighter towards the sides: 132 is half the body's
    // width, so the shade runs from 0.18 to 0.30.
    return c.red.Dithered(0.18 + 0.12 * std::abs(x - 320) / 132.0, x, y);
  });
  // The reel glass.
  const Box glass{204, 198, 232, 100};
  a.canvas.FillRoundRect(glass, 6, c.grey.At(0.08));
  a.canvas.FrameRoundRect(glass, 6, 2, c.gold.At(0.7));
  for (L::Point at : L::kReelAt) {
    a.canvas.FillRect({at.x - 1, at.y - 1, L::kReelWidth + 2, L::kReelHeight + 2}, c.grey.At(0.3));
    a.canvas.FillRect({at.x, at.y, L::kReelWidth, L::kReelHeight}, c.ivory.At(0.8));
  }
  // The pay line's arrows.
  const int line = L::kReelAt[0].y + L::kReelHeight / 2;
  // The arrows point inwards from the glass's edges, x = 204 and 436. Their tips sit at line +
  // 0.5, the middle of the pay line's one-pixel row.
  a.canvas.FillPolygon({{204, line - 5.0}, {211, line + 0.5}, {204, line + 6.0}}, c.red.At(0.6));
  a.canvas.FillPolygon({{436, line - 5.0}, {429, line + 0.5}, {436, line + 6.0}}, c.red.At(0.6));
  // The belly under the meters, the buttons' shelf and the tray.
  a.canvas.FillRect({196, 338, 248, 38}, c.grey.At(0.2));
  a.canvas.FillRect({196, 338, 248, 2}, c.grey.At(0.8));
  a.text.DrawCentred(a.canvas, "PLAY 1 TO 3 COINS", {196, 380, 248, 14},
                     {Face::kSansCondensedBold, 10, Colour(c, c.gold.At(0.9))});
  a.canvas.FillRoundRect(
      {L::kCoinTray.x - 4, L::kCoinTray.y - 4, L::kCoinTray.w + 8, L::kCoinTray.h + 6}, 6,
      c.grey.At(0.75));
  a.canvas.FillRoundRect(ToBox(L::kCoinTray), 5, c.grey.At(0.12));
}

void DrawSidePanels(Art& a) {
  const TableColours& c = a.colours;
  // Left: the machines of the bank, and the player's buttons.
  a.canvas.FillRoundRect({24, 130, 136, 318}, 10, c.grey.At(0.1));
  a.canvas.FrameRoundRect({24, 130, 136, 318}, 10, 1, c.gold.At(0.5));
  Label(a, "CHANGE MACHINE", 92, 144, 11, c.gold.At(0.85));
  for (int i = 0; i < 3; ++i) {
    // The three machine buttons are taken by their position in kButtons, while DrawButtonLooks
    // knows them by ids 13 to 15; a change to the table's order must keep both in step.
    const L::ButtonLayout& b = L::kButtons[12 + i];
    // Drawn apart and laid on the panel without its key-coloured corners.
    Canvas look(b.scene.w, b.scene.h, c.key);
    Art l{look, c, a.text};
    DrawButton(l, {0, 0, b.scene.w, b.scene.h}, b.label, ButtonLook::kDisabled, {6, 13});
    // The last argument names the key colour as the one to leave out, so the panel shows through
    // round the button's corners.
    a.canvas.Copy(look, {0, 0, b.scene.w, b.scene.h}, b.scene.x, b.scene.y, c.key);
  }
  // Right: the bill acceptor and the balance, centred on the balance box.
  a.canvas.FillRoundRect(ToBox(L::kMoneyPanel), 10, c.grey.At(0.1));
  a.canvas.FrameRoundRect(ToBox(L::kMoneyPanel), 10, 1, c.gold.At(0.5));
  // The panel's middle serves all three labels, so they move with kMoneyPanel; their heights are
  // fixed numbers and do not.
  const int centre = L::kMoneyPanel.x + L::kMoneyPanel.w / 2;
  Label(a, "INSERT", centre, 118, 11, c.gold.At(0.85));
  Label(a, "MONEY", centre, 131, 11, c.gold.At(0.85));
  Label(a, "BALANCE", centre, 414, 10, c.gold.At(0.85));
  a.canvas.FillRoundRect(
      {L::kBalance.x - 3, L::kBalance.y - 2, L::kBalance.w + 6, L::kBalance.h + 4}, 4,
      c.grey.At(0.02));
  // The lever's housing on the cabinet's side.
  a.canvas.FillRoundRect({452, 290, 40, 40}, 8, c.grey.At(0.6));
  a.canvas.FillCircle(476, 310, 10, c.grey.At(0.35));
}

void DrawTablePicture(Art& a) {
  const TableColours& c = a.colours;
  // The cabinet comes first because it covers the whole background. The lever is left out:
  // DrawLevers lays it over copies of this picture.
  DrawCabinet(a);
  DrawTitle(a, false);
  DrawPayTable(a, false);
  DrawMeters(a);
  // The table starts with the one-dollar lamp and an empty coin slot; the other lamps and the
  // coin's steps are sprites drawn by DrawSprites.
  DrawLamp(a, L::kLamp.x, L::kLamp.y, "$1", true);
  DrawCoinSlot(a, L::kCoinSlot.x, L::kCoinSlot.y, -1);
  DrawLedPanel(a);
  DrawSidePanels(a);
  a.canvas.VerticalGradient(ToBox(L::kStatusBand), c.grey, 0.14, 0.02);
  a.canvas.FillRect({L::kStatusBand.x, L::kStatusBand.y, L::kStatusBand.w, 1}, c.gold.At(0.5));
}

// ---------------------------------------------------------------------------
// Sprites
// ---------------------------------------------------------------------------

void CopyFrom(Art& a, const Canvas& from, L::Rect r, L::Point to) {
  // No key colour is given, so the whole rectangle is copied, background included.
  a.canvas.Copy(from, ToBox(r), to.x, to.y);
}

void DrawLitPictures(Art& a) {
  // The lit pay table and title are drawn on a scratch canvas at their table positions, so the
  // table's rectangles can serve as the source and only the targets are sheet positions. Drawing
  // them on the sheet itself would paint over the table area.
  Canvas lit(640, 480, a.colours.key);
  Art l{lit, a.colours, a.text};
  DrawPayTable(l, true);
  DrawTitle(l, true);
  for (int code = 1; code <= 9; ++code) {
    for (bool right : {false, true})
      CopyFrom(a, lit, L::PayRow(code, right), L::LitPayRow(code, right));
  }
  for (int k = 0; k < 3; ++k) CopyFrom(a, lit, L::kBetColumn[k], L::kLitBetColumn[k]);
  CopyFrom(a, lit, L::kTitle, L::kLitTitle);
}

void DrawReels(Art& a) {
  // Successive pictures are 13 pixels of strip apart, about the length of the 12-row smear, so the
  // motion joins up. Picture 0 starts at stop -1, a place before the strip's beginning that
  // DrawReelPicture fills from its end.
  for (int f = 0; f < L::kSpinPictures; ++f) {
    // Half a stop a picture: picture f passes stop f / 2 - 1.
    DrawReelPicture(a, ToBox(L::SpinPicture(f)), StopOffset(f / 2.0 - 1, L::kReelHeight), true);
  }
  // One sharp picture for each stop, with stop s centred on the pay line.
  for (int s = 0; s < slot::kStops; ++s) {
    DrawReelPicture(a, ToBox(L::StopPicture(s)), StopOffset(s, L::kReelHeight), false);
  }
}

void DrawLevers(Art& a) {
  const TableColours& c = a.colours;
  // Each picture is the table's lever area with the lever over it: up (at
  // rest), half down and down; the table picture itself shows no lever.
  for (const auto& [sprite, at, knobY] : {std::tuple{L::kLeverAtRest, L::kLeverRestAt, 172.0},
                                          std::tuple{L::kLeverHalf, L::kLeverHalfAt, 236.0},
                                          std::tuple{L::kLeverDown, L::kLeverDownAt, 296.0}}) {
    // Every position gets a fresh copy of the table; on a shared copy the earlier levers would
    // show in the later pictures.
    Canvas pulled(640, 480, c.key);
    pulled.Copy(a.canvas, ToBox(L::kTable), 0, 0);
    Art p{pulled, c, a.text};
    // All three rods turn on (484, 312). At rest the knob stands straight above it; for the two
    // pulled positions, knob heights 236 and 296, it moves 16 pixels to the right.
    DrawLever(p, knobY > 200 ? 500 : 484, knobY, 484, 312);
    // `at` is the cut's corner on the table and `sprite` its place on the sheet; the sprite's
    // width and height set the size of both.
    a.canvas.Copy(pulled, {at.x, at.y, sprite.w, sprite.h}, sprite.x, sprite.y);
  }
}

void DrawButtonLooks(Art& a) {
  for (const L::ButtonLayout& b : L::kButtons) {
    // Hot spots have no picture of their own, so only their areas in SlotButtonAreas matter.
    if (b.kind == L::kHotSpot) continue;
    const bool machine = b.id >= 13 && b.id <= 15;
    // The loop index doubles as the ButtonLook value through the cast, so the enum's order and
    // that of each button's `look` places must agree.
    for (int look = 0; look < 3; ++look) {
      const L::Point at = b.look[look];
      // The current machine's button always shows lit.
      const ButtonLook shown =
          machine && look == 0 ? ButtonLook::kEnabled : static_cast<ButtonLook>(look);
      // Buttons narrower than 60 pixels get the smaller lettering, 9 instead of 13.
      DrawButton(a, {at.x, at.y, b.scene.w, b.scene.h}, b.label, shown,
                 {6, b.scene.w < 60 ? 9 : 13});
    }
  }
}

void DrawSprites(Art& a) {
  const TableColours& c = a.colours;
  // Clears the sheet outside the table to the key colour, first the full width below it and then
  // the strip to its right. It has to come before any sprite, or it would wipe them.
  a.canvas.FillRect({0, L::kTable.h, L::kSheetWidth, L::kSheetHeight - L::kTable.h}, c.key);
  a.canvas.FillRect({L::kTable.w, 0, L::kSheetWidth - L::kTable.w, L::kTable.h}, c.key);
  DrawFontStrip(a, L::kStatusFont, c.palette[c.yellow.At(1.0)]);
  DrawMeter(a, ToBox(L::kMeter));
  for (int d = 0; d <= 9; ++d) DrawLedDigit(a, L::Digit(d).x, L::Digit(d).y, d);
  // The animations' lit dot: amber on the 1's top.
  a.canvas.Set(L::kAnimationDot.x, L::kAnimationDot.y, c.yellow.At(0.9));
  DrawLamp(a, L::kQuarterLamp.x, L::kQuarterLamp.y, "25\u00a2", true);
  DrawLamp(a, L::kFiveLamp.x, L::kFiveLamp.y, "$5", true);
  for (int k = 0; k < L::kCoinPictures; ++k) DrawCoin(a, ToBox(L::CoinPicture(k)), k);
  // Pictures 0 to 6 show the coin at that depth; any from 7 on show the empty slot.
  for (int k = 0; k < L::kCoinSlotPictures; ++k) {
    const L::Rect r = L::CoinSlotPicture(k);
    DrawCoinSlot(a, r.x, r.y, k < 7 ? k : -1);
  }
  DrawLitPictures(a);
  DrawReels(a);
  DrawButtonLooks(a);
}

}  // namespace

// The order matters: DrawSprites clears everything outside the table, so it must run before
// DrawLevers adds its pictures, and DrawLevers copies the table, so DrawTablePicture must be
// complete by then.
void DrawSlotSheet(Art& a) {
  DrawSprites(a);
  DrawTablePicture(a);
  // The lever pictures are cut from the finished table.
  DrawLevers(a);
}

// Lists every button with its id and place on the table, hot spots included, in the order of
// kButtons.
std::vector<ButtonArea> SlotButtonAreas() {
  std::vector<ButtonArea> areas;
  for (const auto& b : L::kButtons) areas.push_back({b.id, ToBox(b.scene)});
  return areas;
}

namespace {

// Constructed during static initialisation, which enters the set without any call from elsewhere.
// The drawing and the areas are handed over as functions, so no picture is made at that point.
const ResourceRegistrar kRegistered({
    .name = "slot",
    .sheet = {.width = L::kSheetWidth,
              .height = L::kSheetHeight,
              .draw = DrawSlotSheet,
              .file = L::kSheetFile,
              .scrambled = true,
              .preview = "slot_sheet.png"},
    .buttonMap = {.file = L::kButtonMapFile, .areas = SlotButtonAreas},
    .sounds = L::kSounds,
});

}  // namespace

}  // namespace resources

// The Video Poker machine's resources: a Jacks or Better machine front (the
// sign, the coin slot, the glass with the pay table, the five card places,
// the meters, the button deck and the coin tray), its sprites (cards, coin,
// HELD mark, the lit pay table and sign, the tray's coins, the button looks)
// and its sounds, at the rectangles of the game's layout table.
#include <string>
#include <vector>

#include "games/video_poker/video_poker_layout.h"
#include "games/video_poker/video_poker_rules.h"
#include "tools/card_art.h"
#include "tools/card_kit.h"
#include "tools/resource_registry.h"

namespace resources {

namespace L = video_poker_layout;

namespace {

Box ToBox(L::Rect r) { return Box{r.x, r.y, r.w, r.h}; }

uint8_t Colour(const Art& a, Rgb rgb) { return a.colours.palette.Nearest(rgb); }

// The machine's glass behind the cards.
constexpr Rgb kGlass{6, 10, 48};

// ---------------------------------------------------------------------------
// The pay table, dark on the glass or lit in the sheet
// ---------------------------------------------------------------------------

void DrawPayTable(Art& a, L::Point origin, bool lit) {
  const TableColours& c = a.colours;
  const auto at = [&](L::Rect r) { return Box{origin.x + r.x, origin.y + r.y, r.w, r.h}; };
  const uint8_t glass = Colour(a, {10, 18, 70});
  a.canvas.FillRect(at(L::kPayTableArea), glass);
  TextStyle label{Face::kSansCondensedBold, 10, lit ? Rgb{20, 10, 60} : Rgb{255, 226, 80}};
  TextStyle amount{Face::kSansCondensedBold, 10, lit ? Rgb{255, 255, 255} : Rgb{255, 226, 80}};
  for (size_t col = 0; col < L::kPayColumns.size(); ++col) {
    const Box box = at(L::kPayColumns[col]);
    if (lit) a.canvas.FillRect(box, c.red.At(0.5));
    a.canvas.FrameRect(box, 1, lit ? c.red.At(0.9) : c.blue.At(0.5));
  }
  for (size_t row = 0; row < L::kPayRows.size(); ++row) {
    const Box box = at(L::kPayRows[row]);
    if (lit) a.canvas.FillRect(box, c.yellow.At(0.9));
    a.text.Draw(a.canvas, L::kPayRowNames[row], box.x + 3, box.y + 1, label, Align::kLeft, box);
    const int rowClass = static_cast<int>(row) + 1;
    for (size_t col = 0; col < L::kPayColumns.size(); ++col) {
      const Box column = at(L::kPayColumns[col]);
      const int paid = video_poker::VideoPokerPayTable[col][rowClass];
      a.text.Draw(a.canvas, std::to_string(paid), column.right() - 4, box.y + 1, amount,
                  Align::kRight, Box{column.x, box.y, column.w, box.h});
    }
  }
}

// ---------------------------------------------------------------------------
// The sign over the machine: dark on the front, lit in the sheet
// ---------------------------------------------------------------------------

void DrawSign(Art& a, Box box, bool lit) {
  const TableColours& c = a.colours;
  a.canvas.ShadeRoundRect(box, 8, [&](int x, int y) {
    const double t = double(y - box.y) / box.h;
    return lit ? c.red.Dithered(0.75 - 0.35 * t, x, y) : c.red.Dithered(0.22 - 0.12 * t, x, y);
  });
  a.canvas.FrameRoundRect(box, 8, 2, lit ? c.gold.At(0.95) : c.gold.At(0.4));
  // The bulbs round the edge.
  for (int x = box.x + 10; x < box.right() - 6; x += 14) {
    for (int y : {box.y + 4, box.bottom() - 5}) {
      a.canvas.FillCircle(x, y, 2.2, lit ? c.yellow.At(1.0) : c.gold.At(0.3));
    }
  }
  TextStyle title{Face::kSerifBold, 24, lit ? Rgb{255, 244, 170} : Rgb{150, 110, 40}};
  a.text.DrawCentred(a.canvas, "JACKS OR BETTER", {box.x, box.y + 6, box.w, box.h - 12}, title);
}

// ---------------------------------------------------------------------------
// The machine front
// ---------------------------------------------------------------------------

void DrawMeterWindow(Art& a, L::Rect field, const char* label, bool labelLeft) {
  const TableColours& c = a.colours;
  const Box box{field.x - 4, field.y - 2, field.w + 8, field.h + 4};
  a.canvas.FillRoundRect(box, 3, c.grey.At(0.03));
  a.canvas.FrameRoundRect(box, 3, 1, c.gold.At(0.45));
  TextStyle style{Face::kSansCondensedBold, 10, Rgb{255, 226, 80}};
  if (labelLeft) {
    a.text.Draw(a.canvas, label, box.x - 4, field.y + 1, style, Align::kRight);
  } else {
    a.text.Draw(a.canvas, label, box.x + box.w / 2, box.y - 13, style, Align::kCentre);
  }
}

// The glass: the pay table, the card places and the meters.
void DrawGlass(Art& a) {
  const TableColours& c = a.colours;
  const Box glass{140, 86, 362, 258};
  a.canvas.FillRoundRect({glass.x - 4, glass.y - 4, glass.w + 8, glass.h + 8}, 8, c.grey.At(0.75));
  a.canvas.FillRoundRect(glass, 6, Colour(a, kGlass));
  DrawPayTable(a, L::kPayTableAt, false);
  for (int i = 0; i < 5; ++i) {
    const Box place = ToBox(L::CardPlace(i));
    a.canvas.FrameRoundRect({place.x - 2, place.y - 2, place.w + 4, place.h + 4}, 4, 1,
                            c.blue.At(0.6));
  }
  DrawMeterWindow(a, L::kWonMeter, "WIN", true);
  DrawMeterWindow(a, L::kCreditMeter, "CREDIT", true);
  DrawMeterWindow(a, L::kBetMeter, "BET", true);
}

// The bill acceptor and the coin value selector.
void DrawSidePanels(Art& a) {
  const TableColours& c = a.colours;
  TextStyle panel{Face::kSansCondensedBold, 11, Rgb{255, 226, 80}};
  const Box bills{10, 104, 92, 176};
  a.canvas.FillRoundRect(bills, 6, c.grey.At(0.08));
  a.canvas.FrameRoundRect(bills, 6, 1, c.gold.At(0.5));
  a.text.Draw(a.canvas, "INSERT", bills.x + bills.w / 2, bills.y + 8, panel, Align::kCentre);
  const Box coins{514, 104, 118, 126};
  a.canvas.FillRoundRect(coins, 6, c.grey.At(0.08));
  a.canvas.FrameRoundRect(coins, 6, 1, c.gold.At(0.5));
  a.text.Draw(a.canvas, "COIN VALUE", coins.x + coins.w / 2, coins.y + 8, panel, Align::kCentre);
  for (int i = 0; i < 3; ++i) {
    const L::Point lamp = L::CoinValueLampAt(i);
    a.canvas.FillCircle(lamp.x + 7, lamp.y + 7, 6, c.grey.At(0.2));
  }
}

// The button deck, the coin tray and the balance.
void DrawButtonDeck(Art& a) {
  const TableColours& c = a.colours;
  a.canvas.ShadeRect({10, 342, 620, 96}, [&](int x, int y) {
    return c.grey.Dithered(0.18 + 0.1 * double(y - 342) / 96, x, y);
  });
  a.canvas.FrameRect({10, 342, 620, 96}, 1, c.grey.At(0.6));
  TextStyle brand{Face::kSerifBold, 15, Rgb{230, 190, 80}};
  a.text.Draw(a.canvas, "DRAW", 64, 366, brand, Align::kCentre);
  a.text.Draw(a.canvas, "POKER", 64, 384, brand, Align::kCentre);
  const Box tray = ToBox(L::kCashTray);
  a.canvas.FillRoundRect(tray, 8, c.grey.At(0.1));
  a.canvas.FrameRoundRect(tray, 8, 2, c.grey.At(0.8));
  DrawMeterWindow(a, L::kBalanceMeter, "BALANCE", false);
}

void DrawCabinet(Art& a) {
  const TableColours& c = a.colours;
  // The cabinet: dark red lacquer with chrome trim.
  a.canvas.ShadeRect({0, 0, 640, 480}, [&](int x, int y) {
    return c.red.Dithered(0.12 + 0.08 * (1.0 - double(y) / 480), x, y);
  });
  a.canvas.FrameRect({2, 2, 636, 458}, 3, c.grey.At(0.7));

  // The sign and the coin slot beside it.
  DrawSign(a, {L::kSignAt.x, L::kSignAt.y, 360, 53}, false);
  const Box slot = ToBox(L::kCoinSlot);
  a.canvas.FillRoundRect(slot, 4, c.grey.At(0.55));
  a.canvas.FrameRoundRect(slot, 4, 1, c.grey.At(0.9));
  const Box front = ToBox(L::kSlotFront);
  a.canvas.VerticalGradient(front, c.grey, 0.85, 0.45);
  a.canvas.FillRect({front.x + 5, front.y + 10, 3, front.h - 20}, c.grey.At(0.05));  // the slit

  DrawGlass(a);
  DrawSidePanels(a);
  DrawButtonDeck(a);

  // The status band along the bottom.
  a.canvas.VerticalGradient({0, 462, 640, 18}, c.grey, 0.14, 0.02);
  a.canvas.FillRect({0, 462, 640, 1}, c.gold.At(0.5));
}

// ---------------------------------------------------------------------------
// Sprites
// ---------------------------------------------------------------------------

void DrawCoin(Art& a, Box cell) {
  const TableColours& c = a.colours;
  const double cx = cell.x + cell.w / 2.0, cy = cell.y + cell.h / 2.0, r = cell.w / 2.0 - 1;
  a.canvas.ShadeCircle(cx, cy, r, [&](int x, int y) {
    return c.gold.Dithered(0.95 - 0.6 * (double(x - cell.x + y - cell.y) / (cell.w + cell.h)), x,
                           y);
  });
  a.canvas.ShadeCircle(cx, cy, r - 4, [&](int x, int y) { return c.gold.Dithered(0.55, x, y); });
}

void DrawTrayFrame(Art& a, L::Point at, int k) {
  const TableColours& c = a.colours;
  const Box tray{at.x, at.y, L::kCashTray.w, L::kCashTray.h};
  a.canvas.FillRoundRect(tray, 8, c.grey.At(0.1));
  a.canvas.FrameRoundRect(tray, 8, 2, c.grey.At(0.8));
  // Coins pile up, then the pile is taken away.
  const int count = k < 10 ? k + 1 : 19 - k;
  for (int i = 0; i < count * 2; ++i) {
    const int x = tray.x + 8 + (i * 23) % 58;
    const int y = tray.bottom() - 14 - (i / 3) * 5 - (i % 2) * 2;
    a.canvas.FillEllipse({x, y, 14, 8}, c.gold.At(0.85 - 0.05 * (i % 3)));
    a.canvas.FillEllipse({x + 2, y + 1, 10, 5}, c.gold.At(0.6));
  }
}

void DrawHeldMark(Art& a, Box cell) {
  const TableColours& c = a.colours;
  a.canvas.FillRoundRect(cell, 4, c.red.At(0.55));
  a.canvas.FrameRoundRect(cell, 4, 1, c.yellow.At(1.0));
  TextStyle held{Face::kSansBold, 11, Rgb{255, 255, 255}};
  a.text.DrawCentred(a.canvas, "HELD", cell, held);
}

// The meters' narrow font: a smaller monospace face in its 6-pixel cells.
void DrawMeterFont(Art& a) {
  const sheet_layout::BitmapFont& font = L::kMeterFont;
  const TextStyle style{Face::kMonoBold, 10, Rgb{255, 80, 48}, false};
  const int top = font.glyphHeight - 3 - a.text.Ascent(style);
  for (int ch = font.firstChar; ch <= font.lastChar; ++ch) {
    const sheet_layout::Rect c = font.Cell(ch);
    const Box cell{c.x, c.y, c.w, c.h};
    a.canvas.FillRect(cell, a.colours.key);
    // The point sits in its narrow glyph; the rest at the cell's left.
    const int x = ch == '.' ? cell.x - 2 : cell.x;
    if (ch != ' ')
      a.text.Draw(a.canvas, std::string(1, static_cast<char>(ch)), x, cell.y + top, style,
                  Align::kLeft, cell);
  }
}

void DrawSprites(Art& a) {
  const TableColours& c = a.colours;
  a.canvas.FillRect({0, L::kTable.h, L::kSheetWidth, L::kSheetHeight - L::kTable.h}, c.key);
  a.canvas.FillRect({L::kTable.w, 0, L::kSheetWidth - L::kTable.w, L::kTable.h}, c.key);
  card_kit::DrawStatusFont(a, a.colours.palette[c.yellow.At(1.0)]);
  DrawMeterFont(a);
  DrawMeter(a, ToBox(L::kLatencyMeter));
  for (int suit = 0; suit < 4; ++suit) {
    for (int value = 1; value <= 13; ++value) {
      const L::Point at = L::kCardSheet[card_sheet::SuitValueEntry(suit, value)];
      card_kit::DrawCardFace(a, at.x, at.y, suit, value);
    }
  }
  card_kit::DrawCardBack(a, L::kCardBack.x, L::kCardBack.y, 1);
  // The machine draws its cards opaque on the glass: their rounded corners
  // take the glass's colour instead of the key.
  for (const L::Point at : L::kCardSheet) {
    for (int y = at.y; y < at.y + L::kCardHeight; ++y) {
      for (int x = at.x; x < at.x + L::kCardWidth; ++x) {
        if (a.canvas.At(x, y) == c.key) a.canvas.Set(x, y, Colour(a, kGlass));
      }
    }
  }
  DrawCoin(a, ToBox(L::kCoin));
  DrawHeldMark(a, ToBox(L::kHeldMark));
  const Box lamp = ToBox(L::kCoinValueLamp);
  a.canvas.FillCircle(lamp.x + 7, lamp.y + 7, 6, c.green.At(0.9));
  a.canvas.FillCircle(lamp.x + 5.5, lamp.y + 5.5, 2, c.green.At(1.0));
  DrawPayTable(a, L::kPayTableLit, true);
  for (int set = 0; set < L::kLookSets; ++set) {
    for (const L::ButtonLayout& b : L::kButtons) {
      const L::Point first = L::LookAt(set, 0);
      if (b.look[0].x != first.x || b.look[0].y != first.y) continue;
      for (int look = 0; look < 3; ++look) {
        const L::Point at = L::LookAt(set, look);
        DrawButton(a, {at.x, at.y, b.scene.w, b.scene.h}, b.label, static_cast<ButtonLook>(look),
                   ButtonShape{.radius = 6, .fontSize = b.scene.h < 24 ? 10 : 12});
      }
      break;
    }
  }
}

// The sprites drawn opaque over the machine front carry the front behind
// their rounded corners: the lit sign and the tray's frames.
void DrawOverFront(Art& a) {
  const Box sign = ToBox(L::kLitSign);
  a.canvas.Copy(a.canvas, {L::kSignAt.x, L::kSignAt.y, sign.w, sign.h}, sign.x, sign.y);
  DrawSign(a, sign, true);
  const Box tray = ToBox(L::kCashTray);
  for (int k = 0; k < L::kCashFrames - 1; ++k) {
    const L::Point at = L::CashFrameSource(k);
    a.canvas.Copy(a.canvas, tray, at.x, at.y);
    DrawTrayFrame(a, at, k);
  }
}

void DrawVideoPokerSheet(Art& a) {
  DrawSprites(a);
  DrawCabinet(a);
  DrawOverFront(a);
}

std::vector<ButtonArea> VideoPokerButtonAreas() {
  std::vector<ButtonArea> areas;
  for (const L::ButtonLayout& b : L::kButtons) {
    areas.push_back({b.id, ToBox(b.scene)});
    // A card is the hit area of the hold button under it as well.
    if (b.id >= 13 && b.id <= 17) areas.push_back({b.id, ToBox(L::CardPlace(b.id - 13))});
  }
  return areas;
}

const ResourceRegistrar kRegistered({
    .name = "video_poker",
    .sheet = {.width = L::kSheetWidth,
              .height = L::kSheetHeight,
              .draw = DrawVideoPokerSheet,
              .file = L::kSheetFile,
              .scrambled = true,
              .preview = "video_poker_sheet.png"},
    .buttonMap = {.file = L::kButtonMapFile, .areas = VideoPokerButtonAreas},
    .sounds = L::kSounds,
});

}  // namespace

}  // namespace resources

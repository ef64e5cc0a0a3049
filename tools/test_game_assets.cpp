/*
 * Draws the test game's whole sheet and registers it, with its button map and sounds, under one
 * name. Positions come mainly from the layout header, so the picture and the clickable areas share
 * the same rectangles. The sheet has the table picture at the top and keyed sprites below it, and
 * the sprites are drawn first because the picture copies its chips from them on the same canvas.
 */
#include "tools/test_game_assets.h"

#include "tests/test_game/test_game_layout.h"
#include "tools/card_art.h"
#include "tools/resource_registry.h"

namespace resources {

namespace L = test_game_layout;

namespace {

void DrawTablePicture(Art& a) {
  const TableColours& c = a.colours;
  // The rail adds 12 pixels all round, so it spans x from 2 to 638 and y from 18 to 462.
  const Box felt{14, 30, 612, 420};
  DrawRail(a, {0, 0, L::kTable.w, L::kStatusBand.y}, felt, 46);
  DrawFelt(a, felt, 46);

  // Title, with a dark drop shadow so it stands off the felt.
  TextStyle title{Face::kSerifBold, 30, c.palette[c.gold.At(0.25)]};
  // The shadow goes down first, 2 pixels right and down, so the brighter title covers most of it.
  a.text.Draw(a.canvas, L::kTitle, 322, 44, title, Align::kCentre);
  title.colour = c.palette[c.gold.At(0.85)];
  a.text.Draw(a.canvas, L::kTitle, 320, 42, title, Align::kCentre);
  TextStyle motto{Face::kSansCondensedBold, 11, c.palette[c.gold.At(0.6)]};
  a.text.Draw(a.canvas, "DICE PAY EVEN MONEY  \u2022  SEVEN PAYS 4 TO 1", 320, 80, motto,
              Align::kCentre);

  DrawBetSpot(a, ToBox(L::kBetSpotLow), "LOW", "2 - 6 PAYS 1 TO 1");
  DrawBetSpot(a, ToBox(L::kBetSpotSeven), "SEVEN", "PAYS 4 TO 1");
  DrawBetSpot(a, ToBox(L::kBetSpotHigh), "HIGH", "8 - 12 PAYS 1 TO 1");

  // Outlines where the card and the deck are dealt.
  for (L::Point at : {L::kCardAt, L::kCardBackAt}) {
    // Leaves a margin of 3 pixels round the card, so the outline still shows once a card lies
    // there.
    const Box spot{at.x - 3, at.y - 3, L::kCardWidth + 6, L::kCardHeight + 6};
    a.canvas.FrameRoundRect(spot, 6, 1, c.gold.At(0.5));
  }
  TextStyle small{Face::kSansCondensedBold, 10, c.palette[c.gold.At(0.6)]};
  a.text.Draw(a.canvas, "CARD", L::kCardAt.x + L::kCardWidth / 2, L::kCardAt.y + L::kCardHeight + 6,
              small, Align::kCentre);
  a.text.Draw(a.canvas, "DECK", L::kCardBackAt.x + L::kCardWidth / 2,
              L::kCardBackAt.y + L::kCardHeight + 6, small, Align::kCentre);

  // Chip rack: a dark tray with the five chips sitting in it.
  const Box first = ToBox(L::RackChip(0)), last = ToBox(L::RackChip(4));
  // Spans from the first chip's left edge to the last one's right edge with 8 pixels to spare at
  // each end, which relies on RackChip running left to right in one row.
  const Box tray{first.x - 8, first.y - 6, last.right() - first.x + 16, first.h + 12};
  a.canvas.ShadeRoundRect(tray, 10, [&](int x, int y) {
    return c.rail.Dithered(0.18 + 0.25 * double(y - tray.y) / tray.h, x, y);
  });
  a.canvas.FrameRoundRect(tray, 10, 1, c.gold.At(0.4));
  for (size_t i = 0; i < L::kChips.size(); ++i) {
    const Box spot = ToBox(L::RackChip(static_cast<int>(i)));
    const Box src = ToBox(L::kChips[i].src);
    a.canvas.FillCircle(spot.x + spot.w / 2.0 + 1.5, spot.y + spot.h / 2.0 + 2, spot.w / 2.0 - 0.5,
                        c.rail.At(0.04));  // shadow
    // Source and target are the same canvas. The chip sprites lie below the table, so the copy
    // does not overwrite its own source. Passing the key lets the tray and shadow show round the
    // chip's edge.
    a.canvas.Copy(a.canvas, src, spot.x, spot.y, c.key);
  }

  // Dark panel for the balance, bottom left.
  const Box balance = ToBox(L::kBalance);
  a.canvas.FillRoundRect({balance.x - 4, balance.y - 3, balance.w + 8, balance.h + 6}, 5,
                         c.grey.At(0.06));
  a.canvas.FrameRoundRect({balance.x - 4, balance.y - 3, balance.w + 8, balance.h + 6}, 5, 1,
                          c.gold.At(0.4));

  // The status band along the bottom.
  a.canvas.VerticalGradient(ToBox(L::kStatusBand), c.grey, 0.14, 0.02);
  // Drawn after the gradient, which covers this top row as well.
  a.canvas.FillRect({L::kStatusBand.x, L::kStatusBand.y, L::kStatusBand.w, 1}, c.gold.At(0.5));
}

void DrawSprites(Art& a) {
  const TableColours& c = a.colours;
  // Everything below the table starts as the key colour.
  a.canvas.FillRect({0, L::kTable.h, L::kSheetWidth, L::kSheetHeight - L::kTable.h}, c.key);
  DrawFontStrip(a, L::kStatusFont, c.palette[c.yellow.At(1.0)]);
  DrawMeter(a, ToBox(L::kMeter));
  for (const auto& chip : L::kChips) DrawChip(a, ToBox(chip.src), chip.value);
  for (size_t i = 0; i < L::kDieFaces.size(); ++i)
    DrawDie(a, ToBox(L::kDieFaces[i]), static_cast<int>(i) + 1);
  for (const auto& card : L::kCardFaces)
    card_kit::DrawCardFace(a, card.src.x, card.src.y, card.suit, card.rank);
  card_kit::DrawCardBack(a, L::kCardBack.x, L::kCardBack.y, 0);
  for (const auto& button : L::kButtons) {
    // Hot spots get no button sprites here; the areas list below still includes them.
    if (button.kind == L::kHotSpot) continue;
    for (int look = 0; look < 3; ++look) {
      const L::Point at = button.look[look];
      // The index doubles as the ButtonLook value, so the layout must list its looks as disabled,
      // enabled, pressed. Each look has the size of the button's place in the scene.
      DrawButton(a, {at.x, at.y, button.scene.w, button.scene.h}, button.label,
                 static_cast<ButtonLook>(look));
    }
  }
}

}  // namespace

void DrawTestGameSheet(Art& a) {
  // Sprites first: the table picture copies the chips from them.
  DrawSprites(a);
  DrawTablePicture(a);
}

std::vector<ButtonArea> TestGameButtonAreas() {
  std::vector<ButtonArea> areas;
  for (const auto& b : L::kButtons) {
    // Chips are told apart by id alone, so ids from kFirstChip upwards must belong to chips.
    const bool chip = b.id >= L::kFirstChip;
    areas.push_back({b.id, ToBox(b.scene), chip});
  }
  return areas;
}

namespace {

// Constructed during static initialisation, so the description is handed to the registrar without
// an explicit call. The drawing and area functions are passed as pointers, not run here.
const ResourceRegistrar kRegistered({
    .name = "test_game",
    .sheet = {.width = L::kSheetWidth,
              .height = L::kSheetHeight,
              .draw = DrawTestGameSheet,
              .file = L::kSheetFile,
              .scrambled = true,
              .preview = "test_game_sheet.bmp"},
    .buttonMap = {.file = L::kButtonMapFile, .areas = TestGameButtonAreas},
    .sounds = L::kSounds,
});

}  // namespace

}  // namespace resources

/*
 * Paints the Keno table and its sprites into one sheet and lists the table's clickable areas.
 * Positions come mostly from the layout header, so the picture, the sprites and the areas agree on
 * where things are. The table fills the top left 640 by 480 pixels, and the space to the right and
 * below starts out in the key colour and receives the sprites. The registrar at the end passes on
 * the drawing function and the area list, which are the only two functions visible outside.
 */
#include "tools/keno_assets.h"

#include <cmath>
#include <string>

#include "games/keno/keno_layout.h"
#include "tools/resource_registry.h"

namespace resources {

namespace L = keno_layout;

namespace {

Box ToBox(L::Rect r) { return Box{r.x, r.y, r.w, r.h}; }

// A corner of the sheet no sprite uses.
constexpr L::Point kScratch{600, 600};

// The ramp gives a palette index, which the canvas calls take as it is, but a text style holds the
// colour itself, hence the lookup.
TextStyle Style(Art& a, Face face, int size, const Ramp& ramp, double t) {
  return TextStyle{face, size, a.colours.palette[ramp.At(t)]};
}

// A dark lounge panel with a thin gold frame.
void Panel(Art& a, Box r, int radius = 4) {
  const TableColours& c = a.colours;
  a.canvas.ShadeRoundRect(r, radius, [&](int x, int y) {
    // The shade runs from 0.05 at the top to just under 0.11 at the foot. The max keeps a box of
    // no height from dividing by zero.
    return c.grey.Dithered(0.05 + 0.06 * double(y - r.y) / std::max(1, r.h), x, y);
  });
  a.canvas.FrameRoundRect(r, radius, 1, c.gold.At(0.55));
}

// One cell of the Keno ticket at the scene rectangle `cell`, drawn at
// (dx, dy) of the canvas: cream paper, a red grid line, the number; marked
// cells are crayoned red with the number in white.
void DrawCell(Art& a, int n, L::Rect cell, int dx, int dy, bool marked) {
  // Only the cell's size is used, not its position, so the same code draws a cell in place on the
  // board and at its sprite's place in the sheet.
  const TableColours& c = a.colours;
  const Box box{dx, dy, cell.w, cell.h};
  if (marked) {
    a.canvas.ShadeRect(box, [&](int x, int y) {
      return c.red.Dithered(0.55 + 0.2 * double(y - dy) / cell.h, x, y);
    });
  } else {
    a.canvas.ShadeRect(box, [&](int x, int y) {
      return c.ivory.Dithered(0.8 + 0.15 * double(y - dy) / cell.h, x, y);
    });
  }
  // Drawn after the shading, which covers the whole box and would hide the line.
  a.canvas.FrameRect(box, 1, c.red.At(0.35));
  const TextStyle style = marked ? Style(a, Face::kSansBold, 13, c.ivory, 1.0)
                                 : Style(a, Face::kSansBold, 13, c.red, 0.4);
  // Both states use the same face, size and box, so the number does not shift when a marked cell
  // replaces a plain one.
  a.text.DrawCentred(a.canvas, std::to_string(n), {dx + 1, dy + 1, cell.w - 1, cell.h - 1}, style);
}

void DrawBoard(Art& a) {
  const TableColours& c = a.colours;
  const Box area = ToBox(L::kBoardArea);
  // The paper reaches 6 pixels past the cells at the sides, 22 above for the heading and 8 below
  // (30 - 22).
  a.canvas.FillRect({area.x - 6, area.y - 22, area.w + 12, area.h + 30}, c.ivory.At(0.7));
  a.canvas.FrameRect({area.x - 6, area.y - 22, area.w + 12, area.h + 30}, 2, c.red.At(0.35));
  a.text.DrawCentred(a.canvas, "MARK 3 TO 10 NUMBERS", {area.x, area.y - 20, area.w, 17},
                     Style(a, Face::kSansCondensedBold, 12, c.red, 0.35));
  for (int n = 1; n <= 80; ++n) {
    const L::Rect cell = L::CellRect(n);
    DrawCell(a, n, cell, cell.x, cell.y, false);
  }
  // The ticket's halves: 1-40 above, 41-80 below.
  a.canvas.FillRect({area.x, L::kRowEdges[4] - 2, area.w, 2}, c.red.At(0.3));
}

// The board with every number marked, in its two halves.
void DrawMarkedBlocks(Art& a) {
  for (int n = 1; n <= 80; ++n) {
    const L::Rect cell = L::CellRect(n);
    const L::Point at = L::MarkedSource(n);
    DrawCell(a, n, cell, at.x, at.y, true);
  }
}

void DrawPayPanel(Art& a) {
  const TableColours& c = a.colours;
  // The panel is drawn 4 pixels larger on each side. Only the headings and a thin rule are
  // painted; the pay rows themselves are left blank.
  const Box r = ToBox(L::kPayPanel);
  Panel(a, {r.x - 4, r.y - 4, r.w + 8, r.h + 8}, 6);
  a.text.DrawCentred(a.canvas, "KENO", {r.x, r.y + 4, r.w, 24},
                     Style(a, Face::kSerifBold, 22, c.gold, 0.85));
  a.text.DrawCentred(a.canvas, "PAYS", {r.x, r.y + 28, r.w, 18},
                     Style(a, Face::kSerifBold, 15, c.gold, 0.7));
  a.text.DrawCentred(a.canvas, "for your bet,", {r.x, r.y + 48, r.w, 12},
                     Style(a, Face::kSansCondensedBold, 10, c.ivory, 0.7));
  a.text.DrawCentred(a.canvas, "stake included", {r.x, r.y + 60, r.w, 12},
                     Style(a, Face::kSansCondensedBold, 10, c.ivory, 0.7));
  const TextStyle head = Style(a, Face::kSansCondensedBold, 11, c.gold, 0.75);
  a.text.Draw(a.canvas, "HIT", L::kPayHitsX - 4, L::kPayRowY[0] - 18, head);
  a.text.Draw(a.canvas, "WIN $", L::kPayAmountX, L::kPayRowY[0] - 18, head);
  a.canvas.FillRect({r.x + 4, L::kPayRowY[0] - 4, r.w - 8, 1}, c.gold.At(0.45));
}

void DrawResultsPanel(Art& a) {
  const TableColours& c = a.colours;
  const Box r = ToBox(L::kResultsPanel);
  // Starts 24 pixels above the results area to make room for the headings at 18 above, and ends 4
  // below it (28 - 24).
  Panel(a, {r.x - 4, r.y - 24, r.w + 8, r.h + 28}, 6);
  const TextStyle head = Style(a, Face::kSansCondensedBold, 11, c.gold, 0.8);
  a.text.Draw(a.canvas, "GAME", L::kRoundColumnX - 14, r.y - 18, head);
  a.text.Draw(a.canvas, "HITS", L::kHitsColumnX - 12, r.y - 18, head);
  // The marquee above: a row of lamps, the lit dot colour of the scroller.
  for (int x = 530; x <= 616; x += 6)
    a.canvas.FillRect({x, L::kLedLitPoint.y, 2, 2}, c.yellow.At(0.9));
}

void DrawScrollerPanel(Art& a) {
  const TableColours& c = a.colours;
  const Box r = ToBox(L::kScrollerPanel);
  // The gold box is 3 pixels larger on each side and goes first, so the dark fill over it leaves a
  // border.
  a.canvas.FillRect({r.x - 3, r.y - 3, r.w + 6, r.h + 6}, c.gold.At(0.4));
  a.canvas.FillRect(r, c.grey.At(0.0));
  // Every second pixel of every second row gets a dim red, which gives a grid of single dots with
  // dark gaps.
  for (int y = 0; y < r.h; y += 2) {
    for (int x = 0; x < r.w; x += 2) a.canvas.Set(r.x + x, r.y + y, c.red.At(0.18));
  }
}

void DrawTextFields(Art& a) {
  Panel(a, {3, 4, 140, 44}, 4);
  Panel(a,
        {L::kBalanceField.x - 6, L::kBalanceField.y - 16, L::kBalanceField.w + 12,
         L::kBalanceField.h + 20},
        4);
  a.text.Draw(a.canvas, "CREDIT", L::kBalanceField.x, L::kBalanceField.y - 14,
              Style(a, Face::kSansCondensedBold, 11, a.colours.gold, 0.75));
}

void DrawTablePicture(Art& a) {
  const TableColours& c = a.colours;
  // The lounge wall: deep wine red panelling with a wood rail at the foot.
  a.canvas.ShadeRect({0, 0, 640, 462}, [&](int x, int y) {
    // One cosine wave for every 64 pixels: `band` is 1 at x = 0, about 0 at x = 32 and rises again
    // towards 64, which makes ten soft stripes across the 640.
    const double band = 0.5 + 0.5 * std::cos((x % 64) / 64.0 * 6.283);
    return c.red.Dithered(0.12 + 0.05 * band + 0.06 * double(y) / 462, x, y);
  });
  a.canvas.ShadeRect({0, 412, 640, 50}, [&](int x, int y) {
    return c.rail.Dithered(0.25 + 0.3 * double(y - 412) / 50, x, y);
  });
  a.canvas.FillRect({0, 412, 640, 1}, c.gold.At(0.6));
  // The title is drawn twice: first dark, 2 pixels right and down, as a shadow, then bright on
  // top. Swapping the two would put the shadow over the letters.
  TextStyle title = Style(a, Face::kSerifBold, 40, c.gold, 0.3);
  a.text.Draw(a.canvas, "KENO", 322, 62, title, Align::kCentre);
  title.colour = c.palette[c.gold.At(0.9)];
  a.text.Draw(a.canvas, "KENO", 320, 60, title, Align::kCentre);
  a.text.Draw(a.canvas, "VARNEL CASINO  \u2022  20 BALLS DRAWN EACH GAME", 320, 106,
              Style(a, Face::kSansCondensedBold, 11, c.gold, 0.7), Align::kCentre);
  // The panels cover parts of the wall, so they must come after it.
  DrawBoard(a);
  DrawPayPanel(a);
  DrawResultsPanel(a);
  DrawScrollerPanel(a);
  DrawTextFields(a);
  // The status band along the bottom.
  a.canvas.VerticalGradient({0, 462, 640, 18}, c.grey, 0.14, 0.02);
  a.canvas.FillRect({0, 462, 640, 1}, c.gold.At(0.5));
  // The buttons as the table shows them: the big ones unlit, the small
  // ones (which have no lit sprite) ready. Each is drawn in a spare corner
  // of the sheet and copied keyed, so the wall shows round its corners.
  for (const L::ButtonLayout& b : L::kButtons) {
    // Hot spots have no picture of their own, and the button with id 16 is not painted on the
    // table.
    if (b.kind == L::kHotSpot || b.id == 16) continue;
    const bool small = b.scene.h < 20;
    const Box scratch{kScratch.x, kScratch.y, b.scene.w, b.scene.h};
    a.canvas.FillRect(scratch, c.key);
    DrawButton(a, scratch, b.label, small ? ButtonLook::kEnabled : ButtonLook::kDisabled,
               small ? ButtonShape{4, 9} : ButtonShape{6, 10});
    a.canvas.Copy(a.canvas, scratch, b.scene.x, b.scene.y, c.key);
    // Puts the corner back to the key colour, so no button is left there in the finished sheet.
    a.canvas.FillRect(scratch, c.key);
  }
}

// A keno ball lighting a drawn number: a ring, its highlight turning round
// with the frame, so that the number stays readable through the middle.
void DrawBall(Art& a, L::Rect frame, int k) {
  const TableColours& c = a.colours;
  const double cx = frame.x + frame.w / 2.0, cy = frame.y + frame.h / 2.0;
  // Each frame turns the highlight by a sixteenth of a circle; k = 4 gives about 1.57, a quarter
  // turn.
  const double angle = k / 16.0 * 6.283;
  a.canvas.ShadeCircle(cx, cy, frame.w / 2.0, [&](int x, int y) {
    // The half pixel measures from the pixel's centre, which keeps the ring even on all sides.
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    const double d = std::hypot(dx, dy);
    // Everything more than 3.5 pixels inside the rim becomes the key colour, leaving the hole in
    // the ring.
    if (d < frame.w / 2.0 - 3.5) return c.key;
    const double a2 = std::atan2(dy, dx) - angle;
    // 1 where the pixel's direction equals the frame's angle and 0 on the opposite side. The
    // cosine repeats each full turn, so the jump in atan2's range leaves no seam.
    const double light = 0.5 + 0.5 * std::cos(a2);
    return c.yellow.Dithered(0.45 + 0.55 * light, x, y);
  });
}

void DrawStar(Art& a, L::Rect r, double t) {
  const TableColours& c = a.colours;
  std::vector<std::pair<double, double>> points;
  const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0;
  for (int i = 0; i < 10; ++i) {
    // Even points lie on the outer circle and odd ones on the inner, which makes five tips. Both
    // radii come from the height alone; a height of 23 gives 11.5 and 5.
    const double rad = (i % 2 == 0 ? r.h / 2.0 : r.h / 4.6);
    // Starts straight up, since y grows downwards, and goes on in steps of a tenth of a circle.
    const double ang = -1.5708 + i * 3.14159 / 5;
    points.push_back({cx + rad * std::cos(ang), cy + rad * std::sin(ang)});
  }
  a.canvas.FillPolygon(points, c.gold.At(t));
}

void DrawSprites(Art& a) {
  const TableColours& c = a.colours;
  // These two fills cover all of the sheet outside the table. They must come first, or they would
  // wipe out the sprites drawn below.
  a.canvas.FillRect({0, 480, L::kSheetWidth, L::kSheetHeight - 480}, c.key);
  a.canvas.FillRect({640, 0, L::kSheetWidth - 640, 480}, c.key);
  DrawFontStrip(a, L::kStatusFont, c.palette[c.yellow.At(1.0)]);
  DrawMeter(a, ToBox(L::kMeter));
  for (int k = 0; k < L::kBallFrames; ++k) DrawBall(a, L::BallFrame(k), k);
  DrawStar(a, L::kWinMarker, 0.8);
  DrawStar(a, L::kWinMarkerFlash, 1.0);
  DrawMarkedBlocks(a);
  for (const L::ButtonLayout& b : L::kButtons) {
    if (b.kind == L::kHotSpot) continue;
    const bool small = b.scene.h < 20;
    const ButtonShape shape =
        small ? ButtonShape{4, 9} : ButtonShape{6, std::string(b.label).size() > 7 ? 8 : 10};
    // The number serves both as the index into the layout's `look` and as the ButtonLook value, so
    // the two must keep the same order. Look 0 is never drawn here.
    for (int look = 1; look < 3; ++look) {
      const L::Point at = b.look[look];
      // A negative x marks a look that has no sprite.
      if (at.x < 0) continue;
      DrawButton(a, {at.x, at.y, b.scene.w, b.scene.h}, b.label, static_cast<ButtonLook>(look),
                 shape);
    }
  }
}

}  // namespace

void DrawKenoSheet(Art& a) {
  DrawSprites(a);
  DrawTablePicture(a);
}

// Hot spots are included here although they are never drawn, because they still need an area; only
// id 16 is left out.
std::vector<ButtonArea> KenoButtonAreas() {
  std::vector<ButtonArea> areas;
  for (const L::ButtonLayout& b : L::kButtons) {
    if (b.id == 16) continue;
    areas.push_back({b.id, ToBox(b.scene)});
  }
  // The ids run on from kFirstCell: number 1 has kFirstCell itself and number 80 has kFirstCell +
  // 79.
  for (int n = 1; n <= 80; ++n) areas.push_back({L::kFirstCell + n - 1, ToBox(L::CellRect(n))});
  return areas;
}

namespace {

// Constructed during static initialisation, so no code has to call it. The two functions are
// passed by name and do not run at this point.
const ResourceRegistrar kRegistered({
    .name = "keno",
    .sheet = {.width = L::kSheetWidth,
              .height = L::kSheetHeight,
              .draw = DrawKenoSheet,
              .file = L::kSheetFile,
              .scrambled = true,
              .preview = "keno_sheet.png"},
    .buttonMap = {.file = L::kButtonMapFile, .areas = KenoButtonAreas},
    .sounds = L::kSounds,
});

}  // namespace

}  // namespace resources

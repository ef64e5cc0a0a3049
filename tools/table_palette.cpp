/*
 * Builds the shared palette by adding the key colour and then each ramp, keeping the returned
 * handles in TableColours for the drawing code.
 */
#include "tools/table_palette.h"

namespace resources {

TableColours MakeTableColours() {
  TableColours t;
  Palette& p = t.palette;
  t.key = p.Add(Rgb{255, 0, 255});
  t.felt = p.AddRamp3(Rgb{4, 34, 16}, Rgb{14, 92, 44}, Rgb{52, 150, 84}, 36);
  t.rail = p.AddRamp3(Rgb{22, 10, 4}, Rgb{92, 46, 18}, Rgb{190, 120, 64}, 26);
  t.gold = p.AddRamp3(Rgb{80, 52, 6}, Rgb{200, 150, 30}, Rgb{255, 240, 170}, 24);
  t.grey = p.AddRamp(Rgb{0, 0, 0}, Rgb{255, 255, 255}, 40);
  t.red = p.AddRamp3(Rgb{60, 0, 2}, Rgb{190, 16, 20}, Rgb{255, 150, 140}, 22);
  t.green = p.AddRamp3(Rgb{0, 40, 24}, Rgb{10, 140, 70}, Rgb{150, 240, 170}, 16);
  t.purple = p.AddRamp3(Rgb{30, 4, 50}, Rgb{110, 30, 150}, Rgb{220, 170, 250}, 16);
  t.blue = p.AddRamp3(Rgb{4, 10, 50}, Rgb{20, 50, 150}, Rgb{150, 180, 255}, 20);
  t.ivory = p.AddRamp(Rgb{196, 190, 168}, Rgb{255, 253, 244}, 12);
  t.yellow = p.AddRamp(Rgb{120, 100, 0}, Rgb{255, 236, 120}, 8);
  // Has to come last: the key and the ramps ask for 221 entries, and the spread may only take what
  // they leave.
  p.FillRest();
  return t;
}

}  // namespace resources

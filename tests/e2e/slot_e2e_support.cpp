// Helpers of the Slot machine's end-to-end tests.
#include "tests/e2e/slot_e2e_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace layout = slot_layout;

SlotTree::SlotTree() : GameTree({"slot", layout::kSheetFile, layout::kTransparentPoint, 50000}) {}

namespace {

// The digit whose sprite the scene shows whole at (x, y), -1 for none.
int DigitAt(const SlotTree& tree, const Scene& scene, int x, int y) {
  for (int d = 0; d <= 9; ++d) {
    // In a sprite of fewer than 1000 counted pixels, a single wrong one already fails this.
    if (tree.SpriteShare(scene, layout::Digit(d), x, y) > 0.999) return d;
  }
  return -1;
}

}  // namespace

// Reads from the lowest place up and stops at the first place without a digit. Digits 5, 2, 1 in
// places 0 to 2 make 125: 125 cents with the decimal point lit, 12500 without it. The point counts
// only if place 0 shows a digit as well.
long long SlotTree::MeterCents(const Scene& scene, const layout::MeterPlaces& meter) const {
  const bool point =
      SpriteShare(scene, layout::kDecimalPoint, meter.point.x, meter.point.y) > 0.999 &&
      DigitAt(*this, scene, meter.digitX[0], meter.digitY) >= 0;
  long long value = 0, scale = 1;
  bool any = false;
  for (int place = 0; place < 6; ++place) {
    const int d = DigitAt(*this, scene, meter.digitX[place], meter.digitY);
    if (d < 0) break;
    value += d * scale;
    scale *= 10;
    any = true;
  }
  if (!any) return -1;
  return point ? value : value * 100;
}

int SlotTree::BetDigit(const Scene& scene) const {
  return DigitAt(*this, scene, layout::kBetDigitAt.x, layout::kBetDigitAt.y);
}

// Walks right glyph by glyph, each match moving x on by its own width, until nothing matches or
// ten are read.
long long SlotTree::BalanceCents(const Scene& scene) const {
  std::string text;
  int x = layout::kBalance.x;
  for (int i = 0; i < 10; ++i) {
    char found = 0;
    for (char ch : std::string("$0123456789.")) {
      const sheet_layout::Rect glyph = layout::kStatusFont.Glyph(ch);
      if (SpriteShare(scene, glyph, x, layout::kBalance.y) > 0.999) {
        found = ch;
        x += glyph.w + 1;  // the text draw leaves a pixel between glyphs
        break;
      }
    }
    if (!found) break;
    text += found;
  }
  // The shortest text accepted is like "$0.25", five characters.
  if (text.size() < 5 || text[0] != '$') return -1;
  // Rounded, not cut off: 0.29 * 100 falls just below 29 in floating point.
  return std::llround(std::strtod(text.c_str() + 1, nullptr) * 100);
}

namespace {
std::string At(const char* step, int id) {
  for (const layout::ButtonLayout& b : layout::kButtons) {
    if (b.id == id) return ScriptStepAtCentre(step, b.scene);
  }
  // An unknown id fails the test, but the script goes on without that step.
  ADD_FAILURE() << "no button " << id;
  return "";
}
}  // namespace

std::string ClickButton(int id) { return At("click", id); }
std::string RightClickButton(int id) { return At("rclick", id); }

// Keeps the traffic's order, so the nth SPIN can be paired with the nth SPINANSWER.
std::vector<TrafficLine> Taken(const std::vector<TrafficLine>& traffic,
                               const std::string& command) {
  std::vector<TrafficLine> lines;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.command == command) lines.push_back(line);
  }
  return lines;
}

long long WalletCents(const std::string& wallet) {
  const size_t at = wallet.find("balance=");
  if (at == std::string::npos) return -1;
  // 8 is the length of "balance="; strtod stops at the end of the number, so later lines do not
  // matter.
  return std::llround(std::strtod(wallet.c_str() + at + 8, nullptr) * 100);
}

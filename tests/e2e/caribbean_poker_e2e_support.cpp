/*
 * Sets up a run tree whose options file is written before the game starts, then reads a finished
 * run back from its traffic, its record and its screenshots. The traffic readers build on one
 * filter that keeps only taken lines. The picture checks compare shares of matching pixels against
 * thresholds, so a few differing pixels don't fail a test.
 */
#include "tests/e2e/caribbean_poker_e2e_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace caribbean_e2e {

CaribbeanTree::CaribbeanTree()
    : GameTree({kGame, "res/Data.dat", caribbean_poker_layout::kTransparentPoint, 50000}) {
  SetAnimations(true);
}

void CaribbeanTree::SetAnimations(bool on) const {
  // The explicit length 10 is needed because the text holds zero bytes: without it the string
  // would end after the first byte. The third byte is the animation switch.
  Tree().WriteFile(Path("run/Casino.cfg"),
                   std::string(on ? "\1\0\1\0\0\0\0\0\0\0" : "\1\0\0\0\0\0\0\0\0\0", 10));
}

std::vector<int> CardCodes(const std::string& list, size_t count) {
  std::vector<int> codes;
  const char* p = list.c_str();
  while (*p && codes.size() < count) {
    char* end = nullptr;
    codes.push_back(static_cast<int>(std::strtol(p, &end, 10)));
    // The count keeps trailing fields out: "7,12,2975.00" gives 7 and 12 for a count of 2, but a
    // count of 3 would add 2975, as parsing stops only at the point.
    if (end == p || *end != ',') break;
    p = end + 1;
  }
  return codes;
}

bool ShowsOneOf(const SheetPicture& sheet, const Scene& scene, const std::vector<int>& codes,
                sheet_layout::Point at) {
  for (int code : codes) {
    if (sheet.SpriteShare(scene, caribbean_poker_layout::CardFace(code), at.x, at.y) > 0.9)
      return true;
  }
  return false;
}

bool TableBetweenRounds(const SheetPicture& sheet, const Scene& scene, int backDesign) {
  namespace layout = caribbean_poker_layout;
  bool bare = true;
  for (const layout::Point& slot : layout::kCardSlots) {
    bare = bare && sheet.TableShare(scene, slot.x + 2, slot.y + 2, 49, 69) > 0.95;
  }
  for (const layout::Point& pile :
       {layout::kAntePile, layout::kCallPile, layout::kAnteWinPile, layout::kCallWinPile}) {
    const layout::Rect area = layout::PileArea(pile);
    bare = bare && sheet.TableShare(scene, area.x, area.y, area.w, area.h) > 0.95;
  }
  const layout::Rect shoe = layout::FlightSprite(backDesign, 0);
  return bare && sheet.SpriteShare(scene, shoe, layout::kShoe.x, layout::kShoe.y) > 0.9;
}

std::vector<TrafficLine> Taken(const std::vector<TrafficLine>& traffic, const char* direction,
                               const char* command) {
  std::vector<TrafficLine> out;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == direction && line.command == command) out.push_back(line);
  }
  return out;
}

std::string LastTag(const std::vector<TrafficLine>& traffic, const char* direction,
                    const char* command, const char* tag) {
  const std::vector<TrafficLine> lines = Taken(traffic, direction, command);
  return lines.empty() ? "" : TagValue(lines.back().text, tag);
}

bool HasBoxContaining(const std::string& record, const std::string& title,
                      const std::string& text) {
  size_t at = 0;
  const std::string head = "box\t" + title + "\t";
  while ((at = record.find(head, at)) != std::string::npos) {
    const size_t end = record.find('\n', at);
    if (record.substr(at, end - at).find(text) != std::string::npos) return true;
    // Going on from the line's end keeps each match within one box. On a last line without a
    // newline this is npos, which ends the search.
    at = end;
  }
  return false;
}

}  // namespace caribbean_e2e

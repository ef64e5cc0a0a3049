#include "tests/e2e/caribbean_poker_e2e_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/png_file.h"

namespace caribbean_e2e {

namespace fs = std::filesystem;

CaribbeanTree::CaribbeanTree() {
  const fs::path built = CASINO_RUN_TREE_DIR;
  fs::create_directories(tree_.Path("run/games/caribbean_poker"));
  fs::copy(built / "games/caribbean_poker/res", tree_.Path("run/games/caribbean_poker/res"),
           fs::copy_options::recursive);
  SetAnimations(true);
}

std::string CaribbeanTree::GameFile(const std::string& name) const {
  return tree_.Path("run/games/caribbean_poker/" + name);
}

void CaribbeanTree::SetAnimations(bool on) const {
  tree_.WriteFile(tree_.Path("run/Casino.cfg"), std::string(on ? "\1\0\1\0\0\0\0\0\0\0" : "\1\0\0\0\0\0\0\0\0\0", 10));
}

int CaribbeanTree::Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs) const {
  const int pid = tree_.StartCasino(script, knobs, false, kGame);
  if (pid <= 0) return -1;
  return WaitForExit(pid, timeoutMs);
}

Scene CaribbeanTree::Shot(const std::string& name) const {
  Scene scene;
  std::string error;
  EXPECT_TRUE(platform::detail::ReadPngFile(tree_.Path(name), &scene.width, &scene.height, &scene.rgb,
                                            &error))
      << name << ": " << error;
  return scene;
}

SheetPicture CaribbeanTree::Sheet() const {
  return SheetPicture(GameFile("res/Data.dat"), caribbean_poker_layout::kTransparentPoint);
}

std::vector<int> CardCodes(const std::string& list, size_t count) {
  std::vector<int> codes;
  const char* p = list.c_str();
  while (*p && codes.size() < count) {
    char* end = nullptr;
    codes.push_back(static_cast<int>(std::strtol(p, &end, 10)));
    if (end == p || *end != ',') break;
    p = end + 1;
  }
  return codes;
}

bool ShowsOneOf(const SheetPicture& sheet, const Scene& scene, const std::vector<int>& codes,
                sheet_layout::Point at) {
  for (int code : codes) {
    if (sheet.SpriteShare(scene, caribbean_poker_layout::CardFace(code), at.x, at.y) > 0.9) return true;
  }
  return false;
}

bool TableBetweenRounds(const SheetPicture& sheet, const Scene& scene, int backDesign) {
  namespace layout = caribbean_poker_layout;
  bool bare = true;
  for (const layout::Point& slot : layout::kCardSlots) {
    bare = bare && sheet.TableShare(scene, slot.x + 2, slot.y + 2, 49, 69) > 0.95;
  }
  for (const layout::Point& pile : {layout::kAntePile, layout::kCallPile, layout::kAnteWinPile,
                                    layout::kCallWinPile}) {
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

std::vector<std::string> ClientCommands(const std::vector<TrafficLine>& traffic) {
  std::vector<std::string> out;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == kUp) out.push_back(line.command);
  }
  return out;
}

bool HasBox(const std::string& record, const std::string& title, const std::string& text) {
  size_t at = 0;
  const std::string head = "box\t" + title + "\t";
  while ((at = record.find(head, at)) != std::string::npos) {
    const size_t end = record.find('\n', at);
    if (record.substr(at, end - at).find(text) != std::string::npos) return true;
    at = end;
  }
  return false;
}

}  // namespace caribbean_e2e

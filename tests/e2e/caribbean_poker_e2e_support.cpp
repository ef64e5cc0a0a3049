#include "tests/e2e/caribbean_poker_e2e_support.h"

#include <gtest/gtest.h>

#include <filesystem>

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

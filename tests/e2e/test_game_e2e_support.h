// For the end-to-end tests of the test game: the commands it relays and
// reading them and the record back.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"

namespace test_game_e2e {

// Reduces relayed traffic to direction and command pairs, so that a test can compare a whole run
// in one equality: TakenCommands keeps the lines marked taken, in their order, and Skeleton builds
// the list to expect. The other helpers look up one tag, command or box. Those given a RunTree
// read its files again on every call, so a test can poll them while the game runs.
struct Relayed {
  std::string direction;
  std::string command;
  bool operator==(const Relayed& other) const {
    return direction == other.direction && command == other.command;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Relayed& relayed) {
  return out << relayed.direction << " " << relayed.command;
}

inline std::vector<Relayed> TakenCommands(const std::vector<TrafficLine>& traffic) {
  std::vector<Relayed> taken;
  for (const TrafficLine& line : traffic) {
    if (line.taken) taken.push_back({line.direction, line.command});
  }
  return taken;
}

// The test game's whole run: init, the rounds, exit.
inline std::vector<Relayed> Skeleton(int rounds) {
  // Skeleton(3) has 2 + 3 * 4 + 2 = 16 entries; with 0 rounds only the init and exit pairs remain.
  std::vector<Relayed> commands = {{kUp, "CLIENTINIT"}, {kDown, "CLIENTINITANSWER"}};
  for (int i = 0; i < rounds; ++i) {
    commands.insert(commands.end(), {{kUp, "BEGINPLAY"},
                                     {kDown, "BEGINPLAYANSWER"},
                                     {kUp, "ENDPLAY"},
                                     {kDown, "ENDPLAYANSWER"}});
  }
  commands.insert(commands.end(), {{kUp, "CLIENTEXIT"}, {kDown, "CLIENTEXITANSWER"}});
  return commands;
}

inline std::string FirstTakenTag(const std::vector<TrafficLine>& traffic,
                                 const std::string& command, const std::string& tag) {
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.command == command) return TagValue(line.text, tag);
  }
  // Naming the command makes a failed comparison show that it never came, which an empty string
  // would hide.
  return "<no " + command + ">";
}

inline bool TrafficHasTaken(const RunTree& tree, const std::string& command) {
  for (const TrafficLine& line : tree.ReadTraffic()) {
    if (line.taken && line.command == command) return true;
  }
  return false;
}

inline bool RecordHasBox(const RunTree& tree, const std::string& title, const std::string& text) {
  return HasBox(tree.ReadFile(tree.Record()), title, text);
}

}  // namespace test_game_e2e

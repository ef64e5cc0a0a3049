// Helpers of the Video Poker end-to-end tests.
#include "tests/e2e/video_poker_e2e_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace L = video_poker_layout;

// Builds a run's input (options bytes, click steps) and turns its relayed traffic back into
// numbers. The traffic readers walk the lines in order and skip those not taken, since a round is
// pieced together from four successive messages. ExpectMetersAddUp carries the server's balance
// along the same walk and lets MetersOf decide which client texts have meters to compare with it.
VideoPokerTree::VideoPokerTree()
    : GameTree({"video_poker", "res/Data.dat", L::kTransparentPoint, 60000}) {}

// Each option is a two-byte word, low byte first, and the fifth stays zero: (1, 0, 1, 0) gives 1 0
// 0 0 1 0 0 0 0 0. The character list keeps the zero bytes, where a C string would end at the
// first.
void VideoPokerTree::WriteCasinoCfg(int maximised, int animations, int effects, int music) const {
  // clang-format off
  const std::string bytes = {static_cast<char>(maximised), 0, static_cast<char>(animations), 0,
                             static_cast<char>(effects),   0, static_cast<char>(music),      0,
                             0,                            0};
  // clang-format on
  Tree().WriteFile(Path("run/Casino.cfg"), bytes);
}

std::string ClickButton(int id) {
  for (const L::ButtonLayout& b : L::kButtons) {
    if (b.id != id) continue;
    return ScriptStepAtCentre("click", b.scene);
  }
  // An unknown id fails the test but does not stop it; the script just lacks that click.
  ADD_FAILURE() << "no button " << id;
  return "";
}

namespace {

double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

// A round is stored only when its FINALDEALANSWER comes, so one broken off earlier is left out.
std::vector<PlayedRound> PlayedRounds(const std::vector<TrafficLine>& traffic) {
  std::vector<PlayedRound> rounds;
  PlayedRound round;
  for (const TrafficLine& line : traffic) {
    if (!line.taken) continue;
    if (line.command == "FIRSTDEAL") {
      // Starting afresh keeps values of an unfinished round out of this one.
      round = PlayedRound{};
      round.coins = Number(TagValue(line.text, "BET"));
      round.coinValue = Number(TagValue(line.text, "COINVALUE"));
    } else if (line.command == "FIRSTDEALANSWER") {
      round.dealClass = static_cast<int>(Number(TagValue(line.text, "WONNR")));
    } else if (line.command == "FINALDEAL") {
      round.holds.clear();
      for (int i = 1; i <= 5; ++i) {
        round.holds += TagValue(line.text, "HOLD" + std::to_string(i)) == "yes" ? 'y' : 'n';
      }
    } else if (line.command == "FINALDEALANSWER") {
      round.drawClass = static_cast<int>(Number(TagValue(line.text, "WONNR")));
      round.won = Number(TagValue(line.text, "MONEYWON"));
      round.left = Number(TagValue(line.text, "MONEYLEFT"));
      rounds.push_back(round);
    }
  }
  return rounds;
}

// A VAL belongs to the last BTN before it. Fields without a match keep their old value, so a
// caller can reuse one struct over many texts to end with the latest meters.
bool MetersOf(const std::string& text, LoggedMeters* out) {
  int found = 0;
  int button = 0;
  size_t at = 0;
  while (at <= text.size()) {
    // Without a further '&' the pair runs to the end of the text, and the step past it ends the
    // loop.
    const size_t end = std::min(text.find('&', at), text.size());
    const std::string pair = text.substr(at, end - at);
    const size_t eq = pair.find('=');
    const std::string name = pair.substr(0, eq),
                      value = eq == std::string::npos ? "" : pair.substr(eq + 1);
    if (name == "BTN") button = std::atoi(value.c_str());
    if (name == "VAL") {
      double* field = button == 10001   ? &out->coins
                      : button == 10002 ? &out->credits
                      : button == 10003 ? &out->coinValue
                      : button == 10004 ? &out->balance
                                        : nullptr;
      if (field) {
        *field = Number(value);
        ++found;
      }
    }
    at = end + 1;
  }
  // On false, some fields may already have been written.
  return found == 4;
}

int CountTaken(const std::vector<TrafficLine>& traffic, const std::string& direction,
               const std::string& command) {
  int n = 0;
  for (const TrafficLine& line : traffic) {
    n += line.taken && line.direction == direction && line.command == command;
  }
  return n;
}

void ExpectMetersAddUp(const std::vector<TrafficLine>& traffic, double start) {
  double server = start;
  double roundStart = start;  // the server's balance when the last round began
  int checked = 0;
  for (const TrafficLine& line : traffic) {
    if (!line.taken) continue;
    const bool replayed = line.text.find("PLAYBACK") != std::string::npos;
    if (line.direction == "server>client" && line.command == "FINALDEALANSWER") {
      server = std::strtod(TagValue(line.text, "MONEYLEFT").c_str(), nullptr);
    }
    if (line.direction == "server>client" && line.command == "BEGINPLAYANSWER" && !replayed) {
      // A replayed BEGINPLAYANSWER is passed over, so this stays the balance from before the
      // interrupted round.
      roundStart = server;
    }
    // A restarted game replays the interrupted round from its beginning.
    if (line.direction == "server>client" && line.command == "CLIENTINITANSWER" && replayed) {
      // If a round began at 3000 and its draw left 2995, the replay counts from 3000 again until
      // the draw is answered anew.
      server = roundStart;
    }
    LoggedMeters m;
    if (line.direction != "client>server" || !MetersOf(line.text, &m)) continue;
    ++checked;
    EXPECT_EQ(m.coins, 0) << line.text;
    // Credits of 20 beside a balance meter of 2980 match a server balance of 3000; the tolerance
    // is well below a cent.
    EXPECT_NEAR(m.credits + m.balance, server, 0.001) << line.text;
    EXPECT_GE(m.balance, 0) << line.text;
    EXPECT_GE(m.credits, 0) << line.text;
  }
  // Traffic without any logged meters would otherwise pass unchecked.
  EXPECT_GT(checked, 0);
}

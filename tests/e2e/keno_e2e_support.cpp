/*
 * Prepares a folder with the Keno resources, runs casino on it and turns what the run leaves
 * behind into values a test can compare. The click and key helpers build script text, which Start
 * writes to a file and passes to casino. Once casino has run, PlaysOf, BeginBalances and
 * CountTaken work on the parsed traffic, while HasKenoBox searches the record text. A wallet set
 * by SetWallet has to be written before Start to count for that run.
 */
#include "tests/e2e/keno_e2e_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/platform.h"
#include "platform/png_file.h"

namespace fs = std::filesystem;
namespace layout = keno_layout;

KenoTree::KenoTree() {
  const fs::path built = CASINO_RUN_TREE_DIR;
  fs::create_directories(tree_.Path("run/games/keno"));
  fs::copy(built / "games/keno/res", tree_.Path("run/games/keno/res"), fs::copy_options::recursive);
  picture_ = std::make_unique<SheetPicture>(GameFile("res/data.dat"), layout::kTransparentPoint);
  EXPECT_TRUE(picture_->Loaded()) << "the Keno sprite sheet";
}

KenoTree::~KenoTree() = default;

std::string KenoTree::GameFile(const std::string& name) const {
  return tree_.Path("run/games/keno/" + name);
}

// Cuts from the tag to the end of its line, tag included; a last line without a newline runs to
// the end of the text.
std::string KenoTree::WalletBalance() const {
  const std::string wallet = tree_.ReadFile(tree_.Wallet());
  const size_t at = wallet.find("balance=");
  if (at == std::string::npos) return "";
  const size_t end = wallet.find('\n', at);
  return wallet.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Replaces the whole wallet file, so nothing else it held survives.
void KenoTree::SetWallet(const std::string& balance) const {
  tree_.WriteFile(tree_.Wallet(), "name=Player\nstatus=ONLINE\nbalance=" + balance + "\n");
}

int KenoTree::Start(const std::string& script, const EnvList& knobs, bool windowed) const {
  std::vector<std::string> args = {"--root", tree_.Root(), "--traffic", tree_.Traffic()};
  // Options go before the game's name, which is pushed last.
  if (!windowed) args.insert(args.begin(), "--headless");
  if (!script.empty()) {
    tree_.WriteFile(tree_.ScriptFile(), script);
    args.insert(args.end(), {"--script", tree_.ScriptFile()});
  }
  args.push_back("keno");
  EnvList env = {{"CASINO_BACKEND", windowed ? "sdl" : "headless"},
                 {"CASINO_RECORD", tree_.Record()}};
  env.insert(env.end(), knobs.begin(), knobs.end());
  std::string error;
  const int pid = platform::SpawnProcess(std::string(CASINO_BIN_DIR) + "/casino", args,
                                         tree_.Path(""), env, &error);
  EXPECT_GT(pid, 0) << error;
  return pid;
}

int KenoTree::Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs) const {
  const int pid = Start(script, knobs);
  if (pid <= 0) return -1;
  return WaitForExit(pid, timeoutMs);
}

Scene KenoTree::Shot(const std::string& name) const {
  Scene scene;
  std::string error;
  EXPECT_TRUE(platform::detail::ReadPngFile(tree_.Path(name), &scene.width, &scene.height,
                                            &scene.rgb, &error))
      << name << ": " << error;
  return scene;
}

EnvList KenoKnobs(const char* seed, EnvList more) {
  EnvList knobs = {{"CASINO_HEADLESS_SCREEN", "640x480"}, {"CASINO_SEED", seed}};
  knobs.insert(knobs.end(), more.begin(), more.end());
  return knobs;
}

namespace {

std::string ClickAt(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Splits at commas: "3,5,1" gives 3, 5 and 1. An empty text gives no values, and an item that is
// no number counts as 0.
std::vector<int> Integers(const std::string& text) {
  std::vector<int> values;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) values.push_back(std::atoi(item.c_str()));
  return values;
}

}  // namespace

std::string ClickButton(int id) {
  for (const layout::ButtonLayout& b : layout::kButtons) {
    if (b.id == id) return ClickAt(b.scene.x + b.scene.w / 2, b.scene.y + b.scene.h / 2);
  }
  // An unknown id fails the test and adds no step, so the rest of the script still runs.
  ADD_FAILURE() << "no button " << id;
  return "";
}

std::string ClickNumber(int n) {
  const layout::Rect cell = layout::CellRect(n);
  return ClickAt(cell.x + cell.w / 2, cell.y + cell.h / 2);
}

std::string MarkNumbers(const std::vector<int>& numbers) {
  std::string steps;
  for (int n : numbers) steps += ClickNumber(n);
  return steps;
}

// Each press is followed by 10 frames, so 2 seconds make 10 presses over 100 frames, which takes
// the frame rate to be 50 a second.
std::string KeyFor(const char* key, int seconds) {
  std::string steps;
  for (int i = 0; i < 5 * seconds; ++i) steps += std::string("key ") + key + "\nframes 10\n";
  return steps;
}

std::string SpaceFor(int seconds) { return KeyFor("SPACE", seconds); }

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

// Pairs by order: a SHOOT opens a play, and a SHOOTANSWER belongs to the latest one opened. Texts
// not taken are skipped, as is an answer before any SHOOT. A play without an answer stays in the
// list with answered false and no rounds.
std::vector<KenoPlay> PlaysOf(const std::vector<TrafficLine>& traffic) {
  std::vector<KenoPlay> plays;
  for (const TrafficLine& line : traffic) {
    if (!line.taken) continue;
    if (line.direction == "client>server" && line.command == "SHOOT") {
      plays.push_back(KenoPlay{Integers(TagValue(line.text, "BETLIST")), {}, false});
    } else if (line.direction == "server>client" && line.command == "SHOOTANSWER" &&
               !plays.empty()) {
      KenoPlay& play = plays.back();
      play.answered = TagValue(line.text, "answer") == "ok";
      // Rounds are numbered from WINLIST0 without gaps, so the first absent or empty list ends
      // them.
      for (int r = 0; r < 10; ++r) {
        const std::string list = TagValue(line.text, "WINLIST" + std::to_string(r));
        if (list.empty()) break;
        const std::vector<int> values = Integers(list);
        KenoRound round;
        // A full list is 20 drawn numbers, then the hits, then the pay. A list of another length
        // still adds a round, with hits and pay left at -1, so the round count holds and the bad
        // round shows.
        if (values.size() == 22) {
          round.drawn.assign(values.begin(), values.begin() + 20);
          round.hits = values[20];
          round.pay = values[21];
        }
        play.rounds.push_back(round);
      }
    }
  }
  return plays;
}

std::vector<long long> BeginBalances(const std::vector<TrafficLine>& traffic) {
  std::vector<long long> balances;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.command == "BEGINPLAYANSWER") {
      // Rounded, not truncated: 1.15 times 100 comes out just under 115 in a double and would lose
      // a cent. An absent amount gives 0.
      balances.push_back(std::llround(std::atof(TagValue(line.text, "MONEYAMOUNT").c_str()) * 100));
    }
  }
  return balances;
}

int CountTaken(const std::vector<TrafficLine>& traffic, const std::string& direction,
               const std::string& command) {
  int n = 0;
  for (const TrafficLine& line : traffic) {
    n += line.taken && line.direction == direction && line.command == command;
  }
  return n;
}

bool HasKenoBox(const std::string& record, const std::string& title, const std::string& text) {
  // The tab after the text makes the match exact; without it a box whose text merely starts with
  // these words would also count.
  return record.find("box\t" + title + "\t" + text + "\t") != std::string::npos;
}

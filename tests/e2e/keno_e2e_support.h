// Running casino on Keno from a test: a run tree with the Keno resources, the
// scripted player's steps on the Keno table, and readers of the plays in the
// relayed traffic.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/keno/keno_layout.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/sheet_picture.h"

class KenoTree {
 public:
  KenoTree();
  ~KenoTree();
  KenoTree(const KenoTree&) = delete;
  KenoTree& operator=(const KenoTree&) = delete;

  RunTree& Tree() { return tree_; }
  std::string Path(const std::string& name) const { return tree_.Path(name); }
  // A file in the game's working folder.
  std::string GameFile(const std::string& name) const;
  std::string ReadFile(const std::string& path) const { return tree_.ReadFile(path); }
  void WriteFile(const std::string& path, const std::string& text) const {
    tree_.WriteFile(path, text);
  }
  std::string Record() const { return tree_.ReadFile(tree_.Record()); }
  std::string TrafficText() const { return tree_.ReadFile(tree_.Traffic()); }
  std::vector<TrafficLine> Traffic() const { return tree_.ReadTraffic(); }
  // The wallet's balance line ("balance=3000.00").
  std::string WalletBalance() const;
  // A wallet holding this balance, for the next start.
  void SetWallet(const std::string& balance) const;

  // Starts casino --headless (or on the window backend) with keno and the
  // script; then waits for its end: the exit status, or -1000 after the
  // timeout.
  int Start(const std::string& script, const EnvList& knobs, bool windowed = false) const;
  int Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs = 60000) const;

  // A screenshot the script wrote, and the sheet it was drawn from.
  Scene Shot(const std::string& name) const;
  const SheetPicture& Sheet() const { return *picture_; }

 private:
  RunTree tree_;
  std::unique_ptr<SheetPicture> picture_;
};

// A 640x480 screen (the scene at the window's corner) and a fixed seed.
EnvList KenoKnobs(const char* seed, EnvList more = {});

// Script steps: a click on a button's centre or on number n's cell.
std::string ClickButton(int id);
std::string ClickNumber(int n);
// Marks the numbers, one click each.
std::string MarkNumbers(const std::vector<int>& numbers);
// Presses Space five times a second for about `seconds`: it ends the results
// view (with the New Game button off) and marks the last numbers again when
// the next game opens; presses that come early or late do nothing.
std::string SpaceFor(int seconds);
// The same with another key.
std::string KeyFor(const char* key, int seconds);
// The bytes of a file image.
std::string Bytes(std::initializer_list<int> values);

// One play as the traffic shows it: the "BETLIST" sent and each round's
// "WINLIST" answered.
struct KenoRound {
  std::vector<int> drawn;
  int hits = -1;
  int pay = -1;
};
struct KenoPlay {
  std::vector<int> betList;  // spots, bet, rounds, ten numbers
  std::vector<KenoRound> rounds;
  bool answered = false;  // a "SHOOTANSWER" "ok" came back
};
std::vector<KenoPlay> PlaysOf(const std::vector<TrafficLine>& traffic);
// The "MONEYAMOUNT" of every taken "BEGINPLAYANSWER", in cents.
std::vector<long long> BeginBalances(const std::vector<TrafficLine>& traffic);
int CountTaken(const std::vector<TrafficLine>& traffic, const std::string& direction,
               const std::string& command);
bool HasKenoBox(const std::string& record, const std::string& title, const std::string& text);

// Running casino on the Slot machine from a test: a run tree with the
// machine's resources, the scripted player's steps at the machine's buttons,
// and the meters and the balance read back from a screenshot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/slot/slot_layout.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/sheet_picture.h"

class SlotTree {
 public:
  SlotTree();
  ~SlotTree();
  SlotTree(const SlotTree&) = delete;
  SlotTree& operator=(const SlotTree&) = delete;

  RunTree& Tree() { return tree_; }
  std::string Path(const std::string& name) const { return tree_.Path(name); }
  std::string GameFile(const std::string& name) const;
  std::string ReadFile(const std::string& path) const { return tree_.ReadFile(path); }
  std::string Record() const { return tree_.ReadFile(tree_.Record()); }
  std::vector<TrafficLine> Traffic() const { return tree_.ReadTraffic(); }

  // casino --headless slot with the script; its exit status, or -1000 after
  // the timeout.
  int Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs = 50000) const;
  int Start(const std::string& script, const EnvList& knobs, bool windowed = false) const;

  Scene Shot(const std::string& name) const;
  // The sprite's share of the scene at (x, y) (key colour left out).
  double SpriteShare(const Scene& scene, const sheet_layout::Rect& sprite, int x, int y) const;
  double TableShare(const Scene& scene, const sheet_layout::Rect& r) const;
  // The colour of a sheet pixel as the scene shows it.
  Rgb SheetColour(sheet_layout::Point at) const { return picture_->Colour(at.x, at.y); }
  // Where the table picture lies in a screenshot, or {-1, -1}.
  sheet_layout::Point FindTable(const Scene& screen) const { return picture_->FindTable(screen); }

  // The dollars a meter shows, in cents ("" digits: -1).
  long long MeterCents(const Scene& scene, const slot_layout::MeterPlaces& meter) const;
  // The coins the bet meter shows, -1 when no digit is read.
  int BetDigit(const Scene& scene) const;
  // The balance text ("$2995.00") as cents, -1 when it cannot be read.
  long long BalanceCents(const Scene& scene) const;

 private:
  RunTree tree_;
  std::unique_ptr<SheetPicture> picture_;
};

// The headless knobs every Slot test uses: a 640x480 screen and the seed.
EnvList SlotKnobs(const std::string& seed, const EnvList& more = {});

// Script lines at the centre of a button of the layout.
std::string ClickButton(int id);
std::string RightClickButton(int id);

// The taken texts with this command.
std::vector<TrafficLine> Taken(const std::vector<TrafficLine>& traffic, const std::string& command);

// The wallet file's "balance=" line's amount in cents, -1 when absent.
long long WalletCents(const std::string& wallet);

// Bytes of a file as a string.
std::string Bytes(std::initializer_list<int> bytes);

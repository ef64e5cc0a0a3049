// Running casino on the Slot machine from a test: a run tree with the
// machine's resources, the scripted player's steps at the machine's buttons,
// and the meters and the balance read back from a screenshot.
#pragma once

#include <string>
#include <vector>

#include "games/slot/slot_layout.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/game_tree.h"
#include "tests/e2e/sheet_picture.h"

class SlotTree : public GameTree {
 public:
  SlotTree();

  using GameTree::SheetColour;
  Rgb SheetColour(sheet_layout::Point at) const { return SheetColour(at.x, at.y); }

  // The dollars a meter shows, in cents ("" digits: -1).
  long long MeterCents(const Scene& scene, const slot_layout::MeterPlaces& meter) const;
  // The coins the bet meter shows, -1 when no digit is read.
  int BetDigit(const Scene& scene) const;
  // The balance text ("$2995.00") as cents, -1 when it cannot be read.
  long long BalanceCents(const Scene& scene) const;
};

// Script lines at the centre of a button of the layout.
std::string ClickButton(int id);
std::string RightClickButton(int id);

// The taken texts with this command.
std::vector<TrafficLine> Taken(const std::vector<TrafficLine>& traffic, const std::string& command);

// The wallet file's "balance=" line's amount in cents, -1 when absent.
long long WalletCents(const std::string& wallet);

// The buttons every card table has at the same ids of its button map: the
// status bar, Options, Help and the five chips. Each game numbers its own
// buttons from 9 on.
#pragma once

namespace card_table {

enum CardTableButton : int {
  kStatusBarButton = 1,
  kOptionsButton = 2,
  kHelpButton = 3,
  kFirstChipButton = 4,  // $1, $5, $25, $100, $500: 4 to 8
  kLastChipButton = 8,
};

}  // namespace card_table

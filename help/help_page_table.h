// The nine games' help pages: the game's folder under run/games, the page
// under that folder, and the name the page gives the game.
#pragma once

namespace help_pages {

struct HelpPage {
  const char* game;  // the program, and its folder under run/games
  const char* page;  // the page under the game's folder
  const char* name;  // the game's name, the page's heading
};

inline constexpr HelpPage kHelpPages[] = {
    {"craps", "help/cr.htm", "Craps"},
    {"pai_gow_poker", "help/pg.htm", "Pai Gow Poker"},
    {"black_jack", "help/bj.htm", "Black Jack"},
    {"caribbean_poker", "help/cs.htm", "Caribbean Poker"},
    {"baccarat", "help/ba.htm", "Baccarat"},
    {"video_poker", "help/vp.htm", "Video Poker"},
    {"keno", "help/ke.htm", "Keno"},
    {"slot", "help/sl.htm", "Slot Machine"},
    {"roulette", "help/ro.htm", "Roulette"},
};

}  // namespace help_pages

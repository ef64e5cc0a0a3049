// The installed help pages: each is in its game's folder of the run tree with
// the stylesheet, names its game, explains it at length, and its pay table
// says what the game's rules pay.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "games/caribbean_poker/caribbean_poker_eval.h"
#include "games/caribbean_poker/caribbean_poker_rules.h"
#include "games/keno/keno_rules.h"
#include "games/roulette/roulette_rules.h"
#include "games/slot/slot_rules.h"
#include "games/video_poker/video_poker_rules.h"
#include "help/help_page_table.h"

namespace fs = std::filesystem;

namespace {

using Page = help_pages::HelpPage;
// A reference to the array keeps its length in the type, which the range-for loops below need.
constexpr const auto& kPages = help_pages::kHelpPages;

fs::path PagePath(const Page& page) {
  return fs::path(CASINO_RUN_TREE_DIR) / "games" / page.game / page.page;
}

// A file that cannot be opened gives "" and no error, so a caller notices it only through checks
// on the text.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text a reader sees: the markup dropped, the words left.
std::vector<std::string> Words(const std::string& html) {
  std::string text;
  bool inTag = false;
  // Starting at the body keeps the title and the rest of the head out of the count; a page without
  // a body tag is read from its start.
  const size_t body = html.find("<body");
  for (size_t i = body == std::string::npos ? 0 : body; i < html.size(); ++i) {
    if (html[i] == '<') inTag = true;
    if (!inTag) text += html[i];
    // Tested after the append, so the closing bracket itself is dropped with its tag. The space
    // keeps neighbouring cells apart: "5</td><td>10" gives 5 and 10, not 510.
    if (html[i] == '>') {
      inTag = false;
      text += ' ';
    }
  }
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    // A token counts once, and only if it holds a letter or digit; a lone dash is no word.
    for (char c : word) {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        words.push_back(word);
        break;
      }
    }
  }
  return words;
}

// The contents of the page's pay-table cells, in order.
std::vector<std::string> PaysCells(const std::string& html) {
  std::vector<std::string> cells;
  // The match is exact, so a cell written with a further attribute is not collected.
  const std::string open = "<td class=\"pays\">";
  for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
    const size_t start = at + open.size();
    // Without a closing tag the length is huge and substr cuts it at the end of the page.
    cells.push_back(html.substr(start, html.find("</td>", start) - start));
  }
  return cells;
}

// A cell's whole number: its digits, separators and "$" left out.
long Amount(const std::string& cell) {
  std::string digits;
  for (char c : cell) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  }
  // "$1,000" gives 1000. A cell without digits gives -1, which keeps it distinct from a printed 0.
  return digits.empty() ? -1 : std::stol(digits);
}

// The first number of an odds cell, "35 to 1" -> 35.
long OddsToOne(const std::string& cell) {
  // A failed expectation does not stop the function; stol then still reads the leading number and
  // throws if there is none.
  EXPECT_NE(cell.find(" to 1"), std::string::npos) << cell;
  return std::stol(cell);
}

// An unknown game gives "", hence no cells, and the comparisons with the rules then fail.
std::string PageOf(const char* game) {
  for (const Page& page : kPages) {
    if (std::string(page.game) == game) return ReadText(PagePath(page));
  }
  return "";
}

TEST(HelpPages, EachGameHasItsPageWithTheStylesheetItsNameAndThreeHundredWords) {
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.game);
    const fs::path path = PagePath(page);
    // An assertion, since the checks below need the file; the first missing page ends the test for
    // the later games too.
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    // The page links the stylesheet by bare name, so it must lie in the page's own folder.
    EXPECT_TRUE(fs::is_regular_file(path.parent_path() / "casino.css"));
    const std::string html = ReadText(path);
    EXPECT_NE(html.find("<link rel=\"stylesheet\" href=\"casino.css\">"), std::string::npos);
    EXPECT_NE(html.find(std::string("<title>") + page.name + " - Help</title>"), std::string::npos);
    EXPECT_NE(html.find(std::string("<h1>") + page.name + "</h1>"), std::string::npos);
    EXPECT_GE(Words(html).size(), 300u);
    for (const char* part : {"How to play", "Pay table", "Buttons and keys", "F1"}) {
      EXPECT_NE(html.find(part), std::string::npos) << part;
    }
  }
}

TEST(HelpPages, VideoPokerPaysWhatTheMachinePays) {
  const std::vector<std::string> cells = PaysCells(PageOf("video_poker"));
  std::vector<long> expected;
  // One row per hand, best first, and one column per coin count. Class 0 is not expected on the
  // page.
  for (int handClass = video_poker::kRoyalFlush; handClass >= 1; --handClass) {
    for (int coins = 1; coins <= video_poker::kMaxCoins; ++coins) {
      expected.push_back(video_poker::VideoPokerPayTable[coins - 1][handClass]);
    }
  }
  std::vector<long> shown;
  for (const std::string& cell : cells) shown.push_back(Amount(cell));
  // Comparing whole lists also catches a missing, extra or swapped cell.
  EXPECT_EQ(shown, expected);
}

TEST(HelpPages, TheSlotMachinePaysWhatItsTablePays) {
  const std::vector<std::string> cells = PaysCells(PageOf("slot"));
  std::vector<long> expected;
  // Rows start at code 1, so the page must not list code 0. Here the code is the first index and
  // the coins the second, the reverse of the video poker table.
  for (int code = 1; code < slot::kWinCodes; ++code) {
    for (int coins = 1; coins <= slot::kMaxCoins; ++coins) {
      expected.push_back(slot::SlotPayTable[code][coins - 1]);
    }
  }
  std::vector<long> shown;
  for (const std::string& cell : cells) shown.push_back(Amount(cell));
  EXPECT_EQ(shown, expected);
}

TEST(HelpPages, KenoListsEveryPayingRoundAtEachBet) {
  const std::vector<std::string> cells = PaysCells(PageOf("keno"));
  std::vector<long> expected;
  for (int spots = keno::kKenoMinSpots; spots <= keno::kKenoMaxSpots; ++spots) {
    // Hits run down to 0, so a round that pays for no hits at all is expected too.
    for (int hits = spots; hits >= 0; --hits) {
      // A round that pays nothing at bet 1 has no row; each other round adds three cells, one per
      // bet.
      if (keno::KenoPayout(spots, hits, 1) == 0) continue;
      for (int bet : {1, 5, 10}) expected.push_back(keno::KenoPayout(spots, hits, bet));
    }
  }
  std::vector<long> shown;
  for (const std::string& cell : cells) shown.push_back(Amount(cell));
  EXPECT_EQ(shown, expected);
}

TEST(HelpPages, RouletteGivesTheOddsOfEachKindOfBet) {
  const std::vector<std::string> cells = PaysCells(PageOf("roulette"));
  // A spot of each row of the page: straight, split, street, corner, five
  // numbers, six line, column, dozen, red.
  const int spots[] = {32, 33, 37, 39, 185, 43, 170, 173, 178};
  // The loop indexes spots by cell, so a differing count must end the test here.
  ASSERT_EQ(cells.size(), std::size(spots));
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(OddsToOne(cells[i]), roulette::SpotOddsTable[spots[i]]) << cells[i];
  }
}

TEST(HelpPages, CaribbeanPokerGivesTheCallsPayByHand) {
  const std::vector<std::string> cells = PaysCells(PageOf("caribbean_poker"));
  // Royal flush down to one pair; the page's last row, one pair or high card,
  // pays as a pair.
  using namespace caribbean_poker;
  const int categories[] = {kRoyalFlush, kStraightFlush, kFourOfAKind, kFullHouse, kFlush,
                            kStraight,   kThreeOfAKind,  kTwoPair,     kOnePair};
  ASSERT_EQ(cells.size(), std::size(categories));
  // With a call of 100, a cell "5 to 1" must match a win of 500.
  const Cents call = 100;
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(OddsToOne(cells[i]) * call, CallWin(categories[i], call)) << cells[i];
  }
  EXPECT_EQ(CallWin(kHighCard, call), call) << "high card pays as a pair";
  // A call this large takes the royal win to its cap, which the small call above does not show.
  EXPECT_EQ(CallWin(kRoyalFlush, 100000), kRoyalWinCap) << "the page's cap on the royal win";
  EXPECT_NE(PageOf("caribbean_poker").find("$50,000"), std::string::npos);
}

}  // namespace

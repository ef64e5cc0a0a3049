// Craps played through the real casino on the headless backend: the scripted
// player clicks the table, and each test reads the relayed traffic, the
// wallet, the options files and the screenshots the game wrote.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "games/craps/craps_layout.h"
#include "platform/platform.h"
#include "tests/e2e/craps_e2e_support.h"

namespace {

namespace layout = craps_layout;

// Seeds whose rolls the tests rely on (the dice are drawn at "BEGINPLAY").
constexpr const char* kPointThenSevenOut = "18";  // 5-3 (point 8), then 2-5
constexpr const char* kPointThenRepeat = "39";    // 2-4 (point 6), then 3-3
constexpr const char* kComeOutSeven = "2";        // 3-4 on the come-out

// Button ids of the spots used here.
constexpr int kPasslineId = 11, kBig6Id = 16, kFieldId = 18, kPlaceWin6Id = 21;
constexpr int kAny7Id = 43, kHardway8Id = 45, kAnyCrapsId = 52;
// Bet indices.
constexpr int kPassline = 0, kBig6 = 30, kField = 32, kPlaceWin6 = 35, kAny7 = 57;
// A bet has two numbers that must not be mixed: a click takes the button id, while kChipSpot, the
// stakes and the results take the bet index. The Field is button 18 but bet 32.
constexpr int kHardway8 = 59, kAnyCraps = 66;

// Sideways shift in pixels of each piece, counted from the bottom of a stack. With four entries, a
// stack looked up here may have one to four pieces.
constexpr int kStackJitter[4] = {1, 0, 0, 0};

// Is the top piece of an n-piece stack on the bet's spot this sprite?
bool TopPieceShown(const CrapsTree& craps, const Scene& scene, int bet, int pieces,
                   const layout::Rect& sprite) {
  // The pieces count must be at least 1, since the top piece's index from the bottom is one less
  // and is used in kStackJitter.
  const int p = pieces - 1;
  const layout::Point spot = layout::kChipSpot[bet];
  // Each piece lies 3 pixels above the one below it. A lone chip has its corner at spot.x - 10,
  // spot.y - 8; the top of a three-piece stack has it at spot.x - 11, spot.y - 14.
  return craps.SpriteShare(scene, sprite.x, sprite.y, sprite.w, sprite.h,
                           spot.x - 11 + kStackJitter[p], spot.y - 8 - 3 * p) > 0.9;
}
// The chip is an index into kChipPiece, not an amount: 0 is the $1 chip, 1 the $5 chip and 4 the
// $500 chip. Only the top piece is compared, so what lies beneath it goes unchecked.
bool ChipShown(const CrapsTree& craps, const Scene& scene, int bet, int chip, int pieces = 1) {
  return TopPieceShown(craps, scene, bet, pieces, layout::kChipPiece[chip]);
}
// No stack on the spot: the table picture shows where its first pieces would be.
bool SpotBare(const CrapsTree& craps, const Scene& scene, int bet) {
  const layout::Point spot = layout::kChipSpot[bet];
  // The area starts 14 pixels above the spot, where the third piece of a stack would begin, so a
  // taller stack's remains show up too. Nearly every pixel must match the table, as a leftover
  // chip would hide part of it.
  return craps.TableShare(scene, spot.x - 11, spot.y - 14, 24, 22) > 0.99;
}
// Box 0 is the puck's home, where it lies OFF; the other boxes belong to the point numbers.
bool PuckShown(const CrapsTree& craps, const Scene& scene, int box, bool on) {
  const layout::Rect& sprite = on ? layout::kPuckOn : layout::kPuckOff;
  const layout::Point at = layout::kPuckBox[box];
  return craps.SpriteShare(scene, sprite.x, sprite.y, sprite.w, sprite.h, at.x, at.y) > 0.9;
}

// The sixteen numbers after "#" of a "RESULT" value.
std::vector<int> ResultNumbers(const std::string& result) {
  std::vector<int> numbers;
  const size_t hash = result.find('#');
  // A value without "#" gives an empty list, so callers check the size before they index into it.
  if (hash == std::string::npos) return numbers;
  const char* p = result.c_str() + hash + 1;
  while (*p) {
    char* end = nullptr;
    // Text that is no number still adds a 0 before the loop stops: "5,3,x" gives 5, 3, 0. The
    // count alone therefore does not prove that each entry was a number.
    numbers.push_back(static_cast<int>(std::strtol(p, &end, 10)));
    // When strtol has consumed nothing, p would stay where it is and the loop would never end.
    if (end == p) break;
    p = *end == ',' ? end + 1 : end;
  }
  return numbers;
}

// Each case plays two rolls: the first sets a point and leaves the bet standing, the second
// decides it. A third play is begun and then closed without a roll.
TEST(CrapsEndToEnd, APasslineBetIsRolledToADecision) {
  struct Case {
    const char* seed;
    int point;          // set by the first roll
    const char* entry;  // the Passline's result of the second roll
    const char* balance;
  } cases[] = {
      {kPointThenSevenOut, 8, "0@-2.000000$", "balance=2995.00"},
      {kPointThenRepeat, 6, "0@10.000000$", "balance=3005.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    // A new tree for each case starts from a fresh wallet of $3000, so the balances do not depend
    // on the order of the cases.
    CrapsTree craps;
    const std::string script = "wait BEGINPLAYANSWER\nframes 5\n" + Click(kPasslineId) +
                               "frames 3\nshot bet.png\nkey r\n"
                               "wait BETDATA\nwait BEGINPLAYANSWER\nframes 5\nshot point.png\n"
                               "key r\nwait BETDATA\nwait BEGINPLAYANSWER\nframes 5\n"
                               "shot decided.png\nclose\nwait CLIENTEXITANSWER\n";
    ASSERT_EQ(craps.Run(script, SceneKnobs(c.seed)), 0) << craps.Record();

    const std::vector<TrafficLine> traffic = craps.Traffic();
    // The third BEGINPLAY is followed directly by ENDPLAY, because the window is closed before a
    // roll. The list is compared whole, so a repeated or missing command fails as well.
    EXPECT_EQ(TakenCommands(traffic, kUp),
              (std::vector<std::string>{"CLIENTINIT", "BEGINPLAY", "ROLLDICE", "SENDRESULT",
                                        "ENDPLAY", "BEGINPLAY", "ROLLDICE", "SENDRESULT", "ENDPLAY",
                                        "BEGINPLAY", "ENDPLAY", "CLIENTEXIT"}));
    // An entry is the bet index and the stake, with index 0 written as "0@". The same $5 is sent
    // with both rolls although it is charged once, as the balances of 2995 and 3005 show.
    EXPECT_EQ(TakenValues(traffic, "ROLLDICE", "BET"),
              (std::vector<std::string>{"0@5.00$#0000", "0@5.00$#0000"}));
    const std::vector<std::string> results = TakenValues(traffic, "BETDATA", "RESULT");
    ASSERT_EQ(results.size(), 2u);
    // In a result, -1 means the bet is still undecided and -2 that it lost. A positive number is
    // what comes back with the stake included: 10 for a $5 Passline that wins even money.
    EXPECT_EQ(results[0].substr(0, results[0].find('#') + 1), "0@-1.000000$#");
    const std::vector<int> first = ResultNumbers(results[0]);
    ASSERT_EQ(first.size(), 16u);
    // The first two numbers are the dice, the third is the point and the fourth is 1 on a come-out
    // and 0 while a point is on. Seed 18 rolls 5 and 3, so both the sum and the point are 8.
    EXPECT_EQ(first[0] + first[1], c.point);
    EXPECT_EQ(first[2], c.point);
    EXPECT_EQ(first[3], 0) << "the point is on";
    EXPECT_EQ(results[1].substr(0, results[1].find('#') + 1), std::string(c.entry) + "#");
    const std::vector<int> second = ResultNumbers(results[1]);
    ASSERT_EQ(second.size(), 16u);
    EXPECT_EQ(second[3], 1) << "back to a come-out";
    // The flag is empty for the two plays that were rolled; only the play ended by leaving carries
    // a value.
    EXPECT_EQ(TakenValues(traffic, "ENDPLAY", "QUITFLAG"), (std::vector<std::string>{"", "", "0"}));
    EXPECT_EQ(WalletBalance(craps.ReadFile(craps.Tree().Wallet())), c.balance);

    const Scene bet = craps.Shot("bet.png");
    EXPECT_TRUE(ChipShown(craps, bet, kPassline, 1)) << "a $5 chip on the Passline";
    EXPECT_TRUE(PuckShown(craps, bet, 0, false));
    const Scene point = craps.Shot("point.png");
    EXPECT_TRUE(ChipShown(craps, point, kPassline, 1)) << "the Passline stays for the point";
    // Point 6 has box 3 and point 8 has box 4. A new case with another point needs its own box
    // here.
    const int box = c.point == 6 ? 3 : 4;
    EXPECT_TRUE(PuckShown(craps, point, box, true)) << "the ON puck on the point's box";
    const Scene decided = craps.Shot("decided.png");
    EXPECT_TRUE(SpotBare(craps, decided, kPassline)) << "the decided bet left the spot";
    EXPECT_TRUE(PuckShown(craps, decided, 0, false)) << "the OFF puck back home";
  }
}

TEST(CrapsEndToEnd, BetsArePlacedAndRemovedOnSeveralSpots) {
  CrapsTree craps;
  // Left clicks add a chip and right clicks take one off: the Field ends with two, the Place 6
  // with one and the Hardway 8 with none. The chips are $5 until key 1 changes them to $1 for Any
  // 7.
  const std::string script =
      "wait BEGINPLAYANSWER\nframes 5\n" + Click(kFieldId) + Click(kFieldId) + Click(kBig6Id) +
      Click(kPlaceWin6Id) + Click(kPlaceWin6Id) + RightClick(kPlaceWin6Id) + Click(kHardway8Id) +
      RightClick(kHardway8Id) + "key 1\n" + Click(kAny7Id) + Click(kAny7Id) + Click(kAny7Id) +
      "frames 3\nshot placed.png\nkey r\nwait BETDATA\n"
      "wait BEGINPLAYANSWER\nframes 5\nshot rolled.png\nclose\n"
      "wait CLIENTEXITANSWER\n";
  ASSERT_EQ(craps.Run(script, SceneKnobs(kComeOutSeven)), 0) << craps.Record();

  const std::vector<TrafficLine> traffic = craps.Traffic();
  // Entries run by bet index, not by the order of the clicks, with no separator between index and
  // stake: "3210.00" is $10 on bet 32. The removed Hardway 8 chip leaves no entry.
  EXPECT_EQ(TakenTag(traffic, "ROLLDICE", "BET"), "305.00$3210.00$355.00$573.00$#0000");
  const Scene placed = craps.Shot("placed.png");
  EXPECT_TRUE(ChipShown(craps, placed, kField, 1, 2)) << "two $5 chips on the Field";
  EXPECT_TRUE(ChipShown(craps, placed, kBig6, 1));
  // The Place bet is off on the come-out: its stack is topped by the OFF marker.
  EXPECT_TRUE(TopPieceShown(craps, placed, kPlaceWin6, 2, layout::kOffMarker));
  EXPECT_TRUE(ChipShown(craps, placed, kAny7, 0, 3)) << "three $1 chips on Any 7";
  EXPECT_TRUE(SpotBare(craps, placed, kHardway8)) << "the Hardway 8 chip came off again";

  // A come-out seven: Any 7 pays 4 to 1, Field and Big 6 lose, the Place bet
  // is off on the come-out and stays.
  const std::string result = TakenTag(traffic, "BETDATA", "RESULT");
  // "5715.000000" reads as bet 57 and 15.00: the $3 stake plus 12 won at 4 to 1. The Place bet's
  // -1 marks it as undecided, not lost.
  EXPECT_EQ(result.substr(0, result.find('#') + 1),
            "30-2.000000$32-2.000000$35-1.000000$5715.000000$#");
  const std::vector<int> dice = ResultNumbers(result);
  ASSERT_GE(dice.size(), 2u);
  EXPECT_EQ(dice[0] + dice[1], 7);
  // +12 on Any 7, -15 on Field and Big 6; the standing Place bet goes back.
  EXPECT_EQ(WalletBalance(craps.ReadFile(craps.Tree().Wallet())), "balance=2997.00");
  const Scene rolled = craps.Shot("rolled.png");
  // A won bet leaves its spot just as the lost ones do, so all three are bare.
  for (int bet : {kField, kBig6, kAny7}) EXPECT_TRUE(SpotBare(craps, rolled, bet)) << bet;
  EXPECT_TRUE(TopPieceShown(craps, rolled, kPlaceWin6, 2, layout::kOffMarker))
      << "the Place bet still stands";
}

TEST(CrapsEndToEnd, ABetOverALimitIsRefusedWithItsBox) {
  CrapsTree craps;
  // Of the four bet clicks only the first on the Passline is accepted. It lays the whole $500
  // table maximum at once, so the second Passline click and the Field click are both refused.
  const std::string script = "wait BEGINPLAYANSWER\nframes 5\nkey 4\n" + Click(kAnyCrapsId) +
                             "key 5\n" + Click(kPasslineId) + Click(kPasslineId) + Click(kFieldId) +
                             "frames 3\nshot limits.png\nkey r\n"
                             "wait BETANSWER\nwait BEGINPLAYANSWER\nframes 3\nclose\n"
                             "wait CLIENTEXITANSWER\n";
  ASSERT_EQ(craps.Run(script, SceneKnobs(kComeOutSeven)), 0) << craps.Record();

  const std::string record = craps.Record();
  EXPECT_TRUE(HasBox(record, "BET ERROR", "The maximum bet on Any Craps is $65 ")) << record;
  EXPECT_TRUE(HasBox(record, "BET ERROR", "You have bet your maximum")) << record;
  EXPECT_TRUE(HasBox(record, "BET ERROR", "The tables maximum is 500 dollars")) << record;
  // Only the accepted stake went to the server.
  EXPECT_EQ(TakenTag(craps.Traffic(), "ROLLDICE", "BET"), "0@500.00$#0000");
  // The seven on the come-out wins the Passline at even money: 3000 - 500 + 1000 = 3500. A refused
  // chip that was charged anyway would show here.
  EXPECT_EQ(WalletBalance(craps.ReadFile(craps.Tree().Wallet())), "balance=3500.00");
  const Scene limits = craps.Shot("limits.png");
  EXPECT_TRUE(ChipShown(craps, limits, kPassline, 4)) << "one $500 chip on the Passline";
  EXPECT_TRUE(SpotBare(craps, limits, kAnyCraps));
  EXPECT_TRUE(SpotBare(craps, limits, kField));
}

TEST(CrapsEndToEnd, TheOptionsDialogChangesWhatTheNextStartReads) {
  CrapsTree craps;
  // Voice off, Place bets working, no scroller; OK.
  const std::string first =
      "wait BEGINPLAYANSWER\nframes 5\n"
      "dialog uncheck 105;check 1012;uncheck 1011;press 1\nkey o\n"
      "frames 5\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(craps.Run(first, SceneKnobs(kComeOutSeven)), 0) << craps.Record();
  EXPECT_NE(craps.Record().find("dialog\tCraps Configuration"), std::string::npos);
  // The file is seven 16-bit words, low byte first. Voice is the first word, working Place bets
  // the second, the scroller the sixth and the markers the seventh, so only the second and the
  // last are 1 here.
  EXPECT_EQ(craps.ReadFile(craps.GameFile("Craps.cfg")),
            FileBytes({0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));

  // The next start works the Place bets on the come-out and shows them ON.
  const std::string second = "wait BEGINPLAYANSWER\nframes 5\n" + Click(kPlaceWin6Id) +
                             "frames 3\nshot working.png\nkey r\nwait BETANSWER\n"
                             "wait BEGINPLAYANSWER\nframes 3\nclose\nwait CLIENTEXITANSWER\n";
  // The second run must use the same tree, since it reads the options file that the first one
  // wrote.
  ASSERT_EQ(craps.Run(second, SceneKnobs(kComeOutSeven)), 0) << craps.Record();
  const std::vector<std::string> bets = TakenValues(craps.Traffic(), "ROLLDICE", "BET");
  ASSERT_FALSE(bets.empty());
  // The first digit after "#" is 1 now that the Place bets work on the come-out; with the default
  // options the same bet is sent with "#0000".
  EXPECT_EQ(bets.back(), "355.00$#1000");
  const Scene working = craps.Shot("working.png");
  // The marker counts as a piece, so one chip with its marker is a stack of two.
  EXPECT_TRUE(TopPieceShown(craps, working, kPlaceWin6, 2, layout::kOnMarker))
      << "the working Place bet carries the ON marker";
  const layout::Rect& panel = layout::kScrollerPanel;
  EXPECT_GT(craps.TableShare(working, panel.x, panel.y, panel.w, panel.h), 0.99)
      << "no scrolling text";
}

TEST(CrapsEndToEnd, HelpOpensTheGamesPage) {
  for (const char* status : {"ONLINE", "OFFLINE"}) {
    SCOPED_TRACE(status);
    CrapsTree craps;
    // The wallet's status has to be written before the start, as it decides whether the note about
    // the browser is shown.
    craps.Tree().WriteFile(craps.Tree().Wallet(),
                           std::string("name=Player\nstatus=") + status + "\nbalance=3000.00\n");
    // Four attempts should open three pages: the small p, the button and F1 count, the capital P
    // does not.
    const std::string script = "wait BEGINPLAYANSWER\nframes 5\nkey p\nkey P\n" +
                               Click(layout::kHelpButton) +
                               "key F1\nframes 5\nclose\n"
                               "wait CLIENTEXITANSWER\n";
    ASSERT_EQ(
        craps.Run(script, SceneKnobs(kComeOutSeven, {{"CASINO_HELP_SITE", "https://help.test"}})),
        0)
        << craps.Record();
    const std::string record = craps.Record();
    EXPECT_EQ(Occurrences(record, "open\thttps://help.test/help/cr.htm\n"), 3)
        << "p, the Help button and F1; not P";
    const bool note =
        record.find("box\tHelp\tThis will start your default web browser") != std::string::npos;
    // Comparing the two truths checks both ways: the note must appear when offline and must be
    // absent when online.
    EXPECT_EQ(note, std::string(status) == "OFFLINE");
  }
}

TEST(CrapsEndToEnd, AQuitWritesBothOptionsFiles) {
  struct Case {
    const char* what;
    std::string steps;
    const char* answers;
    const char* quitFlag;
    const char* balance;
  } cases[] = {
      {"Exit with nothing on the table", Click(layout::kExitButton), "", "0", "balance=3000.00"},
      {"Esc with a Passline on the point, Yes",
       Click(kPasslineId) + "key r\nwait BETDATA\n"
                            "wait BEGINPLAYANSWER\nframes 5\nkey ESCAPE\n",
       "yes", "1", "balance=2995.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CrapsTree craps;
    // No "close" step is added, because the case's own last step has to make the game quit.
    const std::string script =
        "wait BEGINPLAYANSWER\nframes 5\n" + c.steps + "wait CLIENTEXITANSWER\n";
    // Both cases share the seed, but only the second rolls. Its 5-3 sets point 8 and leaves the
    // Passline standing, so quitting then gives up the $5: flag 1 and 2995.00.
    ASSERT_EQ(
        craps.Run(script, SceneKnobs(kPointThenSevenOut, {{"CASINO_BOX_ANSWERS", c.answers}})), 0)
        << craps.Record();
    const std::vector<std::string> flags = TakenValues(craps.Traffic(), "ENDPLAY", "QUITFLAG");
    ASSERT_FALSE(flags.empty());
    // The last flag is the one sent on leaving; in the second case an earlier, rolled play has
    // sent its own ENDPLAY.
    EXPECT_EQ(flags.back(), c.quitFlag);
    EXPECT_EQ(WalletBalance(craps.ReadFile(craps.Tree().Wallet())), c.balance);
    // Maximised, animations, sound effects and music; the fifth word 0.
    EXPECT_EQ(craps.ReadFile(craps.Path("run/Casino.cfg")),
              FileBytes({1, 0, 1, 0, 1, 0, 1, 0, 0, 0}));
    // Voice, no working bets, scroller and markers.
    EXPECT_EQ(craps.ReadFile(craps.GameFile("Craps.cfg")),
              FileBytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}));
    EXPECT_FALSE(platform::FileExists(craps.GameFile("crdata.dat")));
  }
}

}  // namespace

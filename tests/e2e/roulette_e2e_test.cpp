// Roulette played through the real casino on the headless backend: the
// scripted player puts chips on the layout and spins, and each test reads
// the relayed traffic, the wallet, the record of boxes and sounds, the
// options file and the screenshots the game wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_piles.h"
#include "games/roulette/roulette_client.h"
#include "shell/graphics/byte_scramble.h"
#include "shell/graphics/dib.h"
#include "tests/e2e/roulette_e2e_support.h"

namespace {

namespace layout = roulette_layout;
using roulette::BetSpot;

constexpr int kDoubleZero = 37;

// A 640x480 screen: the game's window shows the scene at its corner, so the
// script's points are scene points. CASINO_SEED fixes the results.
EnvList Knobs(const char* seed, EnvList more = {}) {
  EnvList knobs = {{"CASINO_HEADLESS_SCREEN", "640x480"}, {"CASINO_SEED", seed}};
  knobs.insert(knobs.end(), more.begin(), more.end());
  return knobs;
}
constexpr const char* kFirstSpinFive = "23";  // the first result of this seed is 5

// ---- what a bet wins, told from the layout, not from the game's tables --------

const std::set<int> kRed = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};

struct Bet {
  BetSpot spot;
  int dollars;
  std::set<int> numbers;  // the results it wins on (37 = 00)
  int odds;               // to one
};

std::set<int> Range(int from, int to, int step = 1) {
  std::set<int> out;
  for (int n = from; n <= to; n += step) out.insert(n);
  return out;
}

std::set<int> Where(bool (*keep)(int)) {
  std::set<int> out;
  for (int n = 1; n <= 36; ++n) {
    if (keep(n)) out.insert(n);
  }
  return out;
}

// One chip of each bet kind: the inside ones and the zeros with $1, the
// outside ones with $5.
std::vector<Bet> EveryKindOfBet() {
  return {
      {94, 1, {17}, 35},                                         // straight 17
      {45, 1, {4, 5}, 17},                                       // split 4-5
      {61, 1, {7, 8, 9}, 11},                                    // street 7-9
      {39, 1, {1, 2, 4, 5}, 8},                                  // corner 1-2-4-5
      {185, 1, {0, kDoubleZero, 1, 2, 3}, 6},                    // the five numbers
      {163, 1, Range(31, 36), 5},                                // six-line 31-36
      {182, 1, {0}, 35},                                         // zero
      {183, 1, {0, kDoubleZero}, 17},                            // zero and double zero
      {184, 1, {kDoubleZero}, 35},                               // double zero
      {174, 5, Range(13, 24), 2},                                // second dozen
      {172, 5, Range(3, 36, 3), 2},                              // third column
      {176, 5, Range(1, 18), 1},                                 // low
      {177, 5, Range(2, 36, 2), 1},                              // even
      {178, 5, kRed, 1},                                         // red
      {179, 5, Where([](int n) { return !kRed.count(n); }), 1},  // black
      {180, 5, Range(1, 35, 2), 1},                              // odd
      {181, 5, Range(19, 36), 1},                                // high
  };
}

// The script steps that lay the bets, each with its chip.
std::string Lay(const std::vector<Bet>& bets) {
  std::string steps;
  for (const Bet& bet : bets) {
    int left = bet.dollars;
    for (int chip = 4; chip >= 0; --chip) {
      const int value = roulette::kChipValues[chip];
      if (left < value) continue;
      steps += ChooseChip(chip);
      for (; left >= value; left -= value) steps += ClickSpot(bet.spot);
    }
  }
  return steps;
}

std::string ExpectedBetList(std::vector<Bet> bets) {
  std::map<int, int> bySpot;
  for (const Bet& b : bets) bySpot[b.spot] += b.dollars;
  std::string list;
  for (auto [spot, dollars] : bySpot)
    list += std::to_string(spot) + "," + std::to_string(dollars) + ",";
  return list + "0,0";
}

// A "WINLIST" read: the result and the win of each spot.
struct Wins {
  int result = -1;
  std::map<int, long> bySpot;
};
Wins ReadWins(const std::string& text) {
  Wins w;
  std::vector<long> numbers;
  const char* p = text.c_str();
  while (*p) {
    char* end = nullptr;
    numbers.push_back(std::strtol(p, &end, 10));
    if (end == p) break;
    p = *end == ',' ? end + 1 : end;
  }
  if (numbers.empty()) return w;
  w.result = static_cast<int>(numbers[0]);
  for (size_t i = 1; i + 1 < numbers.size() && numbers[i] != 0; i += 2)
    w.bySpot[numbers[i]] = numbers[i + 1];
  return w;
}

// What the bets win on a result by the odds table: the win without the
// stake of each winning spot.
std::map<int, long> Due(const std::vector<Bet>& bets, int result) {
  std::map<int, long> due;
  for (const Bet& b : bets) {
    if (b.numbers.count(result)) due[b.spot] += static_cast<long>(b.dollars) * b.odds;
  }
  return due;
}

// Cents of a "%lf" or "balance=" amount.
long Cents(const std::string& text) {
  const size_t eq = text.find('=');
  return std::lround(std::strtod(text.c_str() + (eq == std::string::npos ? 0 : eq + 1), nullptr) *
                     100);
}

// Plays `spins` spins of the same bets (Space lays them again), then quits.
std::string SpinsOf(const std::vector<Bet>& bets, int spins, int resultSeconds) {
  std::string script = "wait BEGINPLAYANSWER\nframes 5\n" + Lay(bets) + "frames 3\nshot laid.png\n";
  for (int i = 0; i < spins; ++i) {
    if (i > 0) script += "key SPACE\nwait BEGINPLAYANSWER\nframes 5\n";
    script += "key RETURN\nwait SPINANSWER\n";
    for (int s = 0; s < resultSeconds; ++s) script += "frames 50\nkey x\n";
  }
  return script + "frames 10\nclose\nwait CLIENTEXITANSWER\n";
}

// Checks every spin of a run against the odds table and the wallet; the
// spins that won anything.
int CheckSpins(const RouletteTree& roulette, const std::vector<Bet>& bets, int spins) {
  const std::vector<TrafficLine> traffic = roulette.Traffic();
  const std::vector<std::string> lists = TakenValues(traffic, "SPIN", "BETLIST");
  const std::vector<std::string> winLists = TakenValues(traffic, "SPINANSWER", "WINLIST");
  const std::vector<std::string> money = TakenValues(traffic, "BEGINPLAYANSWER", "MONEYAMOUNT");
  EXPECT_EQ(lists.size(), static_cast<size_t>(spins));
  EXPECT_EQ(winLists.size(), static_cast<size_t>(spins));
  EXPECT_GE(money.size(), static_cast<size_t>(spins));
  if (winLists.size() != static_cast<size_t>(spins) || money.size() < static_cast<size_t>(spins))
    return 0;
  long total = 0;
  for (const Bet& b : bets) total += b.dollars;
  long balance = Cents(money[0]);
  int won = 0;
  for (int i = 0; i < spins; ++i) {
    SCOPED_TRACE(winLists[i]);
    EXPECT_EQ(lists[i], ExpectedBetList(bets));
    const Wins w = ReadWins(winLists[i]);
    EXPECT_TRUE(w.result >= 0 && w.result <= kDoubleZero) << winLists[i];
    const std::map<int, long> due = Due(bets, w.result);
    EXPECT_EQ(w.bySpot, due);
    long returned = 0;
    for (const Bet& b : bets) {
      if (due.count(b.spot)) returned += b.dollars;  // the stake comes back with the win
    }
    for (auto [spot, win] : due) returned += win;
    balance += (returned - total) * 100;
    won += due.empty() ? 0 : 1;
    const std::string after =
        i + 1 < static_cast<int>(money.size()) ? money[i + 1] : roulette.Balance();
    EXPECT_EQ(Cents(after), balance) << "the wallet moves by the server's net, to the cent";
  }
  EXPECT_EQ(Cents(roulette.Balance()), balance);
  return won;
}

TEST(RouletteEndToEnd, EveryKindOfBetIsPaidByTheOddsTable) {
  RouletteTree roulette;
  roulette.WriteCasinoCfg(/*animations=*/0, /*soundEffects=*/1, /*music=*/0);
  const std::vector<Bet> bets = EveryKindOfBet();
  constexpr int kSpins = 5;
  ASSERT_EQ(roulette.Run(SpinsOf(bets, kSpins, 7), Knobs(kFirstSpinFive), 90000), 0)
      << roulette.Record();
  const int won = CheckSpins(roulette, bets, kSpins);
  // The win call-out plays for each winning spin only.
  EXPECT_EQ(Occurrences(roulette.Record(), "sound\t../wav/c_plyw.wav"), won);
  const std::vector<std::string> commands = ClientCommands(roulette.Traffic());
  ASSERT_GE(commands.size(), 4u);
  EXPECT_EQ(commands.front(), "CLIENTINIT");
  EXPECT_EQ(commands[commands.size() - 2], "ENDPLAY");
  EXPECT_EQ(commands.back(), "CLIENTEXIT");

  // The first result, 5, is called out as its number, colour and parity.
  const std::string record = roulette.Record();
  const size_t five = record.find("sound\t../wav/c_5.wav");
  ASSERT_NE(five, std::string::npos);
  EXPECT_LT(five, record.find("sound\t../wav/ro_red.wav"));
  EXPECT_LT(record.find("sound\t../wav/ro_red.wav"), record.find("sound\t../wav/ro_odd.wav"));

  // Every bet's pile stands on its spot.
  const Scene laid = roulette.Shot("laid.png");
  for (const Bet& b : bets) {
    const roulette::Point at = roulette::SpotPoint(b.spot);
    const int chip = b.dollars >= 5 ? 1 : 0;
    EXPECT_GT(roulette.SpriteShare(laid, roulette::kChipSprites[chip], at.x + 1 - 11, at.y - 8),
              0.6)
        << "the chip on spot " << b.spot;
  }
}

TEST(RouletteEndToEnd, AnimationsOnAndOffGiveTheSameSpins) {
  const std::vector<Bet> bets = {{94, 5, {17}, 35}, {178, 10, kRed, 1}, {39, 2, {1, 2, 4, 5}, 8}};
  std::vector<std::string> traffic[2];
  std::string balance[2];
  for (int animations : {1, 0}) {
    SCOPED_TRACE(animations);
    RouletteTree roulette;
    roulette.WriteCasinoCfg(animations, /*soundEffects=*/1, /*music=*/0);
    std::string script =
        "wait BEGINPLAYANSWER\nframes 5\n" + Lay(bets) + "key RETURN\nwait SPINANSWER\n";
    if (animations) script += "frames 120\nshot running.png\n";
    for (int s = 0; s < (animations ? 20 : 8); ++s) script += "frames 50\nkey x\n";
    script += "wait BEGINPLAYANSWER\nframes 5\nclose\nwait CLIENTEXITANSWER\n";
    ASSERT_EQ(roulette.Run(script, Knobs(kFirstSpinFive), 60000), 0) << roulette.Record();
    for (const TrafficLine& line : roulette.Traffic()) {
      if (line.taken) traffic[animations].push_back(line.direction + " " + line.text);
    }
    balance[animations] = roulette.Balance();
    CheckSpins(roulette, bets, 1);
    const std::string record = roulette.Record();
    EXPECT_EQ(Occurrences(record, "sound\t../wav/ro_roll.wav") > 0, animations == 1)
        << "the ball rolls only when shown";
    if (animations) {
      // Mid-run the close-up shows the wheel, not the table's panel.
      const Scene running = roulette.Shot("running.png");
      const sheet_layout::Rect& c = layout::kCloseUpArea;
      EXPECT_LT(roulette.TableShare(running, c.x, c.y, c.w, c.h), 0.3);
    }
  }
  EXPECT_EQ(traffic[0], traffic[1]);
  EXPECT_EQ(balance[0], balance[1]);
}

TEST(RouletteEndToEnd, ABetIsRefusedAtEachLimitWithItsBox) {
  RouletteTree roulette;
  roulette.WriteCasinoCfg(0, 1, 0);
  const std::string script =
      "wait BEGINPLAYANSWER\nframes 5\n" + ChooseChip(4) + ClickSpot(94) +     // $500 on a number
      ClickSpot(roulette::kRed) + ChooseChip(1) + ClickSpot(roulette::kRed) +  // $505 on red
      ClickSpot(roulette::kBlack) +                                            // $505 on the table
      ChooseChip(0) + ClickSpot(roulette::kOdd) + "key RETURN\nframes 5\n" +   // $1 on odd
      RightClickSpot(roulette::kOdd) + ChooseChip(1) + RightClickSpot(roulette::kRed) +
      "frames 3\nshot limits.png\nkey RETURN\nwait SPINANSWER\n" + EndResults(6) + ChooseChip(0) +
      ClickSpot(94) + "key RETURN\nframes 5\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(roulette.Run(script, Knobs("7")), 0) << roulette.Record();
  const std::string record = roulette.Record();
  for (const char* text : {"The maximum limit on a number is set to $100!",
                           "The maximum limit on all none numbers is set to $500!",
                           "The table's maximum is set to $500!",
                           "The minimum limit on all none numbers is set to $5!",
                           "The table's minimum is set to $5!"}) {
    EXPECT_TRUE(HasBox(record, "Roulette", text)) << text;
  }
  // Only what every limit allowed went to the server: $495 on red.
  EXPECT_EQ(TakenValues(roulette.Traffic(), "SPIN", "BETLIST"),
            std::vector<std::string>{"178,495,0,0"});
  EXPECT_EQ(Occurrences(record, "sound\t../wav/c_max.wav"), 2);
  const Scene limits = roulette.Shot("limits.png");
  const roulette::Point straight = roulette::SpotPoint(94);
  EXPECT_GT(roulette.TableShare(limits, straight.x - 8, straight.y - 6, 16, 12), 0.95)
      << "nothing on 17";
  const roulette::Point odd = roulette::SpotPoint(roulette::kOdd);
  EXPECT_GT(roulette.TableShare(limits, odd.x - 8, odd.y - 6, 16, 12), 0.95)
      << "the $1 came off odd";
}

TEST(RouletteEndToEnd, APayoutPileAboveTwentyNineChipsIsDrawnWhole) {
  RouletteTree roulette;
  roulette.WriteCasinoCfg(0, 0, 0);
  // Result 5: $100 on the straight 5 and on the splits 4-5, 5-6 and 2-5,
  // $82 on the split 5-8 and $1 on the six-line 1-6 win $9999, a pile of
  // 19 x $500, 4 x $100, 3 x $25, 4 x $5 and 4 x $1.
  const std::vector<Bet> bets = {{46, 100, {5}, 35},    {45, 100, {4, 5}, 17},
                                 {47, 100, {5, 6}, 17}, {40, 100, {2, 5}, 17},
                                 {52, 82, {5, 8}, 17},  {43, 1, Range(1, 6), 5}};
  const std::string script = "wait BEGINPLAYANSWER\nframes 5\n" + Lay(bets) +
                             ClickButton(roulette::kSpinButton) +
                             "wait SPINANSWER\nframes 200\nshot paid.png\n" + EndResults(4) +
                             "close\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(roulette.Run(script, Knobs(kFirstSpinFive)), 0) << roulette.Record();
  CheckSpins(roulette, bets, 1);
  ASSERT_EQ(ReadWins(TakenValues(roulette.Traffic(), "SPINANSWER", "WINLIST").at(0)).result, 5);
  const Scene paid = roulette.Shot("paid.png");
  // The 34th chip, a $1, tops the pile at (168, 332): centred 99 pixels up,
  // one pixel right (the offsets wrap after 29 chips).
  const roulette::Point pile = roulette::kPayoutPoint;
  EXPECT_GT(roulette.SpriteShare(paid, roulette::kChipSprites[0], pile.x + 1 - 11, pile.y - 99 - 8),
            0.9)
      << "the top of the payout pile";
  // The 30th chip, the last $5, shows its edge under the 31st.
  EXPECT_GT(roulette.SpriteShare(
                paid, {roulette::kChipSprites[1].x, roulette::kChipSprites[1].y + 13, 22, 3},
                pile.x + 1 - 11, pile.y - 87 - 8 + 13),
            0.6);
}

TEST(RouletteEndToEnd, TheOptionsDialogChangesWhatTheNextStartReads) {
  RouletteTree roulette;
  roulette.WriteCasinoCfg(1, 1, 1);
  const std::string first =
      "wait BEGINPLAYANSWER\nframes 5\ndialog uncheck 1008;uncheck 1009;press 1\nkey o\n"
      "frames 5\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(roulette.Run(first, Knobs("7")), 0) << roulette.Record();
  EXPECT_NE(roulette.Record().find("dialog\tRoulette Configuration"), std::string::npos);
  // Normal window, no animations, sound effects, no music; the fifth word 0.
  EXPECT_EQ(roulette.ReadFile(roulette.Path("run/Casino.cfg")),
            FileBytes({0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(platform::FileExists(roulette.GameFile("Roulette.cfg")))
      << "no options file of its own";

  // The next start spins without the wheel's run and plays no music.
  const std::vector<Bet> bets = {{178, 5, kRed, 1}};
  std::remove(roulette.Tree().Record().c_str());
  ASSERT_EQ(roulette.Run(SpinsOf(bets, 1, 6), Knobs("7")), 0) << roulette.Record();
  const std::string record = roulette.Record();
  EXPECT_EQ(record.find("sound\t../wav/ro_roll.wav"), std::string::npos);
  EXPECT_EQ(record.find("music\tplay"), std::string::npos);
  CheckSpins(roulette, bets, 1);
}

TEST(RouletteEndToEnd, HelpOpensTheGamesPage) {
  RouletteTree roulette;
  roulette.WriteCasinoCfg(0, 1, 0);
  const std::string script = "wait BEGINPLAYANSWER\nframes 5\n" +
                             ClickButton(roulette::kHelpButton) +
                             "key F1\nframes 5\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(roulette.Run(script, Knobs("7", {{"CASINO_HELP_SITE", "https://help.test"}})), 0)
      << roulette.Record();
  EXPECT_EQ(Occurrences(roulette.Record(), "open\thttps://help.test/help/ro.htm\n"), 2)
      << "the Help button and F1";
  EXPECT_EQ(Occurrences(roulette.Record(), "sound\t../wav/c_button.wav"), 1)
      << "one click for the button";
}

TEST(RouletteEndToEnd, QuittingDuringTheWheelRunLeavesAfterTheResults) {
  RouletteTree roulette;
  roulette.WriteCasinoCfg(1, 0, 0);
  const std::vector<Bet> bets = {{178, 5, kRed, 1}};
  const std::string script =
      "wait BEGINPLAYANSWER\nframes 5\n" + Lay(bets) +
      "key RETURN\nwait SPINANSWER\nframes 40\nkey ESCAPE\nwait CLIENTEXITANSWER 30000\n";
  ASSERT_EQ(roulette.Run(script, Knobs("7")), 0) << roulette.Record();
  const std::vector<std::string> commands = ClientCommands(roulette.Traffic());
  EXPECT_EQ(commands, (std::vector<std::string>{"CLIENTINIT", "BEGINPLAY", "SPIN", "ENDPLAY",
                                                "BEGINPLAY", "ENDPLAY", "CLIENTEXIT"}));
  CheckSpins(roulette, bets, 1);
  EXPECT_EQ(roulette.ReadFile(roulette.Path("run/Casino.cfg")),
            FileBytes({0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(RouletteEndToEnd, ASecondStartLeavesTheOptionsFileUntouched) {
  RouletteTree roulette;
  const std::string shared =
      FileBytes({0, 0, 1, 0, 0, 0, 0, 0, 7, 0});  // a write would clear the fifth word
  roulette.Tree().WriteFile(roulette.Path("run/Casino.cfg"), shared);
  const int casino = roulette.Start("", {{"CASINO_HEADLESS_SCREEN", "640x480"}});
  ASSERT_GT(casino, 0);
  ASSERT_TRUE(WaitUntil(15000, [&] { return FindWindow("Roulette", nullptr) != 0; }));
  const int second = roulette.Tree().StartGameAlone({}, "roulette");
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second, 10000), 0);
  EXPECT_EQ(roulette.ReadFile(roulette.Path("run/Casino.cfg")), shared);
  EXPECT_EQ(roulette.Record().find("box\t"), std::string::npos) << "it ends silently";
  platform::KillProcess(casino);
  WaitForExit(casino, 5000);
  if (HWND window = FindWindow("Roulette", nullptr))
    platform::KillProcess(static_cast<int>(GetWindowProcessId(window)));
}

TEST(RouletteEndToEnd, AStartWithoutItsResourcesEndsWithTheirBox) {
  struct Case {
    const char* file;
    const char* box;  // "" for none
  } cases[] = {
      {"res/btndata.dat", ""},
      {"res/data.dat", "Error:\\nFailed to load the bitmap data!"},  // as the record writes it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RouletteTree roulette;
    std::remove(roulette.GameFile(c.file).c_str());
    const int game = roulette.Tree().StartGameAlone({}, "roulette");
    ASSERT_GT(game, 0);
    EXPECT_EQ(WaitForExit(game, 10000), 0);
    const std::string record = roulette.Record();
    EXPECT_EQ(Occurrences(record, "box\t"), *c.box ? 1 : 0) << record;
    if (*c.box) {
      EXPECT_TRUE(HasBox(record, "Roulette", c.box)) << record;
    }
  }
}

// The sheet is stored under the byte scramble and read only so: the same
// picture unscrambled is refused by the reader, and the game ends with the
// sheet's box.
TEST(RouletteEndToEnd, TheSheetIsReadOnlyScrambled) {
  RouletteTree roulette;
  const std::string sheet = roulette.GameFile(roulette_layout::kSheetFile);
  std::string bytes = roulette.Tree().ReadFile(sheet);
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_FALSE(bytes[0] == 'B' && bytes[1] == 'M') << "the sheet on disk is plain";
  EXPECT_EQ(UnscrambleByte(static_cast<uint8_t>(bytes[0])), 'B');
  EXPECT_EQ(UnscrambleByte(static_cast<uint8_t>(bytes[1])), 'M');
  CDib scrambled;
  EXPECT_EQ(scrambled.LoadScrambled(sheet.c_str()), 1);
  EXPECT_EQ(scrambled.GetWidth(), roulette_layout::kSheetWidth);

  UnscrambleBytes(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
  roulette.Tree().WriteFile(sheet, bytes);
  CDib plain;
  dibError = nullptr;
  EXPECT_EQ(plain.LoadScrambled(sheet.c_str()), 0);
  ASSERT_NE(dibError, nullptr);
  EXPECT_STREQ(dibError, "Not a (windows) bitmap file");

  const int game = roulette.Tree().StartGameAlone({}, "roulette");
  ASSERT_GT(game, 0);
  EXPECT_EQ(WaitForExit(game, 10000), 0);
  const std::string record = roulette.Record();
  EXPECT_EQ(Occurrences(record, "box\t"), 1) << record;
  EXPECT_TRUE(HasBox(record, "Roulette", "Error:\\nFailed to load the bitmap data!")) << record;
}

}  // namespace

// The Baccarat client protocol: whole rounds against a scripted server (a
// natural, third cards, a player, a banker and a tie win, pushes), the
// self-press of the chosen chip, the totals' pause, the win texts, the
// leave paths, every failure text with its fatal box, the check of "CARDS",
// and many rounds against the real Baccarat server.
#include "games/baccarat/baccarat_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "games/baccarat/baccarat_rules.h"
#include "games/baccarat/baccarat_server.h"
#include "games/baccarat/baccarat_view.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/comm/tag_list.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/restore/playback.h"
#include "shell/restore/restore.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_test_support.h"
#include "tests/server_harness/client_harness.h"
#include "tests/server_harness/server_harness.h"

namespace baccarat {
namespace {

using harness::Message;
using harness::MessageText;
using State = BaccaratClientState;
using Tags = std::vector<std::pair<std::string, std::string>>;

// Goes through CTagList so that the text has the same form as a message of the channel. Serialize
// hands out a buffer that the caller must give back with FreeString, so it is copied into the
// string first.
std::string Text(const Tags& tags) {
  CTagList list;
  for (const auto& [name, value] : tags) list.Add(name.c_str(), value.c_str());
  char* text = list.Serialize();
  std::string result = text;
  FreeString(text);
  return result;
}
// The shortest good answer, with no data tags. It completes the ENDPLAY and CLIENTEXIT exchanges,
// while for BEGINPLAY it serves as an answer whose MONEYAMOUNT is missing.
std::string Ok(const char* command) {
  return MessageText({{"command", command}, {"answer", "ok"}});
}
// The error goes into errormsg, which the client repeats on the "SERVER:" line of its fatal box.
std::string FailAnswer(const char* command, const char* error) {
  return MessageText({{"command", command}, {"answer", "fail"}, {"errormsg", error}});
}

// MAXTABLE equals MAXBET here, so three stakes together may not pass 500 even when each one alone
// would be allowed. Tests of the separate limits set their own values in the record.
const std::string kInitAnswer = MessageText({{"command", "CLIENTINITANSWER"},
                                             {"answer", "ok"},
                                             {"MONEYAMOUNT", "3000.000000"},
                                             {"MINBET", "5.000000"},
                                             {"MAXBET", "500.000000"},
                                             {"MAXTABLE", "500.000000"}});
// The money is passed as text rather than cents, so that a failure case can also send an amount
// such as "-1.000000".
std::string BeginAnswer(const char* money) {
  return MessageText({{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", money}});
}

// A round with these six points (P1, P2, B1, B2, P3, B3), each on a card of
// its own, evaluated by the rules with the stakes.
BaccaratRound RoundOf(std::array<int, 6> points, BaccaratStakes stakes) {
  BaccaratRound r;
  std::vector<int32_t> used;
  // Each position takes the lowest code that has the wanted point and is still free. For the
  // points {7, 2, 3, 3, 4, 5} the two threes therefore become two different cards of the deck.
  for (int i = 0; i < kDealSize; ++i) {
    for (int32_t code = 0; code < kDeckSize; ++code) {
      if (BaccaratPoint(card_code::RankOfCode(code)) != points[i]) continue;
      // Without this check the points {2, 2, 4, 4, 9, 9} would put the same card down twice, and
      // the client refuses a deal that repeats a card.
      if (std::find(used.begin(), used.end(), code) != used.end()) continue;
      used.push_back(code);
      r.cards[i] = code;
      break;
    }
  }
  // A third card is laid for both sides above even if the rules draw none. After these two calls
  // such a card has become kNotDrawn, and the points, winner, result kind and win belong to the
  // cards and stakes given.
  CardRanksOfDeal(r.cards, r.points);
  EvaluateBaccarat(r, stakes);
  return r;
}
// Takes both values as ready text. The overload below formats a round and a balance in cents and
// then comes through here.
std::string DealAnswer(const std::string& cards, const std::string& money) {
  return Text(
      {{"command", "DEALANSWER"}, {"answer", "ok"}, {"CARDS", cards}, {"MONEYLEFT", money}});
}
// Turns cents into the dollar text of the protocol: 301000 becomes "3010.000000", since %lf prints
// six decimals.
std::string DealAnswer(const BaccaratRound& r, Cents moneyLeft) {
  char money[48];
  std::snprintf(money, sizeof money, "%lf", Dollars(moneyLeft));
  return DealAnswer(FormatCards(r), money);
}

// A view that records what the protocol asked of it and finishes at once.
std::vector<std::string>* viewLog = nullptr;
// Starts from the game's own view and replaces the steps the tests follow; anything not replaced
// keeps its first implementation. The lambdas capture nothing and reach the log through the global
// viewLog, which must therefore point to a log before the protocol takes a step.
BaccaratView RecordingView() {
  BaccaratView v = FirstBaccaratView();
  v.dealFirstCardsStep = [](int p1, int p2, int b1, int b2) {
    viewLog->push_back("deal " + std::to_string(p1) + " " + std::to_string(p2) + " " +
                       std::to_string(b1) + " " + std::to_string(b2));
    // A step is called again frame after frame until it reports its end. Returning 1 on the first
    // call lets the protocol go on without waiting for an animation.
    return 1;
  };
  // `which` tells the two displays of a round apart: 0 is the totals of the first two cards, 1 the
  // totals once the third cards are settled.
  v.showTotals = [](const BaccaratClientState*, int which) {
    viewLog->push_back("totals " + std::to_string(which));
  };
  v.eraseTotals = [](const BaccaratClientState*, int which) {
    viewLog->push_back("erase " + std::to_string(which));
  };
  v.sayTotals = [](const BaccaratClientState*) {
    viewLog->push_back("say");
    return 1;
  };
  // Called with both codes even if just one side draws; the other side's code is then kNotDrawn,
  // and the log line shows it as 100.
  v.dealThirdCardsStep = [](int p3, int b3) {
    viewLog->push_back("third " + std::to_string(p3) + " " + std::to_string(b3));
    return 1;
  };
  v.settleChipsStep = [](BaccaratClientState*) {
    viewLog->push_back("settle");
    return 1;
  };
  v.collectCardsStep = [](const BaccaratClientState*) {
    viewLog->push_back("collect");
    return 1;
  };
  v.redrawAllPiles = [](const BaccaratClientState*) { viewLog->push_back("piles"); };
  v.drawChipMarker = [](int chip) { viewLog->push_back("marker " + std::to_string(chip)); };
  return v;
}

// A press of the table as the input handler gets it.
struct Press {
  // programPress and enabled are copies taken at the moment of the press, because the client
  // changes its flag back afterwards. Either is -1 when there was no record or no button entry to
  // read.
  int id;
  int code;
  int programPress;
  int enabled;
};
std::vector<Press>* presses = nullptr;
// Stands in for the table's input handler, so a press is noted but lays no chip and chooses none.
// Tests that need stakes write them into the record with Lay instead.
void RecordPress(int, int, int code, int, int id) {
  ButtonEntry* b = ButtonAtId(id);
  presses->push_back(
      {id, code, baccaratClient ? baccaratClient->programPress : -1, b ? b->enabled : -1});
}

// Gives each test its own button table, view log, press log and client record, and puts the shared
// globals into a known state. It has no channel; the derived fixtures add one.
class ClientTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // All buttons begin disabled, so a button found enabled later was enabled by the code under
    // test.
    std::memset(buttons_, 0, sizeof buttons_);
    buttonForm = ButtonTableForm{};
    buttonForm.table = buttons_;
    buttonForm.size = baccarat_layout::kButtonCount;
    buttonForm.inputHandler = RecordPress;
    casinoCfg = CasinoCfg{};
    // Without animations the rounds do not spend frames on moving cards and chips.
    casinoCfg.animations = 0;
    card_table::cardTableCfg = card_table::CardTableCfg{};
    voiceOption = VoiceOption{card_table::GetVoiceOption, card_table::SetVoiceOption};
    restoreMode = 0;
    // An answer script from the environment of the test run must not decide how boxes are
    // answered, so the variable is removed before the script is reset.
    unsetenv("CASINO_BOX_ANSWERS");
    platform::detail::ResetBoxScript();
    platform::ClearRecordedBoxes();
    platform::ClearRecordedSounds();
    // The press log and the playback are shared by the whole program. A playback entry left by an
    // earlier test would keep the client from pressing its chip itself.
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    log_.clear();
    presses_.clear();
    // The pointers and the recording view are in place before the record is made, so anything
    // drawn or pressed from then on finds a log to write to.
    viewLog = &log_;
    presses = &presses_;
    baccaratView = RecordingView();
    s = NewBaccaratClientState();
    ASSERT_NE(s, nullptr);
    // The frame is told about the record as well, as it would be in the running program; TearDown
    // takes it out again before the record is deleted.
    ProgramFrame().clientState = s;
  }
  // Also called in the middle of a test by the loops that restart per case, always followed by
  // SetUp. The test framework then runs it once more for the last record, so it must leave
  // everything ready for another SetUp.
  void TearDown() override {
    ProgramFrame().clientState = nullptr;
    // The fixture owns the record. Deleting it also clears baccaratClient, so no global keeps
    // pointing at freed memory.
    DeleteClientState(s);
    s = nullptr;
    baccaratView = FirstBaccaratView();
    viewLog = nullptr;
    presses = nullptr;
    buttonForm = ButtonTableForm{};
    balanceForm = BalanceForm{};
    card_table::UseCardTable(nullptr);
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
  }

  // Indexes the table directly, so the id must be below kButtonCount.
  bool Enabled(int id) const { return buttons_[id].enabled != 0; }
  static int BoxCount() { return static_cast<int>(platform::RecordedBoxes().size()); }
  // Looks for the name anywhere in the recorded sound, so a path in front of "c_place.wav" does
  // not matter.
  static bool Played(const char* sound) {
    for (const auto& played : platform::RecordedSounds()) {
      if (played.sound.find(sound) != std::string::npos) return true;
    }
    return false;
  }
  // Amounts are in dollars. totalBets has to be set together with the three stakes, because the
  // record keeps it as their sum and nothing recomputes it here.
  void Lay(double player, double banker, double tie) {
    s->playerBet = player;
    s->bankerBet = banker;
    s->tieBet = tie;
    s->totalBets = player + banker + tie;
  }

  ButtonEntry buttons_[baccarat_layout::kButtonCount];
  std::vector<std::string> log_;
  std::vector<Press> presses_;
  // Null until SetUp has run and replaced at each restart, so helpers must read the member afresh
  // and not keep a copy of the pointer.
  BaccaratClientState* s = nullptr;
};

// The client on a channel whose link keeps what it sends; the test plays the
// server by handing texts to the channel.
class ClientProtocol : public ClientTable, public harness::ScriptedServer {
 protected:
  // ClientTable stands first among the bases so that the member s exists before it is handed to
  // ScriptedServer. It is still null at this point; SetUp fills it before the first step.
  ClientProtocol() : ScriptedServer(harness::ClientOf(BaccaratClientProtocol, s), {200, 200}) {}
  // Through "CLIENTINIT" and "BEGINPLAY" into the first frame of betting.
  void OpenBetting(const char* money = "3000.000000", const std::string& init = kInitAnswer) {
    // Waiting for the sent command first keeps the exchange in step: an answer is delivered once
    // the client has asked for it. A failed ASSERT in a helper like this leaves the helper, not
    // the test that called it.
    ASSERT_EQ(SentCommand(), "CLIENTINIT");
    Deliver(init);
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
    Deliver(BeginAnswer(money));
    // RunTo stops on reaching kBetting. The extra step runs the first frame of that state, in
    // which the buttons are enabled and the client presses its chip, and tests look at both right
    // after this call.
    RunTo(State::kBetting);
    Step();
  }
  // Lays the stakes and deals; the "DEAL" the client sent.
  Message Deal(double player, double banker, double tie) {
    // The stakes must be laid before the request, since the protocol tests them when it sees the
    // request and leaves it pending if they do not fit the limits.
    Lay(player, banker, tie);
    RequestAction(s, 'D');
    Message deal = Sent();
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return the message.
    EXPECT_STREQ(deal.Get("command"), "DEAL");
    return deal;
  }
  // The end of the round after the prompt: the next "BEGINPLAY".
  void FinishRound() {
    // Does what a click at the prompt does. Afterwards the client waits for BEGINPLAYANSWER, so a
    // test that plays on has to deliver a BeginAnswer next.
    continueRequested = 1;
    ASSERT_EQ(SentCommand(), "ENDPLAY");
    Deliver(Ok("ENDPLAYANSWER"));
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
  }
  void ExpectExit(int expectedCode) {
    int code = 0;
    // The final states take a few frames, each returning 0 while the client still runs. Five steps
    // are enough for them; a client that is still running after that leaves 0 here and fails the
    // comparison.
    for (int i = 0; i < 5 && code == 0; ++i) code = Step();
    EXPECT_EQ(code, expectedCode);
  }
};

TEST_F(ClientProtocol, ARoundFromTheBetToTheNextBeginPlayThenLeave) {
  // The balance of 3000 is sent twice, in CLIENTINITANSWER and again in BEGINPLAYANSWER; the
  // limits come with the first of the two.
  OpenBetting();
  EXPECT_DOUBLE_EQ(s->money, 3000);
  EXPECT_DOUBLE_EQ(s->minBet, 5);
  EXPECT_DOUBLE_EQ(s->maxBet, 500);
  EXPECT_DOUBLE_EQ(s->maxTable, 500);
  EXPECT_EQ(s->chipChoice, 1);  // the $5 chip
  EXPECT_EQ(s->chipValue, 5);
  EXPECT_TRUE(Played("c_place.wav"));
  EXPECT_STREQ(savedStatusText, "Place your bets please");
  // The client pressed the $5 chip itself, enabled and marked as its own.
  ASSERT_EQ(presses_.size(), 1u);
  // Button ids of the chips begin at 4, so chip choice 1 is button 5.
  EXPECT_EQ(presses_[0].id, 5);
  EXPECT_EQ(presses_[0].code, kLeftClick);
  EXPECT_EQ(presses_[0].programPress, 1);
  EXPECT_EQ(presses_[0].enabled, 1);
  // The flag covers just the press itself; if it stayed set, later presses by the player would
  // count as the client's own.
  EXPECT_EQ(s->programPress, 0);
  EXPECT_EQ(card_table::bettingOpen, 1);
  // The balance covers every chip; the areas and Exit take presses, Deal not yet.
  for (int id = kFirstChipButton; id <= kLastChipButton; ++id) EXPECT_TRUE(Enabled(id)) << id;
  for (int id : {kPlayerAreaButton, kBankerAreaButton, kTieAreaButton, kExitButton}) {
    EXPECT_TRUE(Enabled(id)) << id;
  }
  // No stake has been laid yet, so there is nothing to deal.
  EXPECT_FALSE(Enabled(kDealButton));
  EXPECT_FALSE(Enabled(kNewGameButton));

  // A Deal with a stake the table does not take stays pending.
  Lay(0, 0, 1);
  RequestAction(s, 'D');
  // A Tie stake of 1 is below the minimum of 5, so the step leaves both the state and the request
  // as they are and sends nothing.
  Step();
  EXPECT_EQ(s->state, State::kBetting);
  EXPECT_EQ(s->dealRequest, 1);

  // Player has 7 + 2 = 9 against 3 + 3 = 6. A natural ends the drawing, so the last two points, 4
  // and 5, are offered to RoundOf but not dealt.
  const BaccaratRound r = RoundOf({7, 2, 3, 3, 4, 5}, {1000, 0, 0});  // a natural 9
  ASSERT_EQ(r.cards[kP3], kNotDrawn);
  log_.clear();
  Message deal = Deal(10, 0, 0);
  // The order is Player, Banker, Tie, and an empty area is sent as 0.000000 rather than left out.
  EXPECT_STREQ(deal.Get("BETS"), "10.000000,0.000000,0.000000");
  EXPECT_EQ(card_table::bettingOpen, 0);
  EXPECT_EQ(s->dealRequest, 0);
  // From the moment of the deal the chips, areas, Deal, Exit and New game are all disabled, so the
  // stakes cannot change while the server's answer is awaited.
  for (int id = kFirstChipButton; id <= kNewGameButton; ++id) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_DOUBLE_EQ(s->lastPlayerBet, 10);
  // 3000 less the stake of 10 plus a win of 20, which includes the stake, gives 3010, or 301000
  // cents.
  Deliver(DealAnswer(r, 301000));
  RunTo(State::kWaitContinue);
  EXPECT_DOUBLE_EQ(s->money, 3010);
  EXPECT_EQ(s->resultKind, kPlayerPaid);
  EXPECT_EQ(s->cardsShown[kShownP1], r.cards[kP1]);
  EXPECT_EQ(s->cardsShown[kShownB2], r.cards[kB2]);
  EXPECT_EQ(s->cardsShown[kShownP3], kNotDrawn);
  // Shows the order of a round without third cards: the two-card totals are shown, spoken and
  // erased before the final totals appear, and the piles are drawn again last because one was
  // paid. No "third" entry may stand between them.
  const std::vector<std::string> shown = {
      "deal " + std::to_string(r.cards[kP1]) + " " + std::to_string(r.cards[kP2]) + " " +
          std::to_string(r.cards[kB1]) + " " + std::to_string(r.cards[kB2]),
      // clang-format off
      "totals 0", "say", "erase 0", "totals 1", "piles"};
  // clang-format on
  EXPECT_EQ(log_, shown);
  EXPECT_TRUE(Played("c_plyw.wav"));
  // The text names the gain and not the amount credited: 20 came back, of which 10 was the stake.
  EXPECT_STREQ(savedStatusText, "Press new game to continue - You won $10.00");
  EXPECT_EQ(s->statusString, "Press new game to continue - You won $10.00");
  EXPECT_TRUE(Enabled(kNewGameButton));
  EXPECT_TRUE(Enabled(kExitButton));

  log_.clear();
  platform::ClearRecordedSounds();
  FinishRound();
  // The table is cleared before ENDPLAY is sent: the chips are settled first, then the final
  // totals are erased, then the cards are collected.
  EXPECT_EQ(log_, (std::vector<std::string>{"settle", "erase 1", "collect"}));
  EXPECT_STREQ(savedStatusText, "");
  EXPECT_TRUE(Played("c_place.wav"));
  // The stakes of the finished round are gone, while lastPlayerBet below keeps the 10 of the last
  // dealt round.
  EXPECT_DOUBLE_EQ(s->playerBet, 0);
  EXPECT_DOUBLE_EQ(s->totalBets, 0);
  EXPECT_DOUBLE_EQ(s->lastPlayerBet, 10);
  EXPECT_EQ(clientStepCounter, 2);  // counted afresh from "BEGINPLAY": begun, sent
  Deliver(BeginAnswer("3010.000000"));
  RunTo(State::kBetting);
  // Leaving from the betting still closes the play the server has begun: ENDPLAY goes out first
  // and CLIENTEXIT follows once it is answered.
  RequestAction(s, 'E');
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(Ok("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "CLIENTEXIT");
  Deliver(Ok("CLIENTEXITANSWER"));
  ExpectExit(-1);
  EXPECT_EQ(BoxCount(), 0);
}

// The rounds of the table, each checked by its shown cards, its win text and
// its balance.
struct RoundCase {
  // The points are in message order (P1, P2, B1, B2, P3, B3), and the last two count only if the
  // rules draw them. Stakes are in cents, so 1000 is $10.
  const char* name;
  std::array<int, 6> points;
  BaccaratStakes stakes;
  int32_t resultKind;
  int32_t winner;
  // Whether each side is expected to draw. The test compares this with the rules before it looks
  // at the client.
  bool playerThird, bankerThird;
  const char* status;  // the prompt
  const char* sound;
};

TEST_F(ClientProtocol, EveryKindOfRoundShowsItsCardsWinTextAndBalance) {
  // The banker is paid less a twentieth: 20.00 gains 19.00, 17.00 gains 16.15 and 5.00 gains 4.75.
  // In the third-card case Player goes 5 + 4 = 9 and Banker 3 + 3 = 6. With Player drawing an 8, a
  // Banker 6 stands and beats 5 + 8 = 3. A Tie stake of 5.00 gains eight times that, 40.00.
  const RoundCase cases[] = {
      // clang-format off
      {"player natural", {7, 2, 3, 3, 1, 1}, {1000, 2000, 500}, kPlayerPaid, kPlayerWins, false,
       false, "Press new game to continue - You won $10.00", "c_plyw.wav"},
      {"banker natural, commission", {2, 2, 4, 4, 9, 9}, {0, 2000, 0}, kBankerPaid, kBankerWins,
       false, false, "Press new game to continue - You won $19.00", "ba_bnkw.wav"},
      {"banker commission cut to the cent", {2, 2, 4, 4, 9, 9}, {0, 1700, 0}, kBankerPaid,
       kBankerWins, false, false, "Press new game to continue - You won $16.15", "ba_bnkw.wav"},
      {"a third card to each side", {2, 3, 1, 2, 4, 3}, {0, 0, 2500}, kNothingPaid, kPlayerWins,
       true, true, "Press new game to continue ", "c_plyw.wav"},
      {"player draws, banker 6 stands", {2, 3, 3, 3, 8, 4}, {0, 500, 0}, kBankerPaid, kBankerWins,
       true, false, "Press new game to continue - You won $4.75", "ba_bnkw.wav"},
      {"player stands, banker draws", {6, 0, 2, 3, 9, 2}, {5000, 0, 0}, kNothingPaid,
       kBankerWins, false, true, "Press new game to continue ", "ba_bnkw.wav"},
      {"tie paid 8 to 1, the other stakes lost", {3, 4, 2, 5, 9, 9}, {1000, 2000, 500},
       kTiePaid, kTie, false, false, "Press new game to continue - You won $40.00", "ba_tiew.wav"},
      {"tie without a tie stake pushes", {3, 4, 2, 5, 9, 9}, {1000, 2000, 0}, kNothingPaid, kTie,
       false, false, "Press new game to continue ", "ba_tiew.wav"},
      // clang-format on
  };
  // The starting balance of each case and not a running one, since the client is built anew every
  // time and told 3000 again.
  Cents balance = 300000;
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A full restart per case: the old record goes, SetUp makes another, and Reconnect gives it a
    // fresh channel. Without it the states, logs and stakes of one case would leak into the next.
    ClientProtocol::TearDown();
    SetUp();
    Reconnect();
    OpenBetting();
    const BaccaratRound r = RoundOf(c.points, c.stakes);
    // These four checks are about the table of cases. If the rules disagree with a row, the test
    // stops here and does not blame the client.
    ASSERT_EQ(r.resultKind, c.resultKind);
    ASSERT_EQ(r.winner, c.winner);
    ASSERT_EQ(r.cards[kP3] != kNotDrawn, c.playerThird);
    ASSERT_EQ(r.cards[kB3] != kNotDrawn, c.bankerThird);
    // r.win includes the stakes that come back. In the first case 300000 - 3500 + 2000 gives
    // 298500 cents.
    const Cents left = balance - c.stakes.Total() + r.win;
    // Opening the betting has already drawn a chip marker and played sounds, which must not count
    // towards the round.
    log_.clear();
    platform::ClearRecordedSounds();
    Deal(Dollars(c.stakes.player), Dollars(c.stakes.banker), Dollars(c.stakes.tie));
    Deliver(DealAnswer(r, left));
    RunTo(State::kWaitContinue);
    EXPECT_EQ(CentsFromDollars(s->money), left);
    EXPECT_STREQ(savedStatusText, c.status);
    EXPECT_TRUE(Played(c.sound));
    const bool third = c.playerThird || c.bankerThird;
    // One call deals both third cards, so it is expected once if either side draws and not at all
    // if neither does.
    const std::string thirdCall =
        "third " + std::to_string(r.cards[kP3]) + " " + std::to_string(r.cards[kB3]);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), thirdCall), third ? 1 : 0);
    // The piles are drawn again just for a round that pays an area; when nothing is paid, stakes
    // returned by a tie included, this call is absent.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "piles"), c.resultKind != kNothingPaid ? 1 : 0);
    EXPECT_EQ(s->cardsShown[kShownP3], r.cards[kP3]);
    EXPECT_EQ(s->cardsShown[kShownB3], r.cards[kB3]);
    EXPECT_TRUE(Enabled(kNewGameButton));
    FinishRound();
  }
}

TEST_F(ClientProtocol, WithoutTheNewGameButtonThePromptSaysPressAnywhere) {
  // Set after SetUp has reset the kit's settings and before the client begins, so both rounds run
  // without the button.
  card_table::SetNewGameButton(false);
  OpenBetting();
  Deal(0, 0, 10);
  // Both sides have 7, and the 10 on Tie comes back as 90 with its stake, so the balance is 3000 -
  // 10 + 90 = 3080.
  Deliver(DealAnswer(RoundOf({3, 4, 2, 5, 9, 9}, {0, 0, 1000}), 308000));
  RunTo(State::kWaitContinue);
  EXPECT_STREQ(savedStatusText, "Press anywhere to continue - You won $80.00");
  EXPECT_FALSE(Enabled(kNewGameButton));
  FinishRound();
  Deliver(BeginAnswer("3080.000000"));
  RunTo(State::kBetting);
  Deal(10, 0, 0);
  Deliver(DealAnswer(RoundOf({2, 2, 4, 4, 9, 9}, {1000, 0, 0}), 306000));
  RunTo(State::kWaitContinue);
  // A lost round ends the prompt after "continue " with its trailing space, as the win text is
  // appended to it only when an area was paid.
  EXPECT_STREQ(savedStatusText, "Press anywhere to continue ");
  EXPECT_FALSE(Enabled(kNewGameButton));
}

TEST_F(ClientProtocol, WithoutVoiceTheTwoCardTotalsStayFortyFramesThenFifty) {
  // With the call-outs off, the protocol cannot wait for the voice to finish and counts frames
  // instead.
  card_table::SetVoiceSamples(false);
  OpenBetting();
  // Both passes use the same client, because the length of the pause depends on whether a round
  // has been played before: 40 frames in the first, 50 in the second.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Deal(10, 0, 0);
    Deliver(DealAnswer(RoundOf({7, 2, 3, 3, 1, 1}, {1000, 0, 0}), 301000));
    RunTo(State::kSayTotals);
    int frames = 0;
    // The count includes the step that leaves the state. The bound of 100 makes a pause that does
    // not end show up as a wrong count and not as a hanging test.
    while (s->state == State::kSayTotals && frames < 100) {
      Step();
      ++frames;
    }
    EXPECT_EQ(frames, round == 0 ? kFirstTotalsPause : kTotalsPause);
    // The view's spoken totals must not be asked for at all, even though the state is the one that
    // would speak them.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "say"), 0);
    RunTo(State::kWaitContinue);
    FinishRound();
    Deliver(BeginAnswer("3010.000000"));
    RunTo(State::kBetting);
  }
}

TEST_F(ClientProtocol, TheStartingChipFollowsTheBalance) {
  struct Case {
    const char* money;
    int chip;
    bool lowBox;
  };
  // The client starts with the $5 chip where the balance covers it, and 5.00 exactly is enough.
  // With 3.00 it falls back to chip 0, and 0.50 covers no chip. The warning appears in both of
  // these cases, which lie below the minimum bet of 5.
  for (const Case& c : {Case{"3000.000000", 1, false}, Case{"5.000000", 1, false},
                        Case{"3.000000", 0, true}, Case{"0.500000", kNoChip, true}}) {
    SCOPED_TRACE(c.money);
    ClientProtocol::TearDown();
    SetUp();
    Reconnect();
    const std::string init = MessageText({{"command", "CLIENTINITANSWER"},
                                          {"answer", "ok"},
                                          {"MONEYAMOUNT", c.money},
                                          {"MINBET", "5.000000"},
                                          {"MAXBET", "500.000000"},
                                          {"MAXTABLE", "500.000000"}});
    // The same balance is sent in both answers, yet the low-balance box is expected once.
    OpenBetting(c.money, init);
    EXPECT_EQ(s->chipChoice, c.chip);
    // With no affordable chip there is nothing to press, so the log stays empty and no marker is
    // drawn.
    EXPECT_EQ(presses_.size(), c.chip == kNoChip ? 0u : 1u);
    const bool marked =
        std::find(log_.begin(), log_.end(), "marker " + std::to_string(c.chip)) != log_.end();
    EXPECT_EQ(marked, c.chip != kNoChip);
    ASSERT_EQ(BoxCount(), c.lowBox ? 1 : 0);
    if (c.lowBox) {
      EXPECT_EQ(platform::RecordedBoxes()[0].text, "Your credit balance is low.");
      EXPECT_EQ(platform::RecordedBoxes()[0].title, "Baccarat");
    }
    EXPECT_TRUE(Enabled(kExitButton));  // a low balance only warns
  }
}

TEST_F(ClientProtocol, AReplayingPlaybackGivesTheChipPressItself) {
  // The entry is set so late that it does not fire during the test, but it keeps the playback
  // busy. The replayed log already holds the chip press of the earlier session, so pressing again
  // would count it twice.
  btnPlaybackClient.AddEntry(kFirstChipButton + 3, 100000, kLeftPressValue);  // not yet due
  OpenBetting();
  EXPECT_TRUE(presses_.empty());
  EXPECT_EQ(card_table::bettingOpen, 1);
}

TEST_F(ClientProtocol, ARestoredDealIsShownEvenWhenTheReplayLaidOtherStakes) {
  OpenBetting();
  // Switched on after the betting has opened, so that just the reading of the deal is affected. In
  // this mode the result and the win are not held to the stakes in the record.
  restoreMode = 1;
  Deal(10, 0, 0);  // the server dealt this round for 20 on Player
  // The server took 20 and credited 40, hence 3000 - 20 + 40 = 3020. The prompt below is reckoned
  // with the 10 in the record, 40 - 10, and so says 30.00.
  Deliver(DealAnswer(RoundOf({7, 2, 3, 3, 1, 1}, {2000, 0, 0}), 302000));
  RunTo(State::kWaitContinue);
  EXPECT_DOUBLE_EQ(s->money, 3020);  // the server's balance
  EXPECT_STREQ(savedStatusText, "Press new game to continue - You won $30.00");
  EXPECT_EQ(BoxCount(), 0);
  // TearDown does not touch restoreMode, so it is set back here for the tests that follow without
  // this fixture's SetUp.
  restoreMode = 0;
}

TEST_F(ClientProtocol, LeavingAtThePromptFinishesTheRoundFirst) {
  OpenBetting();
  Deal(0, 20, 0);
  // Banker's 6 loses to the natural 9, so the stake of 20 is gone and nothing is credited: 2980.
  Deliver(DealAnswer(RoundOf({7, 2, 3, 3, 1, 1}, {0, 2000, 0}), 298000));
  RunTo(State::kWaitContinue);
  platform::ClearRecordedSounds();
  log_.clear();
  // The leave request ends the prompt as a click would, so continueRequested need not be set.
  RequestAction(s, 'E');
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  EXPECT_EQ(log_, (std::vector<std::string>{"settle", "erase 1", "collect"}));
  Deliver(Ok("ENDPLAYANSWER"));
  // The round runs its normal course into the next BEGINPLAY even though the player is leaving.
  // The leave request survives the clearing of requests and is acted on when the betting is
  // reached, which sends a second ENDPLAY.
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  EXPECT_FALSE(Played("c_place.wav"));  // no call to bet on the way out
  Deliver(BeginAnswer("2980.000000"));
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(Ok("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "CLIENTEXIT");
  Deliver(Ok("CLIENTEXITANSWER"));
  ExpectExit(-1);
}

TEST(ClientRecord, NewRecordRequestsAndRoles) {
  // Works without the fixture, so this test has to undo the global effects of making a record
  // itself: the current record, the kit's binding and the balance display.
  BaccaratClientState* s = NewBaccaratClientState();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->state, 0);
  EXPECT_DOUBLE_EQ(s->money, 0);
  EXPECT_EQ(s->exitRequest, 0);
  EXPECT_STREQ(s->errorText, "No error");
  EXPECT_STREQ(s->resultText, "");
  EXPECT_EQ(s->statusString, "");
  EXPECT_EQ(s->chipChoice, kNoChip);
  EXPECT_EQ(baccaratClient, s);
  EXPECT_STREQ(card_table::Form().gameTitle, "Baccarat");
  // The balance display enables the chips 4 to 8, never Deal.
  for (int i = 0; i < kChipCount; ++i) EXPECT_EQ(balanceForm.chipIds[i], kFirstChipButton + i);
  RequestAction(s, 'D');
  RequestAction(s, 'E');
  // A letter other than 'D' and 'E' is ignored, so the two requests read 1 below and nothing else
  // happens.
  RequestAction(s, 'X');
  EXPECT_EQ(s->dealRequest, 1);
  EXPECT_EQ(s->exitRequest, 1);
  ClearRequests(s);
  EXPECT_EQ(s->dealRequest, 0);
  EXPECT_EQ(s->exitRequest, 1);
  s->dealRequest = 1;
  // The kit reaches dealRequest through the roles the game hands it. The two functions share a
  // name but not a namespace, and this call checks that the binding points at the right field.
  card_table::ClearRequests(s);  // the kit clears the same request
  EXPECT_EQ(s->dealRequest, 0);
  DeleteClientState(s);
  EXPECT_EQ(baccaratClient, nullptr);
  // DeleteClientState leaves the kit bound to this game, so the binding is taken off separately.
  card_table::UseCardTable(nullptr);
  balanceForm = BalanceForm{};
}

// ---------------------------------------------------------------------------
// Bets
// ---------------------------------------------------------------------------

TEST_F(ClientTable, BetsValidHoldsTheLimits) {
  // The table maximum is twice the maximum of one stake, so that a case can break one limit while
  // keeping the other.
  s->minBet = 5;
  s->maxBet = 500;
  s->maxTable = 1000;
  struct Case {
    double p, b, t;
    bool valid;
  };
  // 500 + 400 + 101 keeps each stake within 5 to 500 but makes 1001, one over the table's 1000,
  // while 400 + 400 + 200 just fits. A negative stake is not an empty one, so 10 with -5 fails on
  // the minimum. Parts of a dollar are allowed.
  for (const Case& c : {Case{0, 0, 0, false}, Case{5, 0, 0, true}, Case{4, 0, 0, false},
                        Case{0, 0, 1, false}, Case{0, 0, 6, true}, Case{500, 500, 0, true},
                        Case{501, 0, 0, false}, Case{500, 400, 101, false},
                        Case{400, 400, 200, true}, Case{10, -5, 0, false}, Case{5.5, 0, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.p << "/" << c.b << "/" << c.t);
    Lay(c.p, c.b, c.t);
    EXPECT_EQ(BetsValid(s), c.valid);
  }
}

TEST_F(ClientTable, TheChipStepsDownToWhatTheFreeBalanceCovers) {
  struct Case {
    double money, staked;
    int chosen, chip;
  };
  // What counts is money less stakes: 560 with 100 staked leaves 460, which covers chip 3 but not
  // chip 4. A choice that is covered is not raised (30 with chip 0). With none chosen, 30 brings
  // chip 2, while 3000 leaves it at none.
  for (const Case& c :
       {Case{3000, 0, 4, 4}, Case{60, 0, 4, 2}, Case{560, 100, 4, 3}, Case{560, 0, 4, 4},
        Case{24, 0, 2, 1}, Case{4, 0, 3, 0}, Case{0.5, 0, 0, kNoChip}, Case{100, 99.5, 1, kNoChip},
        Case{30, 0, kNoChip, 2}, Case{3000, 0, kNoChip, kNoChip}, Case{30, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.money << " chip " << c.chosen);
    s->money = c.money;
    Lay(c.staked, 0, 0);
    ChooseChip(s, c.chosen);
    // Cleared after the choice, so that the log holds just what SelectAffordableChip draws.
    log_.clear();
    SelectAffordableChip(s);
    EXPECT_EQ(s->chipChoice, c.chip);
    // The value has to follow the choice down, and to 0 with no chip; a stale value would let a
    // press lay more than the free balance covers.
    EXPECT_EQ(s->chipValue, c.chip == kNoChip ? 0 : kChipValues[c.chip]);
    const std::vector<std::string> drawn =
        c.chip == kNoChip ? std::vector<std::string>{}
                          : std::vector<std::string>{"marker " + std::to_string(c.chip)};
    EXPECT_EQ(log_, drawn);
  }
}

TEST_F(ClientTable, AreaButtonsLeaveOnlyExitAndTheAreas) {
  // Everything starts enabled, so a button found off was switched off by the call.
  for (auto& b : buttons_) b.enabled = 1;
  EnableAreaButtons();
  for (int id = 1; id < baccarat_layout::kButtonCount; ++id) {
    // Ids below the first chip button are outside the range the call handles and keep the flag
    // they had, which is on here.
    const bool on = id < kFirstChipButton || id == kExitButton ||
                    (id >= kPlayerAreaButton && id <= kTieAreaButton);
    EXPECT_EQ(Enabled(id), on) << id;
  }
}

TEST_F(ClientTable, RoundWinningsLeaveOutTheStakesThatCameBack) {
  struct Case {
    int32_t kind;
    double win;
    Cents winnings;
  };
  // Player: 20 - 10 = 10. Banker: 39 - 20 = 19. Tie: 45 - 5 = 40. In the last case 30 came back,
  // the pushed 10 and 20, but nothing was paid, so the winnings are 0.
  Lay(10, 20, 5);
  for (const Case& c : {Case{kPlayerPaid, 20, 1000}, Case{kBankerPaid, 39, 1900},
                        Case{kTiePaid, 45, 4000}, Case{kNothingPaid, 30, 0}}) {
    s->resultKind = c.kind;
    s->win = c.win;
    EXPECT_EQ(RoundWinnings(s), c.winnings) << c.kind;
  }
}

// ---------------------------------------------------------------------------
// "CARDS"
// ---------------------------------------------------------------------------

TEST(ClientMessages, EveryRoundTheRulesDealIsRead) {
  // A fixed seed makes the 2000 rounds the same in every run, so a failure can be repeated.
  CrtSrand(11);
  for (int i = 0; i < 2000; ++i) {
    BaccaratRound r;
    DealCards(r.cards, CrtRand);
    CardRanksOfDeal(r.cards, r.points);
    // Gives 0, 500 or 1000 cents on Player, 0, 700 or 1400 on Banker and 0 or 500 on Tie, a round
    // without stakes included. The braces fix the order of the three draws from left to right,
    // which keeps the sequence repeatable.
    const BaccaratStakes stakes{(CrtRand() % 3) * 500, (CrtRand() % 3) * 700,
                                (CrtRand() % 2) * 500};
    EvaluateBaccarat(r, stakes);
    DealtCards d;
    // The server's formatting and the client's reading are checked against each other here, with
    // the stakes given so that the result kind and win are held to the rules too.
    ASSERT_TRUE(ReadDealtCards(FormatCards(r).c_str(), &stakes, &d)) << FormatCards(r);
    for (int k = 0; k < kDealSize; ++k) {
      EXPECT_EQ(d.cards[k], r.cards[k]);
      EXPECT_EQ(d.points[k], r.points[k]);
    }
    EXPECT_EQ(d.resultKind, r.resultKind);
    EXPECT_EQ(d.win, r.win);
    EXPECT_EQ(d.winner, r.winner);
  }
}

// A "CARDS" text of the round with values replaced (index, value).
std::string CardsWith(const BaccaratRound& r, std::vector<std::pair<int, std::string>> changes) {
  // The fields are numbered from 0: 0 to 5 are the cards, 6 to 11 their points, 12 the result
  // kind, 13 the win and 14 the winner.
  const std::string text = FormatCards(r);
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // After the last comma find returns npos, and the length npos - start makes substr take the
    // rest, so the winner is kept as a field before the loop ends.
    fields.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Replaces whole fields without a range check, so an index must lie within 0 to 14.
  for (const auto& [index, value] : changes) fields[index] = value;
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + fields[i];
  return out;
}
std::string CardsWith(const BaccaratRound& r, int index, const std::string& value) {
  return CardsWith(r, {{index, value}});
}

// Shared by the direct test of ReadDealtCards and by the failure cases of the protocol, so a text
// added here is tested in both places. The first test also looks entries up by name.
std::vector<std::pair<const char*, std::string>> BadCards() {
  // P 2 + 3 draws an ace, B 6 + 0 stands: player 6, banker 6, a tie.
  const BaccaratRound drawn = RoundOf({2, 3, 6, 0, 1, 4}, {1000, 0, 500});
  // P 7 + 2 natural: nothing drawn.
  const BaccaratRound natural = RoundOf({7, 2, 3, 3, 1, 1}, {1000, 0, 500});
  const std::string all = FormatCards(natural);
  // Most entries spoil one field of a good round. "a card twice" changes two, so that the copied
  // card still stands beside its own point, 7. The win of 25 and the result kind 3 are well formed
  // and clash with the rules only once the stakes are known: 10 on Player must pay 20.
  return {
      {"fourteen values", all.substr(0, all.rfind(','))},
      {"sixteen values", all + ",0"},
      {"empty", ""},
      {"an empty value", CardsWith(natural, 3, "")},
      {"a word", CardsWith(natural, 0, "ace")},
      {"a sign", CardsWith(natural, 0, "+5")},
      {"a space", CardsWith(natural, 0, " 5")},
      {"a fraction", CardsWith(natural, 6, "7.0")},
      {"too large a number", CardsWith(natural, 0, "99999999999")},
      {"code 52", CardsWith(natural, 0, "52")},
      {"code -1", CardsWith(natural, 2, "-1")},
      {"a first card not drawn", CardsWith(natural, 1, "100")},
      {"a third card the rules do not draw", CardsWith(natural, 4, "38")},  // an ace, as its point
      {"a third card drawn shown as not", CardsWith(drawn, 4, "100")},
      {"a point of 10", CardsWith(natural, 10, "10")},
      {"a negative point", CardsWith(natural, 11, "-1")},
      {"a point not that of its card", CardsWith(natural, 6, "6")},
      {"a card twice", CardsWith(natural, {{1, std::to_string(natural.cards[0])}, {7, "7"}})},
      {"result kind 4", CardsWith(natural, 12, "4")},
      {"result kind -1", CardsWith(natural, 12, "-1")},
      {"result kind not the rules'", CardsWith(natural, 12, "3")},
      {"winner 3", CardsWith(natural, 14, "3")},
      {"winner not the rules'", CardsWith(natural, 14, "1")},
      {"a win not the rules'", CardsWith(natural, 13, "25.000000")},
      {"a win of no number", CardsWith(natural, 13, "nan")},
      {"a negative win", CardsWith(drawn, 13, "-45.000000")},
      {"a win of part of a cent", CardsWith(natural, 13, "20.001")},
  };
}

TEST(ClientMessages, CardsOutOfTheRulesAreRefused) {
  const BaccaratRound natural = RoundOf({7, 2, 3, 3, 1, 1}, {1000, 0, 500});
  const BaccaratStakes stakes{1000, 0, 500};
  DealtCards d;
  // The untouched text has to pass first; otherwise the refusals below would prove nothing.
  ASSERT_TRUE(ReadDealtCards(FormatCards(natural).c_str(), &stakes, &d));
  // The stakes decide the win: other stakes, another round.
  const BaccaratStakes others{2000, 0, 500};
  // With 20 on Player the rules give a win of 40, but the text says 20.
  EXPECT_FALSE(ReadDealtCards(FormatCards(natural).c_str(), &others, &d));
  // Without the stakes (a replay) the win is not held to them, the rest is.
  EXPECT_TRUE(ReadDealtCards(FormatCards(natural).c_str(), nullptr, &d));
  // The win and a result kind of 3 depend on what was staked, so without stakes neither can be
  // judged and both texts pass.
  EXPECT_TRUE(ReadDealtCards(CardsWith(natural, 13, "25.000000").c_str(), nullptr, &d));
  EXPECT_TRUE(ReadDealtCards(CardsWith(natural, 12, "3").c_str(), nullptr, &d));
  // These entries break rules that hold for any stakes, so they must be refused without them as
  // well.
  for (const char* stakeFree : {"a point not that of its card", "winner not the rules'", "code 52",
                                "a third card drawn shown as not", "a card twice"}) {
    bool found = false;
    for (const auto& [name, text] : BadCards()) {
      if (std::string(name) != stakeFree) continue;
      found = true;
      EXPECT_FALSE(ReadDealtCards(text.c_str(), nullptr, &d)) << name;
    }
    // Guards the lookup by name: if an entry of BadCards were renamed, the loop would find nothing
    // and otherwise pass in silence.
    EXPECT_TRUE(found) << stakeFree;
  }
  // Even without stakes the result kind may be just 3 or that of the winner. Kind 1 says the
  // banker was paid, while Player won this round.
  EXPECT_FALSE(
      ReadDealtCards(CardsWith(natural, 12, "1").c_str(), nullptr, &d));  // not the winner's
  for (const auto& [name, text] : BadCards()) {
    SCOPED_TRACE(name);
    DealtCards out;
    // A mark that no reading could leave behind, as the winner is 0, 1 or 2. Finding it intact
    // shows that a refused text does not touch the caller's record.
    out.winner = 77;
    EXPECT_FALSE(ReadDealtCards(text.c_str(), &stakes, &out)) << text;
    EXPECT_EQ(out.winner, 77);  // nothing written
  }
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

enum class At { kInit, kBegin, kDeal, kEnd, kQuit, kExit };

struct FailureCase {
  // Which wait of the protocol receives the bad answer.
  At at;
  std::string text;
  std::string client;
  const char* server;  // null: no SERVER line
};

// The text with one tag left out, or with its value replaced.
std::string Without(const std::string& text, const char* name) {
  CTagList list;
  list.Parse(text.c_str());
  Tags out;
  for (const CTag* t = list.First(); t; t = list.Next(t)) {
    // Tag names are compared without regard to case. The other tags keep their order and values.
    if (CompareNoCase(t->Name(), name) != 0) out.push_back({t->Name(), t->Value()});
  }
  return Text(out);
}
std::string With(const std::string& text, const char* name, const std::string& value) {
  CTagList list;
  list.Parse(text.c_str());
  Tags out;
  for (const CTag* t = list.First(); t; t = list.Next(t)) {
    // Replaces the value of a tag that is present; a tag the text lacks is not added.
    out.push_back({t->Name(), CompareNoCase(t->Name(), name) == 0 ? value : t->Value()});
  }
  return Text(out);
}

// The deal of the failure cases: stakes 10 on Player and 5 on Tie.
const BaccaratStakes kFailureStakes{1000, 0, 500};

std::vector<FailureCase> FailureCases() {
  // An answer that is "ok" but belongs to no request, so the refusal must come from the command
  // name.
  const std::string wrong = Ok("SOMETHINGELSE");
  const std::string deal = DealAnswer(RoundOf({7, 2, 3, 3, 1, 1}, kFailureStakes), 299500);
  // A missing tag and an unusable value have different texts. Amounts must be finite, not negative
  // and in whole cents, so "5.001", "nan" and "-500" fail. A minimum of 0 is refused, and so are a
  // MAXBET of 4 and a MAXTABLE of 4.99, which lie below the minimum of 5.
  std::vector<FailureCase> c = {
      // clang-format off
      {At::kInit, Ok("BEGINPLAYANSWER"), "CLIENTINITANSWER: Invalid answerstring: wanted CLIENTINITANSWER", nullptr},
      {At::kInit, FailAnswer("CLIENTINITANSWER", "DB_INVALID_DATA_ERR"), "WAITCLIENTINIT: Answer != ok", "DB_INVALID_DATA_ERR"},
      {At::kInit, Without(kInitAnswer, "MONEYAMOUNT"), "WAITCLIENTINITANSWER: Can't find tag MONEYAMOUNT", nullptr},
      {At::kInit, With(kInitAnswer, "MONEYAMOUNT", "lots"), "WAITCLIENTINITANSWER: Can't get moneyamount", nullptr},
      {At::kInit, With(kInitAnswer, "MONEYAMOUNT", "nan"), "WAITCLIENTINITANSWER: Can't get moneyamount", nullptr},
      {At::kInit, Without(kInitAnswer, "MINBET"), "WAITCLIENTINITANSWER: Can't find tag MINBET", nullptr},
      {At::kInit, With(kInitAnswer, "MINBET", "5.001"), "WAITCLIENTINITANSWER: Can't get minBet", nullptr},
      {At::kInit, With(kInitAnswer, "MINBET", "0"), "WAITCLIENTINITANSWER: Can't get minBet", nullptr},
      {At::kInit, Without(kInitAnswer, "MAXBET"), "WAITCLIENTINITANSWER: Can't find tag MAXBET", nullptr},
      {At::kInit, With(kInitAnswer, "MAXBET", "inf"), "WAITCLIENTINITANSWER: Can't get maxBet", nullptr},
      {At::kInit, With(kInitAnswer, "MAXBET", "4"), "WAITCLIENTINITANSWER: Can't get maxBet", nullptr},
      {At::kInit, Without(kInitAnswer, "MAXTABLE"), "WAITCLIENTINITANSWER: Can't find tag MAXTABLE", nullptr},
      {At::kInit, With(kInitAnswer, "MAXTABLE", "-500"), "WAITCLIENTINITANSWER: Can't get maxTable", nullptr},
      {At::kInit, With(kInitAnswer, "MAXTABLE", "4.99"), "WAITCLIENTINITANSWER: Can't get maxTable", nullptr},
      {At::kBegin, wrong, "WAITBEGINPLAY: Invalid answerstring: wanted BEGINPLAYANSWER", nullptr},
      {At::kBegin, FailAnswer("BEGINPLAYANSWER", "DB_CUSTOMER_NOT_FOUND_ERR"), "WAITBEGINPLAY: Answer != ok", "DB_CUSTOMER_NOT_FOUND_ERR"},
      {At::kBegin, Ok("BEGINPLAYANSWER"), "WAITBEGINPLAYANSWER: Can't find tag MONEYAMOUNT", nullptr},
      {At::kBegin, BeginAnswer("-1.000000"), "WAITBEGINPLAYANSWER: Can't get moneyAmount", nullptr},
      {At::kDeal, wrong, "WAITDEAL: Invalid answerstring: wanted DEALANSWER", nullptr},
      {At::kDeal, FailAnswer("DEALANSWER", "Invalid bet amount"), "WAITDEAL: Answer != ok", "Invalid bet amount"},
      {At::kDeal, Without(deal, "CARDS"), "WAITFIRSTDEAL: Can't find tag CARDS", nullptr},
      {At::kDeal, Without(deal, "MONEYLEFT"), "WAITDEAL: Can't find tag MONEYLEFT", nullptr},
      {At::kDeal, With(deal, "MONEYLEFT", "2995.0001"), "WAITDEAL: Can't get MONEYLEFT data", nullptr},
      {At::kDeal, With(deal, "MONEYLEFT", "-inf"), "WAITDEAL: Can't get MONEYLEFT data", nullptr},
      {At::kEnd, wrong, "WAITENDPLAYANSWER: Invalid answerstring: wanted ENDPLAYANSWER", nullptr},
      {At::kEnd, FailAnswer("ENDPLAYANSWER", "no"), "WAITENDPLAYANSWER: Answer != ok", "no"},
      {At::kQuit, wrong, "WAITENDPLAYQUITANSWER: Invalid answerstring: wanted ENDPLAYANSWER", nullptr},
      {At::kQuit, FailAnswer("ENDPLAYANSWER", "no"), "WAITENDPLAYQUITANSWER: Answer != ok", "no"},
      {At::kExit, wrong, "WAITCLIENTEXITANSWER: Invalid answerstring: wanted CLIENTEXITANSWER", nullptr},
      {At::kExit, MessageText({{"command", "CLIENTEXITANSWER"}, {"answer", "fail"}}), "WAITCLIENTEXITANSWER: Answer != ok", nullptr},
      // clang-format on
  };
  // Every "CARDS" the rules refuse ends the game with the same text.
  for (const auto& [name, cards] : BadCards()) {
    // The deal is good except for its CARDS tag, so the failure can come from nothing else.
    c.push_back({At::kDeal, With(deal, "CARDS", cards),
                 "WAITDEALANSWER: Can't convert cards and winamount", nullptr});
  }
  return c;
}

class ClientFailures : public ClientProtocol {
 protected:
  // Drives the client to the wait of `at` with good answers.
  void DriveTo(At at) {
    // Each target lies further along the same exchange, so the function returns as soon as the
    // wanted wait is reached and leaves its answer to the caller.
    ASSERT_EQ(SentCommand(), "CLIENTINIT");
    if (at == At::kInit) return;
    Deliver(kInitAnswer);
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
    if (at == At::kBegin) return;
    Deliver(BeginAnswer("3000.000000"));
    RunTo(State::kBetting);
    // kQuit and kEnd both wait for ENDPLAYANSWER but are different states with different failure
    // texts. This one is reached by leaving from the betting, kEnd by finishing a round.
    if (at == At::kQuit || at == At::kExit) {
      RequestAction(s, 'E');
      ASSERT_EQ(SentCommand(), "ENDPLAY");
      if (at == At::kQuit) return;
      Deliver(Ok("ENDPLAYANSWER"));
      ASSERT_EQ(SentCommand(), "CLIENTEXIT");
      return;
    }
    Deal(Dollars(kFailureStakes.player), Dollars(kFailureStakes.banker),
         Dollars(kFailureStakes.tie));
    if (at == At::kDeal) return;
    Deliver(DealAnswer(RoundOf({7, 2, 3, 3, 1, 1}, kFailureStakes), 299500));
    RunTo(State::kWaitContinue);
    continueRequested = 1;
    ASSERT_EQ(SentCommand(), "ENDPLAY");
  }
};

TEST_F(ClientFailures, EachFailureShowsItsTextsAndEnds) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.client + " after " + c.text);
    // Each failure ends the client for good, so every case needs a new record and a new channel.
    ClientFailures::TearDown();
    SetUp();
    Reconnect();
    DriveTo(c.at);
    // Driving to the wait has already used the view; cleared here, the log shows what the bad
    // answer alone causes.
    log_.clear();
    Deliver(c.text);
    // One step reads the answer and must go straight to the failure state.
    Step();
    ASSERT_EQ(s->state, State::kFailWrite);
    EXPECT_EQ(s->errorText, c.client);
    // A message left in the channel after a failure would hold its buffer and be taken for the
    // next answer.
    EXPECT_EQ(channel().recvAllocated, RECV_EMPTY);  // the bad message is released
    ExpectExit(-2);
    ASSERT_EQ(BoxCount(), 1);
    const auto& box = platform::RecordedBoxes()[0];
    EXPECT_EQ(box.title, "FATAL ERROR");
    // The SERVER line is added when the server gave an errormsg. The kExit case answers "fail"
    // without one and so expects a single line.
    std::string expected = "CLIENT: " + c.client;
    if (c.server) expected += std::string("\nSERVER: ") + c.server;
    EXPECT_EQ(box.text, expected);
    EXPECT_TRUE(log_.empty());  // nothing of a refused deal is shown
  }
}

TEST_F(ClientFailures, AStateOutsideTheTableEndsAsAFailure) {
  DriveTo(At::kBegin);
  // The states run from 0 to 33, so 40 matches none of them. The client must end with the fatal
  // box rather than stand still for ever.
  s->state = 40;
  Step();
  EXPECT_EQ(s->state, State::kFailWrite);
  ExpectExit(-2);
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "FATAL ERROR");
}

// ---------------------------------------------------------------------------
// Against the real server
// ---------------------------------------------------------------------------

class AgainstServer : public ClientTable, public harness::ClientServerPair {
 protected:
  // The lambda refers to `server`, which is constructed after the base classes. That works because
  // the pair just stores the function here and calls it from Frame, when the fixture is complete.
  AgainstServer()
      : ClientServerPair(harness::ClientOf(BaccaratClientProtocol, s), [this](CComm* channel) {
          return BaccaratServerProtocol(&server, channel, 1);
        }) {}
  void SetUp() override {
    ClientTable::SetUp();
    // The server keeps the player's money in this global. It is set after the base SetUp and
    // before the first frame, in which the client asks for it.
    accountBalance = 3000.0;
  }

  BaccaratServerState server{};
};

TEST_F(AgainstServer, ManyRoundsKeepTheClientsMoneyOnTheServersBooks) {
  // The cards and the stakes come from one seeded generator, so adding or removing a draw anywhere
  // in the loop changes all the rounds after it.
  CrtSrand(19);
  card_table::SetVoiceSamples(CrtRand() % 2 == 0);
  // In cents. Zero stands twice so that areas are often left empty, and 700 is there for a
  // commission that is not in whole dollars. The Tie stake is drawn from the first four entries,
  // at most 1000.
  static const Cents kStakes[] = {0, 0, 500, 1000, 2500, 5000, 10000, 700};
  int rounds = 0, ties = 0, tiesPaid = 0, bankerWins = 0, playerWins = 0, thirdCards = 0;
  // Lets the loop act once on entering a state and not again in each frame spent there.
  int lastState = -1;
  Cents before = 0, staked = 0;
  int code = 0;
  // The bound ends the test if client and server ever wait for each other; code is then still 0
  // and the check after the loop reports the state.
  for (int frame = 0; frame < 400000 && code == 0; ++frame) {
    code = Frame();
    const int state = s->state;
    if (state == State::kBetting && lastState != State::kBetting) {
      before = CentsFromDollars(s->money);
      // Stakes the table takes and the free balance covers, on all three areas.
      BaccaratStakes st;
      // Draws until the stakes fit the limits and the balance. If none of the 50 tries fits, st is
      // left empty, and the client leaves the table instead of dealing.
      for (int tries = 0; tries < 50; ++tries) {
        st = {kStakes[CrtRand() % 8], kStakes[CrtRand() % 8], kStakes[CrtRand() % 4]};
        if (st.Total() > 0 && st.Total() <= before &&
            CheckBaccaratBets(st, {CentsFromDollars(s->minBet), CentsFromDollars(s->maxBet),
                                   CentsFromDollars(s->maxTable)})) {
          break;
        }
        st = {};
      }
      if (rounds == 300 || st.Total() == 0) {
        RequestAction(s, 'E');
      } else {
        staked = st.Total();
        Lay(Dollars(st.player), Dollars(st.banker), Dollars(st.tie));
        RequestAction(s, 'D');
      }
    }
    if (state == State::kWaitContinue && lastState != State::kWaitContinue) {
      ++rounds;
      ties += s->winner == kTie;
      tiesPaid += s->resultKind == kTiePaid;
      bankerWins += s->winner == kBankerWins;
      playerWins += s->winner == kPlayerWins;
      thirdCards += s->cardsShown[kShownP3] != kNotDrawn || s->cardsShown[kShownB3] != kNotDrawn;
      const Cents money = CentsFromDollars(s->money);
      // The balance shown must equal the server's account to the cent after every round, so a
      // rounding difference is caught in the round where it arises.
      ASSERT_EQ(money, CentsFromDollars(accountBalance)) << "round " << rounds;
      // What came back is what the win text and the stakes say.
      const Cents back = money - (before - staked);
      Cents shownStakes = 0;
      if (s->resultKind == kPlayerPaid) shownStakes = CentsFromDollars(s->playerBet);
      if (s->resultKind == kBankerPaid) shownStakes = CentsFromDollars(s->bankerBet);
      // A paid tie returns the Tie stake with its winnings. A tie with no Tie stake pays nothing
      // but gives back the Player and Banker stakes.
      if (s->resultKind == kTiePaid || (s->resultKind == kNothingPaid && s->winner == kTie)) {
        shownStakes = s->resultKind == kTiePaid
                          ? CentsFromDollars(s->tieBet)
                          : CentsFromDollars(s->playerBet) + CentsFromDollars(s->bankerBet);
      }
      // Ties the server's money to the client's own reckoning: in the example a gain of 1000 plus
      // the returned stake of 1000 makes the 2000.
      ASSERT_EQ(back, RoundWinnings(s) + shownStakes) << "round " << rounds;
      if (s->resultKind != kNothingPaid) {
        EXPECT_NE(s->statusString.find("You won $" + FormatCents2(RoundWinnings(s))),
                  std::string::npos)
            << s->statusString;
      }
      continueRequested = 1;
    }
    lastState = state;
  }
  EXPECT_EQ(code, -1) << "state " << s->state << " " << s->errorText;
  // Leaving early for want of money would give a smaller number, so this also shows that the
  // balance lasted through the planned rounds.
  EXPECT_EQ(rounds, 300);
  // Makes sure that the seed produces each kind of round often enough for the checks in the loop
  // to mean something.
  EXPECT_GT(ties, 5);
  EXPECT_GT(tiesPaid, 1);
  EXPECT_GT(bankerWins, 50);
  EXPECT_GT(playerWins, 50);
  EXPECT_GT(thirdCards, 50);
  // Other boxes are allowed, such as the warning of a low balance.
  for (const auto& box : platform::RecordedBoxes()) EXPECT_NE(box.title, "FATAL ERROR") << box.text;
}

// The options dialog the card-table kit builds for this game.
TEST(BaccaratCardTable, TheOptionsDialogIsTheGames) {
  // The comparison itself is in the kit's test support; this game supplies its binding and the
  // title, numbers and label its dialog must have.
  card_table_test::ExpectConfigDialog(baccaratCardTable, "Baccarat Configuration", 151, 119,
                                      "&Enable new game button");
}

}  // namespace
}  // namespace baccarat

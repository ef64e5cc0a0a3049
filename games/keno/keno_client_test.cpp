// The Keno client protocol: plays of one, five and ten rounds against a
// scripted server, the default bet, the Play buttons and the credit rule, the
// results view and its ways out, the replay of the last numbers, every
// failure text with its fatal box (a server text of any length), and many
// plays against the real Keno server.
#include "games/keno/keno_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "games/keno/keno_rules.h"
#include "games/keno/keno_server.h"
#include "games/keno/keno_view.h"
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
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"
#include "tests/server_harness/client_harness.h"
#include "tests/server_harness/server_harness.h"

namespace keno {
namespace {

using harness::Message;
using harness::MessageText;
using State = KenoClientState;
using Tags = std::vector<std::pair<std::string, std::string>>;

// Serialize hands back a text the caller has to free, so it is copied into the string before
// FreeString takes it.
std::string Text(const Tags& tags) {
  CTagList list;
  for (const auto& [name, value] : tags) list.Add(name.c_str(), value.c_str());
  char* text = list.Serialize();
  std::string result = text;
  FreeString(text);
  return result;
}
std::string Ok(const char* command) {
  return MessageText({{"command", command}, {"answer", "ok"}});
}
std::string FailAnswer(const char* command, const std::string& error) {
  return Text({{"command", command}, {"answer", "fail"}, {"errormsg", error}});
}
// The amount stays a text, so the failure cases can also send one that is no balance, such as
// "lots" or "12.345".
std::string MoneyAnswer(const char* command, const char* money) {
  return MessageText({{"command", command}, {"answer", "ok"}, {"MONEYAMOUNT", money}});
}

// A drawn row that holds the hit numbers first and then numbers none of the
// marked ones.
std::vector<int> RowWith(const std::vector<int>& hitNumbers,
                         const std::vector<int>& marked = {5, 17, 42}) {
  // Fills up to 20 from 80 downward, passing over numbers already there and the marked ones.
  // RowWith({42, 5}) is 42, 5 and then 80 down to 63, so exactly two of 5, 17 and 42 are drawn. A
  // test that marks other numbers must pass them, or the filling could hit them.
  std::vector<int> row = hitNumbers;
  for (int n = 80; row.size() < 20; --n) {
    if (std::find(row.begin(), row.end(), n) == row.end() &&
        std::find(marked.begin(), marked.end(), n) == marked.end()) {
      row.push_back(n);
    }
  }
  return row;
}
// Joins the drawn numbers, the hits and the pay without checking that they agree, so that the
// failure cases can build lists the client has to refuse.
std::string WinList(const std::vector<int>& row, int hits, int pay) {
  std::string text;
  for (int n : row) text += std::to_string(n) + ",";
  return text + std::to_string(hits) + "," + std::to_string(pay);
}
// "SHOOTANSWER" with the rounds' win lists.
std::string ShootAnswer(const std::vector<std::string>& winLists) {
  // The tags count from WINLIST0. Fewer lists than rounds leave the later tags out, which is how
  // the case of an absent round is made.
  Tags t = {{"command", "SHOOTANSWER"}, {"answer", "ok"}};
  for (size_t r = 0; r < winLists.size(); ++r) {
    t.push_back({"WINLIST" + std::to_string(r), winLists[r]});
  }
  return Text(t);
}

// What the protocol asked of the view.
struct ViewLog {
  std::vector<std::string> calls;
  std::vector<double> balances;
  int drawFrames = 0;  // frames the one-round draw is held
  // The status text at each flush the protocol asked for.
  std::vector<std::string> flushedStatus;
};
// The view's functions capture nothing and reach the running test's log through this pointer.
// SetUp points it at the fixture's log and TearDown clears it.
ViewLog* viewLog = nullptr;

KenoView RecordingView() {
  KenoView v = FirstKenoView();
  v.showBalance = [](double b) { viewLog->balances.push_back(b); };
  // Notes the text as it stands at the flush: a prompt set but not flushed would be absent from
  // the list.
  v.flushText = [] { viewLog->flushedStatus.push_back(savedStatusText); };
  v.composeScrollerText = [](int kind, const KenoClientState*) {
    viewLog->calls.push_back("scroller " + std::to_string(kind));
  };
  v.showRoundResult = [](int what, const KenoClientState* s) {
    viewLog->calls.push_back("result " + std::to_string(what) + " hits " +
                             std::to_string(s->currentHits));
  };
  // Done on every third call, so the client has to stay in kDraw for three frames; the rows and
  // flashes below are done at once.
  v.stepKenoDraw = [](const KenoClientState*) { return ++viewLog->drawFrames % 3 == 0 ? 1 : 0; };
  v.stepRoundRow = [](const KenoClientState* s) {
    viewLog->calls.push_back("row " + std::to_string(s->roundIndex) + " win " +
                             std::to_string(s->currentWin));
    return 1;
  };
  v.stepRoundWinFlash = [](const KenoClientState* s) {
    viewLog->calls.push_back("flash " + std::to_string(s->roundIndex));
    return 1;
  };
  return v;
}

// The presses that reached the input handler, and a handler that acts on
// them as the table would: the bets, the number cells and the Play buttons.
std::vector<int> presses;
// Each press is noted before anything else, so presses also shows those that change nothing. A
// press on a marked number takes it away again, a locked board ignores the cells, and an eleventh
// number is refused. The Play buttons go to PlayRounds without asking whether they are enabled,
// which leaves its own checks to be tested.
void TableInput(int, int, int, int, int id) {
  presses.push_back(id);
  KenoClientState* s = kenoClient;
  if (!s) return;
  if (id >= kBetOneButton && id <= kBetTenButton) s->bet = BetOfButton(id, s->money);
  if (id >= kFirstCellButton && id <= kLastCellButton && !boardLocked) {
    const int n = id - kFirstCellButton + 1;
    if (s->marked[n]) {
      s->marked[n] = 0;
      --s->spots;
    } else if (s->spots < kKenoMaxSpots) {
      s->marked[n] = n;
      ++s->spots;
    }
  }
  if (id == kPlayOneButton) PlayRounds(s, 1);
  if (id == kPlayFiveButton) PlayRounds(s, 5);
  if (id == kPlayTenButton) PlayRounds(s, 10);
}

class ClientTable : public ::testing::Test {
 protected:
  // Several tests call TearDown and SetUp again inside a loop, so the globals a case may change
  // are set afresh here: the button table, the options, the recorded boxes and sounds, the
  // playback and the view.
  void SetUp() override {
    std::memset(buttons_, 0, sizeof buttons_);
    buttonForm = ButtonTableForm{};
    buttonForm.table = buttons_;
    buttonForm.size = keno_layout::kButtonCount;
    buttonForm.betFirst = kPlayOneButton;
    buttonForm.inputHandler = TableInput;
    buttonForm.inputBlocked = [] { return btnPlaybackClient.IsInputBlocked(); };
    casinoCfg = CasinoCfg{};
    casinoCfg.animations = 0;
    card_table::UseCardTable(&kKenoCardTable);
    card_table::cardTableCfg = card_table::CardTableCfg{};
    card_table::SetNewGameButton(true);
    restoreMode = 0;
    unsetenv("CASINO_BOX_ANSWERS");
    platform::detail::ResetBoxScript();
    platform::ClearRecordedBoxes();
    platform::ClearRecordedSounds();
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    btnPlaybackClient.received = 1;  // a message reached the client: no restore runs
    presses.clear();
    log_ = ViewLog{};
    viewLog = &log_;
    kenoView = RecordingView();
    s = NewKenoClientState();
    ASSERT_NE(s, nullptr);
    ProgramFrame().clientState = s;
  }
  void TearDown() override {
    // The frame lets go of the record before it is deleted, so it is not left with a pointer to
    // freed memory.
    ProgramFrame().clientState = nullptr;
    DeleteClientState(s);
    kenoView = FirstKenoView();
    viewLog = nullptr;
    buttonForm = ButtonTableForm{};
    card_table::UseCardTable(nullptr);
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
  }

  bool Enabled(int id) const { return buttons_[id].enabled != 0; }
  std::vector<int> EnabledIds() const {
    std::vector<int> ids;
    for (int id = 0; id < keno_layout::kButtonCount; ++id) {
      if (Enabled(id)) ids.push_back(id);
    }
    return ids;
  }
  static int BoxCount() { return static_cast<int>(platform::RecordedBoxes().size()); }
  static int TimesPlayed(const char* sound) {
    int n = 0;
    for (const auto& played : platform::RecordedSounds()) {
      n += played.sound.find(sound) != std::string::npos;
    }
    return n;
  }
  // The player marks numbers and presses, as the table's handler takes it.
  static void Mark(std::initializer_list<int> numbers) {
    // Number n is the cell kFirstCellButton + n - 1. Naming a number twice marks it and takes it
    // away again.
    for (int n : numbers) PressButtonKey(n + kFirstCellButton - 1, kLeftClick);
  }

  ButtonEntry buttons_[keno_layout::kButtonCount];
  ViewLog log_;
  KenoClientState* s = nullptr;
};

// The client on a channel whose link keeps what it sends; the test plays the
// server by handing texts to the channel.
class ClientProtocol : public ClientTable, public harness::ScriptedServer {
 protected:
  // ClientTable is the first base, so s exists here, but it is still null: the record is made in
  // SetUp. A test that repeats SetUp calls Reconnect before it goes on.
  ClientProtocol() : ScriptedServer(harness::ClientOf(KenoClientProtocol, s), {80, 400}) {}
  // Through "CLIENTINIT" and "BEGINPLAY" to the marking of numbers.
  void OpenBoard(const char* money = "100.000000") {
    // A failed ASSERT leaves only this helper, not the test that called it. The balance is given
    // in both answers, as the client takes it from each.
    ASSERT_EQ(SentCommand(), "CLIENTINIT");
    Deliver(MoneyAnswer("CLIENTINITANSWER", money));
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
    Deliver(MoneyAnswer("BEGINPLAYANSWER", money));
    RunTo(State::kMarking);
  }
  // 5, 17 and 42 at the bet chosen, and a press of Play for rounds rounds;
  // returns the "SHOOT".
  Message Shoot(int rounds, int bet = 0) {
    Mark({5, 17, 42});
    if (bet)
      PressButtonKey(bet == 1   ? kBetOneButton
                     : bet == 5 ? kBetFiveButton
                                : kBetTenButton,
                     kLeftClick);
    // One step lets Marking count the three marks and enable the Play buttons before one is
    // pressed.
    Step();
    PressButtonKey(rounds == 1   ? kPlayOneButton
                   : rounds == 5 ? kPlayFiveButton
                                 : kPlayTenButton,
                   kLeftClick);
    return Sent();
  }
  // The results view closed with New Game, then the next "BEGINPLAY".
  void NextGame(const char* money) {
    RunTo(State::kResults);
    RequestAction(s, 'N');
    ASSERT_EQ(SentCommand(), "ENDPLAY");
    Deliver(Ok("ENDPLAYANSWER"));
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
    Deliver(MoneyAnswer("BEGINPLAYANSWER", money));
    RunTo(State::kMarking);
  }
  int RunToEnd() {
    int code = 0;
    // Gives up after ten steps and then returns 0, so a client that does not end fails the
    // caller's check.
    for (int i = 0; i < 10 && code == 0; ++i) code = Step();
    return code;
  }
};

// Follows one game through: the $100 balance falls to $95 with the $5 stake and rises to $105 with
// the $10 return, then a second game is opened and left by quitting while numbers are marked.
TEST_F(ClientProtocol, OneRoundFromTheMarksToTheResultAndOut) {
  OpenBoard();
  EXPECT_DOUBLE_EQ(s->money, 100);
  EXPECT_EQ(presses, (std::vector<int>{kBetFiveButton}));  // above $5, no last bet
  EXPECT_EQ(s->bet, 5);
  EXPECT_EQ(boardLocked, 0);
  EXPECT_STREQ(savedStatusText, "Mark one to ten numbers and then press Play");
  std::vector<int> open = {kHelpButton,   kOptionsButton, kQuitButton,
                           kBetOneButton, kBetFiveButton, kBetTenButton};
  for (int id = kFirstCellButton; id <= kLastCellButton; ++id) open.push_back(id);
  EXPECT_EQ(EnabledIds(), open);
  EXPECT_EQ(log_.calls.front(), "scroller 0");

  // Two numbers keep Play off; the third turns on what the balance covers.
  Mark({5, 17});
  Step();
  EXPECT_FALSE(Enabled(kPlayOneButton));
  Mark({42});
  Step();
  EXPECT_EQ(playButtonsOff, 0);
  for (int id : {kPlayOneButton, kPlayFiveButton, kPlayTenButton}) EXPECT_TRUE(Enabled(id)) << id;
  // Taking a number away turns them off again.
  Mark({42});
  // Below three marks the client turns off the whole range from Play one on, then brings back
  // Quit, the bets and the cells.
  Step();
  EXPECT_EQ(playButtonsOff, 1);
  EXPECT_FALSE(Enabled(kPlayOneButton));
  EXPECT_TRUE(Enabled(kBetOneButton));
  Mark({42});
  Step();
  PressButtonKey(kPlayOneButton, kLeftClick);
  Message shoot = Sent();
  EXPECT_STREQ(shoot.Get("command"), "SHOOT");
  // The fields are the count of numbers, the bet, the rounds and ten places for numbers, unused
  // ones 0.
  EXPECT_STREQ(shoot.Get("BETLIST"), "3,5,1,5,17,42,0,0,0,0,0,0,0");
  EXPECT_EQ(s->spots, 3);
  EXPECT_DOUBLE_EQ(s->money, 95);  // the stake is off the shown balance
  EXPECT_EQ(boardLocked, 1);
  EXPECT_EQ(std::vector<int>(lastNumbers, lastNumbers + 10),
            (std::vector<int>{5, 17, 42, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s->sentSnapshot[17], 17);
  EXPECT_EQ(s->sentSnapshot[18], 0);
  for (int id = kPlayOneButton; id <= kLastCellButton; ++id) EXPECT_FALSE(Enabled(id)) << id;

  // 42 and 5 are drawn: 2 of 3 return $10 on the $5 bet.
  const std::vector<int> row = RowWith({42, 5});
  Deliver(ShootAnswer({WinList(row, 2, 10)}));
  RunTo(State::kResults);
  EXPECT_EQ(log_.drawFrames, 3);  // the draw runs until the view is done
  EXPECT_EQ(s->currentHits, 2);
  EXPECT_EQ(s->currentWin, 10);
  EXPECT_EQ(std::vector<int>(s->drawn[0], s->drawn[0] + 20), row);
  // Draw order, 42 before 5, not the order of the marks; -1 fills the rest.
  EXPECT_EQ(std::vector<int>(hitList, hitList + 11),
            (std::vector<int>{42, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(sparkleOn, 1);
  EXPECT_DOUBLE_EQ(s->money, 105);
  EXPECT_DOUBLE_EQ(log_.balances.back(), 105);
  EXPECT_EQ(s->lastBet, 5);
  EXPECT_EQ(s->lastSpots, 3);
  EXPECT_EQ(TimesPlayed("c_plyw.wav"), 1);
  EXPECT_NE(std::find(log_.calls.begin(), log_.calls.end(), "result 1 hits 2"), log_.calls.end());
  EXPECT_EQ(log_.calls.back(), "result 1 hits 2");
  EXPECT_STREQ(savedStatusText, "Press New Game to continue or space to replay the last numbers");
  // Each prompt goes to the window at once.
  ASSERT_FALSE(log_.flushedStatus.empty());
  EXPECT_EQ(log_.flushedStatus.back(), savedStatusText);
  EXPECT_NE(std::find(log_.flushedStatus.begin(), log_.flushedStatus.end(),
                      "Mark one to ten numbers and then press Play"),
            log_.flushedStatus.end());
  EXPECT_EQ(EnabledIds(),
            (std::vector<int>{kHelpButton, kOptionsButton, kQuitButton, kNewGameButton}));

  // New Game closes the play; the next game opens with the server's balance.
  NextGame("105.000000");
  // The four changes are 3 to 4, 4 to 5, 5 to 6 and 6 to 7; PlayBegins set the counter to 0 in the
  // first of them.
  EXPECT_EQ(clientStepCounter, 4);  // counted afresh from "BEGINPLAY": 3 to 7
  EXPECT_EQ(sparkleOn, 0);
  EXPECT_EQ(s->spots, 0);
  EXPECT_EQ(s->marked[5], 0);
  EXPECT_EQ(s->bet, 5);  // $5, then the last bet again
  EXPECT_EQ(presses.back(), kBetFiveButton);
  RequestAction(s, 'S');  // a request with no play pressed is dropped
  // No number is marked, so CheckPlay refuses and Marking clears the request instead of beginning
  // a "SHOOT".
  Step();
  EXPECT_EQ(s->state, State::kMarking);

  // Quitting while numbers are marked: "ENDPLAY" then "CLIENTEXIT".
  Mark({1, 2, 3});
  s->quitRequest = 1;
  // From marking, one "ENDPLAY" is enough; quitting on the results takes another game in between.
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(Ok("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "CLIENTEXIT");
  Deliver(Ok("CLIENTEXITANSWER"));
  EXPECT_EQ(RunToEnd(), -1);
  EXPECT_EQ(BoxCount(), 0);
}

// With five rounds at $1 the balance goes from $200 to $195, to $245 after round 1 and to $247
// after round 3; with ten it goes to $190, $240 and $242. Rounds count from 0.
TEST_F(ClientProtocol, FiveAndTenRoundsShowEveryRowAndMoveTheBalanceByEach) {
  for (int rounds : {5, 10}) {
    SCOPED_TRACE(rounds);
    TearDown();
    SetUp();
    Reconnect();
    OpenBoard("200.000000");
    Message shoot = Shoot(rounds, 1);
    EXPECT_EQ(std::string(shoot.Get("BETLIST")),
              "3,1," + std::to_string(rounds) + ",5,17,42,0,0,0,0,0,0,0");
    EXPECT_DOUBLE_EQ(s->money, 200 - rounds);
    // Round 1 hits all 3 ($50), round 3 hits 2 ($2), the rest nothing.
    std::vector<std::string> lists;
    for (int r = 0; r < rounds; ++r) {
      if (r == 1) lists.push_back(WinList(RowWith({5, 17, 42}), 3, 50));
      else if (r == 3) lists.push_back(WinList(RowWith({17, 5}), 2, 2));
      else lists.push_back(WinList(RowWith({}), 0, 0));
    }
    Deliver(ShootAnswer(lists));
    RunTo(State::kResults);
    EXPECT_EQ(s->multiRound, 1);
    EXPECT_EQ(s->currentWin, 52);  // the sum returned over the rounds
    EXPECT_DOUBLE_EQ(s->money, 200 - rounds + 52);
    std::vector<std::string> rows;
    for (const auto& call : log_.calls) {
      if (call.rfind("row", 0) == 0 || call.rfind("flash", 0) == 0) rows.push_back(call);
    }
    // One row and one flash per round, so round r has its row at 2r and its flash at 2r + 1.
    ASSERT_EQ(rows.size(), 2u * rounds);
    EXPECT_EQ(rows[2], "row 1 win 50");
    EXPECT_EQ(rows[3], "flash 2");  // the flash follows with the index moved on
    EXPECT_EQ(rows[6], "row 3 win 2");
    // The balance grows by each round's return as its row is complete.
    ASSERT_GE(log_.balances.size(), static_cast<size_t>(rounds));
    // The last calls of showBalance are one per round: for a multi-round play Settle sums the wins
    // but does not show the balance again.
    const std::vector<double> tail(log_.balances.end() - rounds, log_.balances.end());
    EXPECT_DOUBLE_EQ(tail[0], 200 - rounds);
    EXPECT_DOUBLE_EQ(tail[1], 200 - rounds + 50);
    EXPECT_DOUBLE_EQ(tail[rounds - 1], 200 - rounds + 52);
    // The sparkle is over the last round's hits: none.
    EXPECT_EQ(hitList[0], -1);
    EXPECT_EQ(s->currentRow, rounds - 1);
  }
}

TEST_F(ClientProtocol, PlayFiveAndTenNeedTheBalanceForEveryRound) {
  OpenBoard("30.000000");
  Mark({5, 17, 42});
  Step();
  EXPECT_TRUE(Enabled(kPlayOneButton));
  EXPECT_TRUE(Enabled(kPlayFiveButton));  // 5 x $5 = $25
  EXPECT_FALSE(Enabled(kPlayTenButton));  // 10 x $5 = $50
  // Refused for 5000 cents against 3000, and nothing in the record moves.
  EXPECT_EQ(PlayRounds(s, 10), -1);       // a press that reaches it anyway
  EXPECT_DOUBLE_EQ(s->money, 30);
  EXPECT_EQ(s->playRequest, 0);
  // $10 for five rounds is again $50 against $30, and seven rounds are no choice at all. Eleven
  // dollars fails in CheckPlay, so its own code comes back and not -1. One round at $10 fits and
  // leaves $20.
  s->bet = 10;
  EXPECT_EQ(PlayRounds(s, 5), -1);
  EXPECT_EQ(PlayRounds(s, 7), -1);
  s->bet = 11;
  EXPECT_EQ(PlayRounds(s, 1), kBetAboveMaximum);
  s->bet = 10;
  EXPECT_EQ(PlayRounds(s, 1), kPlayOk);
  EXPECT_DOUBLE_EQ(s->money, 20);
  EXPECT_EQ(s->rounds, 1);
  EXPECT_EQ(s->multiRound, 0);
  EXPECT_STREQ(Sent().Get("BETLIST"), "3,10,1,5,17,42,0,0,0,0,0,0,0");
}

TEST_F(ClientProtocol, TheDefaultBetFollowsTheBalanceAndTheLastBet) {
  struct Case {
    const char* money;
    int lastBet;
    std::vector<int> presses;
    int bet;
  };
  // The presses listed are what PressDefaultBet sends; the bet is what is left after the last of
  // them. At $4 with a last bet of $5, the first press falls back to $1 and the second asks for $1
  // outright. At $5 and at $0.50 nothing is pressed and the 5 set by InitTaken stands.
  const Case cases[] = {
      {"3.000000", 0, {kBetOneButton}, 1},
      {"7.000000", 10, {kBetFiveButton, kBetTenButton}, 5},  // $10 falls back to $5
      {"100.000000", 1, {kBetFiveButton, kBetOneButton}, 1},
      {"4.000000", 5, {kBetFiveButton, kBetOneButton}, 1},
      {"5.000000", 0, {}, 5},  // neither above nor below $5: the bet of the start
      {"0.500000", 0, {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    TearDown();
    SetUp();
    Reconnect();
    // Set before the opening, which does not touch it, to stand for an earlier play.
    s->lastBet = c.lastBet;
    OpenBoard(c.money);
    EXPECT_EQ(presses, c.presses);
    EXPECT_EQ(s->bet, c.bet);
  }
}

TEST_F(ClientProtocol, TheCreditRuleTakesTheButtonsAwayOnceBelowOneDollar) {
  OpenBoard("1.500000");
  EXPECT_TRUE(Enabled(kBetOneButton));
  s->money = 1.0;  // exactly $1 changes nothing
  Step();
  EXPECT_TRUE(Enabled(kBetOneButton));
  EXPECT_EQ(creditOk, 1);
  s->money = 0.5;
  Step();
  EXPECT_EQ(creditOk, 0);
  EXPECT_EQ(EnabledIds(), (std::vector<int>{kHelpButton, kOptionsButton, kQuitButton}));
  // Switched on by hand: if the rule ran on each frame below $1, the next step would switch it
  // off.
  buttons_[kBetOneButton].enabled = 1;
  Step();  // once only
  EXPECT_TRUE(Enabled(kBetOneButton));
}

TEST_F(ClientProtocol, ALowBalanceIsToldUnlessARestoreReplays) {
  // Both opening answers carry a zero balance, but only the one to "BEGINPLAY" brings up the box.
  OpenBoard("0.000000");
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "Your credit balance is low");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Keno");
  EXPECT_TRUE(Enabled(kQuitButton));

  TearDown();
  SetUp();
  Reconnect();
  // With the playback's input block on, the client leaves out the box and the welcome text; the
  // default bet's presses do not reach the handler either.
  btnPlaybackClient.playing = 1;  // a restore replays the round
  OpenBoard("0.000000");
  EXPECT_EQ(BoxCount(), 0);
  EXPECT_TRUE(presses.empty());  // the replay presses, not the protocol
  EXPECT_TRUE(std::find(log_.calls.begin(), log_.calls.end(), "scroller 0") == log_.calls.end());
}

// The request outlives the closed play: the client ends it, begins the next one and quits from its
// marking state, so two "ENDPLAY" come before "CLIENTEXIT".
TEST_F(ClientProtocol, QuittingOnTheResultsClosesThePlayAndTheNextGame) {
  OpenBoard();
  Shoot(1);
  Deliver(ShootAnswer({WinList(RowWith({}), 0, 0)}));
  RunTo(State::kResults);
  EXPECT_EQ(TimesPlayed("c_plyw.wav"), 0);
  EXPECT_DOUBLE_EQ(s->money, 95);
  s->quitRequest = 1;
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(Ok("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  Deliver(MoneyAnswer("BEGINPLAYANSWER", "95.000000"));
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(Ok("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "CLIENTEXIT");
  Deliver(Ok("CLIENTEXITANSWER"));
  EXPECT_EQ(RunToEnd(), -1);
}

TEST_F(ClientProtocol, WithoutTheNewGameOptionAnyKeyGoesOn) {
  card_table::SetNewGameButton(false);
  OpenBoard();
  Shoot(1);
  Deliver(ShootAnswer({WinList(RowWith({5}), 1, 0)}));
  RunTo(State::kResults);
  EXPECT_STREQ(savedStatusText, "Press any key, or space to replay the last numbers");
  EXPECT_FALSE(Enabled(kNewGameButton));
  Step();
  EXPECT_EQ(s->state, State::kResults);
  // Set after kResults is reached, because OpenResults clears it on entry.
  anyKeyPressed = 1;
  ASSERT_EQ(SentCommand(), "ENDPLAY");
}

TEST_F(ClientProtocol, SpaceMarksTheLastNumbersAndBetAgainAtTheNextGame) {
  OpenBoard();
  // Marked out of order, yet sent as 9, 33, 60, 80, since BuildBetList walks the numbers upward.
  Mark({9, 60, 33, 80});
  PressButtonKey(kBetTenButton, kLeftClick);
  Step();
  PressButtonKey(kPlayOneButton, kLeftClick);
  EXPECT_STREQ(Sent().Get("BETLIST"), "4,10,1,9,33,60,80,0,0,0,0,0,0");
  // The marked numbers are named because the filling starts at 80, which would otherwise be a hit
  // the list does not claim.
  Deliver(ShootAnswer({WinList(RowWith({}, {9, 33, 60, 80}), 0, 0)}));
  RunTo(State::kResults);
  // Set only now, since OpenResults clears it. The next OpenBoard acts on it once the balance has
  // come.
  replayRequest = 1;
  presses.clear();
  NextGame("90.000000");
  EXPECT_EQ(s->spots, 4);
  for (int n : {9, 33, 60, 80}) EXPECT_EQ(s->marked[n], n);
  EXPECT_EQ(s->bet, 10);
  // The replay used up the last bet and the snapshot, so the second call below returns at once and
  // leaves the four marks.
  EXPECT_EQ(s->lastBet, 0);
  EXPECT_EQ(s->sentSnapshot[9], 0);
  // The cells were pressed with the sound effects off, then the bet.
  EXPECT_EQ(presses.back(), kBetTenButton);
  EXPECT_EQ(casinoCfg.soundEffects, 1);
  // Nothing to replay without a play before.
  ReplayLastNumbers(s);
  EXPECT_EQ(s->spots, 4);
}

TEST(ClientRecord, ANewRecordAndItsRequests) {
  KenoClientState* s = NewKenoClientState();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->state, 0);
  EXPECT_DOUBLE_EQ(s->money, 0);
  EXPECT_EQ(s->bet + s->lastBet + s->spots + s->lastSpots + s->currentWin, 0);
  EXPECT_STREQ(s->errorText, "No error");
  EXPECT_EQ(boardLocked + playButtonsOff + creditOk, 3);
  EXPECT_EQ(kenoClient, s);
  RequestAction(s, 'N');
  RequestAction(s, 'S');
  RequestAction(s, 'E');
  // 'N' and 'S' set one flag each and 'E' sets none; a quit is not asked for through
  // RequestAction.
  EXPECT_EQ(s->newGameRequest + s->playRequest + s->quitRequest, 2);
  ClearRequests(s);
  EXPECT_EQ(s->newGameRequest + s->playRequest, 0);
  DeleteClientState(s);
  EXPECT_EQ(kenoClient, nullptr);
}

TEST(ClientRecord, CheckPlayAndTheBetsAPressSelects) {
  KenoClientState s;
  struct Case {
    int spots, bet, code;
  };
  // Each case is spots, bet and code. Two spots, eleven spots and an $11 bet are each one past a
  // limit; ten spots at $10 and three at $1 lie within them.
  for (const Case& c :
       {Case{2, 1, 3}, Case{11, 1, 4}, Case{3, 11, 2}, Case{10, 10, 0}, Case{3, 1, 0}}) {
    s.spots = c.spots;
    s.bet = c.bet;
    EXPECT_EQ(CheckPlay(s), c.code) << c.spots << " " << c.bet;
  }
  // Each press falls until the balance covers it: $10 with $7 stops at $5, with $3 at $1, with
  // $0.50 at none. $4.99 is 499 cents, one short of the $5 bet. A button that is no bet button
  // selects 0.
  EXPECT_EQ(BetOfButton(kBetTenButton, 7), 5);
  EXPECT_EQ(BetOfButton(kBetTenButton, 3), 1);
  EXPECT_EQ(BetOfButton(kBetTenButton, 0.5), 0);
  EXPECT_EQ(BetOfButton(kBetTenButton, 10), 10);
  EXPECT_EQ(BetOfButton(kBetFiveButton, 4.99), 1);
  EXPECT_EQ(BetOfButton(kBetOneButton, 1), 1);
  EXPECT_EQ(BetOfButton(kPlayOneButton, 100), 0);
}

TEST(ClientMessages, CollectHitsKeepsDrawOrderAndNeverMoreThanTen) {
  const int32_t marked[] = {5, 17, 42};
  int32_t row[kKenoDrawn];
  // The row runs from 80 down to 61 with 42 and 5 put in its places 3 and 11, so 17 is not drawn
  // and 42 comes first.
  for (int i = 0; i < kKenoDrawn; ++i) row[i] = 80 - i;
  row[3] = 42;
  row[11] = 5;
  int32_t out[kKenoMaxSpots + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(CollectHits(row, marked, 3, out), 2);
  EXPECT_EQ(out[0], 42);
  EXPECT_EQ(out[1], 5);
  EXPECT_EQ(out[2], -1);
  // Twenty copies of a marked number fill ten places and leave the end mark.
  int32_t copies[kKenoDrawn];
  std::fill(std::begin(copies), std::end(copies), 17);
  std::fill(std::begin(out), std::end(out), -1);
  EXPECT_EQ(CollectHits(copies, marked, 3, out), 10);
  EXPECT_EQ(out[9], 17);
  EXPECT_EQ(out[10], -1);
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

enum class At { kInit, kBegin, kShoot, kShootFive, kEnd, kQuit, kExit };

struct FailureCase {
  At at;
  std::string text;
  std::string client;
  const char* server;  // the errormsg shown, or null
};

std::vector<FailureCase> FailureCases() {
  const std::string wrong = Ok("SOMETHINGELSE");
  const std::vector<int> row = RowWith({5, 17});
  // This list passes the client's checks for a $5 bet on 5, 17 and 42. The three rows below are
  // copies that differ in one place.
  const std::string good = WinList(row, 2, 10);  // $5 on 5, 17, 42
  std::vector<int> repeat = row;
  // The last filling number becomes a second 5. In zero and high, place 7 held a filling number,
  // so the two hits stay right and only the range is broken.
  repeat[19] = repeat[0];
  std::vector<int> zero = row;
  zero[7] = 0;
  std::vector<int> high = row;
  high[7] = 81;
  // Four lists for five rounds: the read stops at WINLIST4.
  const std::string five = ShootAnswer({good, good, good, good});  // one round short
  const char* noList = "WAITSHOOTANSWER: Can't find tag WINLISTx";
  const char* badList = "WAITSHOOTANSWER: Can't get WINLIST data";
  // Each case names the wait it strikes, the answer sent, the client's text and the server's
  // errormsg, if one is shown. Three hits with $250 fails on the hits, since two are drawn, and
  // two hits with $20 fails on the pay alone.
  return {
      // clang-format off
      {At::kInit, Ok("BEGINPLAYANSWER"), "CLIENTINITANSWER: Invalid answerstring: wanted CLIENTINITANSWER", nullptr},
      {At::kInit, FailAnswer("CLIENTINITANSWER", "DB_INVALID_DATA_ERR"), "WAITCLIENTINIT: Answer != ok", "DB_INVALID_DATA_ERR"},
      {At::kInit, Ok("CLIENTINITANSWER"), "WAITCLIENTINITANSWER: Can't find tag MONEYAMOUNT", nullptr},
      {At::kInit, MoneyAnswer("CLIENTINITANSWER", "lots"), "WAITCLIENTINITANSWER: Can't get moneyamount", nullptr},
      {At::kInit, MoneyAnswer("CLIENTINITANSWER", "nan"), "WAITCLIENTINITANSWER: Can't get moneyamount", nullptr},
      {At::kBegin, wrong, "WAITBEGINPLAY: Invalid answerstring: wanted BEGINPLAYANSWER", nullptr},
      {At::kBegin, FailAnswer("BEGINPLAYANSWER", "DB_CUSTOMER_NOT_FOUND_ERR"), "WAITBEGINPLAY: Answer != ok", "DB_CUSTOMER_NOT_FOUND_ERR"},
      {At::kBegin, Ok("BEGINPLAYANSWER"), "WAITBEGINPLAYANSWER: Can't find tag MONEYAMOUNT", nullptr},
      {At::kBegin, MoneyAnswer("BEGINPLAYANSWER", "-1.000000"), "WAITBEGINPLAYANSWER: Can't get moneyAmount", nullptr},
      {At::kBegin, MoneyAnswer("BEGINPLAYANSWER", "12.345"), "WAITBEGINPLAYANSWER: Can't get moneyAmount", nullptr},
      {At::kShoot, wrong, "WAITSHOOTANSWER: Invalid answerstring: wanted SHOOTANSWER", nullptr},
      {At::kShoot, FailAnswer("SHOOTANSWER", "DB_NOT_ENOUGH_MONEY_ERR"), "WAITSHOOTANSWER: Answer != ok", "DB_NOT_ENOUGH_MONEY_ERR"},
      {At::kShoot, Ok("SHOOTANSWER"), noList, nullptr},
      {At::kShootFive, five, noList, nullptr},
      {At::kShoot, ShootAnswer({good.substr(0, good.rfind(','))}), badList, nullptr},
      {At::kShoot, ShootAnswer({good + ",0"}), badList, nullptr},
      {At::kShoot, ShootAnswer({"x"}), badList, nullptr},
      {At::kShoot, ShootAnswer({WinList(repeat, 2, 10)}), badList, nullptr},
      {At::kShoot, ShootAnswer({WinList(zero, 2, 10)}), badList, nullptr},
      {At::kShoot, ShootAnswer({WinList(high, 2, 10)}), badList, nullptr},
      {At::kShoot, ShootAnswer({WinList(row, 11, 10)}), badList, nullptr},  // more hits than spots
      // clang-format on
      {At::kShoot, ShootAnswer({WinList(row, -1, 10)}), badList, nullptr},
      {At::kShoot, ShootAnswer({WinList(row, 3, 250)}), badList,
       nullptr},  // two are drawn, not three
      {At::kShoot, ShootAnswer({WinList(row, 2, 20)}), badList,
       nullptr},  // the $5 table returns $10
      {At::kShootFive, ShootAnswer({good, good, good, WinList(repeat, 2, 10), good}), badList,
       nullptr},
      {At::kEnd, wrong, "WAITENDPLAYANSWER: Invalid answerstring: wanted ENDPLAYANSWER", nullptr},
      {At::kEnd, FailAnswer("ENDPLAYANSWER", "no"), "WAITENDPLAYANSWER: Answer != ok", "no"},
      {At::kQuit, wrong, "WAITENDPLAYQUITANSWER: Invalid answerstring: wanted ENDPLAYANSWER",
       nullptr},
      {At::kQuit, FailAnswer("ENDPLAYANSWER", "no"), "WAITENDPLAYQUITANSWER: Answer != ok", "no"},
      {At::kExit, wrong, "WAITCLIENTEXITANSWER: Invalid answerstring: wanted CLIENTEXITANSWER",
       nullptr},
      {At::kExit, MessageText({{"command", "CLIENTEXITANSWER"}, {"answer", "fail"}}),
       "WAITCLIENTEXITANSWER: Answer != ok", nullptr},
  };
}

class ClientFailures : public ClientProtocol {
 protected:
  void Restart() {
    TearDown();
    SetUp();
    Reconnect();
  }
  // Drives the client to the wait of `at` with good answers.
  void DriveTo(At at) {
    // Stops once the client has sent the command whose answer the case will spoil, with that
    // answer not yet delivered.
    ASSERT_EQ(SentCommand(), "CLIENTINIT");
    if (at == At::kInit) return;
    Deliver(MoneyAnswer("CLIENTINITANSWER", "100.000000"));
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
    if (at == At::kBegin) return;
    Deliver(MoneyAnswer("BEGINPLAYANSWER", "100.000000"));
    RunTo(State::kMarking);
    // kQuit and kEnd both wait on "ENDPLAY" but with different error texts: kQuit is reached by
    // quitting from marking, kEnd by New Game on the results.
    if (at == At::kQuit || at == At::kExit) {
      s->quitRequest = 1;
      ASSERT_EQ(SentCommand(), "ENDPLAY");
      if (at == At::kQuit) return;
      Deliver(Ok("ENDPLAYANSWER"));
      ASSERT_EQ(SentCommand(), "CLIENTEXIT");
      return;
    }
    ASSERT_STREQ(Shoot(at == At::kShootFive ? 5 : 1).Get("command"), "SHOOT");
    if (at == At::kShoot || at == At::kShootFive) return;
    Deliver(ShootAnswer({WinList(RowWith({}), 0, 0)}));
    RunTo(State::kResults);
    RequestAction(s, 'N');
    ASSERT_EQ(SentCommand(), "ENDPLAY");
  }
  void ExpectFatalBox(const std::string& text) {
    int code = 0;
    // The box comes some steps after the failure, and the loop ends as soon as a code other than 0
    // comes back. Five steps bound it.
    for (int i = 0; i < 5 && code == 0; ++i) code = Step();
    EXPECT_EQ(code, -2);
    ASSERT_EQ(BoxCount(), 1);
    const auto& box = platform::RecordedBoxes()[0];
    EXPECT_EQ(box.title, "FATAL ERROR");
    EXPECT_EQ(box.text, text);
  }
};

TEST_F(ClientFailures, EachFailureShowsItsTextsAndEnds) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.client + " on " + c.text);
    Restart();
    DriveTo(c.at);
    Deliver(c.text);
    // A bad list is found one step after the answer is taken, since kReadRounds is a state of its
    // own; so up to three steps are allowed. The loop stops at kFailWrite, before the box, while
    // the record can still be looked at.
    for (int i = 0; i < 3 && s->state != State::kFailWrite; ++i) Step();
    ASSERT_EQ(s->state, State::kFailWrite);
    EXPECT_EQ(s->errorText, c.client);
    EXPECT_EQ(channel().recvAllocated, RECV_EMPTY);  // the bad message is released
    std::string expected = "CLIENT: " + c.client;
    if (c.server) expected += std::string("\nSERVER: ") + c.server;
    ExpectFatalBox(expected);
  }
}

TEST_F(ClientFailures, ALongServerTextIsCutToTheBox) {
  // The head is 46 characters, which leaves 113 of the 159 for the server. A text of 100 fits
  // whole; 159 and 5000 are both cut to 113.
  for (size_t length : {size_t{100}, size_t{159}, size_t{5000}}) {
    SCOPED_TRACE(length);
    Restart();
    DriveTo(At::kShoot);
    const std::string server(length, 'E');
    Deliver(FailAnswer("SHOOTANSWER", server));
    Step();
    const std::string head = "CLIENT: WAITSHOOTANSWER: Answer != ok\nSERVER: ";
    const std::string expected = head + server.substr(0, kFatalTextSize - 1 - head.size());
    ASSERT_LE(expected.size(), static_cast<size_t>(kFatalTextSize - 1));
    ExpectFatalBox(expected);
  }
}

// ---------------------------------------------------------------------------
// Against the real server
// ---------------------------------------------------------------------------

class AgainstServer : public ClientTable, public harness::ClientServerPair {
 protected:
  // The lambda takes this and reaches server_state_ only when a frame runs, because that member is
  // constructed after this base.
  AgainstServer()
      : ClientServerPair(harness::ClientOf(KenoClientProtocol, s), [this](CComm* channel) {
          return KenoServerProtocol(&server_state_, channel, 1);
        }) {}
  void SetUp() override {
    ClientTable::SetUp();
    kenoView = FirstKenoView();
    // 300 plays of at most $100 stake $30000 in all, so the balance cannot run out before the
    // count is reached.
    accountBalance = 100000.0;
  }

  KenoServerState server_state_{};
};

TEST_F(AgainstServer, ManyPlaysKeepTheClientsMoneyOnTheServersBooks) {
  // A fixed seed makes the choices below repeat from run to run.
  CrtSrand(21);
  int plays = 0, multi = 0, wins = 0;
  size_t relayed = 0;
  int lastState = -1;
  int code = 0;
  // The frame limit only ends a run that hangs; code is then still 0 and the check after the loop
  // fails.
  for (int frame = 0; frame < 400000 && code == 0; ++frame) {
    code = Frame();
    const int state = s->state;
    // A state can last many frames, so each block acts only on the frame that enters it.
    if (state == State::kMarking && lastState != State::kMarking) {
      // The balance the server booked, before anything is staked.
      ASSERT_EQ(CentsFromDollars(s->money), CentsFromDollars(accountBalance)) << "play " << plays;
      const int bets[] = {1, 5, 10};
      const int roundChoices[] = {1, 5, 10};
      const int bet = bets[CrtRand() % 3];
      const int rounds = roundChoices[CrtRand() % 3];
      if (plays == 300 || s->money < 1) {
        s->quitRequest = 1;
      } else {
        // Gives 3 to 10 numbers. Mark takes a number away when it comes up twice, so the loop goes
        // by the count in spots and not by the number of presses.
        const int spots = 3 + CrtRand() % 8;
        while (s->spots < spots) Mark({1 + CrtRand() % 80});
        PressButtonKey(bet == 1   ? kBetOneButton
                       : bet == 5 ? kBetFiveButton
                                  : kBetTenButton,
                       kLeftClick);
        // Called directly, since the Play buttons are turned on only by the next step of Marking.
        ASSERT_EQ(PlayRounds(s, rounds), kPlayOk);
        multi += rounds > 1;
      }
    }
    if (state == State::kResults && lastState != State::kResults) {
      ++plays;
      // By now the client has taken off the stakes and added every return itself, so this compares
      // its own sums with the server's books.
      ASSERT_EQ(CentsFromDollars(s->money), CentsFromDollars(accountBalance)) << "play " << plays;
      // Each round's hits and return as the server sent them.
      Message answer;
      // relayed remembers how far earlier plays have read, so the answer found belongs to this
      // play.
      for (; relayed < toClient().taken.size(); ++relayed) {
        Message m = harness::ParseMessage(toClient().taken[relayed]);
        if (m.Get("command") && std::string(m.Get("command")) == "SHOOTANSWER") answer = m;
      }
      ASSERT_FALSE(answer.empty());
      int32_t numbers[kKenoMaxSpots];
      std::copy(lastNumbers, lastNumbers + kKenoMaxSpots, numbers);
      for (int r = 0; r < s->rounds; ++r) {
        KenoWinList round;
        ASSERT_TRUE(ParseKenoWinList(answer.Get(("WINLIST" + std::to_string(r)).c_str()), &round));
        EXPECT_EQ(round.hits, s->hits[r]);
        EXPECT_EQ(round.hits, CountHits(numbers, round.drawn));
        EXPECT_EQ(s->win[r], KenoPayout(s->spots, round.hits, s->bet));
      }
      wins += s->currentWin > 0;
      RequestAction(s, 'N');
    }
    lastState = state;
  }
  EXPECT_EQ(code, -1) << "state " << s->state << " " << s->errorText;
  EXPECT_EQ(plays, 300);
  // These guard the test itself: without enough plays of several rounds and enough returns, the
  // comparisons above would prove little.
  EXPECT_GT(multi, 50);
  EXPECT_GT(wins, 20);
  for (const auto& box : platform::RecordedBoxes()) EXPECT_NE(box.title, "FATAL ERROR") << box.text;
}

}  // namespace
}  // namespace keno

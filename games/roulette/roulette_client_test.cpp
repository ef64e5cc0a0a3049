// The Roulette client protocol: whole spins against a scripted server (the
// bet list, the wins, the lost piles cleared, the payout, the spoken
// result), every failure text with its fatal box, the chip piles on a model
// of the table, and many spins against the real Roulette server.
#include "games/roulette/roulette_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "games/roulette/roulette_server.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "tests/server_harness/client_failures.h"
#include "tests/server_harness/client_harness.h"
#include "tests/server_harness/recorded_output.h"
#include "tests/server_harness/server_answers.h"
#include "tests/server_harness/server_harness.h"

namespace roulette {
namespace {

using harness::BeginAnswer;
using harness::BoxCount;
using harness::FailAnswer;
using harness::Message;
using harness::MessageText;
using harness::OkAnswer;
using State = RouletteClientState;

// ---- a model of the table: what each scene pixel shows ------------------------

constexpr int kW = 640, kH = 480;
// A picture of the table as numbers. The client's partial repaints go into one canvas, a full
// drawing of the bets into another, and comparing px shows any pixel left over or missing.
struct Canvas {
  std::vector<int> px = std::vector<int>(kW * kH, 0);  // 0 table, else chip + 1
  void Restore(Rect r) { Fill(r, nullptr); }
  void Fill(Rect r, const int* value) {
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, kH); ++y)
      for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, kW); ++x)
        px[y * kW + x] = value ? *value : 0;
  }
  void Piles(const int32_t* bets, Rect clip) {
    PileChip chips[kMaxShownChips];
    // Piles are drawn in kPileOrder even when the clip is small, so overlapping piles cover each
    // other in a partial repaint the same way as in a whole one.
    for (BetSpot id : kPileOrder) {
      const int n = PileChips(bets[id], SpotPoint(id), chips);
      for (int i = 0; i < n; ++i) {
        const int value = chips[i].chip + 1;
        const Rect r{std::max(chips[i].place.x, clip.x), std::max(chips[i].place.y, clip.y), 0, 0};
        const int right = std::min(chips[i].place.x + kChipWidth, clip.x + clip.w);
        const int bottom = std::min(chips[i].place.y + kChipHeight, clip.y + clip.h);
        if (right > r.x && bottom > r.y) Fill({r.x, r.y, right - r.x, bottom - r.y}, &value);
      }
    }
  }
};

struct ViewLog {
  std::vector<std::string> calls;
  Canvas table;
  int64_t payout = 0;
  int wheelTurns = 0, idleTurns = 0, ballSteps = 0;
};
// The view's hooks capture nothing, so they reach the running test's log through this pointer.
// SetUp sets it before it installs them.
ViewLog* viewLog = nullptr;

RouletteView RecordingView() {
  RouletteView v = FirstRouletteView();
  v.restoreTable = [](Rect r) { viewLog->table.Restore(r); };
  v.drawPiles = [](const int32_t* bets, Rect clip) { viewLog->table.Piles(bets, clip); };
  v.drawPayoutPile = [](int64_t d) { viewLog->payout = d; };
  // clang-format off
  v.drawNumberName = [](int32_t r) { viewLog->calls.push_back(std::string("name ") + ResultName(r)); };
  v.drawPlayerWin = [](double w) { viewLog->calls.push_back("win " + std::to_string(static_cast<int>(w))); };
  // clang-format on
  v.clearTable = [](const int32_t*) {
    // Clearing drops the payout too, so a payout of 0 after a later spin shows that none was drawn
    // for it.
    viewLog->table = Canvas{};
    viewLog->payout = 0;
    viewLog->calls.push_back("clear");
  };
  v.turnWheelIdle = [] { ++viewLog->idleTurns; };
  // Reports the wheel in place from the third call on, which makes TurnWheel wait through two
  // steps first; the ball below needs five calls.
  v.turnWheelTo = [](int32_t) { return ++viewLog->wheelTurns >= 3 ? 1 : 0; };
  v.ballRun = [](int32_t) { return ++viewLog->ballSteps >= 5 ? 1 : 0; };
  return v;
}

// The table drawn whole from the bets, as every change must leave it.
Canvas Drawn(const int32_t* bets) {
  Canvas c;
  c.Piles(bets, {0, 0, kW, kH});
  return c;
}

// clang-format off
const std::string kInitAnswer =
    MessageText({{"command", "CLIENTINITANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "3000.000000"},
                 {"MINTABLE", "5.000000"}, {"MAXTABLE", "500.000000"}, {"MINNR", "1.000000"},
                 {"MAXNR", "100.000000"}, {"MINEXTERN", "5.000000"}, {"MAXEXTERN", "500.000000"}});
// clang-format on
std::string SpinAnswer(const char* list) {
  // The list is the result, then pairs of spot and win, closed by a pair of zeros: "17,94,175,0,0"
  // is number 17 with 175 won on spot 94.
  return MessageText({{"command", "SPINANSWER"}, {"answer", "ok"}, {"WINLIST", list}});
}

// Gives each test a fresh record and resets the globals that tests share: buttons, options, the
// view and the recorded boxes and sounds. No server is attached, so tests on this fixture call the
// chip functions directly.
class ClientTable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(buttons_, 0, sizeof buttons_);
    buttonForm = ButtonTableForm{};
    buttonForm.table = buttons_;
    buttonForm.size = 14;
    casinoCfg = CasinoCfg{};
    // Without animations TurnWheel goes straight to the history, so a spin needs no wheel or ball
    // steps.
    casinoCfg.animations = 0;
    platform::ClearRecordedBoxes();
    platform::ClearRecordedSounds();
    viewLog = &log_;
    rouletteView = RecordingView();
    s = NewRouletteClientState();
    ASSERT_NE(s, nullptr);
    ProgramFrame().clientState = s;
  }
  void TearDown() override {
    // The frame lets go of the record before it is deleted, and buttonForm is reset because it
    // points into this fixture's buttons_.
    ProgramFrame().clientState = nullptr;
    DeleteClientState(s);
    rouletteView = FirstRouletteView();
    viewLog = nullptr;
    buttonForm = ButtonTableForm{};
  }
  bool Enabled(int id) const { return buttons_[id].enabled != 0; }
  static std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const auto& played : platform::RecordedSounds()) out.push_back(played.sound);
    return out;
  }

  ButtonEntry buttons_[14];
  ViewLog log_;
  RouletteClientState* s = nullptr;
};

class ClientProtocol : public ClientTable, public harness::ScriptedServer {
 protected:
  // ClientTable comes first among the bases, so s exists here, but it is null until SetUp. The
  // harness has to bind the member itself and not its present value.
  ClientProtocol() : ScriptedServer(harness::ClientOf(RouletteClientProtocol, s), {400, 600}) {}
  void OpenTable(const char* money = "3000.000000") {
    // The init answer always says 3000; the amount given here is the balance of the begin answer,
    // which is the one play starts with.
    Open(kInitAnswer, BeginAnswer(money), State::kBetting);
  }
  // $5 on the straight 17 and $10 on red, then the spin.
  Message Spin() {
    EXPECT_TRUE(PlaceChip(s, 94, 5));
    EXPECT_TRUE(PlaceChip(s, kRed, 5));
    EXPECT_TRUE(PlaceChip(s, kRed, 5));
    EXPECT_EQ(RequestAction(s, 'S'), 1);
    return Sent();
  }
};

// Goes through two spins and a quit on one record, so that wins, piles and the payout left behind
// by one game would show up in the next.
TEST_F(ClientProtocol, AWinningSpinPaysClearsTheLostPilesAndStartsTheNextGame) {
  OpenTable();
  EXPECT_DOUBLE_EQ(s->money, 3000);
  EXPECT_DOUBLE_EQ(s->numberMax, 100);
  EXPECT_DOUBLE_EQ(s->outsideMin, 5);
  EXPECT_EQ(rouletteTable.tableLocked, 0);
  EXPECT_TRUE(Enabled(kSpinButton));
  EXPECT_TRUE(Enabled(kQuitButton));
  for (int id = kFirstChipButton; id <= kLastChipButton; ++id) EXPECT_TRUE(Enabled(id));
  EXPECT_STREQ(savedStatusText, "Place your bets please and press on wheel to spin.");

  EXPECT_TRUE(PlaceChip(s, 40, 25));  // a split of 5 and 8 that will lose
  Message spin = Spin();
  EXPECT_STREQ(spin.Get("command"), "SPIN");
  // The two $5 chips on red, spot 178, go out as one bet of 10, and a pair of zeros closes the
  // list.
  EXPECT_STREQ(spin.Get("BETLIST"), "40,25,94,5,178,10,0,0");
  // 3000 less the 25, 5 and 10 placed.
  EXPECT_DOUBLE_EQ(s->money, 2960);
  EXPECT_DOUBLE_EQ(s->lastTotal, 40);
  EXPECT_FALSE(Enabled(kSpinButton));
  EXPECT_STREQ(savedStatusText, "Spinning, please wait.");

  // $5 at 35 to 1 wins 175. Red and the split lose, as 17 is black and neither 5 nor 8.
  Deliver(SpinAnswer("17,94,175,0,0"));
  RunTo(State::kWaitResults);
  EXPECT_EQ(rouletteTable.result, 17);
  EXPECT_EQ(rouletteTable.history[0], 17);
  EXPECT_EQ(rouletteTable.history[1], kNoHistory);
  EXPECT_EQ(s->wins[94], 175);
  EXPECT_EQ(s->bets[40], 0);  // the lost piles are gone
  EXPECT_EQ(s->bets[kRed], 0);
  EXPECT_EQ(s->bets[94], 5);  // the winning stake stays on its spot
  // The 5 staked is not in the money: it is still on spot 94 as a chip.
  EXPECT_DOUBLE_EQ(s->money, 2960 + 175);
  EXPECT_EQ(log_.payout, 175);
  const Canvas expected = Drawn(s->bets);
  EXPECT_TRUE(log_.table.px == expected.px) << "the table shows the winning pile only";
  EXPECT_NE(std::find(log_.calls.begin(), log_.calls.end(), "name 17 BLACK ODD"), log_.calls.end());
  EXPECT_EQ(log_.calls.back(), "win 175");
  const std::vector<std::string> sounds = Sounds();
  const std::vector<std::string> said = {"../wav/c_17.wav", "../wav/ro_black.wav",
                                         "../wav/ro_odd.wav", "../wav/c_plyw.wav"};
  // The four files must follow one another without a gap: number, colour, odd or even, then the
  // win sound.
  EXPECT_TRUE(std::search(sounds.begin(), sounds.end(), said.begin(), said.end()) != sounds.end());
  EXPECT_TRUE(Enabled(kQuitButton));
  EXPECT_STREQ(savedStatusText, "Press any key, or spacebar to bet last bet again.");

  // Space: the next game starts with the last bets placed again.
  rouletteTable.repeatBetRequest = 1;
  rouletteTable.anyKeyPressed = 1;
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  EXPECT_DOUBLE_EQ(s->total, 0);
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  Deliver(BeginAnswer("3135.000000"));
  RunTo(State::kBetting);
  EXPECT_EQ(s->bets[40], 25);
  EXPECT_EQ(s->bets[94], 5);
  EXPECT_EQ(s->bets[kRed], 10);
  EXPECT_DOUBLE_EQ(s->money, 3095);
  EXPECT_TRUE(log_.table.px == Drawn(s->bets).px);

  // A losing spin plays no win sound (the last spin's win is forgotten).
  platform::ClearRecordedSounds();
  RequestAction(s, 'S');
  ASSERT_EQ(SentCommand(), "SPIN");
  // 37 is the double zero, on which none of the three bets wins, so the list has no pairs but the
  // closing one.
  Deliver(SpinAnswer("37,0,0"));
  RunTo(State::kWaitResults);
  EXPECT_EQ(rouletteTable.anyWin, 0);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"../wav/c_00.wav"});
  EXPECT_EQ(log_.payout, 0);
  EXPECT_TRUE(log_.table.px == Canvas{}.px);

  // Leaving from the results view closes the game, then exits.
  s->quitRequest = 1;
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(OkAnswer("ENDPLAYANSWER"));
  // A new game is opened even on the way out; the quit follows its answer.
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  Deliver(BeginAnswer("3095.000000"));
  ExpectQuitEnds();
  EXPECT_EQ(BoxCount(), 0);
}

TEST_F(ClientProtocol, ASpinWithoutChipsTurnsTheWheelAndAnnouncesTheNumber) {
  OpenTable();
  ASSERT_EQ(RequestAction(s, 'S'), 1);
  Message spin = Sent();
  EXPECT_STREQ(spin.Get("command"), "SPIN");
  EXPECT_STREQ(spin.Get("BETLIST"), "0,0");
  Deliver(SpinAnswer("37,0,0"));
  RunTo(State::kWaitResults);
  EXPECT_EQ(rouletteTable.history[0], 37);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"../wav/c_00.wav"});
  EXPECT_DOUBLE_EQ(s->money, 3000);
  EXPECT_EQ(BoxCount(), 0);
}

TEST_F(ClientProtocol, WithAnimationsTheWheelTurnsThenTheBallRuns) {
  casinoCfg.animations = 1;
  OpenTable();
  Spin();
  const int idleBefore = log_.idleTurns;
  EXPECT_GT(idleBefore, 0);  // the wheel turns while the spin waits for its answer
  Deliver(SpinAnswer("17,94,175,0,0"));
  RunTo(State::kWaitResults);
  // The hooks report done on the third and fifth call; exact counts show that neither is called
  // again afterwards.
  EXPECT_EQ(log_.wheelTurns, 3);
  EXPECT_EQ(log_.ballSteps, 5);
  const std::vector<std::string> sounds = Sounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "../wav/ro_roll.wav"), sounds.end());
  for (const auto& played : platform::RecordedSounds()) {
    if (played.sound == "../wav/ro_roll.wav") {
      // The ball run lasts as many steps as the view asks for, so the sound has to loop to fill
      // it.
      EXPECT_NE(played.flags & SND_LOOP, 0u);
    }
  }
}

TEST_F(ClientProtocol, LowBalanceShowsTheBoxAndNoChipIsOffered) {
  ASSERT_EQ(SentCommand(), "CLIENTINIT");
  Deliver(kInitAnswer);
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  // The init answer still had 3000, so the box and the disabled chips come from the begin answer
  // alone.
  Deliver(BeginAnswer("0.000000"));
  RunTo(State::kBetting);
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "Your credit balance is low.");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Roulette");
  for (int id = kFirstChipButton; id <= kLastChipButton; ++id) EXPECT_FALSE(Enabled(id));
  EXPECT_FALSE(PlaceChip(s, 94, 1));
}

TEST(ClientRecord, ResultNamesAndCallOuts) {
  EXPECT_STREQ(ResultName(0), "0 ZERO");
  EXPECT_STREQ(ResultName(1), "1 RED ODD");
  EXPECT_STREQ(ResultName(2), "2 BLACK EVEN");
  EXPECT_STREQ(ResultName(36), "36 RED EVEN");
  EXPECT_STREQ(ResultName(37), "00 DOUBLE ZERO");
  EXPECT_STREQ(ResultName(38), "");
  EXPECT_STREQ(ResultName(-1), "");
  const char* files[3] = {};
  ASSERT_EQ(AnnouncementFiles(37, files), 1);
  EXPECT_STREQ(files[0], "../wav/c_00.wav");
  ASSERT_EQ(AnnouncementFiles(0, files), 1);
  EXPECT_STREQ(files[0], "../wav/c_0.wav");
  ASSERT_EQ(AnnouncementFiles(12, files), 3);
  EXPECT_STREQ(files[0], "../wav/c_12.wav");
  EXPECT_STREQ(files[1], "../wav/ro_red.wav");
  EXPECT_STREQ(files[2], "../wav/ro_even.wav");
  EXPECT_EQ(AnnouncementFiles(38, files), 0);
}

TEST_F(ClientTable, ChipsPlacedAndTakenLeaveTheTableAsTheBetsDrawIt) {
  s->money = 5000;
  // Piles next to each other overlap; every change must leave the model
  // exactly as the bets draw it, chips taken off included.
  const BetSpot spots[] = {94, 95, 100, 106, kRed, 176};
  // The second chip grows by a dollar each round, so a spot goes from 30 to 61 to 93 and its pile
  // is tried at several amounts.
  for (int round = 0; round < 3; ++round) {
    for (BetSpot id : spots) {
      ASSERT_TRUE(PlaceChip(s, id, 25));
      ASSERT_TRUE(PlaceChip(s, id, 5 + round));
      ASSERT_TRUE(log_.table.px == Drawn(s->bets).px) << id;
    }
  }
  for (BetSpot id : spots) {
    ASSERT_TRUE(RemoveChip(s, id, 25));
    ASSERT_TRUE(log_.table.px == Drawn(s->bets).px) << "after taking a chip off " << id;
  }
  for (BetSpot id : spots) {
    // Each spot holds 93 - 25 = 68 by now.
    ASSERT_TRUE(RemoveChip(s, id, 500));  // more than the bet: all of it goes back
    EXPECT_EQ(s->bets[id], 0);
    ASSERT_TRUE(log_.table.px == Drawn(s->bets).px) << "after emptying " << id;
  }
  EXPECT_TRUE(log_.table.px == Canvas{}.px);
  EXPECT_DOUBLE_EQ(s->money, 5000);
  EXPECT_DOUBLE_EQ(s->total, 0);
  EXPECT_FALSE(RemoveChip(s, 94, 5));
  // Spot 20 lies below the first spot, and the 6000 asked for next is more than the 5000 held.
  EXPECT_FALSE(PlaceChip(s, 20, 5));
  EXPECT_FALSE(PlaceChip(s, 94, 6000));
}

TEST_F(ClientTable, RepeatNeedsLastBetsAndCountsTheChipsOnTheTable) {
  s->money = 30;
  EXPECT_FALSE(RepeatLastBets(s));  // nothing to repeat: the chips stay
  ASSERT_TRUE(PlaceChip(s, 94, 25));
  EXPECT_FALSE(RepeatLastBets(s));
  EXPECT_EQ(s->bets[94], 25);
  // Written by hand in place of a spin. Both fields are needed: lastTotal decides whether the
  // repeat is allowed and lastBets is what gets placed.
  s->lastBets[kRed] = 30;
  s->lastTotal = 30;
  // $5 left plus the $25 on the table cover the $30 of the last spin.
  ASSERT_TRUE(RepeatLastBets(s));
  EXPECT_EQ(s->bets[94], 0);
  EXPECT_EQ(s->bets[kRed], 30);
  // 5 + 25 - 30 leaves nothing, so the money just covers the repeat.
  EXPECT_DOUBLE_EQ(s->money, 0);
  EXPECT_DOUBLE_EQ(s->total, 30);
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

enum class At { kInit, kBegin, kSpin, kEnd, kQuit, kExit };
using FailureCase = harness::FailureCase<At>;

// The init answer with the tag given another value, or left out (null).
std::string InitWith(const char* name, const char* value) {
  // A null value stands for the missing tag, which is a separate case from a tag with a bad value
  // even where both give one text.
  return value ? harness::WithTags(kInitAnswer, name, value)
               : harness::WithoutTags(kInitAnswer, name);
}

// Each row gives the step to drive to, the answer to send there, the client's own text and the
// server's text, null where the server gave none.
std::vector<FailureCase> FailureCases() {
  const std::string wrong = harness::WrongAnswer();
  const char* kLimits = "WAITCLIENTINITANSWER: Can't get one of the max/min amounts";
  const char* kBadList = "WAITSPINANSWER: Can't get WINLIST data";
  std::vector<FailureCase> c = {
      // clang-format off
      {At::kInit, FailAnswer("CLIENTINITANSWER", "DB_NO_PROPERTY_ERR"), "WAITCLIENTINIT: Answer != ok", "DB_NO_PROPERTY_ERR"},
      {At::kInit, InitWith("MONEYAMOUNT", nullptr), "WAITCLIENTINITANSWER: Can't find tag MONEYAMOUNT", nullptr},
      {At::kInit, InitWith("MONEYAMOUNT", "lots"), "WAITCLIENTINITANSWER: Can't get moneyamount", nullptr},
      {At::kInit, InitWith("MONEYAMOUNT", "nan"), "WAITCLIENTINITANSWER: Can't get moneyamount", nullptr},
      {At::kInit, InitWith("MONEYAMOUNT", "1.001"), "WAITCLIENTINITANSWER: Can't get moneyamount", nullptr},
      // clang-format on
  };
  // The six limits share one text, so each tag is tried missing, infinite and negative to show
  // that none is left unchecked.
  for (const char* tag : {"MINTABLE", "MAXTABLE", "MINNR", "MAXNR", "MINEXTERN", "MAXEXTERN"}) {
    c.push_back({At::kInit, InitWith(tag, nullptr), kLimits, nullptr});
    c.push_back({At::kInit, InitWith(tag, "inf"), kLimits, nullptr});
    c.push_back({At::kInit, InitWith(tag, "-5"), kLimits, nullptr});
  }
  // The spin rows are judged on Spin's bets, $5 on spot 94 and $10 on red. For 17 only 94 with 175
  // is right, so 176, no win at all, or a further win on 178 is refused, as is 18 with the wins of
  // 17. A list without its closing zeros or with spot 250 is refused too.
  const std::vector<FailureCase> rest = {
      {At::kSpin, wrong, "WAITSPINANSWER: Invalid answerstring: wanted SPINANSWER", nullptr},
      {At::kSpin, FailAnswer("SPINANSWER", "you don't have enough money to play your bet"),
       "WAITSPINANSWER: Answer != ok", "you don't have enough money to play your bet"},
      {At::kSpin, OkAnswer("SPINANSWER"), "WAITSPINANSWER: Can't find tag WINLIST", nullptr},
      // A result off the wheel would turn it for ever.
      {At::kSpin, SpinAnswer("38,0,0"), kBadList, nullptr},
      {At::kSpin, SpinAnswer("1000,0,0"), kBadList, nullptr},
      {At::kSpin, SpinAnswer("-3,0,0"), kBadList, nullptr},
      {At::kSpin, SpinAnswer("17,94,175"), kBadList, nullptr},
      {At::kSpin, SpinAnswer("17,250,175,0,0"), kBadList, nullptr},
      // Wins that are not what the result pays on the bets sent.
      {At::kSpin, SpinAnswer("17,94,176,0,0"), kBadList, nullptr},
      {At::kSpin, SpinAnswer("17,0,0"), kBadList, nullptr},
      {At::kSpin, SpinAnswer("17,94,175,178,10,0,0"), kBadList, nullptr},
      {At::kSpin, SpinAnswer("18,94,175,0,0"), kBadList, nullptr},
  };
  c.insert(c.end(), rest.begin(), rest.end());
  harness::AddOpeningFailureCases(&c, At::kInit, At::kBegin);
  harness::AddClosingFailureCases(&c, At::kEnd, At::kQuit, At::kExit);
  return c;
}

class ClientFailures : public ClientProtocol {
 protected:
  // Stops just after the request of that step is sent, so the next answer delivered is the one
  // under test.
  void DriveTo(At at) {
    ASSERT_EQ(SentCommand(), "CLIENTINIT");
    if (at == At::kInit) return;
    Deliver(kInitAnswer);
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
    if (at == At::kBegin) return;
    Deliver(BeginAnswer("3000.000000"));
    RunTo(State::kBetting);
    // Both are reached from the betting table without a spin; the argument tells DriveQuit whether
    // the exit step is the one wanted.
    if (at == At::kQuit || at == At::kExit) {
      s->quitRequest = 1;
      DriveQuit(at == At::kExit);
      return;
    }
    ASSERT_STREQ(Spin().Get("command"), "SPIN");
    if (at == At::kSpin) return;
    // This must be the true outcome of Spin's bets, or ReadWinList would fail the client before
    // "ENDPLAY".
    Deliver(SpinAnswer("17,94,175,0,0"));
    RunTo(State::kWaitResults);
    rouletteTable.anyKeyPressed = 1;
    ASSERT_EQ(SentCommand(), "ENDPLAY");
  }
};

TEST_F(ClientFailures, EachFailureShowsItsTextsAndEnds) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.client + " <- " + c.text);
    // A failure ends the client, so each row gets a new record and a new connection. The first
    // TearDown matches the SetUp the framework ran, and the framework's final TearDown matches the
    // last SetUp here.
    ClientFailures::TearDown();
    SetUp();
    Reconnect();
    DriveTo(c.at);
    Deliver(c.text);
    ExpectFatalEnd(State::kFailWrite, c.client, c.server);
  }
}

// The answer to "BEGINPLAY" moves the latency meter before it is checked, so
// a failing answer shows its delay too.
TEST_F(ClientFailures, TheBeginAnswerMovesTheLatencyMeterBeforeItsCheck) {
  DriveTo(At::kBegin);
  latencyLevel = -1;
  Deliver(FailAnswer("BEGINPLAYANSWER", "DB_INVALID_DATA_ERR"));
  ExpectFatalEnd(State::kFailWrite, "WAITBEGINPLAY: Answer != ok", "DB_INVALID_DATA_ERR");
  EXPECT_GE(latencyLevel, 0);
}

// ---------------------------------------------------------------------------
// Against the real server
// ---------------------------------------------------------------------------

class AgainstServer : public ClientTable, public harness::ClientServerPair {
 protected:
  AgainstServer()
      : ClientServerPair(harness::ClientOf(RouletteClientProtocol, s), [this](CComm* channel) {
          // The server member is not built yet when this base is, so the lambda may only be called
          // once the fixture is complete.
          return RouletteServerProtocol(&server, channel, 1);
        }) {}
  void SetUp() override {
    ClientTable::SetUp();
    accountBalance = 20000.0;
  }
  // Chips on random spots within the limits the client read.
  void PlaceRandomBets() {
    // Whole dollars, and the smaller of the table's maximum and the money: the sum of a spin must
    // fit both.
    const int64_t room =
        std::min<int64_t>(static_cast<int64_t>(s->tableMax), static_cast<int64_t>(s->money));
    int64_t total = 0;
    const int count = 1 + CrtRand() % 5;
    int placed = 0;
    // Goes on past the chosen count until the table's minimum is reached. The 200 tries bound the
    // loop when hardly any chip fits any more.
    for (int tries = 0; tries < 200 && (placed < count || total < s->tableMin); ++tries) {
      const BetSpot id = kFirstSpot + CrtRand() % (kLastSpot - kFirstSpot + 1);
      const bool outside = IsOutsideSpot(id);
      const int chip = kChipValues[CrtRand() % kChipKinds];
      const int64_t low = static_cast<int64_t>(outside ? s->outsideMin : s->numberMin);
      const int64_t high = static_cast<int64_t>(outside ? s->outsideMax : s->numberMax);
      // The limits hold for the whole bet on a spot, not for one chip: where the minimum is 5, a
      // $1 chip on an empty spot is passed over.
      const int64_t after = s->bets[id] + chip;
      if (after < low || after > high || total + chip > room) continue;
      ASSERT_TRUE(PlaceChip(s, id, chip));
      total += chip;
      ++placed;
    }
  }

  RouletteServerState server{};
};

// Compares the client's own sums with the server's account at two points of each spin, at the
// start of betting and with the results shown, in cents so that the doubles compare exactly.
TEST_F(AgainstServer, ManySpinsKeepTheClientsMoneyOnTheServersBooks) {
  // A fixed seed gives the same bets on each run, so a failing spin can be reached again.
  CrtSrand(11);
  int spins = 0, wins = 0, lastState = -1, code = 0;
  std::vector<int> resultsSeen(kResults, 0);
  double before = 0;
  // The limit turns a client stuck in one state into a failed test instead of an endless one.
  for (int frame = 0; frame < 2000000 && code == 0; ++frame) {
    code = Frame();
    const int state = s->state;
    if (state == State::kBetting && lastState != State::kBetting) {
      // No chips are on the table yet, so the two balances must match with nothing added.
      ASSERT_EQ(CentsFromDollars(s->money), CentsFromDollars(accountBalance)) << "spin " << spins;
      before = accountBalance;
      // Stops after 300 spins, or sooner when the money cannot meet the table's minimum; the spin
      // count checked at the end tells which.
      if (spins == 300 || s->money < s->tableMin) {
        s->quitRequest = 1;
      } else {
        PlaceRandomBets();
        if (RequestAction(s, 'S') == 0) s->quitRequest = 1;
      }
    }
    if (state == State::kWaitResults && lastState != State::kWaitResults) {
      ++spins;
      ++resultsSeen[rouletteTable.result];
      wins += rouletteTable.anyWin;
      // The stakes of the winning bets stay on the table as chips.
      Cents onTable = 0;
      for (int32_t bet : s->bets) onTable += static_cast<Cents>(bet) * 100;
      ASSERT_EQ(CentsFromDollars(s->money) + onTable, CentsFromDollars(accountBalance))
          << "spin " << spins;
      const SpinOutcome due = SettleSpin(rouletteTable.result, s->lastBets);
      // The sum returned counts the winning stakes with their wins: for $5 on 17 and $10 on red it
      // is 180 when 17 comes, so the account moves by 180 - 15 = 165.
      ASSERT_EQ(CentsFromDollars(accountBalance - before),
                (due.returned - static_cast<int64_t>(s->lastTotal)) * 100);
      // Ends the results view without a repeat, so the next game is bet afresh.
      rouletteTable.anyKeyPressed = 1;
    }
    lastState = state;
  }
  EXPECT_EQ(code, -1) << "state " << s->state << " " << s->errorText;
  EXPECT_EQ(spins, 300);
  EXPECT_GT(wins, 50);
  EXPECT_GT(std::count_if(resultsSeen.begin(), resultsSeen.end(), [](int n) { return n > 0; }), 30);
  EXPECT_EQ(BoxCount(), 0);
}

}  // namespace
}  // namespace roulette

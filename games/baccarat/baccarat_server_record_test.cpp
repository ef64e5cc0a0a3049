// The saved Baccarat server record: fields at their offsets, a round trip,
// corrupt records refused, and a loaded round played on.
#include "games/baccarat/baccarat_server_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "games/baccarat/baccarat_server_test_support.h"
#include "shell/account/account.h"
#include "shell/record/little_endian.h"
#include "shell/record/record_file_test_support.h"

namespace baccarat {
namespace {

using harness::Message;
using record_file_test::RecordFileBytes;
using record_file_test::TempWorkDir;

// A server played through the protocol up to the wanted point of a round.
class PlayedServer {
 public:
  // accountBalance is shared by all servers of a test, so creating another one sets the balance
  // back to 100 dollars for those already there too.
  PlayedServer() { accountBalance = 100.0; }
  // After "BEGINPLAY" of a round with both third cards drawn and a tie.
  void ToDealt() {
    Exchange(kClientInit);
    // The deal has to be fixed before "BEGINPLAY" is sent, because the server deals while it
    // handles that message. With both third cards drawn, all six code slots hold real cards for
    // the tests to spoil.
    FixDeal([](const BaccaratRound& r) {
      return r.cards[kP3] != kNotDrawn && r.cards[kB3] != kNotDrawn && r.winner == kTie;
    });
    Exchange(kBeginPlay);
  }
  // After its "DEAL" of 10 on the player, 20 on the banker and 5 on the tie.
  void ToEvaluated() {
    ToDealt();
    Exchange(DealText("10,20,5"));
  }
  // Takes a snapshot of the state as record bytes; playing on afterwards does not change it.
  std::vector<uint8_t> Saved() const {
    uint8_t bytes[kBaccaratRecordSize];
    WriteBaccaratServerRecord(s, bytes);
    return {bytes, bytes + kBaccaratRecordSize};
  }
  // A failed ASSERT leaves only this helper, not the calling test, which then goes on with a
  // server in the wrong state.
  void Exchange(const std::string& text) { ASSERT_STREQ(h.Exchange(text).Get("answer"), "ok"); }

  BaccaratServerState s;
  // The lambda holds this, so a copied PlayedServer would still drive the state of the one it was
  // copied from.
  harness::ServerHarness h{[this](CComm* c) { return BaccaratServerProtocol(&s, c, 1); }};
};

TEST(BaccaratServerRecordTest, FieldsStandAtTheirOffsets) {
  PlayedServer played;
  played.ToEvaluated();
  const std::vector<uint8_t> b = played.Saved();
  const BaccaratServerState& s = played.s;
  EXPECT_EQ(std::memcmp(b.data(), "BA\0", 3), 0);
  for (size_t i = 3; i < 16; ++i) EXPECT_EQ(b[i], 0);
  // The exchange runs until the answer is sent, so the server already waits for the end of the
  // round.
  EXPECT_EQ(GetI32(&b[16]), kWaitEndPlay);
  // No field covers bytes 20 to 31, and they must stay 0.
  for (size_t i = 20; i < 32; ++i) EXPECT_EQ(b[i], 0);
  // The limits, like all amounts, are saved in dollars, while the state holds cents: 500 cents
  // stand here as 5.0.
  EXPECT_EQ(GetF64(&b[32]), 5.0);
  EXPECT_EQ(GetF64(&b[40]), 500.0);
  EXPECT_EQ(GetF64(&b[48]), 500.0);
  EXPECT_EQ(GetF64(&b[56]), 45.0);   // 5 paid 8 to 1; the 10 and 20 lost
  EXPECT_EQ(GetF64(&b[64]), 110.0);  // 100 - 35 + 45
  EXPECT_EQ(GetF64(&b[72]), 10.0);
  EXPECT_EQ(GetF64(&b[80]), 20.0);
  EXPECT_EQ(GetF64(&b[88]), 5.0);
  for (int i = 0; i < kDealSize; ++i) {
    EXPECT_EQ(GetI32(&b[96 + 4 * i]), s.round.points[i]);
    EXPECT_EQ(GetI32(&b[120 + 4 * i]), s.round.cards[i]);
  }
  EXPECT_EQ(GetI32(&b[144]), kTiePaid);
  EXPECT_EQ(GetI32(&b[148]), kTie);
  EXPECT_EQ(GetI32(&b[152]), s.round.playerTotal);
  EXPECT_EQ(GetI32(&b[156]), s.round.bankerTotal);
  // Confirms that the fixed deal really was a tie, on which the win of 45 above rests.
  EXPECT_EQ(s.round.playerTotal, s.round.bankerTotal);
}

TEST(BaccaratServerRecordTest, EachPointOfTheRoundReadsBackIdentical) {
  // Four kinds of record the reader must accept: no cards yet, a fresh deal, an evaluated round,
  // and a fresh deal that the player left without staking.
  PlayedServer fresh;
  PlayedServer dealt;
  dealt.ToDealt();
  PlayedServer evaluated;
  evaluated.ToEvaluated();
  PlayedServer leaving;
  leaving.ToDealt();
  leaving.Exchange(kEndPlay);
  // Pointers, since a copied server would keep a harness bound to the original.
  for (const PlayedServer* p : {&fresh, &dealt, &evaluated, &leaving}) {
    const std::vector<uint8_t> saved = p->Saved();
    BaccaratServerState back;
    ASSERT_TRUE(ReadBaccaratServerRecord(saved.data(), saved.size(), &back)) << p->s.state;
    uint8_t again[kBaccaratRecordSize];
    WriteBaccaratServerRecord(back, again);
    // Comparing whole records covers every saved field, including the bytes between them.
    EXPECT_EQ(std::vector<uint8_t>(again, again + kBaccaratRecordSize), saved);
    EXPECT_EQ(back.money, p->s.money);
    EXPECT_EQ(back.stakes.tie, p->s.stakes.tie);
  }
}

TEST(BaccaratServerRecordTest, CorruptRecordsAreRefused) {
  PlayedServer dealt;
  dealt.ToDealt();
  PlayedServer evaluated;
  evaluated.ToEvaluated();
  // Several cases are built from the values of this round, so that they are wrong whatever cards
  // the deal gave.
  const BaccaratRound& r = evaluated.s.round;
  // The point slot of the evaluated round's first third card.
  const size_t p3 = 96 + 4 * kP3;

  // Each helper returns a function that overwrites one field. It captures by value because the
  // offset and the value are gone once the helper has returned.
  auto i32 = [](size_t at, int32_t v) { return [=](uint8_t* b) { PutI32(b + at, v); }; };
  auto f64 = [](size_t at, double v) { return [=](uint8_t* b) { PutF64(b + at, v); }; };
  struct Case {
    const char* what;
    // The record to start from, evaluated or freshly dealt. Both are valid as saved, so a refusal
    // comes from the one change made to them.
    const std::vector<uint8_t>* base;
    std::function<void(uint8_t*)> spoil;
  };
  const std::vector<uint8_t> d = dealt.Saved();
  const std::vector<uint8_t> e = evaluated.Saved();
  // Most changes stay plausible on their own and fail against another field: a table maximum of 30
  // is below the 35 staked, and a point raised by one modulo 10 is still 0 to 9 but no longer its
  // card's. A rank of 1 fails because an ace is saved as 14 before the evaluation.
  const Case cases[] = {
      {"another name", &e, [](uint8_t* b) { b[1] = 'J'; }},
      {"name without NUL", &e, [](uint8_t* b) { std::memset(b, 'B', 16); }},
      {"state 13", &e, i32(16, 13)},
      {"state 21", &e, i32(16, 21)},
      {"state -1", &e, i32(16, -1)},
      {"nan limit", &e, f64(32, std::nan(""))},
      {"negative money", &e, f64(64, -1.0)},
      {"money of part cents", &e, f64(64, 140.005)},
      {"money above the account's range", &e, f64(64, 2e13)},
      {"negative infinite money", &e, f64(64, -HUGE_VAL)},
      {"infinite win", &e, f64(56, HUGE_VAL)},
      {"nan stake", &e, f64(72, std::nan(""))},
      {"negative stake", &e, f64(88, -5.0)},
      {"stake above the maximum", &e, f64(80, 501.0)},
      {"table above its maximum", &e, f64(48, 30.0)},
      {"win that does not follow", &e, f64(56, 80.0)},
      {"winner that does not follow", &e, i32(148, kPlayerWins)},
      {"result kind out of range", &e, i32(144, 7)},
      {"total that does not follow", &e, i32(152, (r.playerTotal + 1) % 10)},
      {"point out of range", &e, i32(96, 12)},
      {"point that is not its card's", &e, i32(p3, (r.points[kP3] + 1) % 10)},
      {"drawn card marked not drawn", &e, i32(120 + 4 * kP3, kNotDrawn)},
      {"first card not drawn", &e, i32(120, kNotDrawn)},
      {"card 52", &e, i32(120 + 4 * kB1, 52)},
      {"card -1", &e, i32(120 + 4 * kB3, -1)},
      {"card twice", &e, i32(124, r.cards[0])},
      {"evaluated round before its deal", &e, i32(16, kWaitDealOrEnd)},
      {"fresh deal after its answer", &d, i32(16, kWaitEndPlay)},
      {"stake before the deal", &d, f64(72, 10.0)},
      {"rank that is not its card's", &d, i32(96, 1)},
      {"outcome before the deal", &d, i32(144, 2)},
      {"card 100 in a fresh deal", &d, i32(120 + 4 * kP3, kNotDrawn)},
      {"cards at the first init", &d, i32(16, kSendClientInit)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, so that each case starts from the unspoiled record.
    std::vector<uint8_t> bytes = *c.base;
    c.spoil(bytes.data());
    BaccaratServerState untouched;
    // Neither a new state nor any of the spoiled records has this value, so an early write to the
    // output would show.
    untouched.state = kSendEndPlay;
    EXPECT_FALSE(ReadBaccaratServerRecord(bytes.data(), bytes.size(), &untouched));
    EXPECT_EQ(untouched.state, kSendEndPlay);
  }
  BaccaratServerState out;
  // 159 bytes are refused on the size alone; the full record passes on the next line, which shows
  // that the base of the cases is good.
  EXPECT_FALSE(ReadBaccaratServerRecord(e.data(), e.size() - 1, &out));
  EXPECT_TRUE(ReadBaccaratServerRecord(e.data(), e.size(), &out));
  // A balance above the amount range is still one the account holds.
  std::vector<uint8_t> rich = e;
  // Only the range of the balance is checked, not its relation to the round, so it can be replaced
  // alone. The amount is exact in binary, as .25 is a quarter, and gives 500000000025 cents.
  PutF64(rich.data() + 64, 5000000000.25);
  ASSERT_TRUE(ReadBaccaratServerRecord(rich.data(), rich.size(), &out));
  EXPECT_EQ(out.money, 500000000025);
}

TEST(BaccaratServerRecordTest, LoadedRoundPlaysOn) {
  TempWorkDir folder;
  PlayedServer dealt;
  dealt.ToDealt();
  // Saved under user 1, the same one BaccaratServerLoad is asked for below.
  RecordFileBytes().Add(1, "BA", "BADATA", 0, dealt.Saved()).Write();

  PlayedServer restored;
  // Loading fills the state directly; the restored server has exchanged no message yet and must go
  // on from the saved state.
  ASSERT_EQ(BaccaratServerLoad(&restored.s, 1), DB_OK);
  EXPECT_EQ(restored.s.state, kWaitDealOrEnd);
  // The saved cards are the ones dealt: a deal answers with them.
  accountBalance = 100.0;
  // "DEAL" is the first message this server gets, without the opening, and it is accepted because
  // the loaded state waits for it.
  Message answer = restored.h.Exchange(DealText("10,20,5"));
  EXPECT_STREQ(answer.Get("answer"), "ok");
  // The original server plays the same stakes as the yardstick.
  dealt.Exchange(DealText("10,20,5"));
  EXPECT_EQ(FormatCards(restored.s.round), FormatCards(dealt.s.round));
  // FormatCards gives codes, points, kind, win and winner but not the totals, so these are
  // compared on their own.
  EXPECT_EQ(restored.s.round.playerTotal, dealt.s.round.playerTotal);
  EXPECT_EQ(restored.s.round.bankerTotal, dealt.s.round.bankerTotal);
}

TEST(BaccaratServerRecordTest, CorruptSavedRoundIsNotLoaded) {
  TempWorkDir folder;
  PlayedServer evaluated;
  evaluated.ToEvaluated();
  std::vector<uint8_t> saved = evaluated.Saved();
  // Offset 72 is the player stake; nan is no amount, so the reader stops there.
  PutF64(saved.data() + 72, std::nan(""));
  RecordFileBytes().Add(1, "BA", "BADATA", 0, saved).Write();
  BaccaratServerState state;
  // A mark that differs from the saved kWaitEndPlay, to show whether the load wrote anything.
  state.state = kSendEndPlay;
  EXPECT_EQ(BaccaratServerLoad(&state, 1), DB_INVALID_DATA_ERR);
  EXPECT_EQ(state.state, kSendEndPlay);
  // Still the initial 0, neither the 10 that was staked nor the spoiled value.
  EXPECT_EQ(state.stakes.player, 0);
}

}  // namespace
}  // namespace baccarat

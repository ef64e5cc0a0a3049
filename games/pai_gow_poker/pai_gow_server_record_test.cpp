// The saved server record: its layout, a round trip, corrupt records refused,
// and a round saved mid-way that a new server finishes.
#include "games/pai_gow_poker/pai_gow_server_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "games/pai_gow_poker/pai_gow_test_support.h"
#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/record/little_endian.h"
#include "shell/record/record_file_test_support.h"
#include "tests/server_harness/server_harness.h"

namespace pai_gow {
namespace {

using harness::MessageText;
using record_file_test::RecordFileBytes;
using record_file_test::TempWorkDir;

// A round waiting for the player's split: $25 staked on known cards.
PaiGowServerState SavedRound() {
  PaiGowServerState s;
  s.state = kWaitPlayerDone;
  s.minBet = 500;
  s.maxBet = 50000;
  s.bet = 2500;
  // The balance after the debit, $2975.50; the load tests set the account to the same amount.
  s.money = 297550;
  test::SevenCodes("As Ad Kh 7c 5s 4d 2h", s.playerCards);
  test::SevenCodes("Qs 8h Td 6c 4h 3d Jo", s.bankerCards);
  SplitCardCodes(&s);
  // No card above is a nine: the reader checks the notes for range only, not against the cards.
  s.lastValue = {kOnePair, 9, 0};
  s.bankerNotes.pattern = {kPair, 14, 0};
  s.bankerNotes.analysis[0] = kStraightOnly;
  s.bankerNotes.analysis[1] = 5;
  // Equal or zero positions would also do here, since kWaitPlayerDone has no rule beyond 0..7.
  s.lowFirst = 1;
  s.lowSecond = 0;
  return s;
}

std::vector<uint8_t> Bytes(const PaiGowServerState& s) {
  // The buffer starts uninitialised; the writer sets all 312 bytes, padding included.
  uint8_t bytes[kPaiGowRecordSize];
  WritePaiGowServerRecord(s, bytes);
  return std::vector<uint8_t>(bytes, bytes + sizeof bytes);
}

TEST(PaiGowServerRecordTest, FieldsAtTheirOffsetsAndBackIdentical) {
  const PaiGowServerState s = SavedRound();
  const std::vector<uint8_t> bytes = Bytes(s);
  EXPECT_EQ(kPaiGowServerLayout.size, 312u);
  EXPECT_EQ(kPaiGowServerLayout.gameNameOffset, 0u);
  EXPECT_EQ(kPaiGowServerLayout.stateOffset, 16u);
  EXPECT_STREQ(kPaiGowServerLayout.recordKey, "PGDATA");
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data()), "PG");
  EXPECT_EQ(GetI32(&bytes[16]), kWaitPlayerDone);
  // Amounts are held in cents and saved in dollars: 500 goes out as 5.0.
  EXPECT_EQ(GetF64(&bytes[24]), 5.0);
  EXPECT_EQ(GetF64(&bytes[32]), 500.0);
  EXPECT_EQ(GetF64(&bytes[40]), 25.0);
  EXPECT_EQ(GetF64(&bytes[56]), 2975.5);
  EXPECT_EQ(GetI32(&bytes[64]), test::CardCode("As"));
  // The joker is the banker's seventh card, so its code sits at 92 + 4 * 6 = 116, and its rank and
  // suit lie six words into their own runs.
  EXPECT_EQ(GetI32(&bytes[92 + 4 * 6]), kJokerCode);
  EXPECT_EQ(GetI32(&bytes[124]), kAce);       // player's first rank
  EXPECT_EQ(GetI32(&bytes[180 + 4 * 6]), 1);  // the joker's rank
  EXPECT_EQ(GetI32(&bytes[208 + 4 * 6]), 4);  // and suit
  EXPECT_EQ(GetI32(&bytes[236 + 4]), 9);
  EXPECT_EQ(GetI32(&bytes[248 + 4]), 14);
  EXPECT_EQ(GetI32(&bytes[260 + 4]), 5);
  EXPECT_EQ(GetI32(&bytes[292]), 1);
  for (size_t pad : {20u, 21u, 22u, 23u, 120u, 121u, 122u, 123u}) EXPECT_EQ(bytes[pad], 0) << pad;

  PaiGowServerState back;
  ASSERT_TRUE(ReadPaiGowServerRecord(bytes.data(), bytes.size(), &back));
  // Writing the state again and comparing bytes covers the fields that have no expectation of
  // their own.
  EXPECT_EQ(Bytes(back), bytes);
  EXPECT_EQ(back.money, 297550);
  EXPECT_EQ(back.banker.rank[6], kJokerRank);

  // A server that never dealt has zero cards; that reads back too.
  PaiGowServerState fresh;
  // kWaitBeginPlay lies outside the dealt states, which is what lets the zero cards through.
  fresh.state = kWaitBeginPlay;
  fresh.minBet = 500;
  fresh.maxBet = 50000;
  // The temporary vector lives until the end of the full expression, so its data pointer stays
  // valid during the read.
  EXPECT_TRUE(ReadPaiGowServerRecord(Bytes(fresh).data(), kPaiGowRecordSize, &back));
}

TEST(PaiGowServerRecordTest, CorruptRecordsAreRefused) {
  const std::vector<uint8_t> base = Bytes(SavedRound());
  // Both helpers return closures that capture offset and value by copy, because they run long
  // after the helper has returned.
  auto i32 = [](size_t at, int32_t v) { return [at, v](uint8_t* b) { PutI32(b + at, v); }; };
  auto f64 = [](size_t at, double v) { return [at, v](uint8_t* b) { PutF64(b + at, v); }; };
  struct Case {
    const char* what;
    std::function<void(uint8_t*)> spoil;
  };
  // Each case spoils a good record in one respect, so the refusal comes from that rule. With
  // limits of 5 and 500 and a stake of 25, 25.005 is 2500.5 cents, and a win of 10 fails because
  // 25 pays 48.75. The last three cases also set the state, since the rule for positions depends
  // on it.
  const Case cases[] = {
      {"state 23", i32(16, 23)},
      {"state 15", i32(16, 15)},
      {"state -1", i32(16, -1)},
      {"name", [](uint8_t* b) { b[1] = 'X'; }},
      {"name unterminated", [](uint8_t* b) { std::memset(b, 'P', 16); }},
      {"nan stake", f64(40, std::nan(""))},
      {"inf balance", f64(56, HUGE_VAL)},
      {"negative balance", f64(56, -10.0)},
      {"balance of part of a cent", f64(56, 2975.501)},
      {"balance above the account's range", f64(56, 2e13)},
      {"stake below the minimum", f64(40, 4.0)},
      {"stake above the maximum", f64(40, 501.0)},
      {"no stake once taken", f64(40, 0.0)},
      {"part cent", f64(40, 25.005)},
      {"limits crossed", f64(24, 600.0)},
      {"negative limit", f64(24, -5.0)},
      {"win not the stake's", f64(48, 10.0)},
      {"card code 53", i32(64, 53)},
      {"card code -1", i32(64, -1)},
      {"card twice", i32(64 + 4, test::CardCode("As"))},
      {"card in both hands", i32(92, test::CardCode("As"))},
      {"rank not the code's", i32(124, 13)},
      {"suit not the code's", i32(152, 3)},
      {"rank out of range", i32(180, 99)},
      {"hand type 10", i32(236, 10)},
      {"pattern 13", i32(248, 13)},
      {"category 4", i32(260, 4)},
      {"analysis word", i32(260 + 4 * 5, -3)},
      {"position 8", i32(292, 8)},
      {"position -1", i32(296, -1)},
      {"outcome 3", i32(300, 3)},
      {"flag 2", i32(304, 2)},
      {"cards cleared mid-round", [](uint8_t* b) { std::memset(b + 64, 0, 236 - 64); }},
      {"checked positions equal",
       // clang-format off
       [](uint8_t* b) { PutI32(b + 16, kShowdown); PutI32(b + 292, 3); PutI32(b + 296, 3); }},
      {"positions 1..7 expected",
       [](uint8_t* b) { PutI32(b + 16, kCheckSplit); PutI32(b + 292, 0); PutI32(b + 296, 2); }},
      {"position 7 after the check",
       [](uint8_t* b) { PutI32(b + 16, kSendShowdown); PutI32(b + 292, 7); PutI32(b + 296, 2); }},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = base;
    c.spoil(bytes.data());
    PaiGowServerState untouched;
    // A state that differs from both the default and the saved one shows up a partial write to the
    // output.
    untouched.state = kSendEndPlay;
    EXPECT_FALSE(ReadPaiGowServerRecord(bytes.data(), bytes.size(), &untouched));
    EXPECT_EQ(untouched.state, kSendEndPlay);
    EXPECT_EQ(untouched.bet, 0);
  }
  PaiGowServerState out;
  // The bytes are good up to the cut, so the size alone causes this refusal.
  EXPECT_FALSE(ReadPaiGowServerRecord(base.data(), base.size() - 1, &out));
  EXPECT_FALSE(ReadPaiGowServerRecord(nullptr, base.size(), &out));
  // A balance above the amount range is still one the account holds.
  std::vector<uint8_t> rich = base;
  // The fraction .25 is exact in binary, so the amount converts to 500000000025 cents without
  // rounding.
  PutF64(rich.data() + 56, 5000000000.25);
  ASSERT_TRUE(ReadPaiGowServerRecord(rich.data(), rich.size(), &out));
  EXPECT_EQ(out.money, 500000000025);
}

class PaiGowServerLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClearRecordedBoxes();
    // The balance is a global shared by the tests, so each one sets it again.
    accountBalance = 2975.5;
  }
  TempWorkDir folder;
};

// The round saved while waiting for the split goes on in a new server with
// the saved cards and stake.
TEST_F(PaiGowServerLoadTest, SavedRoundLoadsAndFinishes) {
  // User 1, the name and the key must all match what PaiGowServerLoad asks for, or no record is
  // found.
  RecordFileBytes().Add(1, "PG", "PGDATA", 0, Bytes(SavedRound())).Write();
  PaiGowServerState s;
  ASSERT_EQ(PaiGowServerLoad(&s, 1), DB_OK);
  EXPECT_EQ(s.state, kWaitPlayerDone);
  EXPECT_EQ(s.bet, 2500);

  // The server goes straight on from the loaded state, without a new "CLIENTINIT" or "BEGINPLAY".
  harness::ServerHarness h{[&s](CComm* c) { return PaiGowServerProtocol(&s, c, 1); }};
  // Aces behind and K-7 in front against the banker's A-T and Q-8: both won.
  harness::Message done =
      h.Exchange(MessageText({{"command", "PLAYERDONE"}, {"SECONDCARDS", "3,4"}}));
  EXPECT_STREQ(done.Get("answer"), "ok");
  EXPECT_EQ(s.outcome, kPlayerWins);
  // The stake left the account before the save, so only the win is added: 25 * 1.95 = 48.75.
  EXPECT_DOUBLE_EQ(accountBalance, 2975.5 + 48.75);
}

TEST_F(PaiGowServerLoadTest, RecordsThatDoNotFitChangeNothing) {
  std::vector<uint8_t> corrupt = Bytes(SavedRound());
  // Word 64 is the player's first card; 60 is above the highest code, the joker's 52.
  PutI32(corrupt.data() + 64, 60);
  std::vector<uint8_t> otherGame = Bytes(SavedRound());
  // The name becomes "BJ" and keeps its terminator, so it is well formed but belongs to another
  // game.
  otherGame[0] = 'B';
  otherGame[1] = 'J';
  const std::vector<uint8_t> good = Bytes(SavedRound());
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    int code;
  };
  const Case cases[] = {
      {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1), DB_INVALID_DATA_ERR},
      {"another game's name", otherGame, DB_INVALID_DATA_ERR},
      {"a card code out of range", corrupt, DB_INVALID_DATA_ERR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordFileBytes().Add(1, "PG", "PGDATA", 0, c.data).Write();
    PaiGowServerState s;
    // Not the default state, so a load that reset the output would be noticed.
    s.state = kWaitBeginPlay;
    EXPECT_EQ(PaiGowServerLoad(&s, 1), c.code);
    EXPECT_EQ(s.state, kWaitBeginPlay);
    EXPECT_EQ(s.bet, 0);
  }
  // No record at all.
  RecordFileBytes().Add(1, "PG", "OTHER", 0, good).Write();
  PaiGowServerState s;
  // The file does hold a good record for this user, but under another key, which counts as no
  // record rather than invalid data.
  EXPECT_EQ(PaiGowServerLoad(&s, 1), DB_NO_RECORD_ERR);
}

}  // namespace
}  // namespace pai_gow

// The saved Keno server record: its layout, a round trip, a table of corrupt
// records refused, and a loaded round that plays on.
#include "games/keno/keno_server_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "games/keno/keno_server_test_support.h"
#include "shell/account/account.h"
#include "shell/record/little_endian.h"
#include "shell/record/record_file_test_support.h"

namespace keno {
namespace {

using Bytes = std::vector<uint8_t>;
using namespace keno::test;

// After a 5-round $5 play on 4 numbers, waiting for "ENDPLAY".
KenoServerState AfterPlay() {
  // The values agree with each other: of the marks 7, 21, 64 and 80, the draw below holds 80 and
  // 7, which are the 2 hits. Tests that spoil one field depend on the rest being valid.
  KenoServerState s;
  s.state = kWaitEndPlay;
  // The six slots not listed are zero, so the four marks match the spots.
  const int32_t numbers[kKenoMaxSpots] = {7, 21, 64, 80};
  std::memcpy(s.numbers, numbers, sizeof numbers);
  s.spots = 4;
  s.bet = 5;
  s.rounds = 5;
  s.hits = 2;
  for (int i = 0; i < kKenoDrawn; ++i) s.drawn[i] = 80 - 3 * i;  // 80 down to 23
  // Replaces the 23 at the end of the run. The other values go from 80 down to 26, so 7 repeats
  // none of them.
  s.drawn[19] = 7;
  // A quarter is exact in binary, so the saved double can be compared for equality.
  s.money = 2995.25;
  return s;
}

Bytes Saved(const KenoServerState& s) {
  uint8_t bytes[kKenoRecordSize];
  WriteKenoServerRecord(s, bytes);
  return Bytes(bytes, bytes + sizeof bytes);
}

TEST(KenoServerRecordTest, FieldsStandAtTheirOffsetsAndReadBack) {
  // Literal offsets are used from here on, so a field moved in the writer fails the test even if
  // the reader moved with it.
  const Bytes bytes = Saved(AfterPlay());
  ASSERT_EQ(bytes.size(), 912u);
  EXPECT_EQ(GetI32(&bytes[0]), kWaitEndPlay);
  EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[4]), "KE");
  EXPECT_EQ(GetI32(&bytes[20]), 7);
  EXPECT_EQ(GetI32(&bytes[20 + 4 * 3]), 80);
  EXPECT_EQ(GetI32(&bytes[20 + 4 * 4]), 0);
  EXPECT_EQ(GetI32(&bytes[60]), 4);
  EXPECT_EQ(GetI32(&bytes[64]), 5);
  EXPECT_EQ(GetI32(&bytes[68]), 2);
  EXPECT_EQ(GetI32(&bytes[72]), 80);
  EXPECT_EQ(GetI32(&bytes[72 + 4 * 19]), 7);
  EXPECT_EQ(GetI32(&bytes[872]), 5);
  EXPECT_EQ(GetF64(&bytes[904]), 2995.25);
  for (size_t i = 152; i < 872; ++i) ASSERT_EQ(bytes[i], 0) << i;
  for (size_t i = 876; i < 904; ++i) ASSERT_EQ(bytes[i], 0) << i;

  KenoServerState back;
  ASSERT_TRUE(ReadKenoServerRecord(bytes.data(), bytes.size(), &back));
  // Writing the state again and comparing bytes covers every saved field at once; the reserved
  // bytes are zero in both.
  EXPECT_EQ(Saved(back), bytes);
}

TEST(KenoServerRecordTest, RecordsOfEveryStageAreAccepted) {
  KenoServerState fresh;                  // before "CLIENTINIT"
  // Its marks and round count stay set while spots and bet are 0, which must be accepted because
  // the counts are compared only when there are spots.
  KenoServerState refused = AfterPlay();  // a refused play cleared spots and bet
  refused.state = kFailed;
  refused.spots = 0;
  refused.bet = 0;
  KenoServerState drawing = AfterPlay();
  // This state demands that spots, bet and rounds are all set, which the finished play still has.
  drawing.state = kDrawRounds;
  for (const KenoServerState& s : {fresh, refused, drawing}) {
    KenoServerState back;
    EXPECT_TRUE(ReadKenoServerRecord(Saved(s).data(), kKenoRecordSize, &back)) << s.state;
  }
}

TEST(KenoServerRecordTest, CorruptRecordsAreRefused) {
  const Bytes base = Saved(AfterPlay());
  struct Case {
    const char* what;
    // Overwrites part of a valid record in place, so the refusal can come only from what the case
    // changed.
    std::function<void(uint8_t*)> spoil;
  };
  // Several cases depend on the base values. Offset 24 is the second mark and gets the 7 of the
  // first; offset 76 is the second drawn number and gets the 80 of the first; 5 spots face only
  // four marks. Zeroing the first drawn number makes the record claim that no round was drawn,
  // which the other nineteen contradict, while the zero at offset 112 sits inside a draw that has
  // begun.
  const Case cases[] = {
      {"state 9", [](uint8_t* b) { PutI32(b, 9); }},
      {"state 19", [](uint8_t* b) { PutI32(b, 19); }},
      {"state -1", [](uint8_t* b) { PutI32(b, -1); }},
      {"name", [](uint8_t* b) { b[5] = 'X'; }},
      {"name unterminated", [](uint8_t* b) { std::memset(b + 4, 'K', 16); }},
      {"spots 11", [](uint8_t* b) { PutI32(b + 60, 11); }},
      {"spots 2", [](uint8_t* b) { PutI32(b + 60, 2); }},
      {"spots -1", [](uint8_t* b) { PutI32(b + 60, -1); }},
      {"spots above the numbers", [](uint8_t* b) { PutI32(b + 60, 5); }},
      {"bet 3", [](uint8_t* b) { PutI32(b + 64, 3); }},
      {"bet -5", [](uint8_t* b) { PutI32(b + 64, -5); }},
      {"rounds 7", [](uint8_t* b) { PutI32(b + 872, 7); }},
      {"number 81", [](uint8_t* b) { PutI32(b + 20, 81); }},
      {"number repeated", [](uint8_t* b) { PutI32(b + 24, 7); }},
      {"number negative", [](uint8_t* b) { PutI32(b + 20, -7); }},
      {"hits 11", [](uint8_t* b) { PutI32(b + 68, 11); }},
      {"hits -1", [](uint8_t* b) { PutI32(b + 68, -1); }},
      {"drawn 0 inside", [](uint8_t* b) { PutI32(b + 72 + 40, 0); }},
      {"drawn 81", [](uint8_t* b) { PutI32(b + 72 + 4, 81); }},
      {"drawn repeated", [](uint8_t* b) { PutI32(b + 72 + 4, 80); }},
      {"drawn only in part", [](uint8_t* b) { PutI32(b + 72, 0); }},
      {"nan money", [](uint8_t* b) { PutF64(b + 904, std::nan("")); }},
      {"inf money", [](uint8_t* b) { PutF64(b + 904, HUGE_VAL); }},
      {"negative money", [](uint8_t* b) { PutF64(b + 904, -1.0); }},
      {"money of part of a cent", [](uint8_t* b) { PutF64(b + 904, 2995.254); }},
      {"money above the account's range", [](uint8_t* b) { PutF64(b + 904, 2e13); }},
      {"drawing without a play",
       [](uint8_t* b) {
         PutI32(b, kDrawRounds);
         // A bet of 0 is accepted in other states, so the refusal comes from the pair of state and
         // missing bet.
         PutI32(b + 64, 0);
       }},
      {"accepted without spots",
       [](uint8_t* b) {
         PutI32(b, kPlayAccepted);
         // As above, 0 spots alone would pass; the accepted state is what makes them invalid.
         PutI32(b + 60, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so one fault does not carry over into the next.
    Bytes bytes = base;
    c.spoil(bytes.data());
    KenoServerState untouched;
    // Differs both from the default state and from the one in the base record, so a reset and a
    // partial read would each show.
    untouched.state = kSendEndPlay;
    EXPECT_FALSE(ReadKenoServerRecord(bytes.data(), bytes.size(), &untouched));
    EXPECT_EQ(untouched.state, kSendEndPlay);
  }
  KenoServerState out;
  // The buffer is whole and only the stated size is one byte short, so the exact size is what gets
  // tested.
  EXPECT_FALSE(ReadKenoServerRecord(base.data(), base.size() - 1, &out));
  EXPECT_FALSE(ReadKenoServerRecord(nullptr, base.size(), &out));
}

class KenoServerLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recorded boxes outlive a single test, and the tests below check that there are none or
    // exactly one.
    platform::ClearRecordedBoxes();
    // Matches the money of the saved record; the balance sent at "BEGINPLAY" is expected to be
    // this amount.
    accountBalance = 2995.25;
  }
  record_file_test::TempWorkDir folder;
};

// A round saved after its answer: loaded, it takes "ENDPLAY" and the next play.
TEST_F(KenoServerLoadTest, LoadedRoundPlaysOn) {
  record_file_test::RecordFileBytes().Add(1, "KE", "KEDATA", 0, Saved(AfterPlay())).Write();
  KenoServerState s;
  ASSERT_EQ(KenoServerLoad(&s, 1), DB_OK);
  EXPECT_EQ(Saved(s), Saved(AfterPlay()));
  EXPECT_TRUE(platform::RecordedBoxes().empty());

  // The state is captured by reference, so the server goes on from the loaded record and not from
  // a fresh start.
  harness::ServerHarness h{[&s](CComm* c) { return KenoServerProtocol(&s, c, 1); }};
  // The record was saved while waiting for "ENDPLAY", so that must be the first message; a new
  // play is taken only after the following "BEGINPLAY".
  EXPECT_STREQ(h.Exchange(kEndPlay).Get("answer"), "ok");
  harness::Message begin = h.Exchange(kBeginPlay);
  EXPECT_STREQ(begin.Get("MONEYAMOUNT"), "2995.250000");
  // Four spots at $1 for one round, on the marks of the saved play; with a single round, only
  // index 0 is looked up in the answer.
  harness::Message answer = h.Exchange(Shoot("4,1,1,7,21,64,80,0,0,0,0,0,0"));
  EXPECT_STREQ(answer.Get("answer"), "ok");
  EXPECT_EQ(RoundOf(answer, 0).drawn.size(), 20u);
}

TEST_F(KenoServerLoadTest, InvalidRecordIsReportedAndChangesNothing) {
  Bytes bytes = Saved(AfterPlay());
  // Offset 60 holds the spots, and 12 is above the maximum of 10.
  PutI32(&bytes[60], 12);
  record_file_test::RecordFileBytes().Add(1, "KE", "KEDATA", 0, bytes).Write();
  KenoServerState s;
  // A value neither the default nor the record holds, so it shows that the failed load wrote
  // nothing.
  s.money = 777;
  EXPECT_EQ(KenoServerLoad(&s, 1), DB_INVALID_DATA_ERR);
  EXPECT_EQ(s.state, kWaitClientInit);
  EXPECT_EQ(s.money, 777);
  ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "INFO");
  EXPECT_EQ(platform::RecordedBoxes()[0].text,
            "Playback error: error: 0 Userid: 1 Game: KE, dbindex: 0\n"
            "GameServerLoad: data read is invalid (trying to load game data)");
}

TEST_F(KenoServerLoadTest, MissingOrShortRecordIsRefused) {
  KenoServerState s;
  // The bytes are valid but stored under another key, so the result is a missing record and not
  // invalid data.
  record_file_test::RecordFileBytes().Add(1, "KE", "CRDATA", 0, Saved(AfterPlay())).Write();
  EXPECT_EQ(KenoServerLoad(&s, 1), DB_NO_RECORD_ERR);
  Bytes shortRecord = Saved(AfterPlay());
  // Leaves 911 bytes: the record is found under its key but refused for its size.
  shortRecord.pop_back();
  record_file_test::RecordFileBytes().Add(1, "KE", "KEDATA", 0, shortRecord).Write();
  EXPECT_EQ(KenoServerLoad(&s, 1), DB_INVALID_DATA_ERR);
  EXPECT_EQ(s.state, kWaitClientInit);
}

}  // namespace
}  // namespace keno

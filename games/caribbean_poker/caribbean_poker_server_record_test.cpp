// The saved server record: the layout at its offsets, round trips at each
// point of a round, a table of corrupt records refused, and a loaded round
// that plays on.
#include "games/caribbean_poker/caribbean_poker_server_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "games/caribbean_poker/caribbean_poker_rules.h"
#include "games/caribbean_poker/caribbean_poker_test_support.h"
#include "shell/account/account.h"
#include "shell/record/little_endian.h"
#include "shell/record/record_file_test_support.h"

namespace caribbean_poker {
namespace {

using harness::Message;
using record_file_test::RecordFileBytes;
using record_file_test::TempWorkDir;
using test::kCallText;
using test::kFoldText;

// Takes a copy of the record as a byte vector, so that a test can index it, spoil it or compare it
// whole. The local array must have exactly the record's size, because the writer takes a reference
// to an array of that length.
std::vector<uint8_t> Saved(const CaribbeanServerState& s) {
  uint8_t bytes[kCaribbeanRecordSize];
  WriteCaribbeanServerRecord(s, bytes);
  return std::vector<uint8_t>(bytes, bytes + sizeof bytes);
}

class CaribbeanRecordTest : public ::testing::Test {
 protected:
  // Leaves a called round waiting for "ENDPLAY". Both hands are ace-king high with a jack and a
  // nine, so the player's 8 beats the dealer's 7 on the last card. The money goes 3000 - 12.50 =
  // 2987.50, then + 50 = 3037.50, the figures the layout test reads back.
  void SetUp() override {
    accountBalance = 3000.0;
    called.Begin("Ac Kd Jh 9s 8c", "Ad Kc Jd 9h 7d");
    called.Ante("12.50");
    ASSERT_STREQ(called.Answer(kCallText), "ok");
  }
  test::PlayedServer called;
};

TEST_F(CaribbeanRecordTest, LayoutAtItsOffsets) {
  const std::vector<uint8_t> b = Saved(called.s);
  ASSERT_EQ(b.size(), 408u);
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data()), "CS");
  EXPECT_EQ(GetI32(&b[16]), kWaitEndPlay);
  EXPECT_EQ(GetF64(&b[24]), 25.0);    // call
  EXPECT_EQ(GetF64(&b[32]), 5.0);     // minBet
  EXPECT_EQ(GetF64(&b[40]), 500.0);   // maxBet
  EXPECT_EQ(GetF64(&b[48]), 12.5);    // ante
  EXPECT_EQ(GetF64(&b[56]), 50.0);    // credit: 25 + 25
  EXPECT_EQ(GetF64(&b[64]), 3037.5);  // money
  // Ten card codes of four bytes each start at 72: the player's five, then the dealer's five. The
  // tenth is therefore at 72 + 36 = 108.
  EXPECT_EQ(GetI32(&b[72]), test::Code("Ac"));
  EXPECT_EQ(GetI32(&b[72 + 4 * 9]), test::Code("7d"));
  EXPECT_EQ(GetI32(&b[116]), kPlayerWins);
  EXPECT_EQ(GetI32(&b[212]), 1);        // the dealer's aceKing
  EXPECT_EQ(GetI32(&b[120]), 0);        // never the player's
  EXPECT_EQ(GetI32(&b[324 + 16]), 14);  // player's top rank after sorting
  EXPECT_EQ(GetI32(&b[344]), 0);        // suit of the dealer's Ad
  EXPECT_EQ(GetI32(&b[384]), test::Code("7d"));
  EXPECT_EQ(GetI32(&b[388]), 0);
  EXPECT_EQ(GetI32(&b[392]), kHighCard);
  EXPECT_EQ(GetI32(&b[396]), 1);
  EXPECT_EQ(GetI32(&b[400]), 1);
  // Reserved words are checked too, because the writer promises 0 there whatever the state holds.
  for (size_t reserved : {20, 112, 204, 208, 296, 300, 404}) EXPECT_EQ(GetI32(&b[reserved]), 0);
}

// Saves a state at seven points, from one that never ran to one whose client has left, and expects
// the reader to accept them and rebuild the same bytes. It guards against checks so strict that
// they refuse a round that can really occur.
TEST_F(CaribbeanRecordTest, EveryPointOfARoundReadsBackIdentical) {
  test::PlayedServer blank, dealt, anted, folded;
  ASSERT_STREQ(blank.Answer(test::kClientInit), "ok");
  dealt.Begin();
  anted.Begin();
  anted.Ante("10");
  folded.Begin();
  folded.Ante("10");
  ASSERT_STREQ(folded.Answer(kFoldText), "ok");
  ASSERT_STREQ(folded.Answer(test::kEndPlay), "ok");
  test::PlayedServer ended;
  ended.Begin();
  ASSERT_STREQ(ended.Answer(test::kEndPlay), "ok");
  ASSERT_STREQ(ended.Answer(test::kClientExit), "ok");
  ended.h.Run(3);
  const CaribbeanServerState fresh;
  const CaribbeanServerState* const states[] = {&fresh,    &blank.s,  &dealt.s, &anted.s,
                                                &folded.s, &called.s, &ended.s};
  for (const CaribbeanServerState* s : states) {
    SCOPED_TRACE(s->state);
    const std::vector<uint8_t> bytes = Saved(*s);
    CaribbeanServerState back;
    // Starts from a state none of the saved rounds is in, so a reader that returned true without
    // filling the state would be caught.
    back.state = kFailed;
    ASSERT_TRUE(ReadCaribbeanServerRecord(bytes.data(), bytes.size(), &back));
    // Writing the state out again compares the full 408 bytes, which covers the saved fields that
    // have no check of their own below.
    EXPECT_EQ(Saved(back), bytes);
    EXPECT_EQ(back.state, s->state);
    EXPECT_EQ(back.money, s->money);
    EXPECT_EQ(back.showdown, s->showdown);
  }
}

// Each row copies a good record and spoils one thing in it. The base is picked so that the rest of
// the record stays valid: c is called, d is dealt without an ante, a has an ante of 10 and no call
// yet.
TEST_F(CaribbeanRecordTest, CorruptRecordsAreRefused) {
  test::PlayedServer dealt, anted;
  dealt.Begin();
  anted.Begin();
  anted.Ante("10");
  const std::vector<uint8_t> c = Saved(called.s);
  const std::vector<uint8_t> d = Saved(dealt.s);
  const std::vector<uint8_t> a = Saved(anted.s);
  // The returned function runs long after this call has ended, so the offset and the value are
  // captured by copy.
  auto i32 = [](size_t at, int32_t v) { return [=](uint8_t* b) { PutI32(b + at, v); }; };
  auto f64 = [](size_t at, double v) { return [=](uint8_t* b) { PutF64(b + at, v); }; };
  struct Case {
    const char* what;
    const std::vector<uint8_t>* base;
    std::function<void(uint8_t*)> spoil;
  };
  // Several rows sit just past a limit. With an ante of 10, money of 19.99 is a cent short of 20,
  // and card 52 follows the last code, 51. Clearing 40 bytes from 72 wipes the ten card words
  // while the ante stays, and an ante of 12.50 needs a call of 25, not 30.
  const Case cases[] = {
      {"state 13", &c, i32(16, 13)},
      {"state 21", &c, i32(16, 21)},
      {"state -1", &c, i32(16, -1)},
      {"name", &c, [](uint8_t* b) { b[1] = 'X'; }},
      {"name unterminated", &c, [](uint8_t* b) { std::memset(b, 'C', 16); }},
      {"nan ante", &a, f64(48, std::nan(""))},
      {"negative ante", &a, f64(48, -10.0)},
      {"ante above the limit", &a, f64(48, 500.5)},
      {"ante below the limit", &a, f64(48, 4.0)},
      {"part of a cent", &a, f64(48, 10.001)},
      {"infinite money", &a, f64(64, INFINITY)},
      {"money of part of a cent", &a, f64(64, 3037.505)},
      {"money above the range", &a, f64(64, 2e13)},
      {"money below minus the range", &a, f64(64, -2e13)},
      {"negative credit", &c, f64(56, -50.0)},
      {"money below two antes", &a, f64(64, 19.99)},
      {"limits crossed", &a, f64(32, 600.0)},
      {"nan limit", &a, f64(40, std::nan(""))},
      {"card 52", &d, i32(72 + 4 * 3, 52)},
      {"card -1", &d, i32(72, -1)},
      {"card twice", &d, [](uint8_t* b) { PutI32(b + 76, GetI32(b + 72)); }},
      {"ante with nothing dealt", &a, [](uint8_t* b) { std::memset(b + 72, 0, 40); }},
      {"call not twice the ante", &c, f64(24, 30.0)},
      {"credit not the showdown's", &c, f64(56, 60.0)},
      {"result not the showdown's", &c, i32(116, kDealerWins)},
      {"flag spoiled", &c, i32(120 + 4 * 1, 1)},
      {"sorted ranks spoiled", &c, i32(324, 3)},
      {"working word spoiled", &c, i32(392, kOnePair)},
      {"showdown before the call", &a, i32(396, 1)},
      {"result before the call", &a, i32(116, kPush)},
      {"waiting for the call without an ante", &d, i32(16, kWaitCallOrFold)},
      {"anted at the first deal", &a, i32(16, kWaitFirstDealOrEnd)},
      {"called before init", &c, i32(16, kSendClientInit)},
      {"cards while waiting for init", &d, i32(16, kWaitClientInit)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<uint8_t> bytes = *k.base;
    k.spoil(bytes.data());
    CaribbeanServerState untouched;
    // A marker value: if the reader filled the state before it finished checking, this would be
    // overwritten and the checks after the call would fail.
    untouched.state = kSendEndPlay;
    EXPECT_FALSE(ReadCaribbeanServerRecord(bytes.data(), bytes.size(), &untouched));
    EXPECT_EQ(untouched.state, kSendEndPlay);
    EXPECT_EQ(untouched.ante, 0);
  }
  CaribbeanServerState out;
  // The size must match exactly, so one byte less is refused, and so is a null pointer given with
  // the right size.
  EXPECT_FALSE(ReadCaribbeanServerRecord(c.data(), c.size() - 1, &out));
  EXPECT_FALSE(ReadCaribbeanServerRecord(nullptr, c.size(), &out));
  // A failure may stop the round anywhere: a refused call booking is kept.
  std::vector<uint8_t> unbooked = c;
  // This showdown gives a credit of 50, so a credit of 0 would be refused while waiting for
  // "ENDPLAY". Under the failure state the same figures are accepted.
  PutI32(unbooked.data() + 16, kSendFailure);
  PutF64(unbooked.data() + 56, 0.0);
  EXPECT_TRUE(ReadCaribbeanServerRecord(unbooked.data(), unbooked.size(), &out));
}

// Saves a round between the ante and the call, loads it into a second server and finishes it
// there. The flush against ace-king must settle as it would have without the save.
TEST_F(CaribbeanRecordTest, LoadedRoundPlaysOn) {
  TempWorkDir folder;
  test::PlayedServer anted;
  anted.Begin("2c 7c 9c Jc Kc", "Ah Kh 9d 7d 5s");
  anted.Ante("10");
  // The record is stored for user 1 under the game name and key; the load below asks for that same
  // user.
  RecordFileBytes().Add(1, "CS", "CSDATA", 0, Saved(anted.s)).Write();

  test::PlayedServer restored;
  ASSERT_EQ(CaribbeanServerLoad(&restored.s, 1), DB_OK);
  EXPECT_EQ(restored.s.state, kWaitCallOrFold);
  EXPECT_EQ(restored.s.ante, 1000);
  // The account balance is a global that the earlier servers have already moved, so it is set
  // again before the call is booked.
  accountBalance = 2990.0;
  Message call = restored.h.Exchange(kCallText);
  EXPECT_STREQ(call.Get("answer"), "ok");
  // Both servers hold the same cards and saved money, so their answers must agree to the last
  // character, closing balance included.
  EXPECT_STREQ(call.Get("SECONDCARDS"), anted.h.Exchange(kCallText).Get("SECONDCARDS"));
  // In cents: 20 dollars for the ante of 10, and 5:1 on the call of 20, which is 100, make 120
  // dollars.
  EXPECT_EQ(restored.s.credit, 12000);
}

// The same refusal reached through the record file: the loader reports invalid data and the marker
// state set below survives.
TEST_F(CaribbeanRecordTest, CorruptSavedRoundIsNotLoaded) {
  TempWorkDir folder;
  std::vector<uint8_t> saved = Saved(called.s);
  PutF64(saved.data() + 48, std::nan(""));
  RecordFileBytes().Add(1, "CS", "CSDATA", 0, saved).Write();
  CaribbeanServerState state;
  state.state = kSendEndPlay;
  EXPECT_EQ(CaribbeanServerLoad(&state, 1), DB_INVALID_DATA_ERR);
  EXPECT_EQ(state.state, kSendEndPlay);
  EXPECT_EQ(state.ante, 0);
}

}  // namespace
}  // namespace caribbean_poker

// The saved Video Poker server record: its layout, a round trip, a table of
// corrupt records refused, and a loaded round that plays on.
#include "games/video_poker/video_poker_server_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "games/video_poker/video_poker_server_test_support.h"
#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/record/little_endian.h"
#include "shell/record/record_file_test_support.h"
#include "tests/server_harness/server_harness.h"

namespace video_poker {
namespace {

using namespace video_poker::test;
using Bytes = std::vector<uint8_t>;

// The hold phase of a round of three $5 coins: five cards dealt from a
// stacked deck, the second one held.
VideoPokerServerState HoldPhase() {
  // The tests start from this state, which keeps every rule of the reader, so a case that changes
  // one thing is refused for that one thing.
  VideoPokerServerState s;
  s.deck = StackedDeck({"AS", "KD", "7H", "7C", "2S", "9D", "QC"});
  // Taking the cards from the deck, rather than writing them into the slots, leaves 47 in it. The
  // draw requires that count, and the reader refuses a card that stands both in a slot and in the
  // deck.
  for (HeldCard& slot : s.cards)
    EXPECT_EQ(TakeTopCard(&s.deck, &slot.card.suit, &slot.card.value), 1);
  s.cards[1].held = 1;
  // Three coins of 500 cents. The balance below still includes this money, because nothing is
  // debited before the draw.
  s.stake = 1500;
  s.coinValue = 500;
  s.balance = 299525;
  // This state demands a stake above 0, so a test that clears the stake must also move the state
  // on.
  s.state = kWaitFinalDeal;
  return s;
}

Bytes Saved(const VideoPokerServerState& s) {
  // Saved bytes also serve as the equality test for two states. That works because the writer
  // clears the whole buffer first, so the scratch and reserved bytes are zeros and not leftovers
  // of the stack.
  uint8_t bytes[kVideoPokerRecordSize];
  WriteVideoPokerServerRecord(s, bytes);
  return Bytes(bytes, bytes + sizeof bytes);
}

TEST(VideoPokerServerRecordTest, FieldsStandAtTheirOffsetsAndReadBack) {
  const VideoPokerServerState s = HoldPhase();
  const Bytes bytes = Saved(s);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data()), "VP");
  // The offsets are written as plain numbers here and below, so moving a field in the layout fails
  // the test instead of shifting both sides together.
  EXPECT_EQ(GetI32(&bytes[16]), CardOf("AS").suit);
  EXPECT_EQ(GetI32(&bytes[20]), 1);
  EXPECT_EQ(GetI32(&bytes[24]), 0);
  // Slots are 12 bytes wide, so the second one starts at 16 + 12 = 28, with its value 4 and its
  // held flag 8 bytes in.
  EXPECT_EQ(GetI32(&bytes[28 + 4]), 13);  // card 2, the king, held
  EXPECT_EQ(GetI32(&bytes[28 + 8]), 1);
  // The count follows room for 52 cards of 8 bytes, 52 x 8 = 416. Five of the 52 cards were dealt,
  // which leaves 47.
  EXPECT_EQ(GetI32(&bytes[96 + 416]), 47);  // the deck's count
  // Amounts are cents in memory and dollars in the record: 1500 becomes 15.0.
  EXPECT_EQ(GetF64(&bytes[520]), 15.0);
  EXPECT_EQ(GetF64(&bytes[528]), 2995.25);
  EXPECT_EQ(GetF64(&bytes[536]), 5.0);
  EXPECT_EQ(GetI32(&bytes[544]), kWaitFinalDeal);
  for (size_t i = 76; i < 96; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(kVideoPokerServerLayout.stateOffset, 544u);
  EXPECT_EQ(kVideoPokerServerLayout.gameNameOffset, 0u);
  EXPECT_STREQ(kVideoPokerServerLayout.recordKey, "VPDATA");

  VideoPokerServerState back;
  ASSERT_TRUE(ReadVideoPokerServerRecord(bytes.data(), bytes.size(), &back));
  EXPECT_EQ(Saved(back), bytes);
  EXPECT_EQ(back.stake, 1500);
  EXPECT_EQ(back.balance, 299525);
  EXPECT_EQ(back.cards[1].held, 1);

  // The evaluation's scratch and the reserved words mean nothing when read.
  Bytes noisy = bytes;
  for (size_t i = 76; i < 96; ++i) noisy[i] = 0xAB;
  for (size_t i : {516, 517, 518, 519, 548, 549, 550, 551}) noisy[i] = 0xCD;
  ASSERT_TRUE(ReadVideoPokerServerRecord(noisy.data(), noisy.size(), &back));
  // The comparison is with the clean bytes, not the noisy ones: writing the state again puts zeros
  // where the noise stood.
  EXPECT_EQ(Saved(back), bytes);
}

TEST(VideoPokerServerRecordTest, RecordsOfEveryPhaseReadBack) {
  // All-zero slots count as empty and are skipped by the duplicate check, and a coin value of 0 is
  // accepted as long as the stake is 0 too.
  VideoPokerServerState fresh;  // before "CLIENTINIT": no deck, no cards
  VideoPokerServerState afterDraw = HoldPhase();
  // The draw clears the stake once the net is booked but leaves the coin value and the cards, so a
  // coin value without a stake must read back.
  afterDraw.stake = 0;
  afterDraw.state = kWaitEndPlay;
  VideoPokerServerState failing = HoldPhase();
  failing.state = kSendFailure;  // the stake waits to be forfeited
  for (const VideoPokerServerState& s : {fresh, HoldPhase(), afterDraw, failing}) {
    SCOPED_TRACE(s.state);
    const Bytes bytes = Saved(s);
    VideoPokerServerState back;
    ASSERT_TRUE(ReadVideoPokerServerRecord(bytes.data(), bytes.size(), &back));
    EXPECT_EQ(Saved(back), bytes);
  }
}

TEST(VideoPokerServerRecordTest, CorruptRecordsAreRefused) {
  const Bytes base = Saved(HoldPhase());
  // The cast lets negative values such as -1 go out as their 32-bit pattern.
  auto putI32 = [](uint8_t* p, int32_t v) { PutI32(p, static_cast<uint32_t>(v)); };
  struct Case {
    const char* what;
    std::function<void(uint8_t*)> spoil;
  };
  // Where one change would trip several checks, a second one keeps the others satisfied. A coin
  // value of 0.5 comes with a stake of 1.5, exactly three coins, so the coin value alone is at
  // fault. At $5 a coin, 12.5 leaves a remainder and 30.0 makes six coins, one above the limit.
  // The card above the deck's count goes to index 47, the first place past the 47 cards left.
  const Case cases[] = {
      {"another name", [](uint8_t* b) { b[1] = 'Q'; }},
      {"name unterminated", [](uint8_t* b) { std::memset(b, 'V', 16); }},
      {"state 17", [&](uint8_t* b) { putI32(b + 544, 17); }},
      {"state 27", [&](uint8_t* b) { putI32(b + 544, 27); }},
      {"state -1", [&](uint8_t* b) { putI32(b + 544, -1); }},
      {"open stake while betting", [&](uint8_t* b) { putI32(b + 544, kWaitBeginPlay); }},
      {"booked stake in the hold phase", [](uint8_t* b) { PutF64(b + 520, 0); }},
      {"stake of part of a coin", [](uint8_t* b) { PutF64(b + 520, 12.5); }},
      {"stake of six coins", [](uint8_t* b) { PutF64(b + 520, 30.0); }},
      {"negative stake", [](uint8_t* b) { PutF64(b + 520, -5.0); }},
      {"nan stake", [](uint8_t* b) { PutF64(b + 520, std::nan("")); }},
      // clang-format off
      {"coin value 0.5", [](uint8_t* b) { PutF64(b + 536, 0.5); PutF64(b + 520, 1.5); }},
      {"no coin value under a stake", [](uint8_t* b) { PutF64(b + 536, 0); }},
      {"nan coin value", [](uint8_t* b) { PutF64(b + 536, std::nan("")); }},
      {"nan balance", [](uint8_t* b) { PutF64(b + 528, std::nan("")); }},
      {"infinite balance", [](uint8_t* b) { PutF64(b + 528, HUGE_VAL); }},
      {"negative balance", [](uint8_t* b) { PutF64(b + 528, -0.01); }},
      {"balance of part of a cent", [](uint8_t* b) { PutF64(b + 528, 2995.254); }},
      {"balance above the account's range", [](uint8_t* b) { PutF64(b + 528, 2e13); }},
      {"deck count 53", [&](uint8_t* b) { putI32(b + 512, 53); }},
      {"deck count -1", [&](uint8_t* b) { putI32(b + 512, -1); }},
      {"deck card value 14", [&](uint8_t* b) { putI32(b + 96 + 4, 14); }},
      {"deck card suit 4", [&](uint8_t* b) { putI32(b + 96, 4); }},
      {"card above the deck's count", [&](uint8_t* b) { putI32(b + 96 + 47 * 8 + 4, 5); }},
      // clang-format off
      {"card value 0 of a suit", [&](uint8_t* b) { putI32(b + 16, 2); putI32(b + 20, 0); }},
      {"card value 99", [&](uint8_t* b) { putI32(b + 20, 99); }},
      {"held flag 2", [&](uint8_t* b) { putI32(b + 24, 2); }},
      {"held empty slot",
       // clang-format off
       [&](uint8_t* b) { putI32(b + 52, 0); putI32(b + 56, 0); putI32(b + 60, 1); }},
      // clang-format on
      // clang-format on
      // clang-format on
      {"card also in the deck", [](uint8_t* b) { std::memcpy(b + 16, b + 96, 8); }},
      {"card dealt twice", [](uint8_t* b) { std::memcpy(b + 28, b + 16, 8); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = base;
    c.spoil(bytes.data());
    VideoPokerServerState untouched;
    // Neither value matches the record, which holds kWaitFinalDeal and 299525, so even a partly
    // copied state would show.
    untouched.state = kSendEndPlay;
    untouched.balance = 123;
    EXPECT_FALSE(ReadVideoPokerServerRecord(bytes.data(), bytes.size(), &untouched));
    EXPECT_EQ(untouched.state, kSendEndPlay);
    EXPECT_EQ(untouched.balance, 123);
  }
  VideoPokerServerState out;
  // One byte short is enough, since the size must match exactly.
  EXPECT_FALSE(ReadVideoPokerServerRecord(base.data(), base.size() - 1, &out));
  EXPECT_FALSE(ReadVideoPokerServerRecord(nullptr, base.size(), &out));
  // A balance above the amount range is still one the account holds.
  Bytes rich = base;
  // The quarter dollar is exact in binary, so the amount converts to whole cents even at this
  // size.
  PutF64(rich.data() + 528, 5000000000.25);
  ASSERT_TRUE(ReadVideoPokerServerRecord(rich.data(), rich.size(), &out));
  EXPECT_EQ(out.balance, 500000000025);
}

class VideoPokerServerLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClearRecordedBoxes();
    // The same amount as the balance in the saved hold phase, so the sums expected below start
    // from 2995.25.
    accountBalance = 2995.25;
  }
  record_file_test::TempWorkDir folder;
};

// A saved hold phase is loaded and its draw plays on: the held king stays and
// two pair, kings and queens, pay six coins on three $5 coins.
TEST_F(VideoPokerServerLoadTest, LoadedRoundDrawsAndBooks) {
  record_file_test::RecordFileBytes().Add(1, "VP", "VPDATA", 0, Saved(HoldPhase())).Write();
  VideoPokerServerState s;
  ASSERT_EQ(VideoPokerServerLoad(&s, 1), DB_OK);
  EXPECT_EQ(Saved(s), Saved(HoldPhase()));
  EXPECT_TRUE(platform::RecordedBoxes().empty());

  // The lambda holds the loaded state by reference, so the exchange continues from kWaitFinalDeal
  // without an opening or a first deal.
  harness::ServerHarness h{[&s](CComm* c) { return VideoPokerServerProtocol(&s, c, 1); }};
  // The hold flags of the message replace the saved ones, so the king must be named again to stay.
  harness::Message draw = h.Exchange(FinalDeal("nynnn"));
  EXPECT_STREQ(draw.Get("answer"), "ok");
  // Open slots are filled from left to right with the deck's next cards, while the king keeps the
  // second place.
  EXPECT_EQ(CardsOf(draw), (std::vector<std::string>{"9D", "KD", "QC", "KS", "QS"}));
  EXPECT_STREQ(draw.Get("WONNR"), "2");
  EXPECT_STREQ(draw.Get("MONEYWON"), "30.000000");
  // The win of 30 less the stake of 15 is booked as one net amount: 2995.25 + 15 = 3010.25.
  EXPECT_STREQ(draw.Get("MONEYLEFT"), "3010.250000");
}

TEST_F(VideoPokerServerLoadTest, AbandonedRoundForfeitsItsStake) {
  record_file_test::RecordFileBytes().Add(1, "VP", "VPDATA", 0, Saved(HoldPhase())).Write();
  VideoPokerServerState s;
  ASSERT_EQ(VideoPokerServerLoad(&s, 1), DB_OK);
  ForfeitStakes(&s, 1);
  EXPECT_EQ(s.stake, 0);
  // The stake of 1500 cents is debited here for the first time: 2995.25 - 15 = 2980.25.
  EXPECT_DOUBLE_EQ(accountBalance, 2980.25);
  ForfeitStakes(&s, 1);  // a second settle has nothing left to take
  EXPECT_DOUBLE_EQ(accountBalance, 2980.25);
}

TEST_F(VideoPokerServerLoadTest, InvalidRecordIsReportedAndChangesNothing) {
  Bytes bytes = Saved(HoldPhase());
  // No protocol state has this number, so the reader refuses the record before it looks at the
  // cards or amounts.
  PutI32(&bytes[544], 99);
  record_file_test::RecordFileBytes().Add(1, "VP", "VPDATA", 0, bytes).Write();
  VideoPokerServerState s;
  // A marker that differs from both the default 0 and the record's balance.
  s.balance = 777;
  EXPECT_EQ(VideoPokerServerLoad(&s, 1), DB_INVALID_DATA_ERR);
  EXPECT_EQ(s.state, kWaitClientInit);
  EXPECT_EQ(s.balance, 777);
  // Stops the test here if no box was recorded, since the next lines index the first one.
  ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "INFO");
  EXPECT_EQ(platform::RecordedBoxes()[0].text,
            "Playback error: error: 0 Userid: 1 Game: VP, dbindex: 0\n"
            "GameServerLoad: data read is invalid (trying to load game data)");
}

TEST_F(VideoPokerServerLoadTest, MissingOrShortRecordIsRefused) {
  VideoPokerServerState s;
  // User, name and bytes are those of a good record and the key alone differs, so the result is a
  // missing record, not an invalid one.
  record_file_test::RecordFileBytes().Add(1, "VP", "BJDATA", 0, Saved(HoldPhase())).Write();
  EXPECT_EQ(VideoPokerServerLoad(&s, 1), DB_NO_RECORD_ERR);
  Bytes shortRecord = Saved(HoldPhase());
  // This record is found under its key, but at 551 bytes it fails the size check and counts as
  // invalid data.
  shortRecord.pop_back();
  record_file_test::RecordFileBytes().Add(1, "VP", "VPDATA", 0, shortRecord).Write();
  EXPECT_EQ(VideoPokerServerLoad(&s, 1), DB_INVALID_DATA_ERR);
  EXPECT_EQ(s.state, kWaitClientInit);
}

}  // namespace
}  // namespace video_poker

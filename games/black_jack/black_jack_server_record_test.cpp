// The saved Black Jack server record: a round saved in the middle of a split
// reads back whole and plays on; corrupt records are refused.
#include "games/black_jack/black_jack_server_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "games/black_jack/black_jack_test_support.h"
#include "shell/account/account.h"
#include "shell/record/little_endian.h"
#include "shell/record/record_file_test_support.h"
#include "tests/server_harness/server_harness.h"

namespace black_jack {
namespace {

using harness::MessageText;

// Plays one round into the middle of a split, writes it as a record and uses those bytes as the
// known good sample. The tests check the sample's offsets, continue the round from the restored
// state, damage the bytes field by field and pass them through the record file. The account
// balance is global and is set by MidSplitRound, so the fixture must build its round before a test
// looks at the money. The server is stepped as user 1, the user whose record the load test stores.
int Step(BlackJackServerState* s, CComm* ch) { return BlackJackServerProtocol(s, ch, 1); }

// Split eights against a ten up and an ace in the hole; the first hand (8, 3)
// doubled to 18 and stood; the second (8, 10) is in play.
BlackJackServerState MidSplitRound() {
  accountBalance = 3000.0;
  BlackJackServerState s;
  harness::ServerHarness h{[&s](CComm* ch) { return Step(&s, ch); }};
  const char* steps[] = {"CLIENTINIT", "BEGINPLAY"};
  for (const char* command : steps) h.Exchange(MessageText({{"command", command}}));
  // Stacked after "BEGINPLAY", because that step puts a fresh deck in place. The cards go out as 8
  // and 8 to the player, 10 and ace to the dealer, 3 and 10 to the split hands and 7 to the
  // doubled first hand.
  s.deck = StackedDeck({8, 8, 10, 1, 3, 10, 7});
  h.Exchange(MessageText({{"command", "FIRSTDEAL"}, {"BET", "10"}}));
  // The server waits for an insurance request after the deal even with a ten up, so the turn can't
  // start without this answer.
  h.Exchange(MessageText({{"command", "INSURANCE"}, {"INSURANCE1", ""}, {"INSURANCEFLAG", "no"}}));
  for (const char* command : {"SPLIT", "DOUBLE", "PLAYERHIT", "PLAYERSTAND"}) {
    EXPECT_EQ(Value(h.Exchange(MessageText({{"command", command}})), "answer"), "ok") << command;
  }
  // Standing on the first hand goes on to the second one within the same turn, not to the dealer.
  EXPECT_EQ(s.state, kPlayerTurn);
  return s;
}

// Each test gets its own freshly played round and its bytes, so spoiling them in one test can't
// reach another.
class BlackJackRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = MidSplitRound();
    WriteBlackJackServerRecord(saved, bytes);
  }
  BlackJackServerState saved;
  uint8_t bytes[kBlackJackRecordSize];
};

TEST_F(BlackJackRecordTest, FieldsStandAtTheirOffsets) {
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes), "BJ");
  EXPECT_EQ(GetI32(bytes + 2560), kPlayerTurn);
  // A saved hand is 52 cards of 8 bytes, suit then value, followed by its count at 52 * 8 = 416.
  EXPECT_EQ(GetI32(bytes + 16 + 416), 2);        // the hand in play holds two cards
  EXPECT_EQ(GetI32(bytes + 16 + 4), 8);          // its first card's value
  EXPECT_EQ(GetI32(bytes + 436 + 416), 2);       // the dealer's two
  EXPECT_EQ(GetI32(bytes + 436 + 4), 10);        // the up card
  EXPECT_EQ(GetI32(bytes + 856 + 416), 52 - 7);  // the deck
  EXPECT_EQ(GetI32(bytes + 1276 + 416), 3);      // first hand finished
  EXPECT_EQ(GetI32(bytes + 2116 + 416), 0);      // no split hand waits
  EXPECT_EQ(GetF64(bytes + 2536), 10.0);
  EXPECT_EQ(GetI32(bytes + 2544), 2);  // the first hand's double
  EXPECT_EQ(GetI32(bytes + 2548), 0);
  EXPECT_EQ(GetI32(bytes + 2552), 2);
  // Saved as dollars: the doubled first stake is 20.0 while the second hand's stays 10.0.
  EXPECT_EQ(GetF64(bytes + 2576), 20.0);
  EXPECT_EQ(GetF64(bytes + 2584), 10.0);
  EXPECT_EQ(GetF64(bytes + 2608), 5.0);
  EXPECT_EQ(GetF64(bytes + 2616), 500.0);
}

TEST_F(BlackJackRecordTest, ReadBackPlaysOnWithEachHandsDouble) {
  BlackJackServerState back;
  ASSERT_TRUE(ReadBlackJackServerRecord(bytes, sizeof bytes, &back));
  uint8_t again[kBlackJackRecordSize];
  WriteBlackJackServerRecord(back, again);
  // Comparing the bytes covers the whole record at once, including fields the checks below don't
  // touch.
  EXPECT_EQ(std::memcmp(bytes, again, sizeof bytes), 0);

  // A fresh server on the restored record: hand 2 stands at 18; the dealer's
  // blackjack takes half of the doubled first hand and all of the second.
  harness::ServerHarness h{[&back](CComm* ch) { return Step(&back, ch); }};
  EXPECT_EQ(Value(h.Exchange(MessageText({{"command", "PLAYERSTAND"}})), "answer"), "ok");
  harness::Message settled = h.Exchange(MessageText({{"command", "WANTDEALERCARDS"}}));
  EXPECT_EQ(Value(settled, "WINFLAG1"), "LOOSE");
  EXPECT_EQ(Value(settled, "WINFLAG2"), "LOOSE");
  // The first hand's stake of 20 loses 10 and the second loses its 10, so 3000 becomes 2980.
  // Without the saved doubleState1 the first hand could not be settled by its own double.
  EXPECT_DOUBLE_EQ(accountBalance, 2980.0);
}

TEST_F(BlackJackRecordTest, CorruptRecordsAreRefused) {
  auto putI32 = [](uint8_t* p, int32_t v) { PutI32(p, v); };
  auto putF64 = [](uint8_t* p, double v) { PutF64(p, v); };
  struct Case {
    const char* what;
    std::function<void(uint8_t*)> spoil;
  };
  // Each entry breaks one rule on an otherwise good record. The missing card needs two edits: the
  // deck count drops from 45 to 44 and slot 44 is cleared, so that no card lies beyond the count
  // and the total of 51 is what gets refused. The repeated card copies the dealer's up card over
  // the first card of the deck.
  const Case cases[] = {
      {"name", [](uint8_t* b) { b[1] = 'X'; }},
      {"name unterminated", [](uint8_t* b) { std::memset(b, 'B', 16); }},
      {"state 10", [&](uint8_t* b) { putI32(b + 2560, 10); }},
      {"state 34", [&](uint8_t* b) { putI32(b + 2560, 34); }},
      {"state -1", [&](uint8_t* b) { putI32(b + 2560, -1); }},
      {"hand count 53", [&](uint8_t* b) { putI32(b + 16 + 416, 53); }},
      {"deck count -1", [&](uint8_t* b) { putI32(b + 856 + 416, -1); }},
      {"card value 14", [&](uint8_t* b) { putI32(b + 436 + 4, 14); }},
      {"card suit 4", [&](uint8_t* b) { putI32(b + 436, 4); }},
      {"card beyond the count", [&](uint8_t* b) { putI32(b + 2116 + 4, 5); }},
      {"card twice", [&](uint8_t* b) { std::memcpy(b + 856, b + 436, 8); }},
      // clang-format off
      {"card missing", [&](uint8_t* b) { putI32(b + 856 + 416, 52 - 8); std::memset(b + 856 + 44 * 8, 0, 8); }},
      {"double state 3", [&](uint8_t* b) { putI32(b + 2548, 3); }},
      {"first hand's double -1", [&](uint8_t* b) { putI32(b + 2544, -1); }},
      {"split state 3", [&](uint8_t* b) { putI32(b + 2552, 3); }},
      {"split aces 2", [&](uint8_t* b) { putI32(b + 2556, 2); }},
      {"insured 2", [&](uint8_t* b) { putI32(b + 2564, 2); }},
      {"nan stake", [&](uint8_t* b) { putF64(b + 2576, std::nan("")); }},
      {"negative stake", [&](uint8_t* b) { putF64(b + 2584, -10.0); }},
      {"part-cent insurance", [&](uint8_t* b) { putF64(b + 2592, 2.505); }},
      {"stake above twice the maximum", [&](uint8_t* b) { putF64(b + 2576, 1000.01); }},
      {"infinite limit", [&](uint8_t* b) { putF64(b + 2616, HUGE_VAL); }},
      {"limit above the range", [&](uint8_t* b) { putF64(b + 2616, 2e9); }},
      {"part-cent limit", [&](uint8_t* b) { putF64(b + 2616, 500.001); }},
      {"part-cent requested bet", [&](uint8_t* b) { putF64(b + 2536, 10.004); }},
      {"minimum above maximum", [&](uint8_t* b) { putF64(b + 2608, 600.0); }},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint8_t spoiled[kBlackJackRecordSize];
    std::memcpy(spoiled, bytes, sizeof bytes);
    c.spoil(spoiled);
    BlackJackServerState untouched;
    // A marker that is neither the default state nor the one in the record, so a partial copy by
    // the reader would show.
    untouched.state = kSendEndPlay;
    EXPECT_FALSE(ReadBlackJackServerRecord(spoiled, sizeof spoiled, &untouched));
    EXPECT_EQ(untouched.state, kSendEndPlay);
  }
  BlackJackServerState out;
  // The buffer is whole and its contents are good; the stated size alone causes the refusal.
  EXPECT_FALSE(ReadBlackJackServerRecord(bytes, sizeof bytes - 1, &out));
  // A fresh server's record (no cards yet) is a valid one.
  BlackJackServerState fresh;
  // Its hands are empty, so the card total is 0 instead of 52, which the reader accepts before a
  // first deal.
  BlackJackServerInit(&fresh, "BJ");
  uint8_t empty[kBlackJackRecordSize];
  WriteBlackJackServerRecord(fresh, empty);
  EXPECT_TRUE(ReadBlackJackServerRecord(empty, sizeof empty, &out));
}

TEST_F(BlackJackRecordTest, LoadFromTheRecordFile) {
  record_file_test::TempWorkDir folder;
  uint8_t spoiled[kBlackJackRecordSize];
  std::memcpy(spoiled, bytes, sizeof bytes);
  // 99 is no protocol state, while the rest of the record stays good.
  PutI32(spoiled + 2560, 99);
  const std::vector<uint8_t> good(bytes, bytes + sizeof bytes);
  record_file_test::RecordFileBytes().Add(1, "BJ", "BJDATA", 0, good).Write();
  BlackJackServerState loaded;
  ASSERT_EQ(BlackJackServerLoad(&loaded, 1), DB_OK);
  EXPECT_EQ(loaded.state, kPlayerTurn);
  EXPECT_EQ(loaded.doubleState1, 2);
  // The 20.0 dollars of the record come back as 2000 cents.
  EXPECT_EQ(loaded.stake1, 2000);

  record_file_test::RecordFileBytes()
      .Add(1, "BJ", "BJDATA", 0, std::vector<uint8_t>(spoiled, spoiled + sizeof spoiled))
      .Write();
  // Serves both failing loads below; its default state must survive the two of them.
  BlackJackServerState untouched;
  EXPECT_EQ(BlackJackServerLoad(&untouched, 1), DB_INVALID_DATA_ERR);
  EXPECT_EQ(untouched.state, kWaitClientInit);

  // Good contents cut by one byte: the length stored in the file is checked as well as the fields.
  record_file_test::RecordFileBytes()
      .Add(1, "BJ", "BJDATA", 0, std::vector<uint8_t>(good.begin(), good.end() - 1))
      .Write();
  EXPECT_EQ(BlackJackServerLoad(&untouched, 1), DB_INVALID_DATA_ERR);
  EXPECT_EQ(untouched.state, kWaitClientInit);
}

}  // namespace
}  // namespace black_jack

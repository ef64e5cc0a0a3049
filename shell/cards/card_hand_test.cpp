// The card hand library: the shuffle against a fixed generator, the top card,
// the black jack totals, the card tags of a message and the saved form.
#include "shell/cards/card_hand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"

namespace {

// Exercises the card hand functions on hands in memory, on cards carried as message tags and on
// the 420-byte saved form. HandOf empties a hand and adds the listed values with suits cycling 0
// to 3, so tests can state hands by value alone. The tag tests build a message on one channel,
// whose link captures the text, and Transfer feeds that text to a second channel. There the cursor
// only moves forward, so cards must be read in the order they were written.
CardHand HandOf(std::initializer_list<int32_t> values) {
  CardHand hand;
  ClearHand(&hand);
  int32_t suit = 0;
  for (int32_t v : values) AddCardToHand(&hand, suit++ % 4, v);
  return hand;
}

TEST(CardHandTest, ShuffleDrawsTheTopCardFirstFromTheWholeDeck) {
  // Seed 1 gives 16838, 5758, 10113: slot 51 is card 42 of the ordered deck,
  // slot 50 the 46th of the 51 left (card 47), slot 49 the 13th of 50.
  CrtSrand(1);
  CardHand deck;
  ClearHand(&deck);
  ASSERT_EQ(ShuffleDeck(&deck), 1);
  EXPECT_EQ(deck.count, 52);
  // Card n of the ordered deck has suit n / 13 and value n % 13 + 1: card 42 gives 3 and 4, card
  // 47 gives 3 and 9, card 13 gives 1 and 1.
  EXPECT_EQ(deck.cards[51].suit, SPADE);
  EXPECT_EQ(deck.cards[51].value, 4);
  EXPECT_EQ(deck.cards[50].suit, SPADE);
  EXPECT_EQ(deck.cards[50].value, 9);
  EXPECT_EQ(deck.cards[49].suit, HEART);
  EXPECT_EQ(deck.cards[49].value, 1);
  // The deck deals in that order.
  int32_t suit = -1;
  int32_t value = -1;
  ASSERT_EQ(TakeTopCard(&deck, &suit, &value), 1);
  EXPECT_EQ(suit, SPADE);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(deck.count, 51);
  // The slot a card leaves must be zeroed, because ReadCardHand refuses a hand with anything in an
  // empty slot.
  EXPECT_EQ(deck.cards[51].suit, 0);
  EXPECT_EQ(deck.cards[51].value, 0);
}

TEST(CardHandTest, ShuffleOverwritesAHandThatHeldCards) {
  for (unsigned seed : {2u, 77u, 31337u}) {
    CrtSrand(seed);
    CardHand deck;
    // Neither 9 nor 99 is in a deck, so a slot the shuffle failed to overwrite breaks the range
    // checks below.
    for (Card& c : deck.cards) c = {9, 99};
    deck.count = 3;
    ASSERT_EQ(ShuffleDeck(&deck), 1);
    EXPECT_EQ(deck.count, 52);
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const Card& c : deck.cards) {
      EXPECT_GE(c.suit, 0);
      EXPECT_LE(c.suit, 3);
      EXPECT_GE(c.value, 1);
      EXPECT_LE(c.value, 13);
      seen.insert({c.suit, c.value});
    }
    // With suit and value in range there are just 52 possible pairs, so 52 distinct ones prove a
    // full deck without duplicates.
    EXPECT_EQ(seen.size(), 52u);
  }
}

TEST(CardHandTest, TopCardAndAddAtTheEdges) {
  CardHand hand;
  ClearHand(&hand);
  // Recognisable starting values show that a failed take leaves both outputs alone.
  int32_t suit = 5;
  int32_t value = 6;
  EXPECT_EQ(TakeTopCard(&hand, &suit, &value), 0);
  EXPECT_EQ(hand.count, 0);
  EXPECT_EQ(suit, 5);
  EXPECT_EQ(value, 6);

  // A zeroed slot under the count is taken but reported as no card.
  hand.count = 1;
  EXPECT_EQ(TakeTopCard(&hand, &suit, &value), 0);
  EXPECT_EQ(hand.count, 0);

  // Index 51 gives suit 51 / 13 = 3 and value 51 % 13 + 1 = 13, the card expected in the last slot
  // below.
  for (int i = 0; i < 52; ++i) ASSERT_EQ(AddCardToHand(&hand, i / 13, i % 13 + 1), 1);
  EXPECT_EQ(AddCardToHand(&hand, 0, 1), 0);
  EXPECT_EQ(hand.count, 52);
  EXPECT_EQ(hand.cards[51].suit, 3);
  EXPECT_EQ(hand.cards[51].value, 13);

  // A count beyond the slots never reaches past them.
  hand.count = 60;
  // A count of 60 is handled as 52: slot 51 is dealt and the count becomes 51.
  EXPECT_EQ(TakeTopCard(&hand, &suit, &value), 1);
  EXPECT_EQ(hand.count, 51);
  hand.count = -3;
  // A negative count must be refused, since using it as an index would write in front of the first
  // slot.
  EXPECT_EQ(AddCardToHand(&hand, 0, 1), 0);
}

TEST(CardHandTest, BlackJackTotals) {
  // total counts an ace as 1 and values 11 to 13 as 10. soft counts one ace as 11, so {1, 6} gives
  // 7 and 17. It is 0 without an ace or when that sum passes 21. When the sum is exactly 21, total
  // becomes 21 and soft is 0, as for {1, 13}.
  struct Case {
    std::initializer_list<int32_t> values;
    int32_t total;
    int32_t soft;
    int result;
  };
  // Of these hands only the empty one returns 0. A bust such as 10, 10, 5 still returns 1 with
  // total 25, so the result does not tell whether the hand is playable.
  const Case cases[] = {
      {{}, 0, 0, 0},
      {{1}, 1, 11, 1},
      {{1, 6}, 7, 17, 1},
      {{1, 6, 10}, 17, 0, 1},
      {{1, 13}, 21, 0, 1},
      {{1, 1}, 2, 12, 1},
      {{1, 5, 1, 4}, 21, 0, 1},
      {{1, 1, 9}, 21, 0, 1},
      {{10, 10, 5}, 25, 0, 1},
      {{12, 11}, 20, 0, 1},
      {{1, 9, 1}, 21, 0, 1},    // soft sum 21 (11 + 9 + 1)
      {{1, 10, 11}, 21, 0, 1},  // hard 21
      {{1, 2, 3}, 6, 16, 1},
      {{1, 13, 5}, 16, 0, 1},  // soft 26 busts: the hard total
      {{10, 9, 8}, 27, 0, 1},
  };
  for (const Case& c : cases) {
    CardHand hand = HandOf(c.values);
    // No case expects -1, so both outputs are shown to be written even for the empty hand.
    int32_t total = -1;
    int32_t soft = -1;
    SCOPED_TRACE(hand.count);
    EXPECT_EQ(BlackJackTotals(&hand, &total, &soft), c.result);
    EXPECT_EQ(total, c.total);
    EXPECT_EQ(soft, c.soft);
  }
}

TEST(CardHandTest, BlackJackNeedsExactlyAnAceAndATen) {
  struct Case {
    std::initializer_list<int32_t> values;
    int expected;
  };
  // The ace may come first or second. {1, 5, 5} also reaches 21 but has three cards, so it does
  // not count.
  const Case cases[] = {
      {{12, 1}, 1}, {{1, 10}, 1},  {{13, 1}, 1}, {{1, 11}, 1}, {{1, 5, 5}, 0},
      {{1, 9}, 0},  {{10, 10}, 0}, {{1, 1}, 0},  {{1}, 0},
  };
  for (const Case& c : cases) {
    CardHand hand = HandOf(c.values);
    EXPECT_EQ(IsBlackJack(&hand), c.expected) << hand.cards[0].value << "," << hand.cards[1].value;
  }
}

// A channel that sends into a string and one that receives it.
class CardTagsTest : public ::testing::Test {
 protected:
  // Stands in for the link to the main client; returning 1 from Send tells the channel the message
  // was accepted, which frees it for the next BeginMessage.
  struct Capture : CLink {
    int Send(const void* data, uint32_t) override {
      // The text has to be copied here, because CComm::Send frees its buffer as soon as the link
      // returns.
      text = static_cast<const char*>(data);
      return 1;
    }
    int ActivateMainClient() override { return 1; }
    int RetryWakeUp() override { return 1; }
    int IsWakeUpOk() override { return 1; }
    void Ignore(uint32_t) override {}
    std::string text;
  };

  void SetUp() override {
    out.Init("o", "i");
    in.Init("o", "i");
    out.link = &link;
  }
  // The channel's destructor deletes its link as a CMainClientLink. This one is a member of the
  // fixture, so it must be detached before the channel is destroyed.
  void TearDown() override { out.link = nullptr; }

  // Reads the text into the receiving channel, cursor on its first tag.
  void Receive(const std::string& text) {
    // ReceiveText refuses a new text while one is held, so the previous message is dropped first.
    in.DoneReading();
    ASSERT_EQ(in.ReceiveText(text.c_str(), text.size() + 1), 1);
    in.StartReading();
  }
  void Transfer() {
    ASSERT_EQ(out.Send(), 1);
    Receive(link.text);
  }

  Capture link;
  CComm out;
  CComm in;
};

TEST_F(CardTagsTest, CardsAreReadInTheOrderWritten) {
  ASSERT_EQ(out.BeginMessage(), 1);
  out.AddCommand("FIRSTDEALANSWER");
  out.AddTag("PLAYERCARD");
  ASSERT_EQ(AddCardTags(&out, HEART, 12), 1);
  out.AddTag("PLAYERCARD");
  ASSERT_EQ(AddCardTags(&out, SPADE, 1), 1);
  out.AddTag("DEALERCARD");
  ASSERT_EQ(AddCardTags(&out, CLUB, 99), 1);
  Transfer();

  int32_t suit = -1;
  int32_t value = -1;
  ASSERT_EQ(in.FindTag("PLAYERCARD"), 1);
  ASSERT_EQ(ReadCardTags(&in, &suit, &value), 1);
  EXPECT_EQ(suit, HEART);
  EXPECT_EQ(value, 12);
  // FindTag steps off the current tag before it searches, so the same name now finds the second
  // card.
  ASSERT_EQ(in.FindTag("PLAYERCARD"), 1);
  ASSERT_EQ(ReadCardTags(&in, &suit, &value), 1);
  EXPECT_EQ(suit, SPADE);
  EXPECT_EQ(value, 1);
  ASSERT_EQ(in.FindTag("DEALERCARD"), 1);
  ASSERT_EQ(ReadCardTags(&in, &suit, &value), 1);
  EXPECT_EQ(suit, CLUB);
  EXPECT_EQ(value, 99);  // the library does not limit the value
  EXPECT_EQ(ReadCardTags(&in, &suit, &value), 0);
}

TEST_F(CardTagsTest, UnknownSuitIsWrittenEmptyAndRefused) {
  out.BeginMessage();
  out.AddTag("CARD1");
  // Writing succeeds for a suit without a name; it is the reader that refuses the card and leaves
  // suit unchanged.
  ASSERT_EQ(AddCardTags(&out, 7, 3), 1);
  Transfer();
  int32_t suit = -1;
  int32_t value = -1;
  EXPECT_EQ(ReadCardTags(&in, &suit, &value), 0);
  EXPECT_EQ(suit, -1);
}

TEST_F(CardTagsTest, ReadRefusesWrongCaseAndNonNumbers) {
  struct Case {
    const char* type;
    const char* value;
    int result;
    int32_t read;
  };
  // Suit names must match in exact case, while numbers may have a leading blank or a minus sign.
  // Card range is not checked, so 99 and -1 pass, but 99999999999 exceeds the 32-bit maximum of
  // 2147483647.
  const Case cases[] = {
      {"HEART", "7", 1, 7},    {"heart", "7", 0, 0},     {"Spade", "7", 0, 0},
      {"CLUB", "x", 0, 0},     {"CLUB", "", 0, 0},       {"DIAMOND", "99", 1, 99},
      {"DIAMOND", " 5", 1, 5}, {"DIAMOND", "-1", 1, -1}, {"SPADE", "99999999999", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.value);
    out.BeginMessage();
    out.AddTag("TYPE");
    out.SetTagValue(c.type);
    out.AddTag("VALUE");
    out.SetTagValue(c.value);
    Transfer();
    int32_t suit = -1;
    int32_t value = 0;
    EXPECT_EQ(ReadCardTags(&in, &suit, &value), c.result);
    EXPECT_EQ(value, c.read);
  }
  // A missing "VALUE" tag.
  out.BeginMessage();
  out.AddTag("TYPE");
  out.SetTagValue("HEART");
  Transfer();
  int32_t suit = -1;
  int32_t value = 0;
  EXPECT_EQ(ReadCardTags(&in, &suit, &value), 0);
}

TEST_F(CardTagsTest, NumberTags) {
  out.BeginMessage();
  out.AddTag("NUMCARDDEALER");
  ASSERT_EQ(SetTagValueLong(&out, -42), 1);
  out.AddTag("EMPTY");
  Transfer();
  long number = 5;
  ASSERT_EQ(in.FindTag("NUMCARDDEALER"), 1);
  EXPECT_STREQ(in.GetTagValue(), "-42");
  EXPECT_EQ(GetTagValueLong(&in, &number), 1);
  EXPECT_EQ(number, -42);
  ASSERT_EQ(in.FindTag("EMPTY"), 1);
  // AddTag alone leaves an empty value, which is not read as zero: the call fails and number keeps
  // -42.
  EXPECT_EQ(GetTagValueLong(&in, &number), 0);
  EXPECT_EQ(number, -42);
  // No tag under the cursor at all.
  in.FindTag("NONE");
  // The failed search left the cursor null, so there is no value to convert.
  EXPECT_EQ(GetTagValueLong(&in, &number), 0);
}

TEST(CardHandSavedTest, RoundTripAndRefusals) {
  CardHand hand = HandOf({1, 13, 7});
  uint8_t bytes[kCardHandSavedSize];
  WriteCardHand(hand, bytes);
  // Slot i starts at byte 8 * i with its suit, and its value follows 4 bytes later; the count lies
  // at byte 416.
  EXPECT_EQ(bytes[8 * 52], 3);  // count behind the slots
  EXPECT_EQ(bytes[8 + 0], 1);   // slot 1's suit
  EXPECT_EQ(bytes[8 + 4], 13);  // slot 1's value
  CardHand back;
  ClearHand(&back);
  ASSERT_TRUE(ReadCardHand(bytes, &back));
  // Comparing raw bytes also covers the 49 empty slots, which ClearHand zeroed on both sides.
  EXPECT_EQ(std::memcmp(&back, &hand, sizeof hand), 0);

  struct Case {
    const char* what;
    size_t offset;
    int32_t value;
  };
  // Each case spoils one field of the three-card hand: offset 12 is slot 1's value, and offset 28
  // is the value of slot 3, the first empty one.
  const Case cases[] = {
      {"count 53", 8 * 52, 53}, {"count -1", 8 * 52, -1}, {"suit 4", 0, 4},
      {"value 0", 4, 0},        {"value 14", 12, 14},     {"filled empty slot", 8 * 3 + 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint8_t spoiled[kCardHandSavedSize];
    std::memcpy(spoiled, bytes, sizeof bytes);
    for (int i = 0; i < 4; ++i) spoiled[c.offset + i] = static_cast<uint8_t>(c.value >> (8 * i));
    // The one-card hand must still have count 1 after the refusal.
    CardHand out = HandOf({5});
    EXPECT_FALSE(ReadCardHand(spoiled, &out));
    EXPECT_EQ(out.count, 1);
  }
}

}  // namespace

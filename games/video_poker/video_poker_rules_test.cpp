/*
 * Checks the pure rules of the game: hand classes, pay table and the reading of bet and coin value
 * texts. The evaluator is tested twice, by chosen hands at the edges of the classes, tried in
 * every card order, and by a count over a whole deck, which would show a misplaced hand the table
 * does not hold. The parsers run through tables of texts, where a refusal must also leave the
 * output as it was.
 */
#include "games/video_poker/video_poker_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "games/video_poker/video_poker_server_test_support.h"

namespace video_poker {
namespace {

using test::CardOf;

struct HandCase {
  std::array<const char*, 5> cards;
  int32_t expected;
};

const HandCase kHands[] = {
    // Straights: the ace plays low or high, never round the corner.
    {{"AS", "2D", "3H", "4C", "5S"}, kStraight},
    {{"TS", "JD", "QH", "KC", "AS"}, kStraight},
    {{"9S", "TD", "JH", "QC", "KS"}, kStraight},
    {{"QS", "KD", "AH", "2C", "3S"}, kNothing},
    {{"JS", "QD", "KH", "AC", "2S"}, kNothing},
    {{"KS", "AD", "2H", "3C", "4S"}, kNothing},
    {{"2S", "3D", "4H", "5C", "7S"}, kNothing},
    // One suit: royal only from ten to ace.
    {{"TH", "JH", "QH", "KH", "AH"}, kRoyalFlush},
    {{"9H", "TH", "JH", "QH", "KH"}, kStraightFlush},
    {{"AC", "2C", "3C", "4C", "5C"}, kStraightFlush},
    {{"KC", "AC", "2C", "3C", "4C"}, kFlush},
    {{"2D", "5D", "9D", "JD", "KD"}, kFlush},
    // Pairs: jacks or better pay, tens and below do not.
    {{"TS", "TD", "2H", "5C", "8S"}, kNothing},
    {{"2S", "2D", "7H", "9C", "KS"}, kNothing},
    {{"JS", "JD", "2H", "5C", "8S"}, kJacksOrBetter},
    {{"QS", "3D", "QH", "5C", "8S"}, kJacksOrBetter},
    {{"KS", "3D", "4H", "5C", "KD"}, kJacksOrBetter},
    {{"AS", "AD", "2H", "5C", "8S"}, kJacksOrBetter},
    {{"2S", "2D", "3H", "3C", "8S"}, kTwoPair},
    {{"2S", "9D", "9H", "KC", "KS"}, kTwoPair},
    {{"AS", "AD", "5H", "KC", "KS"}, kTwoPair},
    // Three equal cards at each place of the sorted hand.
    {{"2S", "2D", "2H", "5C", "8S"}, kThreeOfAKind},
    {{"4S", "7D", "7H", "7C", "9S"}, kThreeOfAKind},
    {{"4S", "6D", "KH", "KC", "KS"}, kThreeOfAKind},
    {{"AS", "AD", "AH", "5C", "8S"}, kThreeOfAKind},
    {{"2S", "2D", "2H", "KC", "KS"}, kFullHouse},
    {{"2S", "2D", "KH", "KC", "KS"}, kFullHouse},
    {{"AS", "AD", "AH", "KC", "KS"}, kFullHouse},
    {{"5S", "5D", "5H", "5C", "8S"}, kFourOfAKind},
    {{"3S", "8D", "8H", "8C", "8S"}, kFourOfAKind},
    {{"AS", "AD", "AH", "AC", "KS"}, kFourOfAKind},
};

// The evaluator sorts the values itself, so the order in which cards are dealt must not change the
// class. Each row is therefore written in whatever order reads best and tried in all 120.
TEST(VideoPokerRulesTest, EveryClassAndItsBoundariesInEveryCardOrder) {
  for (const HandCase& c : kHands) {
    // Must start ascending: next_permutation walks upwards and returns false after the last order,
    // so a later start would skip the orders before it.
    std::array<int, 5> order = {0, 1, 2, 3, 4};
    do {
      Card hand[kHandCards];
      std::string shown;
      for (int i = 0; i < kHandCards; ++i) {
        hand[i] = CardOf(c.cards[order[i]]);
        // Collects the cards in the order tried, so a failure names the very permutation that
        // broke.
        shown += std::string(c.cards[order[i]]) + " ";
      }
      ASSERT_EQ(EvaluatePokerHand(hand), c.expected) << shown;
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

// Over all 2,598,960 hands of one deck the classes come out as often as
// counting says they must.
TEST(VideoPokerRulesTest, AllHandsOfADeckFallIntoTheKnownCounts) {
  Card deck[52];
  // Suits run 0 to 3 and values 1 to 13: index 0 is an ace of suit 0, index 51 a king of suit 3.
  for (int i = 0; i < 52; ++i) deck[i] = Card{i / 13, i % 13 + 1};
  long counts[kHandClasses] = {};
  // Each index starts above the one before, so a set of five cards comes up exactly once and no
  // card is used twice.
  for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b)
      for (int c = b + 1; c < 52; ++c)
        for (int d = c + 1; d < 52; ++d)
          for (int e = d + 1; e < 52; ++e) {
            const Card hand[kHandCards] = {deck[a], deck[b], deck[c], deck[d], deck[e]};
            // The class serves directly as an index, which holds only while the evaluator returns
            // 0 to kHandClasses - 1.
            ++counts[EvaluatePokerHand(hand)];
          }
  // Listed in HandClass order. Ten straights in four suits make 40 one-suit runs, 4 of them royal,
  // which leaves 36 straight flushes; the 10 * 4^5 = 10240 straights less those 40 leave 10200.
  const long expected[kHandClasses] = {2062860, 337920, 123552, 54912, 10200,
                                       5108,    3744,   624,    36,    4};
  for (int k = 0; k < kHandClasses; ++k) EXPECT_EQ(counts[k], expected[k]) << "class " << k;
}

TEST(VideoPokerRulesTest, PayTableByCoins) {
  const int32_t oneCoin[kHandClasses] = {0, 1, 2, 3, 4, 5, 7, 20, 50, 250};
  for (int32_t coins = 1; coins <= kMaxCoins; ++coins) {
    for (int32_t k = 0; k < kHandClasses; ++k) {
      // Every row is the one-coin row times the coins, but five coins on a
      // royal flush pay 5000, not 1250.
      const int32_t expected = coins == 5 && k == kRoyalFlush ? 5000 : oneCoin[k] * coins;
      EXPECT_EQ(PaidCoins(coins, k), expected) << coins << " coins, class " << k;
    }
  }
  // One argument of each pair is out of range and the other valid, so the coin check and the class
  // check must each refuse by themselves.
  for (const auto& [coins, k] : {std::pair{0, 1}, {6, 1}, {-1, 9}, {1, -1}, {1, 10}}) {
    EXPECT_EQ(PaidCoins(coins, k), 0) << coins << " coins, class " << k;
  }
}

TEST(VideoPokerRulesTest, BetIsAWholeCountOfOneToFiveCoins) {
  struct Case {
    const char* text;
    AmountError error;
    int32_t coins;
  };
  // Two kinds of refusal are kept apart. Text that is not wholly a number, such as "3x" or " 3"
  // with its leading blank, is kNotANumber; "nan", "inf" and the overflowing "1e400" do convert
  // and then fail the range check.
  const Case cases[] = {
      {"1", AmountError::kNone, 1},           {"5.000000", AmountError::kNone, 5},
      {"3.0", AmountError::kNone, 3},         {"0", AmountError::kOutOfRange, 0},
      {"6", AmountError::kOutOfRange, 0},     {"5.000001", AmountError::kOutOfRange, 0},
      {"0.5", AmountError::kOutOfRange, 0},   {"2.5", AmountError::kOutOfRange, 0},
      {"-1", AmountError::kOutOfRange, 0},    {"nan", AmountError::kOutOfRange, 0},
      {"inf", AmountError::kOutOfRange, 0},   {"-inf", AmountError::kOutOfRange, 0},
      {"1e400", AmountError::kOutOfRange, 0}, {"", AmountError::kNotANumber, 0},
      {"x", AmountError::kNotANumber, 0},     {"3x", AmountError::kNotANumber, 0},
      {" 3", AmountError::kNotANumber, 0},    {nullptr, AmountError::kNotANumber, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    // No text parses to -7, so finding it afterwards proves that a refused text wrote nothing to
    // the output.
    int32_t coins = -7;
    EXPECT_EQ(ParseBetCoins(c.text, &coins), c.error);
    EXPECT_EQ(coins, c.error == AmountError::kNone ? c.coins : -7);
  }
}

TEST(VideoPokerRulesTest, CoinValueIsExactlyAQuarterOneOrFive) {
  struct Case {
    const char* text;
    AmountError error;
    Cents value;
  };
  // The text is in dollars, so "25" is refused although 25 is a valid value in cents. "0.2500001"
  // shows that nothing is rounded to the nearest coin.
  const Case cases[] = {
      {"0.250000", AmountError::kNone, 25},  {"0.25", AmountError::kNone, 25},
      {"1.000000", AmountError::kNone, 100}, {"5", AmountError::kNone, 500},
      {"0.5", AmountError::kOutOfRange, 0},  {"0.2500001", AmountError::kOutOfRange, 0},
      {"25", AmountError::kOutOfRange, 0},   {"-1", AmountError::kOutOfRange, 0},
      {"0", AmountError::kOutOfRange, 0},    {"nan", AmountError::kOutOfRange, 0},
      {"inf", AmountError::kOutOfRange, 0},  {"", AmountError::kNotANumber, 0},
      {"one", AmountError::kNotANumber, 0},  {"1.00$", AmountError::kNotANumber, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Cents value = -7;
    EXPECT_EQ(ParseCoinValue(c.text, &value), c.error);
    EXPECT_EQ(value, c.error == AmountError::kNone ? c.value : -7);
  }
  // IsCoinValue takes cents, unlike the texts above: 25 here is the quarter.
  EXPECT_TRUE(IsCoinValue(25) && IsCoinValue(100) && IsCoinValue(500));
  EXPECT_FALSE(IsCoinValue(0) || IsCoinValue(50) || IsCoinValue(-25));
}

}  // namespace
}  // namespace video_poker

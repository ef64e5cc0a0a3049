// The deal from an ordered deck: the codes picked at the source's places
// among those left, never one twice, and never more cards than the deck.
#include "shell/kits/deck_deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace deck_deal {
namespace {

// A source that gives the values in turn.
std::vector<int> values;
size_t next = 0;
int Scripted() { return values[next++ % values.size()]; }

TEST(DeckDealTest, EachCardIsThePickedPlaceAmongTheCodesLeft) {
  struct Case {
    int deckSize;
    std::vector<int> source;
    std::vector<int32_t> want;
  };
  const Case cases[] = {
      // deck 0..4: place 2 -> 2; left 0,1,3,4: place 3 -> 4; left 0,1,3: 7 % 3 = 1 -> 1
      {5, {2, 3, 7}, {2, 4, 1}},
      {53, {52, 52, 0}, {52, 0, 1}},  // the last code, then 52 % 52 = 0
      {3, {0, 0, 0}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    values = c.source;
    next = 0;
    std::vector<int32_t> cards(c.want.size(), -1);
    DealFromDeck(c.deckSize, cards, Scripted);
    EXPECT_EQ(cards, c.want) << c.deckSize;
  }
}

TEST(DeckDealTest, NoCodeTwiceAndNoMoreCardsThanTheDeck) {
  values = {32767, 12345, 1, 0, 999};
  next = 0;
  std::vector<int32_t> cards(10, -1);
  DealFromDeck(7, cards, Scripted);
  std::vector<int32_t> dealt(cards.begin(), cards.begin() + 7);
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(dealt, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  for (size_t i = 7; i < cards.size(); ++i) EXPECT_EQ(cards[i], -1) << i;

  const std::vector<int32_t> before = cards;
  DealFromDeck(0, cards, Scripted);  // no deck: nothing dealt
  EXPECT_EQ(cards, before);
}

}  // namespace
}  // namespace deck_deal

// The house way rule by rule: Table A, the straight, flush and
// straight-and-flush rules with and without the joker, and what the banker's
// splits look like over many deals.
#include "games/pai_gow_poker/pai_gow_house_way.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "games/pai_gow_poker/pai_gow_eval.h"
#include "games/pai_gow_poker/pai_gow_test_support.h"

namespace pai_gow {
namespace {

using test::CardText;
using test::Codes;
using test::Seven;

struct Case {
  const char* cards;  // the banker's seven in dealt order
  const char* front;  // the two cards that go in front
};

// The house way's two cards as a set of card texts.
std::set<std::string> FrontOf(const std::string& cards) {
  int32_t codes[kHandSize];
  test::SevenCodes(cards, codes);
  const int pq = HouseWay(CardsFromCodes(codes));
  const int p = pq / 10, q = pq % 10;
  EXPECT_TRUE(p >= 0 && p < kHandSize && q >= 0 && q < kHandSize && p != q) << pq;
  if (p < 0 || p >= kHandSize || q < 0 || q >= kHandSize) return {};
  return {CardText(codes[p]), CardText(codes[q])};
}

std::set<std::string> Cards(const std::string& two) {
  std::set<std::string> out;
  for (int32_t c : Codes(two)) out.insert(CardText(c));
  return out;
}

void ExpectFronts(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->cards);
    EXPECT_EQ(FrontOf(c->cards), Cards(c->front));
  }
}
#define EXPECT_FRONTS(cases) ExpectFronts(std::begin(cases), std::end(cases))

TEST(PaiGowHouseWayTest, NoPairTableA) {
  const Case cases[] = {
      {"As Kd 9h 7c 5s 4d 2h", "Kd 7c"},  // A-K-9: second and fourth
      {"As Kd Th 9c 6s 4d 2h", "Kd Th"},  // A-K-T-9: second and third
      {"As Kd Th 8c 5s 3d 2h", "Kd 8c"},  // A-K-T-8: second and fourth
      {"As Qd 8h 7c 5s 4d 2h", "Qd 7c"},
      {"As Jd 9h 7c 5s 4d 2h", "Jd 9h"},  // J second: second and third
      {"Ks Qd 9h 7c 5s 4d 2h", "Qd 9h"},
      {"Jo Kd 9h 7c 5s 4d 2h", "Kd 7c"},  // the joker an ace
  };
  EXPECT_FRONTS(cases);
}

TEST(PaiGowHouseWayTest, PairsAndTwoPairsTableAB) {
  const Case cases[] = {
      {"Qs Qh As 9d 7c 4h 2s", "As 9d"},  // one pair: the two best singles
      {"Ks Kh 5d 5c Ah Qd 3s", "Ah Qd"},  // KK/55 A/J: A-Q keeps both behind
      {"Ks Kh 5d 5c Ah Jd 3s", "5d 5c"},  // A-J: split
      {"As Ah 3d 3c Kh Qd 9s", "3d 3c"},  // aces always split
      {"Js Jh 4d 4c Kh 3d 2s", "4d 4c"},  // JJ/44 A/2: a king splits
      {"Js Jh 4d 4c Ah 5d 2s", "Ah 5d"},  // an ace keeps both behind
      {"6s 6h 2d 2c Qh Td 9s", "2d 2c"},  // 66/22 Q/T
      {"6s 6h 2d 2c Qh Jd 9s", "Qh Jd"},
      {"Ks Kh 9d 9c 4h 4s Ad", "Ks Kh"},  // three pairs: the highest
  };
  EXPECT_FRONTS(cases);
}

TEST(PaiGowHouseWayTest, ThreesFullHousesAndFoursTableACD) {
  const Case cases[] = {
      {"As Ah Ad Kc 9h 5d 2s", "As Kc"},  // three aces: an ace and the best single
      {"Ks Kh Kd Jc 9h 4s 2d", "Ks Jc"},  // kings, J with 9: a king and the jack
      {"Ks Kh Kd Jc Th 4s 2d", "Jc Th"},  // J with T: the two singles
      {"Ks Kh Kd 9c 7h 4s 2d", "Ks 9c"},
      {"Qs Qh Qd Jc 9h 4s 2d", "Jc 9h"},
      {"9s 9h 9d 5c 5h 5s Ad", "9s 9h"},  // two threes: a pair of the higher
      {"3s 3h 3d 2c 2h As Td", "As Td"},  // Table C: T reaches T
      {"3s 3h 3d 2c 2h As 9d", "2c 2h"},
      {"Ks Kh Kd 2c 2h As Qd", "As Qd"},  // 22 under kings: J
      {"Ks Kh Kd 2c 2h As Td", "2c 2h"},
      {"Ks Kh Kd 9c 9h As Qd", "9c 9h"},  // a dot: the pair
      {"Ks Kh Kd 9c 9h Qs Jd", "9c 9h"},  // no ace single: the pair
      {"7s 7h 7d 7c Ah Kd 3s", "Ah Kd"},  // four sevens stay together
      {"7s 7h 7d 7c Qh Jd 3s", "Qh Jd"},
      {"7s 7h 7d 7c Jh 9d 3s", "7s 7h"},  // below Q: split
      {"7s 7h 7d 7c Qh 2d 3s", "Qh 3s"},  // Q with 3 as next single: together
      {"As Ah Ad Ac Kh Qd 3s", "As Ah"},  // aces always split
      {"Ks Kh Kd Kc Ah Qd 3s", "Ah Qd"},
      {"Ks Kh Kd Kc Ah Jd 3s", "Ks Kh"},
      {"6s 6h 6d 6c Ah 3d 2s", "Ah 3d"},  // fours below 7 never split
      {"As Ah Ad Ac 5h 5d 9s", "As Ah"},  // four aces over fives: split
      {"As Ah Ad Ac 6h 6d 9s", "6h 6d"},
      {"Js Jh Jd Jc 3h 3d 9s", "Js Jh"},
      {"Js Jh Jd Jc 4h 4d 9s", "4h 4d"},
      {"Ks Kh Kd Kc Jh Jd Js", "Ks Kh"},  // four two above the three
      {"Ks Kh Kd Kc Qh Qd Qs", "Qh Qd"},
      {"As Ah Ad 3c 3h 2d 2s", "As Ah"},  // three aces, threes and twos
      {"9s 9h 9d 5c 5h 2d 2s", "5c 5h"},  // three and two pairs: the higher pair
      {"As Ah Ad Ac Jo Kd 2s", "As Ah"},  // five aces
      {"As Ah Ad Ac Jo 7d 7s", "7d 7s"},  // five aces and a pair
  };
  EXPECT_FRONTS(cases);
}

TEST(PaiGowHouseWayTest, StraightWithoutFlush) {
  const Case cases[] = {
      {"As Kd Qh Jc Ts 9d 8h", "As Kd"},  // seven in a row: the two highest
      {"As Kd Qh Jc Ts 8d 3h", "8d 3h"},  // five: the two left over
      {"Ks Qd Jh Tc 9s 8d 4h", "Ks 4h"},  // six: the left-over and the highest
      {"As 2d 3h 4c 5s 6d Kh", "Kh As"},  // six from the ace up: the left-over and b0
      {"9s 8h 7d 6c 5s Jo 2d", "2d Jo"},  // joker at the end of six: left-over and joker
      {"9s 8h 7d 6c 5s 3d Jo", "Jo 3d"},  // joker inside seven, five in a row on top
      {"Ts 8h 7d 6c 5s 4d Jo", "Ts 8h"},  // joker inside seven otherwise: b0 and b1
      {"8s 7h 6d 5c 4s 3d Jo", "8s Jo"},  // joker on top of seven: b0 and the joker
      // One pair.
      {"As Kh Qd Jc Ts Th 3d", "As Kh"},  // ace-high run with tens: the best singles
      {"9s 8h 7d 6c 5s 5h Kd", "Kd 5s"},  // five in a row: the two left over
      {"9s 9h 8d 7c 6s 5h 4d", "9s 9h"},  // six with the pair's card on top
      {"9s 8h 7d 6c 5s 4h 4d", "4h 9s"},
      {"As Jo Kd Qh Jc 9s 3d", "As 3d"},  // aces with a joker run of six
      {"7s 7h Jo 6d 5c 4s 3h", "7s 7h"},  // the pair leaves a straight
      {"Ks Kh Qd Jc Ts 4h Jo", "Jo Qd"},  // the joker rule: K with Q behind
      {"Ks Qh Jd Jc 9s 4h Jo", "Jo Ks"},  // the joker rule: K-Q on top
      {"8s 8h 7d 6c 5s 2h Jo", "2h 8s"},  // the joker rule: a single with the pair
      {"8s 8h 7d 6c 4s 3h Jo", "8s 8h"},  // the joker completes the rest
      // Two pairs and more.
      {"8s 8h 7d 6c 5s 4h 4d", "4h 4d"},  // Table B
      {"As Jo Kd Qh Jc 5s 5h", "5s 5h"},  // the lower pair leaves a straight
      {"4s 4h 2d 2c 3s 5h 6d", "4s 2d"},  // fours over twos: a four and a two
      {"As Jo Kd Kh Qc Qs Jd", "As Jo"},  // three pairs: b0 and b6
      {"As Ah Jo Kd Qc Jh Ts", "As Ah"},  // three aces, a run of six: two of them
      {"9s 9h 9d 8c 7s 6h 5d", "9s 9h"},  // three in a run of five: the two left over
      {"As Ah Jo Kd Kh Qc Js", "Kd Kh"},  // three aces and a pair: the pair
      {"Ts Th Td As Jo Kc Qh", "Ts Th"},  // three tens and aces: two of the tens
      {"As Ah Ad Jo Kc Qh Js", "As Ah"},  // four aces with the joker: two natural aces
  };
  EXPECT_FRONTS(cases);
}

TEST(PaiGowHouseWayTest, FlushWithoutStraight) {
  const Case cases[] = {
      {"Ah Kh 9h 6h 3h Qs 2d", "Qs 2d"},  // five: the two off-suit cards
      {"Ah Kh 9h 6h 3h 2h Qs", "Qs Ah"},  // six: the off-suit card and the highest
      {"Kh 9h 6h 3h 2h Jo Qs", "Qs Jo"},  // six with the joker
      {"Ah Kh 9h 6h 4h 3h 2h", "Ah Kh"},  // seven: the two highest
      {"Kh Th 8h 6h 3h 2h Jo", "Kh Jo"},
      // One pair.
      {"Ah Kh 9h 6h 2h 3s 3d", "3s 3d"},  // both off-suit: the pair
      {"Ah Qh 8h 5h 9h 9s 4d", "Ah Qh"},  // A-Q over nines with X 4: ace and queen
      {"Ah Qh 8h 5h 9h 9s Jd", "Jd 9s"},  // X a jack: keep the flush
      {"Ah Jo Kh 9h 6h 3h 7s", "Jo 7s"},  // six with the joker
      {"Ah Jo Kh 9h 6h 7s 3d", "Kh 9h"},  // ace of the suit with its king behind
      {"Ah Jo Qh Jh 6h 7s 3d", "Qh Jh"},  // its queen and the jack of the suit
      {"Ah Jo Qh Js 6h 7h 3d", "Js 3d"},  // the jack off-suit: keep the flush
      {"Jo Qh 8h 5h 9h 9s 4d", "Jo Qh"},  // the joker stands for the ace
      {"Jo Qh 8h 5h 9h 9s Kd", "9s Kd"},
      // Two pairs and more.
      {"Ah Kh 9h 6h 6s 3h 3d", "Ah Kh"},  // Table B keeps both behind
      {"Th 9h 6h 2h 2s 3h 3d", "2s 3d"},  // low pairs: the off-suit cards
      {"Ah As 2h 2s 9h 7h 4h", "As 2s"},  // aces and twos: the off-suit cards
      {"Ah Jo Kh Ks 9h 9s 6h", "Ah Jo"},  // three pairs: b0 and the joker
      {"3h As Ah Jo Kh 9h 6h", "3h Jo"},  // three aces, six of the suit
      {"9s 9d 9h Ah Kh 6h 3h", "9s 9d"},  // three nines: the off-suit cards
      {"9s 9d 9h Ah Jo Kh 2h", "Ah Jo"},  // nines full: the pair
      {"Ts Td Th Ah Jo Kh 2h", "Ts Td"},  // tens full: two of the three
      {"As Ad Ah Jo Kh 9h 6h", "As Ad"},  // four aces: the two not of the suit
  };
  EXPECT_FRONTS(cases);
}

TEST(PaiGowHouseWayTest, StraightAndFlush) {
  const Case cases[] = {
      {"9h 8h 7h 6h 2h 5s Kd", "5s Kd"},  // the flush front beats K-2
      {"Ah 9h 8h 7h 2h 6s 5d", "Ah 2h"},  // an ace on the straight front
      {"7s 7h 6s 5s 4s 3s 2h", "7s 7h"},  // the pair leaves a straight
      {"8s 8h 7s 6s 5s 5h 4s", "5s 5h"},  // Table B, a straight flush in the seven
      {"6s 6h 5s 4s 4h 3s 2s", "6h 4h"},  // sixes over fours in a six-high run
      {"Js Jh Ts 8s 7s 2h Jo", "Jo Ts"},
      {"2h Jo Ts 8s Js 7s Jh", "Jo Ts"},  // whatever the dealt order
      {"As Th 9s 8s 7s 5s Jo", "As Th"},
      {"As Ks Js Ts Th Td Jo", "Th Td"},
      {"As Ah Ad Qs Js Ts Jo", "Ah Ad"},
  };
  EXPECT_FRONTS(cases);
}

// Aces and kings with a straight flush: two different cards, a legal split.
TEST(PaiGowHouseWayTest, AcesAndKingsWithAStraightFlushStayLegal) {
  const char* hands[] = {"As Ks Qs Js Ts Ah Kh", "Ah Kh As Ks Qs Js Ts", "As Ks Qs Js Ah Kh Jo"};
  for (const char* cards : hands) {
    SCOPED_TRACE(cards);
    const int pq = HouseWay(Seven(cards));
    ASSERT_NE(pq / 10, pq % 10);
    EXPECT_TRUE(IsValidSplit(Seven(cards), pq / 10, pq % 10));
  }
}

TEST(PaiGowHouseWayTest, NotesKeepThePatternAndTheAnalysis) {
  HouseWayNotes notes;
  HouseWay(Seven("Js Jh Ts 8s 7s 2h Jo"), &notes);
  EXPECT_EQ(notes.pattern.pattern, kPair);
  EXPECT_EQ(notes.pattern.primary, kJack);
  EXPECT_EQ(notes.analysis[0], kStraightAndFlush);
  EXPECT_EQ(notes.analysis[1], 0);  // spades
  EXPECT_EQ(notes.analysis[2], kJack);
  EXPECT_EQ(notes.analysis[3], 3);  // a straight flush with the joker
}

}  // namespace
}  // namespace pai_gow

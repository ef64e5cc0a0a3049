// Five-card poker evaluation of Caribbean Poker: the per-hand flag record,
// the primitives that fill it, the dealer's qualification, the showdown
// ladder, and the display order of a hand with its made cards first.
//
// Cards are codes 0..51: rank = code % 13 + 2 (ace 14), suit = code / 13.
// The evaluation works on five ranks and five suits per hand, in the hand's
// order; it never indexes by a rank, so any values are safe to evaluate.
#pragma once

#include <cstdint>

#include "shell/cards/card_code.h"

namespace caribbean_poker {

constexpr int kHandSize = 5;
constexpr int kDeckSize = 52;

// What one hand holds. Flags are 0 or 1, ranks 2..14, suits 0..3; a field
// no primitive sets keeps 0. Saved in this field order.
struct PokerHandFlags {
  int32_t aceKing = 0;  // dealer's hand only
  int32_t pair = 0;     // also set by two pair, trips, full house and four
  int32_t pairRank = 0;
  int32_t twoPair = 0;  // also set by a full house
  int32_t twoPairHigh = 0;
  int32_t twoPairLow = 0;
  int32_t trips = 0;
  int32_t tripsRank = 0;
  int32_t straight = 0;
  int32_t straightHigh = 0;  // 5 for ace-2-3-4-5
  int32_t flush = 0;
  int32_t flushSuit = 0;
  int32_t fullHouse = 0;
  int32_t fullHousePairRank = 0;
  int32_t fullHouseTripsRank = 0;
  int32_t four = 0;
  int32_t fourRank = 0;
  int32_t straightFlush = 0;
  int32_t straightFlushHigh = 0;
  int32_t straightFlushSuit = 0;
  int32_t royalFlush = 0;

  bool operator==(const PokerHandFlags&) const = default;
};

constexpr int kHandFlagFields = 21;
// The fields in their saved order.
extern int32_t PokerHandFlags::*const kHandFlagField[kHandFlagFields];

void ClearHandFlags(PokerHandFlags* flags);

// The primitives, each reading what the earlier ones wrote.
void SetAceKingFlag(const int32_t* ranks, PokerHandFlags* flags);
void FindPairs(const int32_t* ranks, PokerHandFlags* flags);
void FindTripsOrFour(const int32_t* ranks, PokerHandFlags* flags);
void FindFlush(const int32_t* suits, PokerHandFlags* flags);
// Leaves the ranks sorted ascending with the ace as 14.
void FindStraight(int32_t* ranks, PokerHandFlags* flags);
void FindFullHouse(PokerHandFlags* flags);
void FindStraightFlush(PokerHandFlags* flags);
void FindRoyalFlush(PokerHandFlags* flags);

// Evaluates one hand into cleared flags: every primitive in order, the
// ace-king test only for the dealer. Sorts the ranks ascending.
void EvaluateHand(int32_t* ranks, const int32_t* suits, bool dealer, PokerHandFlags* flags);

// Both hands, primitive by primitive (player, then dealer). Sorts both rank
// arrays ascending.
void EvaluateHandFlags(int32_t* playerRanks, const int32_t* playerSuits, int32_t* dealerRanks,
                       const int32_t* dealerSuits, PokerHandFlags* player, PokerHandFlags* dealer);
// The client's form: clears both records and evaluates the two hands of codes.
void EvaluateHandCodes(const int32_t (&playerCards)[kHandSize],
                       const int32_t (&dealerCards)[kHandSize], PokerHandFlags* player,
                       PokerHandFlags* dealer);

// 1 when the dealer holds neither ace-king nor a pair or better, else 0.
int DealerNotQualified(const PokerHandFlags& dealer);

// On two ascending rank arrays, from the top: 1 player higher, 2 dealer
// higher, 3 all equal.
int CompareKickers(const int32_t* playerRanks, const int32_t* dealerRanks);

// Showdown result codes: 2 the dealer does not qualify; otherwise the
// category of the deciding ladder step (11 royal flush ... 3 pair, 1 high
// card), positive when the player wins, negative when the dealer wins, 0 tie.
constexpr int kDealerNotQualifies = 2;
enum HandCategory : int32_t {
  kHighCard = 1,
  kOnePair = 3,
  kTwoPair = 4,
  kThreeOfAKind = 5,
  kStraight = 6,
  kFlush = 7,
  kFullHouse = 8,
  kFourOfAKind = 9,
  kStraightFlush = 10,
  kRoyalFlush = 11,
};

// The best category a hand's flags hold.
HandCategory CategoryOf(const PokerHandFlags& flags);

// Every five-card hand of the deck evaluated (as the dealer's) and counted
// by its best category into counts[category].
void CountHandCategories(long (&counts)[kRoyalFlush + 1]);

// Everything the server's showdown leaves in its record.
struct CaribbeanShowdown {
  PokerHandFlags playerFlags;
  PokerHandFlags dealerFlags;
  int32_t playerSuits[kHandSize];
  int32_t playerRanks[kHandSize];  // ascending after the evaluation
  int32_t dealerSuits[kHandSize];
  int32_t dealerRanks[kHandSize];  // ascending after the evaluation
  int32_t convertedCard;           // the card converted last
  int32_t dealerNotQualified;
  int32_t decidingStep;  // category of the ladder step that decided; 0 without a ladder
  int32_t compareResult;
  int32_t kickerResult;  // the last CompareKickers result; 0 when none ran

  bool operator==(const CaribbeanShowdown&) const = default;
};

constexpr int kDealSize = 10;

// The server's showdown of the ten dealt cards (cards 0-4 the player's, 5-9
// the dealer's): fills *showdown from scratch and returns its compareResult.
int CompareCaribbeanHands(const int32_t (&cards)[kDealSize], CaribbeanShowdown* showdown);

// The ladder alone, on evaluated flags and ascending rank arrays; *step and
// *kickers receive the deciding step and the last kicker result (*kickers is
// left as it is when no kicker comparison ran).
int CompareEvaluatedHands(const PokerHandFlags& player, const PokerHandFlags& dealer,
                          const int32_t* playerRanks, const int32_t* dealerRanks, int32_t* step,
                          int32_t* kickers);

// code % 13 for a card code, 100 for anything else.
int RankIndexOfCode(int32_t code);
// Bubble sort ascending: count - 1 passes over neighbours.
void SortAscending(int count, int32_t* values);

// Writes the hand's cards into order by rank, the ace first, keeping the
// hand's order within a rank. A value that is not a card code is not placed;
// returns the number of cards placed.
int OrderCardsForDisplay(const int32_t (&hand)[kHandSize], int32_t (&order)[kHandSize]);

// Rearranges the two display orders so that each hand's made cards stand
// first; the dealer's order stays as it is when the dealer does not qualify.
void ArrangeDisplayOrders(int32_t (&playerOrder)[kHandSize], int32_t (&dealerOrder)[kHandSize]);

}  // namespace caribbean_poker

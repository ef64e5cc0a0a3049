// A hand of cards (a deck, a player's or the dealer's hand) as one flat
// record, with the two tags a card travels by in a message. Black Jack and
// Video Poker save it inside their server records, so its saved layout is
// fixed: 52 x {i32 suit, i32 value}, then i32 count (420 bytes).
#pragma once

#include <cstddef>
#include <cstdint>

class CComm;

enum CardSuit : int32_t { DIAMOND = 0, HEART = 1, CLUB = 2, SPADE = 3 };

struct Card {
  int32_t suit;   // 0..3
  int32_t value;  // 1 ace .. 13 king; 0 in an empty slot
};

// A card of the deck: suit 0..3 and value 1..13.
constexpr bool IsDeckCard(int32_t suit, int32_t value) {
  return suit >= 0 && suit <= 3 && value >= 1 && value <= 13;
}
constexpr bool IsDeckCard(const Card& card) { return IsDeckCard(card.suit, card.value); }

struct CardHand {
  Card cards[52];  // slot 0 is the first card added; a deck deals from slot count-1
  int32_t count;   // 0..52
};

constexpr size_t kCardHandSavedSize = 52 * 8 + 4;

// The suit's tag value ("DIAMOND" ...), or null outside 0..3.
const char* SuitName(int32_t suit);

void ClearHand(CardHand* hand);
// Fills the hand with a shuffled deck (count 52), drawing slot 51 first from
// all 52 cards with Random() % n, then slot 50 from the 51 left, and so on.
int ShuffleDeck(CardHand* hand);
int AddCardToHand(CardHand* hand, int32_t suit, int32_t value);
int TakeTopCard(CardHand* hand, int32_t* suit, int32_t* value);
int BlackJackTotals(const CardHand* hand, int32_t* total, int32_t* softTotal);
int IsBlackJack(const CardHand* hand);

// "TYPE" with the suit's name, then "VALUE" with the value, on the message
// being built.
int AddCardTags(CComm* comm, int32_t suit, int32_t value);
// Reads "TYPE" and "VALUE" forward from the channel's cursor.
int ReadCardTags(CComm* comm, int32_t* suit, int32_t* value);
int SetTagValueLong(CComm* comm, long number);
int GetTagValueLong(CComm* comm, long* number);

// Saved form, little-endian, field by field.
void WriteCardHand(const CardHand& hand, uint8_t* out);  // kCardHandSavedSize bytes
// False (hand unchanged) when count is outside 0..52, or a held slot is not
// a card (suit 0..3, value 1..13), or an empty slot is not zero.
bool ReadCardHand(const uint8_t* data, CardHand* hand);

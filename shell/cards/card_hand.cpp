// The card hand and deck library.
#include "shell/cards/card_hand.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/frame/app_setup.h"
#include "shell/comm/comm.h"
#include "shell/record/little_endian.h"

namespace {

// Indexed by suit number and used both ways: AddCardTags sends the name, ReadCardTags looks the
// number up from it.
const char* const kSuitNames[4] = {"DIAMOND", "HEART", "CLUB", "SPADE"};

bool IsCard(int32_t suit, int32_t value) { return IsDeckCard(suit, value); }

// Jack, queen and king count 10.
int32_t PipValue(int32_t value) { return value > 10 ? 10 : value; }

// A "%ld" conversion of a tag's text: leading blanks and a sign allowed,
// at least one digit, trailing text ignored. False when nothing converts or
// the number does not fit a long.
bool ConvertLong(const char* text, long* number) {
  if (!text) return false;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise look like a failure.
  errno = 0;
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || errno == ERANGE) return false;
  *number = parsed;
  return true;
}

}  // namespace

// Null for a suit outside 0..3, which callers must test.
const char* SuitName(int32_t suit) { return suit >= 0 && suit <= 3 ? kSuitNames[suit] : nullptr; }

// Leaves count 0 and each slot {0, 0}, the state ReadCardHand demands of unused slots.
void ClearHand(CardHand* hand) { std::memset(hand, 0, sizeof *hand); }

// Fills all 52 slots and sets the count only at the end. The last slot, 51, is the top card that
// TakeTopCard gives first.
int ShuffleDeck(CardHand* hand) {
  // The ordered deck: suit 0 values 1..13 in slots 0..12, then suit 1 ...
  Card ordered[52];
  for (int32_t suit = 0; suit < 4; ++suit)
    for (int32_t value = 1; value <= 13; ++value) ordered[suit * 13 + value - 1] = {suit, value};
  // Slot n-1 is drawn from the n cards left: the r-th remaining one is taken
  // out and the rest close up, as an ordered list would.
  int remaining = 52;
  for (int n = 52; n >= 1; --n) {
    // remaining equals n on each turn. If the first r is 3, the 4 of suit 0 goes to slot 51 and
    // the 48 cards after it move down one place.
    const int r = Random() % n;
    // The % operator keeps the sign, so a negative random number would give a negative index.
    if (r < 0 || r >= remaining) return 0;
    hand->cards[n - 1] = ordered[r];
    std::memmove(&ordered[r], &ordered[r + 1],
                 sizeof(Card) * static_cast<size_t>(remaining - r - 1));
    --remaining;
  }
  hand->count = 52;
  return 1;
}

// Refuses a full hand of 52 or a count out of range; the suit and value are stored unchecked.
int AddCardToHand(CardHand* hand, int32_t suit, int32_t value) {
  if (hand->count < 0 || hand->count > 51) return 0;
  hand->cards[hand->count] = {suit, value};
  ++hand->count;
  return 1;
}

// An empty hand returns 0 and leaves the outputs alone. A slot that holds no deck card is still
// removed and written out, but the result is 0.
int TakeTopCard(CardHand* hand, int32_t* suit, int32_t* value) {
  if (hand->count <= 0) return 0;
  if (hand->count > 52) hand->count = 52;  // never index past the slots
  --hand->count;
  Card& top = hand->cards[hand->count];
  *suit = top.suit;
  *value = top.value;
  // Zeroed so that slots past the count stay empty, as ReadCardHand requires.
  top = {0, 0};
  return IsCard(*suit, *value) ? 1 : 0;
}

// Counts the hand twice, with each ace as 1 (hard) and with the first ace as 11 (soft). Ace and 6
// give total 7 and softTotal 17; with a 10 added, soft is 27, so total is 17 and softTotal 0. Ace
// and king give 21 and 0.
int BlackJackTotals(const CardHand* hand, int32_t* total, int32_t* softTotal) {
  const int32_t count = hand->count < 0 ? 0 : (hand->count > 52 ? 52 : hand->count);
  int32_t soft = 0;
  int32_t hard = 0;
  bool aceSeen = false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t value = hand->cards[i].value;
    if (value == 1) {
      // Only one ace can count 11, since two would already make 22.
      soft += aceSeen ? 1 : 11;
      aceSeen = true;
      hard += 1;
    } else {
      soft += PipValue(value);
      hard += PipValue(value);
    }
  }
  if (soft > 21) {
    *total = hard;
    *softTotal = 0;
  } else if (soft == 21 || hard == 21) {
    *total = 21;
    *softTotal = 0;
  } else if (hard < soft) {
    *total = hard;
    *softTotal = soft;
  } else {
    *total = soft;
    *softTotal = soft;
  }
  // Without an ace both counts are equal, and a softTotal of 0 says there is no second total.
  if (*total == *softTotal) *softTotal = 0;
  // An empty hand has no total and returns 0.
  return *total == 0 && *softTotal == 0 ? 0 : 1;
}

// True for an ace with a 10, jack, queen or king, in either order; a 21 of three or more cards
// fails the count test.
int IsBlackJack(const CardHand* hand) {
  if (hand->count != 2) return 0;
  int32_t total = 0;
  int32_t soft = 0;
  BlackJackTotals(hand, &total, &soft);
  if (total != 21) return 0;
  const int32_t a = PipValue(hand->cards[0].value);
  const int32_t b = PipValue(hand->cards[1].value);
  return (a == 10 && b == 1) || (a == 1 && b == 10) ? 1 : 0;
}

// The tag order matters: each value is set right after its own tag is added. A suit without a name
// leaves TYPE without a value.
int AddCardTags(CComm* comm, int32_t suit, int32_t value) {
  if (!comm->AddTag("TYPE")) return 0;
  const char* name = SuitName(suit);
  if (name && !comm->SetTagValue(name)) return 0;
  if (!comm->AddTag("VALUE")) return 0;
  return SetTagValueLong(comm, value);
}

// Writes the outputs only once both tags have been read, so a failure leaves them unchanged. Names
// must match exactly, case included.
int ReadCardTags(CComm* comm, int32_t* suit, int32_t* value) {
  if (!comm->FindTag("TYPE")) return 0;
  const char* name = comm->GetTagValue();
  if (!name) return 0;
  int32_t found = -1;
  for (int32_t s = 0; s < 4; ++s)
    if (std::strcmp(name, kSuitNames[s]) == 0) found = s;
  if (found < 0) return 0;
  if (!comm->FindTag("VALUE")) return 0;
  long number = 0;
  if (!ConvertLong(comm->GetTagValue(), &number)) return 0;
  // A long may be wider than 32 bits, so the range is tested before the cast.
  if (number < INT32_MIN || number > INT32_MAX) return 0;
  *suit = found;
  *value = static_cast<int32_t>(number);
  return 1;
}

int SetTagValueLong(CComm* comm, long number) {
  char text[40];
  std::snprintf(text, sizeof text, "%ld", number);
  return comm->SetTagValue(text);
}

int GetTagValueLong(CComm* comm, long* number) {
  const char* text = comm->GetTagValue();
  if (!text || !*text) return 0;
  return ConvertLong(text, number) ? 1 : 0;
}

// Writes 52 pairs of 8 bytes and then the count at offset 416, so out needs room for 420 bytes.
void WriteCardHand(const CardHand& hand, uint8_t* out) {
  for (int i = 0; i < 52; ++i) {
    PutI32(out + i * 8, hand.cards[i].suit);
    PutI32(out + i * 8 + 4, hand.cards[i].value);
  }
  PutI32(out + 52 * 8, hand.count);
}

// Reads into a local hand and copies it only when everything holds, so refused data leaves the
// caller's hand as it was.
bool ReadCardHand(const uint8_t* data, CardHand* hand) {
  CardHand read;
  for (int i = 0; i < 52; ++i) {
    read.cards[i].suit = GetI32(data + i * 8);
    read.cards[i].value = GetI32(data + i * 8 + 4);
  }
  read.count = GetI32(data + 52 * 8);
  if (read.count < 0 || read.count > 52) return false;
  for (int i = 0; i < 52; ++i) {
    const Card& card = read.cards[i];
    // Slots below the count must hold deck cards and the rest must be {0, 0}; with a count of 2,
    // anything in slot 2 is refused.
    if (i < read.count ? !IsCard(card.suit, card.value) : (card.suit != 0 || card.value != 0))
      return false;
  }
  *hand = read;
  return true;
}

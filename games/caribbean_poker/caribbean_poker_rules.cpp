// The deal, the ante check and the pay table of Caribbean Poker.
#include "games/caribbean_poker/caribbean_poker_rules.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "shell/frame/app_setup.h"
#include "shell/kits/deck_deal.h"

namespace caribbean_poker {

void DealCards(int32_t (&cards)[kDealSize]) { deck_deal::DealFromDeck(kDeckSize, cards, Random); }

const char* AnteErrorText(AnteError error) {
  switch (error) {
    case AnteError::kNoTag: return kNoBetTagText;
    case AnteError::kNotANumber: return kBadBetDataText;
    case AnteError::kOutOfLimits: return kInvalidAnteText;
    case AnteError::kAboveThirdOfBalance: return kAnteAboveThirdText;
    case AnteError::kNone: break;
  }
  return nullptr;
}

namespace {

// The whole text reads as one finite number.
bool IsFiniteNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

}  // namespace

AnteError CheckAnte(const char* text, Cents minBet, Cents maxBet, Cents money, Cents* ante) {
  if (!text) return AnteError::kNoTag;
  Cents value = 0;
  if (!ParseCents(text, &value)) {
    // A number all the same (negative, 0, parts of a cent, huge) is an ante
    // outside the limits; anything else, nan and inf included, is no number.
    return IsFiniteNumber(text) ? AnteError::kOutOfLimits : AnteError::kNotANumber;
  }
  if (!(minBet <= value && value <= maxBet)) return AnteError::kOutOfLimits;
  // The balance must cover the ante and a call of twice the ante.
  if (money < 3 * value) return AnteError::kAboveThirdOfBalance;
  *ante = value;
  return AnteError::kNone;
}

Cents CallWin(int32_t category, Cents call) {
  switch (category) {
    case kHighCard:
    case kOnePair: return call;
    case kTwoPair: return 2 * call;
    case kThreeOfAKind: return 3 * call;
    case kStraight: return 4 * call;
    case kFlush: return 5 * call;
    case kFullHouse: return 7 * call;
    case kFourOfAKind: return 20 * call;
    case kStraightFlush: return 50 * call;
    case kRoyalFlush: return 200 * call < kRoyalWinCap ? 200 * call : kRoyalWinCap;
    default: return 0;
  }
}

CallSettlement SettleCall(int comparison, Cents ante) {
  const Cents call = 2 * ante;
  CallSettlement s;
  if (comparison == kDealerNotQualifies) {
    s.credit = 2 * ante;  // the ante paid even money, the call never taken
    s.result = kDealerNotQualified;
  } else if (comparison == 0) {
    s.credit = ante;  // the ante returned
    s.result = kPush;
  } else if (comparison > 0) {
    // The ante back with its even money, and the call's win.
    s.credit = 2 * ante + CallWin(comparison, call);
    s.result = kPlayerWins;
  } else {
    s.debit = call;
    s.result = kDealerWins;
  }
  return s;
}

}  // namespace caribbean_poker

// Money as whole cents, so that stakes and payouts are exact; the wire and
// the saved records carry dollars, converted at the edges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using Cents = std::int64_t;

constexpr Cents kMaxAmountCents = 100000000000;  // one billion dollars
// The most a saved balance may hold: whatever the account held, up to ten
// trillion dollars.
constexpr Cents kMaxBalanceCents = 1000000000000000;

// Parses a decimal dollar amount ("12", "12.5", "12.50", "12.500") into whole
// cents. Refuses signs, exponents, nan/inf, empty text, a value of 0, more than
// two non-zero decimals, and values above kMaxAmountCents. Any length is read.
bool ParseCents(std::string_view text, Cents* out);

// "%.2f" of an amount in cents ("12.50", "-3.00").
std::string FormatCents2(Cents cents);

// Dollars (double) to whole cents, rounded to the nearest cent; 0 when not finite.
Cents CentsFromDollars(double dollars);

// Whole cents as the dollars (double) the wire, the account and the saved
// records carry.
constexpr double Dollars(Cents cents) { return static_cast<double>(cents) / 100.0; }

// The type a saved record stores a dollar amount in.
enum class SavedMoneyType { kFloat32, kFloat64 };
// Whether a saved amount may be below zero (a net result) or not (a stake,
// a limit, a balance).
enum class MoneySign { kNonNegative, kSigned };

// Reads a dollar amount of a saved record into whole cents. Refused (false,
// *out unchanged) unless the amount is finite, a whole number of cents, at
// most maxCents in magnitude and of the allowed sign.
//
// Whole cents: a record field holds the stored type nearest to the amount, not
// the amount itself (a float of 12.34 is 12.340000152...), and a balance
// summed in doubles over a session drifts some hundred units in the last
// place off its cent. So the amount is whole cents when it lies within a
// slack of its nearest cent: two units in the last place of the stored type
// at that cent's magnitude, never less than kSavedMoneySlack (a hundredth of
// a cent). The sign rule and the range apply to that cent (a drifted -1e-13
// is 0). Two units stay below half a cent only while the type resolves cents:
// below $32,768 for a 32-bit float, below 2^44 dollars (about $1.7e13) for a
// 64-bit double; larger amounts are refused whatever maxCents says, since
// their cents cannot be told.
constexpr double kSavedMoneySlack = 0.0001;
bool ReadSavedMoney(double dollars, SavedMoneyType stored, MoneySign sign, Cents maxCents,
                    Cents* out);

// A balance as it passes between the game and the main client (the player
// record, the checkpoint) and as the wallet holds it: exactly the double
// Dollars(cents) of a whole number of cents from 0 to kMaxBalanceCents, the
// double nearest to that amount of dollars.
//
// The account sums its balance in doubles, which drifts off that double; the
// sender puts it back: a balance within ReadSavedMoney's slack of such a cent
// gives Dollars of the cent, anything else is given as it is, for the
// receiver to refuse.
double BalanceOnItsCent(double dollars);
// Reads a balance that passed so. Refused (false, *out unchanged) unless it
// is exactly Dollars(cents) for cents from 0 to kMaxBalanceCents.
bool ReadExactBalance(double dollars, Cents* out);

// Money as whole cents, so that stakes and payouts are exact; the wire and
// the saved records carry dollars, converted at the edges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using Cents = std::int64_t;

constexpr Cents kMaxAmountCents = 100000000000;  // one billion dollars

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

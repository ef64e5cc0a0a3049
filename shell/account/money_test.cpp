/*
 * Checks the conversions between text, dollars and whole cents at the points where rounding
 * decides the result. Most tests run a table of cases through one function, and outputs start at
 * -7, a value no case expects, so a missing write or a write on refusal shows. The saved-money
 * tests allow a drift that depends on the stored type, while the balance tests demand the exact
 * double. The last test joins both sides: BalanceOnItsCent repairs a balance and ReadExactBalance
 * then has to accept it.
 */
#include "shell/account/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The rows pair each rule with its near miss: "5." is read but ".5" is not, since a digit must
// come before the point, and "3.000000" is read while "1.005" has a third decimal that is not
// zero.
TEST(MoneyTest, ParseCentsAcceptsOnlyWholeCentAmounts) {
  struct Case {
    const char* text;
    bool ok;
    Cents cents;
  } cases[] = {
      // clang-format off
      {"5", true, 500},          {"5.00", true, 500},       {"100.50", true, 10050},
      {"0.01", true, 1},         {"1000.00", true, 100000}, {"12.5", true, 1250},
      {"3.000000", true, 300},   {"007.10", true, 710},     {"0", false, 0},
      {"0.00", false, 0},        {"0.001", false, 0},       {"1.005", false, 0},
      {"-5.00", false, 0},       {"+5", false, 0},          {"nan", false, 0},
      {"inf", false, 0},         {"1e3", false, 0},         {"", false, 0},
      {".5", false, 0},          {"5.", true, 500},         {"5 ", false, 0},
      {"5$", false, 0},          {"99999999999999999999", false, 0},
      {"1000000000.00", true, 100000000000}, {"1000000000.01", false, 0},
      // clang-format on
  };
  for (const Case& c : cases) {
    Cents v = -7;
    EXPECT_EQ(ParseCents(c.text, &v), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(v, c.cents) << c.text;
    }
  }
}

TEST(MoneyTest, FormatsWholeCents) {
  EXPECT_EQ(FormatCents2(1475), "14.75");
  // The cents are padded to two digits; without that, 5 cents would print as 0.5.
  EXPECT_EQ(FormatCents2(5), "0.05");
  EXPECT_EQ(FormatCents2(-300), "-3.00");
}

TEST(MoneyTest, DollarsRoundToTheNearestCent) {
  // The sum is slightly above 0.3 in doubles, and rounding brings it back to 30.
  EXPECT_EQ(CentsFromDollars(0.1 + 0.2), 30);
  // The product comes out as -267.5, and llround takes halves away from zero, giving -268.
  EXPECT_EQ(CentsFromDollars(-2.675), -268);
  EXPECT_EQ(CentsFromDollars(std::numeric_limits<double>::quiet_NaN()), 0);
}

constexpr SavedMoneyType kF32 = SavedMoneyType::kFloat32;
constexpr SavedMoneyType kF64 = SavedMoneyType::kFloat64;
constexpr MoneySign kPlus = MoneySign::kNonNegative;
constexpr MoneySign kAny = MoneySign::kSigned;

// Values with an f suffix are rounded to float first and then widened, as happens when a float
// field is read into the double parameter. The -1e-13 row passes under kPlus because the sign rule
// looks at the rounded cent, which is 0.
TEST(SavedMoneyTest, WholeCentAmountsOfEitherTypeReadBack) {
  struct Case {
    double dollars;
    SavedMoneyType stored;
    MoneySign sign;
    Cents cents;
  } cases[] = {
      {12.34, kF64, kPlus, 1234},
      {12.34f, kF32, kPlus, 1234},  // the float is 12.340000152...
      {0.0, kF64, kPlus, 0},
      {-0.0, kF64, kPlus, 0},
      {0.01f, kF32, kPlus, 1},
      {-3.07, kF64, kAny, -307},
      {-3.07f, kF32, kAny, -307},
      {16000.0f, kF32, kPlus, 1600000},  // the most a $500 Craps stake may return
      {32767.99f, kF32, kPlus, 3276799},
      {1000000000.0, kF64, kPlus, kMaxAmountCents},
      {-1000000000.0, kF64, kAny, -kMaxAmountCents},
      {0.1 + 0.2, kF64, kPlus, 30},                        // a double operation off the cent
      {0.1f * 3.0f, kF32, kPlus, 30},                      // a float operation off the cent
      {std::nextafter(12.34f, 13.0f), kF32, kPlus, 1234},  // one float step off
      {9.9e12, kF64, kAny, 990000000000000},
      {-1e-13, kF64, kPlus, 0},  // a balance that summed to nothing
      {std::numeric_limits<float>::denorm_min(), kF32, kPlus, 0},
  };
  for (const Case& c : cases) {
    Cents v = -7;
    // The range is ten trillion dollars in cents, wide enough that no row here is refused for its
    // size.
    EXPECT_TRUE(ReadSavedMoney(c.dollars, c.stored, c.sign, 1000000000000000, &v)) << c.dollars;
    EXPECT_EQ(v, c.cents) << c.dollars;
  }
  // A balance booked in doubles over many rounds drifts far more than two
  // units in the last place off its cent, and still reads as that cent.
  double balance = 3000.0;
  // Each round adds a net 0.35, so 1000 rounds should bring 3000 to 3350. Neither step is exact in
  // binary, and the errors pile up.
  for (int round = 0; round < 1000; ++round) {
    balance -= 0.35;
    balance += 0.70;
  }
  // Proves that the sum really drifted, by more than 16 units in the last place (about 7e-12 at
  // this size). Otherwise the read below would pass without testing the slack.
  ASSERT_GT(std::fabs(balance - 3350.0), 16 * std::ldexp(1.0, std::ilogb(3350.0) - 52));
  Cents v = -7;
  EXPECT_TRUE(ReadSavedMoney(balance, kF64, kPlus, kMaxAmountCents, &v));
  EXPECT_EQ(v, 335000);
  // Every cent a float field is written with below $32,768 reads back as that cent.
  for (Cents cents = 0; cents < 3276800; cents += 997) {
    // The cast stores the amount as a float field would. Steps of 997 cents sample the range with
    // changing cent digits and keep the loop short.
    ASSERT_TRUE(
        ReadSavedMoney(static_cast<float>(Dollars(cents)), kF32, kPlus, kMaxAmountCents, &v))
        << cents;
    ASSERT_EQ(v, cents);
  }
}

// Each row is meant to fail for the reason it names. Two are whole dollar amounts refused for
// their type alone: at 32768 for a float and 2^44 for a double, two units in the last place are
// 2^-7, about 0.0078, which is past the half cent limit. The last row has a valid amount, but a
// negative maxCents refuses everything.
TEST(SavedMoneyTest, BadAmountsAreRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double dollars;
    SavedMoneyType stored;
    MoneySign sign;
    Cents maxCents;
  } cases[] = {
      {"nan", nan, kF64, kAny, kMaxAmountCents},
      {"float nan", std::numeric_limits<float>::quiet_NaN(), kF32, kAny, kMaxAmountCents},
      {"+inf", inf, kF64, kAny, kMaxAmountCents},
      {"-inf", -inf, kF64, kAny, kMaxAmountCents},
      {"float +inf", std::numeric_limits<float>::infinity(), kF32, kPlus, kMaxAmountCents},
      {"negative stake", -5.0, kF64, kPlus, kMaxAmountCents},
      {"a cent below zero", -0.01, kF64, kPlus, kMaxAmountCents},
      {"negative float", -0.01f, kF32, kPlus, kMaxAmountCents},
      {"half a cent", 12.345, kF64, kPlus, kMaxAmountCents},
      {"half a cent below zero", -12.345, kF64, kAny, kMaxAmountCents},
      {"a tenth of a cent", 10.001, kF64, kPlus, kMaxAmountCents},
      {"float of part of a cent", 1.005f, kF32, kPlus, kMaxAmountCents},
      {"float of a third of a cent", 0.0033f, kF32, kPlus, kMaxAmountCents},
      {"a cent and three hundredths of a cent", 0.0103, kF64, kPlus, kMaxAmountCents},
      {"a tenth of a cent above zero", 0.001, kF64, kPlus, kMaxAmountCents},
      {"a float of a tenth of a cent", 0.001f, kF32, kPlus, kMaxAmountCents},
      {"a tenth of a cent below zero", -0.001, kF64, kAny, kMaxAmountCents},
      {"a cent above the range", 1000000000.01, kF64, kPlus, kMaxAmountCents},
      {"a cent below minus the range", -1000000000.01, kF64, kAny, kMaxAmountCents},
      {"above a small range", 500.01, kF64, kPlus, 50000},
      {"a trillion", 1e12, kF64, kPlus, kMaxAmountCents},
      {"huge", 1e300, kF64, kAny, kMaxAmountCents},
      {"huge negative", -1e300, kF64, kAny, kMaxAmountCents},
      {"largest double", std::numeric_limits<double>::max(), kF64, kAny, 1000000000000000},
      {"float beyond its cents", 32768.0f, kF32, kPlus, kMaxAmountCents},
      {"double beyond its cents", 17592186044416.0, kF64, kPlus, 9000000000000000},
      {"a negative range", 0.0, kF64, kPlus, -1},
  };
  for (const Case& c : cases) {
    Cents v = -7;
    EXPECT_FALSE(ReadSavedMoney(c.dollars, c.stored, c.sign, c.maxCents, &v)) << c.what;
    // A refusal must leave the caller's value alone.
    EXPECT_EQ(v, -7) << c.what;
  }
}

// The offset is 2^-10, just under 0.001. Two float steps at 10000 allow about 0.002, so the float
// reading accepts it; two double steps are far smaller, so the fixed 0.0001 applies and the double
// reading refuses it.
TEST(SavedMoneyTest, TheToleranceFollowsTheStoredType) {
  Cents v = 0;
  // One float step above $10,000.00 is a float's rounding, a tenth of a cent.
  const double offByAFloatStep = 10000.0 + std::ldexp(1.0, 13 - 23);
  EXPECT_TRUE(ReadSavedMoney(offByAFloatStep, kF32, kPlus, kMaxAmountCents, &v));
  EXPECT_EQ(v, 1000000);
  // A double that far off a cent was not written as that cent.
  EXPECT_FALSE(ReadSavedMoney(offByAFloatStep, kF64, kPlus, kMaxAmountCents, &v));
}

// No slack is given here, unlike ReadSavedMoney: 2.000006 is only 0.000006 off its cent and is
// still refused. Negative zero is accepted, because it compares equal to 0.
TEST(BalanceTest, OnlyTheExactDoubleOfAWholeCentBalanceIsRead) {
  // Ten trillion dollars. Doubles of this size are about 0.002 apart, so max + 0.01 in the bad
  // list is a distinct, larger value and hits the upper bound.
  const double max = Dollars(kMaxBalanceCents);
  const struct {
    double dollars;
    Cents cents;
  } good[] = {{0, 0},        {-0.0, 0},        {0.01, 1},
              {12.34, 1234}, {2975.5, 297550}, {max, kMaxBalanceCents}};
  for (const auto& c : good) {
    Cents cents = -7;
    EXPECT_TRUE(ReadExactBalance(c.dollars, &cents)) << c.dollars;
    EXPECT_EQ(cents, c.cents) << c.dollars;
  }
  const double bad[] = {-0.01,
                        -1,
                        std::nan(""),
                        HUGE_VAL,
                        -HUGE_VAL,
                        0.001,
                        2.005,
                        2.000006,
                        0.1 + 0.2,  // drifted off 0.30
                        std::nextafter(12.34, 13.0),
                        max + 0.01,
                        1e62};
  for (const double dollars : bad) {
    Cents cents = -7;
    EXPECT_FALSE(ReadExactBalance(dollars, &cents)) << dollars;
    EXPECT_EQ(cents, -7) << dollars;
  }
}

TEST(BalanceTest, ADriftedBalanceIsPutBackOnItsCentAndAnythingElseIsLeft) {
  // EXPECT_EQ compares doubles exactly, which is the point: the result must be the very double
  // ReadExactBalance accepts, not one close to it.
  EXPECT_EQ(BalanceOnItsCent(0.1 + 0.2), 0.3);
  EXPECT_EQ(BalanceOnItsCent(3000.0 + 1e-9), 3000.0);
  EXPECT_EQ(BalanceOnItsCent(12.34), 12.34);
  // Four refusals by ReadSavedMoney: half a cent off, below zero, out of range and infinite. Each
  // comes back unchanged rather than as 0 or a clamped amount.
  for (const double left : {2.005, -1.0, 1e62, HUGE_VAL}) {
    EXPECT_EQ(BalanceOnItsCent(left), left);
  }
  // NaN is unequal even to itself, so it cannot go in the loop above.
  EXPECT_TRUE(std::isnan(BalanceOnItsCent(std::nan(""))));
  Cents cents = 0;
  // The full path of a balance: the arithmetic may leave it off its cent, the sender repairs it,
  // and the strict reader gets 297550.
  EXPECT_TRUE(ReadExactBalance(BalanceOnItsCent(2975.5 - 0.1 + 0.1), &cents));
  EXPECT_EQ(cents, 297550);
}

}  // namespace

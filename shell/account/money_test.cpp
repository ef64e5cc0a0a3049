#include "shell/account/money.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(MoneyTest, ParseCentsAcceptsOnlyWholeCentAmounts) {
  struct Case {
    const char* text;
    bool ok;
    Cents cents;
  } cases[] = {
      {"5", true, 500},          {"5.00", true, 500},       {"100.50", true, 10050},
      {"0.01", true, 1},         {"1000.00", true, 100000}, {"12.5", true, 1250},
      {"3.000000", true, 300},   {"007.10", true, 710},     {"0", false, 0},
      {"0.00", false, 0},        {"0.001", false, 0},       {"1.005", false, 0},
      {"-5.00", false, 0},       {"+5", false, 0},          {"nan", false, 0},
      {"inf", false, 0},         {"1e3", false, 0},         {"", false, 0},
      {".5", false, 0},          {"5.", true, 500},         {"5 ", false, 0},
      {"5$", false, 0},          {"99999999999999999999", false, 0},
      {"1000000000.00", true, 100000000000}, {"1000000000.01", false, 0},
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
  EXPECT_EQ(FormatCents2(5), "0.05");
  EXPECT_EQ(FormatCents2(-300), "-3.00");
}

TEST(MoneyTest, DollarsRoundToTheNearestCent) {
  EXPECT_EQ(CentsFromDollars(0.1 + 0.2), 30);
  EXPECT_EQ(CentsFromDollars(-2.675), -268);
  EXPECT_EQ(CentsFromDollars(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace

// The account's balance rules, the limit table and the error names.
#include "shell/account/account.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The balance is a global that outlives each test, so the fixture saves it before a test and puts
// it back after. Without this, a test that sets it to 250.5 would break the one that expects the
// starting 3000.
class AccountTest : public ::testing::Test {
 protected:
  void SetUp() override { saved = accountBalance; }
  void TearDown() override { accountBalance = saved; }
  double saved = 0;
};

// Holds only while nothing in the test program has left the balance changed.
TEST_F(AccountTest, StartsAtThreeThousand) {
  double value = 0;
  EXPECT_EQ(dbGetMoney(1, &value), DB_OK);
  EXPECT_EQ(value, 3000.0);
}

TEST_F(AccountTest, SubtractMayReachZeroButNotBelow) {
  accountBalance = 250.5;
  // One hundredth more than the balance must be refused, and the next check shows that the refusal
  // booked nothing.
  EXPECT_EQ(dbSubMoney(1, 250.51), DB_NOT_ENOUGH_MONEY_ERR);
  EXPECT_EQ(accountBalance, 250.5);
  EXPECT_EQ(dbSubMoney(1, 250.5), DB_OK);
  EXPECT_EQ(accountBalance, 0.0);
  EXPECT_EQ(dbSubMoney(1, 0.01), DB_NOT_ENOUGH_MONEY_ERR);
  EXPECT_EQ(accountBalance, 0.0);
}

// 100 + 25 - 200 = -75: a negative amount passes through dbAddMoney even when it takes the balance
// below zero, unlike dbSubMoney.
TEST_F(AccountTest, AddTakesTheAmountAsItIs) {
  accountBalance = 100;
  EXPECT_EQ(dbAddMoney(1, 25), DB_OK);
  EXPECT_EQ(dbAddMoney(1, -200), DB_OK);
  double value = 0;
  dbGetMoney(1, &value);
  EXPECT_EQ(value, -75.0);
}

TEST(GameLimits, TableHoldsEveryKeyInSearchOrder) {
  // Left column of the limits first, then the right one.
  const GameLimit expected[25] = {
      {"minBetBlackJack", 5},       {"maxBetBlackJack", 500},   {"minTableRoulette", 5},
      {"maxTableRoulette", 500},    {"minNrRoulette", 1},       {"maxNrRoulette", 100},
      {"minExternRoulette", 5},     {"maxExternRoulette", 500}, {"minBetCaribbeanStud", 5},
      {"maxBetCaribbeanStud", 500}, {"minBetPaiGowPoker", 5},   {"maxBetPaiGowPoker", 500},
      {"minBetCraps", 5},           {"minBetPropCraps", 2},     {"maxBetCraps", 500},
      {"maxOddsCraps", 3},          {"maxTableCraps", 500},     {"anyCraps", 65},
      {"ThreeOrElevenCraps", 35},   {"TwoOrTwelveCraps", 17},   {"FourOrTenCraps", 65},
      {"SixOrEightCraps", 50},      {"minBetBaccarat", 5},      {"maxBetBaccarat", 500},
      {"maxTableBaccarat", 500},
  };
  // The key is compared by index, which pins the search order; the value is fetched through
  // dbGetLimit, which pins what callers get.
  for (int i = 0; i < 25; ++i) {
    EXPECT_STREQ(GameLimitTable[i].key, expected[i].key) << i;
    // No limit is -1, so a lookup that reported success without writing would show up.
    double value = -1;
    EXPECT_EQ(dbGetLimit(1, expected[i].key, &value), DB_OK) << expected[i].key;
    EXPECT_EQ(value, expected[i].value) << expected[i].key;
  }
}

TEST(GameLimits, KeysMatchExactlyAndArgumentsAreChecked) {
  double value = 42;
  EXPECT_EQ(dbGetLimit(1, "MINBETCRAPS", &value), DB_NO_PROPERTY_ERR);
  // A key one letter short must miss, which rules out prefix matching.
  EXPECT_EQ(dbGetLimit(1, "minBetCrap", &value), DB_NO_PROPERTY_ERR);
  EXPECT_EQ(value, 42);  // unchanged on a miss
  // Each call from here on has one bad argument and the rest valid, so each check in the guard is
  // tried alone.
  EXPECT_EQ(dbGetLimit(0, "minBetCraps", &value), DB_INVALID_DATA_ERR);
  EXPECT_EQ(dbGetLimit(1, nullptr, &value), DB_INVALID_DATA_ERR);
  EXPECT_EQ(dbGetLimit(1, "minBetCraps", nullptr), DB_INVALID_DATA_ERR);
  EXPECT_EQ(dbGetMoney(1, nullptr), DB_INVALID_DATA_ERR);
}

TEST(DbErrorNames, NamesTheAccountCodes) {
  const struct {
    int code;
    bool withNoProperty;
    // A std::string makes EXPECT_EQ compare the text; two char pointers would be compared by
    // address.
    std::string name;
  } cases[] = {
      {-1, false, "DB_INVALID_DATA_ERR"},       {-2, false, "DB_NOT_UNIQUE_ERR"},
      {-3, false, "DB_CUSTOMER_NOT_FOUND_ERR"}, {-4, false, "DB_INVALID_CONTENT_ERR"},
      {-5, false, "DB_NO_CREDITCARD_ERR"},      {-6, false, "DB_ACCOUNT_NOT_ZERO_ERR"},
      {-7, false, "DB_INVALID_CARD_ERR"},       {-8, false, "DB_NOT_ENOUGH_MONEY_ERR"},
      {-16, true, "DB_NO_PROPERTY_ERR"},        {-16, false, "UNKNOWN DB ERROR"},
      {0, false, "UNKNOWN DB ERROR"},           {-9, true, "UNKNOWN DB ERROR"},
      {-18, true, "UNKNOWN DB ERROR"},          {1, false, "UNKNOWN DB ERROR"},
  };
  for (const auto& c : cases) EXPECT_EQ(DbErrorName(c.code, c.withNoProperty), c.name) << c.code;
}

}  // namespace

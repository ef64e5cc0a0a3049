// A card table's client record taken on by the kit: the roles read from the
// fields' names, and the start of a new record.
#include "shell/card_table/card_table_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_test_support.h"
#include "shell/ui/table_kit.h"

namespace card_table {
namespace {

using card_table_test::TableRecord;

TEST(CardTableRecordTest, NamedRolesPointAtTheFieldsAndKeepTheRequestsInOrder) {
  TableRecord r;
  const CardTableRoles roles = NamedRoles(&r, {&r.deal, &r.done, &r.newGame});
  EXPECT_EQ(roles.bet, &r.bet);
  EXPECT_EQ(roles.lastBet, &r.lastBet);
  EXPECT_EQ(roles.money, &r.money);
  EXPECT_EQ(roles.minBet, &r.minBet);
  EXPECT_EQ(roles.maxBet, &r.maxBet);
  EXPECT_EQ(roles.resultText, r.resultText);
  EXPECT_EQ(roles.statusString, &r.statusString);
  ASSERT_EQ(roles.requestCount, 3);
  EXPECT_EQ(roles.requests[0], &r.deal);
  EXPECT_EQ(roles.requests[1], &r.done);
  EXPECT_EQ(roles.requests[2], &r.newGame);

  // More flags than the roles hold: the first ones are kept.
  int32_t flags[kMaxRequestFlags + 2] = {};
  const CardTableRoles cut = NamedRoles(
      &r, {&flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &flags[5], &flags[6], &flags[7],
           &flags[8], &flags[9], &flags[10], &flags[11], &flags[12], &flags[13], &flags[14],
           &flags[15], &flags[16], &flags[17]});
  ASSERT_EQ(cut.requestCount, kMaxRequestFlags);
  EXPECT_EQ(cut.requests[kMaxRequestFlags - 1], &flags[kMaxRequestFlags - 1]);
}

TEST(CardTableRecordTest, AStartedRecordHasItsGameItsChipsAndFreshJitter) {
  const CardTableGame game{kBlackJackTable, nullptr};
  for (auto& row : chipJitter) {
    for (int8_t& entry : row) entry = 7;
  }
  balanceForm = BalanceForm{};
  balanceForm.y = 442;
  StartClientRecord(&game, 4);
  EXPECT_EQ(cardTable, &game);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(balanceForm.chipIds[i], 4 + i);
  EXPECT_EQ(balanceForm.bettingOpen, &IsBettingOpen);
  EXPECT_EQ(balanceForm.y, 442);  // the rest of the display is the game's
  std::vector<int> seen(3, 0);
  for (const auto& row : chipJitter) {
    for (const int8_t entry : row) {
      ASSERT_GE(entry, -1);
      ASSERT_LE(entry, 1);
      ++seen[entry + 1];
    }
  }
  for (const int count : seen) EXPECT_GT(count, 0);
  UseCardTable(nullptr);
  balanceForm = BalanceForm{};
}

}  // namespace
}  // namespace card_table

// A saved record's field tables: every field at its offset, little-endian,
// amounts read back only as whole cents within their most.
#include "shell/kits/saved_fields.h"

#include <gtest/gtest.h>

#include <cstring>

namespace saved_fields {
namespace {

struct Sample {
  int32_t state = 0, flag = 0;
  Cents stake = 0, balance = 0;
  int32_t hand[3] = {};
};

constexpr WordAt<Sample> kWords[] = {{0, &Sample::state}, {4, &Sample::flag}};
constexpr CentsAt<Sample> kAmounts[] = {{8, &Sample::stake},
                                        {16, &Sample::balance, kMaxBalanceCents}};
constexpr size_t kHand = 24;
constexpr size_t kSize = 36;

TEST(SavedFieldsTest, FieldsGoToTheirOffsetsAndComeBack) {
  Sample s;
  s.state = -2;
  s.flag = 0x01020304;
  s.stake = 1234;
  s.balance = kMaxAmountCents + 5;  // above the amount range, within the balance's
  s.hand[0] = 52, s.hand[1] = 0, s.hand[2] = 7;
  uint8_t image[kSize];
  std::memset(image, 0xAA, sizeof image);
  PutWords(image, s, kWords);
  PutCents(image, s, kAmounts);
  PutWordRun(image + kHand, s.hand);
  EXPECT_EQ(GetI32(image), -2);
  EXPECT_EQ(image[4], 0x04);  // little-endian
  EXPECT_EQ(image[7], 0x01);
  EXPECT_EQ(GetF64(image + 8), 12.34);
  EXPECT_EQ(GetI32(image + kHand + 8), 7);

  Sample back;
  GetWords(image, &back, kWords);
  ASSERT_TRUE(GetCents(image, &back, kAmounts));
  GetWordRun(image + kHand, back.hand);
  EXPECT_EQ(back.state, s.state);
  EXPECT_EQ(back.flag, s.flag);
  EXPECT_EQ(back.stake, s.stake);
  EXPECT_EQ(back.balance, s.balance);
  EXPECT_EQ(std::memcmp(back.hand, s.hand, sizeof s.hand), 0);
}

TEST(SavedFieldsTest, AnAmountThatIsNoWholeCentsInItsRangeIsRefused) {
  const double cases[] = {-0.01, 12.345, kMaxAmountCents / 100.0 + 1, 1.0 / 0.0, 0.0 / 0.0};
  for (double stake : cases) {
    uint8_t image[kSize] = {};
    PutF64(image + 8, stake);
    Sample back;
    EXPECT_FALSE(GetCents(image, &back, kAmounts)) << stake;
  }
  uint8_t image[kSize] = {};
  PutF64(image + 16, -1.0);  // the balance: the stake before it was read
  PutF64(image + 8, 5.0);
  Sample back;
  EXPECT_FALSE(GetCents(image, &back, kAmounts));
  EXPECT_EQ(back.stake, 500);
}

}  // namespace
}  // namespace saved_fields

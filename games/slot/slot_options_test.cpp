// "Slot.cfg" byte by byte, and the denomination the machine takes from it.
#include "games/slot/slot_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace slot {
namespace {

void PutFloat(float value, uint8_t* bytes) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

TEST(SlotCfgImage, FieldsStandAtTheirOffsetsLittleEndian) {
  const SlotCfg defaults = DecodeSlotCfg(kSlotCfgDefaults);
  EXPECT_EQ(defaults.denomination, 1.0f);
  EXPECT_EQ(defaults.showScroller, 1);
  EXPECT_EQ(defaults.spinOnBetMax, 1);

  SlotCfg cfg;
  cfg.denomination = 5.0f;
  cfg.showScroller = 0;
  cfg.spinOnBetMax = 0x0102;
  uint8_t bytes[kSlotCfgBytes] = {};
  EncodeSlotCfg(cfg, bytes);
  const uint8_t expected[kSlotCfgBytes] = {0x00, 0x00, 0xA0, 0x40, 0x00, 0x00, 0x02, 0x01};
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
  const SlotCfg back = DecodeSlotCfg(bytes);
  EXPECT_EQ(back.denomination, 5.0f);
  EXPECT_EQ(back.spinOnBetMax, 0x0102);
}

TEST(SlotCfgImage, OnlyADenominationTheServerPlaysIsTaken) {
  const struct {
    float stored;
    float taken;
  } cases[] = {
      // clang-format off
      {0.25f, 0.25f}, {1.0f, 1.0f}, {5.0f, 5.0f}, {2.0f, 2.0f},
      {0.0f, 1.0f}, {-1.0f, 1.0f}, {0.2f, 1.0f}, {5.01f, 1.0f}, {0.001f, 1.0f},
      {std::numeric_limits<float>::quiet_NaN(), 1.0f},
      {std::numeric_limits<float>::infinity(), 1.0f},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    std::memcpy(slotCfgImage, kSlotCfgDefaults, kSlotCfgBytes);
    PutFloat(c.stored, slotCfgImage);
    slotCfgImage[4] = 0;  // the scroller off: the switches are kept as read
    TakeSlotCfgImage();
    EXPECT_EQ(slotCfg.denomination, c.taken);
    EXPECT_EQ(slotCfg.showScroller, 0);
    // The image the end writes back holds what the machine plays.
    EXPECT_EQ(DecodeSlotCfg(slotCfgImage).denomination, c.taken);
  }
  std::memcpy(slotCfgImage, kSlotCfgDefaults, kSlotCfgBytes);
  TakeSlotCfgImage();
}

}  // namespace
}  // namespace slot

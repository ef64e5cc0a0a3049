// The machines' dialog 106: the three shared options from the boxes on OK,
// nothing on Cancel.
#include "shell/ui/machine_config_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform_test_support.h"
#include "shell/frame/options.h"

namespace {

TEST(MachineConfigDialogTest, OkTakesTheBoxesAndCancelNothing) {
  platform::ScopedWorkingFolder folder{"game", {"midi"}};
  machineConfigForm = {.title = "Machine Configuration", .musicFile = "../midi/none.mid"};
  casinoCfg = CasinoCfg{};
  casinoCfg.midiMusic = 0;

  platform::QueueDialogScript("uncheck 1008;uncheck 1006;check 1009;press 2");
  ASSERT_TRUE(ShowMachineConfigDialog());
  EXPECT_EQ(casinoCfg.animations, 1);
  EXPECT_EQ(casinoCfg.soundEffects, 1);
  EXPECT_EQ(casinoCfg.midiMusic, 0);

  platform::QueueDialogScript("uncheck 1008;check 1006;check 1009;press 1");
  ASSERT_TRUE(ShowMachineConfigDialog());
  EXPECT_EQ(casinoCfg.animations, 0);
  EXPECT_EQ(casinoCfg.soundEffects, 1);
  EXPECT_EQ(casinoCfg.midiMusic, 1);  // a tune that does not play changes nothing else

  // The boxes open as the options stand.
  platform::QueueDialogScript("uncheck 1009;press 1");
  ASSERT_TRUE(ShowMachineConfigDialog());
  EXPECT_EQ(casinoCfg.animations, 0);
  EXPECT_EQ(casinoCfg.soundEffects, 1);
  EXPECT_EQ(casinoCfg.midiMusic, 0);
  EXPECT_EQ(std::string(MachineConfigTemplate().title), "Machine Configuration");
  casinoCfg = CasinoCfg{};
}

}  // namespace

// Black Jack with animations on and off: the same round (a split with a
// double) gives the same relayed texts and the same wallet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/black_jack_e2e_support.h"

namespace {

using namespace black_jack_e2e;

struct Played {
  std::vector<std::string> texts;  // the taken texts, both ways, in order
  std::string wallet;
};

Played PlaySplit(bool animations) {
  BlackJackTree bj;
  if (!animations)
    bj.Tree().WriteFile(bj.GameFile("../../Casino.cfg"), std::string("\1\0\0\0\1\0\1\0\0\0", 10));
  const std::string script = BetTenAndDeal() + "wait INSURANCEANSWER\nframes 30\n" + Key("P") +
                             "wait SPLITANSWER\nframes 80\n" + Key("U") +
                             "wait PLAYERSTANDANSWER\nframes 100\n" + Key("S") +
                             "wait WANTDEALERCARDSANSWER\n" + NextRoundThenQuit();
  Played played;
  EXPECT_EQ(bj.Run(script, SceneKnobs("1801")), 0) << bj.Record();
  for (const TrafficLine& line : bj.Traffic()) {
    if (line.taken) played.texts.push_back(line.direction + " " + line.text);
  }
  played.wallet = bj.Wallet();
  return played;
}

TEST(BlackJackAnimations, OnAndOffGiveTheSameTrafficAndTheSameWallet) {
  const Played on = PlaySplit(true);
  const Played off = PlaySplit(false);
  ASSERT_FALSE(on.texts.empty());
  EXPECT_EQ(on.texts, off.texts);
  EXPECT_EQ(on.wallet, "balance=3010.00");
  EXPECT_EQ(off.wallet, on.wallet);
}

}  // namespace

// The Baccarat table's drawing on the headless backend: the settlement's
// flights (a paid tie pays eight to one and sends the pushed stakes back as
// their own piles; a lost tie stake goes to the dealer with no win pile),
// the frames the steps take with animations off, a natural's third-card
// step, and the faces laid at the card places.
#include "games/baccarat/baccarat_table_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/baccarat/baccarat_client.h"
#include "games/baccarat/baccarat_layout.h"
#include "platform/sound_record.h"
#include "platform/platform_test_support.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"

namespace baccarat {
namespace {

namespace layout = baccarat_layout;

class BaccaratTableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    ASSERT_EQ(sheetDib.Create(layout::kSheetWidth, layout::kSheetHeight), 1);
    sheetDib.Fill(0, 0, layout::kSheetWidth, layout::kSheetHeight, 7);
    sheetDib.Fill(0, 0, 640, 480, 20);
    // Each face a colour of its own: code + 60.
    for (int code = 0; code < 52; ++code) {
      const layout::Rect face = layout::CardFace(code);
      sheetDib.Fill(face.x, face.y, face.w, face.h, static_cast<uint8_t>(60 + code));
    }
    transparentColour = 7 | 0x1000000;
    ASSERT_EQ(screenBuffer.Init(nullptr, &sheetDib, 640, 480), 1);
    casinoCfg = CasinoCfg{};
    casinoCfg.animations = 0;
    casinoCfg.soundEffects = 0;
    view_ = TableView();
  }
  void TearDown() override {
    screenBuffer.Free();
    sheetDib.Free();
  }

  static uint8_t At(layout::Point p) {
    return *screenBuffer.background.PixelAddress(p.x + 5, p.y + 5);
  }

  // Frames until the step reports done.
  template <typename Step>
  static int Frames(Step step) {
    int frames = 1;
    while (!step() && frames < 1000) ++frames;
    return frames;
  }

  BaccaratView view_;
};

BaccaratClientState Round(double player, double banker, double tie, int resultKind, int winner,
                          double win) {
  BaccaratClientState s;
  s.playerBet = player;
  s.bankerBet = banker;
  s.tieBet = tie;
  s.resultKind = resultKind;
  s.winner = winner;
  s.win = win;
  return s;
}

TEST_F(BaccaratTableViewTest, APaidTieSendsEveryPileToThePlayerAndPaysEightToOne) {
  const auto flights = SettlementFlights(Round(10, 20, 5, kTiePaid, kTie, 75));
  ASSERT_EQ(flights.size(), 4u);
  EXPECT_EQ(flights[0].amount, 5);  // the tie stake
  EXPECT_TRUE(flights[1].win);
  EXPECT_EQ(flights[1].amount, 40);  // 8 to 1; 10 and 20 come back on their own
  EXPECT_EQ(flights[2].amount, 20);
  EXPECT_EQ(flights[3].amount, 10);
  for (const PileFlight& f : flights) {
    EXPECT_EQ(f.to.x, layout::kToPlayer.x);
    EXPECT_EQ(f.to.y, layout::kToPlayer.y);
  }
  EXPECT_EQ(flights[1].amount + flights[2].amount + flights[3].amount + flights[0].amount, 75);
}

TEST_F(BaccaratTableViewTest, ATieWithoutATieStakePushesThePlayerAndBankerPiles) {
  const auto flights = SettlementFlights(Round(10, 20, 0, kNothingPaid, kTie, 30));
  ASSERT_EQ(flights.size(), 2u);
  for (const PileFlight& f : flights) EXPECT_EQ(f.to.y, layout::kToPlayer.y);
}

TEST_F(BaccaratTableViewTest, ALostTieStakeGoesToTheDealerWithNoWinPile) {
  const auto flights = SettlementFlights(Round(0, 0, 25, kNothingPaid, kBankerWins, 0));
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].from.x, 267);
  EXPECT_EQ(flights[0].from.y, 99);
  EXPECT_EQ(flights[0].to.x, layout::kToDealer.x);
  EXPECT_EQ(flights[0].to.y, layout::kToDealer.y);
}

TEST_F(BaccaratTableViewTest, ABankerWinPaysTheCommissionedWinAndTakesThePlayerStake) {
  const auto flights = SettlementFlights(Round(10, 20, 0, kBankerPaid, kBankerWins, 39));
  ASSERT_EQ(flights.size(), 3u);
  EXPECT_EQ(flights[0].amount, 20);
  EXPECT_EQ(flights[1].amount, 19);  // 95% of 20
  EXPECT_EQ(flights[2].amount, 10);
  EXPECT_EQ(flights[2].to.y, layout::kToDealer.y);
}

TEST_F(BaccaratTableViewTest, WithAnimationsOffEveryCardAndPileTakesOneFrame) {
  EXPECT_EQ(Frames([&] { return view_.dealFirstCardsStep(0, 1, 2, 3); }), 4);
  EXPECT_EQ(At(layout::kP1), 60);
  EXPECT_EQ(At(layout::kB2), 63);
  // A natural: no third card, done at once.
  EXPECT_EQ(Frames([&] { return view_.dealThirdCardsStep(kNotDrawn, kNotDrawn); }), 1);
  EXPECT_EQ(Frames([&] { return view_.dealThirdCardsStep(kNotDrawn, 9); }), 1);
  EXPECT_EQ(At(layout::kB3), 69);

  BaccaratClientState s = Round(10, 20, 5, kTiePaid, kTie, 75);
  // Four piles, one frame each, and the frame that reports done.
  EXPECT_EQ(Frames([&] { return view_.settleChipsStep(&s); }), 5);
  EXPECT_EQ(s.tieBet, 0);
  EXPECT_EQ(s.bankerBet, 0);
  EXPECT_EQ(s.resultKind, kNothingPaid);

  s.cardsShown[kShownP1] = 0;
  s.cardsShown[kShownP2] = 1;
  s.cardsShown[kShownP3] = kNotDrawn;
  s.cardsShown[kShownB1] = 2;
  s.cardsShown[kShownB2] = 3;
  s.cardsShown[kShownB3] = 9;
  EXPECT_EQ(Frames([&] { return view_.collectCardsStep(&s); }), 1);
  EXPECT_EQ(At(layout::kP1), 20) << "the table again";
  EXPECT_EQ(At(layout::kB3), 20);
}

TEST_F(BaccaratTableViewTest, WithAnimationsOnACardFliesFifteenFrames) {
  casinoCfg.animations = 1;
  EXPECT_EQ(Frames([&] { return view_.dealFirstCardsStep(0, 1, 2, 3); }), 4 * 16);
  EXPECT_EQ(Frames([&] { return view_.dealThirdCardsStep(4, kNotDrawn); }), 16);
  EXPECT_EQ(At(layout::kP3), 64);
}

// The totals spoken: the player's, a pause (longer the first time), the
// banker's, each with its number file.
TEST_F(BaccaratTableViewTest, TheTotalsAreSpokenWithTheirNumbers) {
  const VoiceOption kept = voiceOption;
  voiceOption = VoiceOption{[] { return 1; }, nullptr};
  BaccaratClientState s;
  s.points[kP1] = 3;
  s.points[kP2] = 3;
  s.points[kB1] = 9;
  s.points[kB2] = 1;
  platform::ClearRecordedSounds();
  EXPECT_EQ(Frames([&] { return view_.sayTotals(&s); }), 52);
  std::vector<std::string> said;
  for (const auto& played : platform::RecordedSounds()) said.push_back(played.sound);
  EXPECT_EQ(said, (std::vector<std::string>{"../wav/ba_plyh.wav", "../wav/c_6.wav",
                                            "../wav/ba_bnkh.wav", "../wav/c_0.wav"}));
  EXPECT_EQ(Frames([&] { return view_.sayTotals(&s); }), 22);
  voiceOption = kept;
}

}  // namespace
}  // namespace baccarat

// The table's pictures of Pai Gow Poker on a sheet of plain colours: chip
// stacks piece by piece, the deck design changing each round, the deal and
// the moves finishing one frame per card with animations off while the
// chips' flights keep their frames, the cards collected, and the card-back
// stacks the set-up draws.
#include "games/pai_gow_poker/pai_gow_table_view.h"

#include <gtest/gtest.h>

#include <cstring>

#include "games/pai_gow_poker/pai_gow_client.h"
#include "games/pai_gow_poker/pai_gow_layout.h"
#include "games/pai_gow_poker/pai_gow_setup.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/game_descriptor.h"
#include "shell/frame/options.h"
#include "shell/graphics/font_text_width.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/status_line.h"
#include "shell/card_table/card_table_kit.h"

namespace pai_gow {
namespace {

namespace layout = pai_gow_layout;

constexpr uint8_t kTableColour = 20, kKey = 7, kBackColour[2] = {60, 61};
constexpr uint8_t ChipColour(int i) { return static_cast<uint8_t>(10 + i); }
constexpr uint8_t FaceColour(int code) { return static_cast<uint8_t>(100 + code); }

void Fill(const layout::Rect& r, uint8_t colour) { sheetDib.Fill(r.x, r.y, r.w, r.h, colour); }

class TableView : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's card-table values (its win text box), as its start-up installs them.
    card_table::UseCardTable(&paiGowCardTable);
    ASSERT_EQ(sheetDib.Create(layout::kSheetWidth, layout::kSheetHeight), 1);
    sheetDib.Fill(0, 0, layout::kSheetWidth, layout::kSheetHeight, kKey);
    Fill(layout::kTable, kTableColour);
    for (int code = 0; code < kDeckSize; ++code) Fill(layout::CardFace(code), FaceColour(code));
    for (int d = 0; d < 2; ++d) Fill(layout::kBack[d], kBackColour[d]);
    for (int i = 0; i < 5; ++i) Fill(card_sheet::ChipLit(i), ChipColour(i));
    transparentColour = kKey | 0x1000000;
    ASSERT_EQ(screenBuffer.Init(nullptr, &sheetDib, 640, 480), 1);
    // The start-up's own hooks make and fill the work bitmaps.
    form = PaiGowSetupForm();
    ASSERT_EQ(form.createWorkDibs(), 1);
    form.fillWorkDibs(transparentColour);
    std::memset(card_table::chipJitter, 0, sizeof card_table::chipJitter);
    casinoCfg = CasinoCfg{};
    casinoCfg.animations = 0;
    view = TablePaiGowView();
  }
  void TearDown() override {
    card_table::UseCardTable(nullptr);
    statusForm = StatusLineForm{};
    form.freeWorkDibs();
    screenBuffer.Free();
    sheetDib.Free();
  }
  static uint8_t Shown(int x, int y) { return *screenBuffer.background.PixelAddress(x, y); }
  // Calls of a step function until it is done.
  template <typename Step>
  static int FramesOf(Step step) {
    for (int frames = 1; frames <= 1000; ++frames) {
      if (step()) return frames;
    }
    return -1;
  }

  PaiGowView view{};
  SetupForm form{};
};

TEST_F(TableView, AStackOf631IsOneChipOfEachValueFourPixelsApart) {
  DrawChipStack(0, 63100, 100, 200);
  // Each chip shows its lowest four rows under the next one; the top one whole.
  const int value[5] = {4, 3, 2, 1, 0};  // $500 at the bottom, $1 on top
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(Shown(116, 200 - 4 * k + 22), ChipColour(value[k])) << "chip " << k;
  }
  EXPECT_EQ(Shown(116, 200 - 16), ChipColour(0));
  EXPECT_EQ(Shown(116, 200 - 21), kTableColour);  // nothing above the top chip
  DrawChipStack(0, 0, 300, 200);                  // no chips for nothing
  EXPECT_EQ(Shown(316, 210), kTableColour);
}

TEST_F(TableView, TheBackDesignChangesEveryRound) {
  view.showDeckDesign();
  const int first = CurrentBackDesign();
  EXPECT_EQ(Shown(layout::kShoeAt.x + 20, layout::kShoeAt.y + 30), kBackColour[first]);
  view.showDeckDesign();
  EXPECT_NE(CurrentBackDesign(), first);
  EXPECT_EQ(Shown(layout::kShoeAt.x + 20, layout::kShoeAt.y + 30), kBackColour[1 - first]);
}

TEST_F(TableView, WithoutAnimationsTheDealAndTheMovesTakeAFramePerCard) {
  const int32_t cards[kHandSize] = {0, 13, 26, 39, 52, 5, 18};
  view.beginDeal();
  EXPECT_EQ(FramesOf([&] { return view.dealStep(cards, 2500); }), 16);  // 14 cards, 2 slides
  for (int i = 0; i < kHandSize; ++i) {
    EXPECT_EQ(Shown(layout::kPlayerCard[i].x + 20, layout::kPlayerCard[i].y + 30),
              FaceColour(cards[i]));
  }
  const int design = CurrentBackDesign();
  EXPECT_EQ(Shown(layout::kDealerHigh[4].x + 5, 60), kBackColour[design]);
  EXPECT_EQ(Shown(layout::kDealerLow[1].x + 40, 60), kBackColour[design]);

  view.beginCardMove();
  EXPECT_EQ(FramesOf([&] { return view.moveCardToSlot(2, cards[4], 4, 6); }), 1);
  EXPECT_EQ(Shown(layout::kSlot[1].x + 20, layout::kSlot[1].y + 30), FaceColour(52));
  EXPECT_EQ(Shown(layout::kPlayerCard[4].x + 20, layout::kPlayerCard[4].y + 30), kTableColour);
  view.beginCardMove();
  EXPECT_EQ(FramesOf([&] { return view.moveCardFromSlot(2, cards[4], 4, 6); }), 1);
  EXPECT_EQ(Shown(layout::kPlayerCard[4].x + 20, layout::kPlayerCard[4].y + 30), FaceColour(52));
  EXPECT_EQ(Shown(layout::kSlot[1].x + 20, layout::kSlot[1].y + 30), kTableColour);

  casinoCfg.animations = 1;
  view.beginCardMove();
  EXPECT_EQ(FramesOf([&] { return view.moveCardToSlot(1, cards[0], 0, 10); }), 11);
}

TEST_F(TableView, TheHandsAreLaidOutAndTurnedCardByCard) {
  const int32_t high[5] = {1, 2, 3, 4, 5}, low[2] = {6, 7}, dealerHigh[5] = {8, 9, 10, 11, 12};
  view.beginLayOut();
  EXPECT_EQ(FramesOf([&] { return view.layOutPlayerHand(high); }), 5);
  EXPECT_EQ(Shown(layout::kPlayerHigh[4].x + 40, layout::kPlayerHigh[4].y + 30), FaceColour(5));
  EXPECT_EQ(Shown(layout::kPlayerHigh[0].x + 5, layout::kPlayerHigh[0].y + 30), FaceColour(1));
  // The row's seven places were cleared first.
  EXPECT_EQ(Shown(layout::kPlayerCard[0].x + 20, layout::kPlayerCard[0].y + 30), kTableColour);

  casinoCfg.animations = 1;
  view.beginTurn();
  EXPECT_EQ(FramesOf([&] { return view.turnDealerHands(dealerHigh, low); }), 6 * 9 + 1);
  EXPECT_EQ(Shown(layout::kDealerHigh[0].x + 40, 60), FaceColour(8));  // the top card whole
  EXPECT_EQ(Shown(layout::kDealerHigh[4].x + 5, 60), FaceColour(12));
  EXPECT_EQ(Shown(layout::kDealerLow[1].x + 40, 60), FaceColour(7));
}

TEST_F(TableView, TheDealRendersTheStakesStackForItsFlight) {
  const int32_t cards[kHandSize] = {0, 13, 26, 39, 52, 5, 18};
  view.beginDeal();
  ASSERT_EQ(view.dealStep(cards, 2500), 0);  // the first card's frame
  const CDib& stack = FlyingStackDib();
  const int bottom = layout::kFlyingStackHeight - card_sheet::kChipHeight;
  EXPECT_EQ(*stack.PixelAddress(1 + 16, bottom + 12), ChipColour(2));  // one $25 chip
  EXPECT_EQ(*stack.PixelAddress(1 + 16, bottom - 10), kKey);
}

// The win's text box ends short of the five-card hand laid out to its right,
// whatever the amount; the settlement erases it where it stood.
TEST_F(TableView, TheWinTextLeavesTheFiveCardHandClear) {
  statusForm.font = layout::kFontTable.data();
  const int32_t high[5] = {1, 2, 3, 4, 5};
  view.beginLayOut();
  ASSERT_EQ(FramesOf([&] { return view.layOutPlayerHand(high); }), 5);
  const layout::Point card = layout::kPlayerHigh[0];
  for (const Cents win : {Cents{95}, Cents{2850}, Cents{47500}}) {
    SCOPED_TRACE(win);
    view.showPlayerWin(win);
    for (int y = card.y; y < card.y + layout::kCardHeight; ++y) {
      ASSERT_EQ(Shown(card.x, y), FaceColour(1)) << "row " << y;
    }
    char text[48];
    std::snprintf(text, sizeof text, "Player wins; $%.2f", Dollars(win));
    const int right = card.x - 4;  // the box's last column, 3 short of the card
    EXPECT_NE(Shown(right, layout::kWinTextAt.y + 2), kTableColour);
    EXPECT_EQ(Shown(right - FontTextWidth(statusForm.font, text) - 7, layout::kWinTextAt.y + 2),
              kTableColour);
    view.beginSettle();
    ASSERT_GT(FramesOf([&] { return view.settleChipsStep(kPlayerWins, 10000, win); }), 0);
    EXPECT_EQ(Shown(right, layout::kWinTextAt.y + 2), kTableColour);
  }
}

TEST_F(TableView, TheChipsFlightsKeepTheirFramesWithoutAnimations) {
  view.beginSettle();
  EXPECT_EQ(FramesOf([&] { return view.settleChipsStep(kPlayerWins, 10000, 9500); }), 9 + 9 + 1);
  view.beginSettle();
  EXPECT_EQ(FramesOf([&] { return view.settleChipsStep(kPush, 10000, 0); }), 9 + 1);
  view.beginSettle();
  EXPECT_EQ(FramesOf([&] { return view.settleChipsStep(kBankerWins, 10000, 0); }), 7 + 1);
  // The stake's stack is gone from the bet spot.
  EXPECT_EQ(Shown(layout::kBetStackAt.x + 16, layout::kBetStackAt.y + 12), kTableColour);
}

TEST_F(TableView, TheCardsAreCollectedInFourPhases) {
  view.beginCollect();
  EXPECT_EQ(FramesOf([&] { return view.collectCardsStep(nullptr); }), 4);
  casinoCfg.animations = 1;
  view.beginCollect();
  EXPECT_EQ(FramesOf([&] { return view.collectCardsStep(nullptr); }), 4 + 4 + 4 + 6);
  EXPECT_EQ(Shown(layout::kSlot[0].x + 20, layout::kSlot[0].y + 30), kTableColour);
}

TEST_F(TableView, TheStartUpReadsThisTablesFilesAndFansTheBacksOfBothDesigns) {
  EXPECT_STREQ(form.sheetFile, "res\\Data.dat");
  EXPECT_STREQ(form.buttonMapFile, "res\\BtnData.dat");
  EXPECT_STREQ(form.optionsFile, "Paigow.cfg");
  EXPECT_TRUE(form.scrambledSheet);
  EXPECT_TRUE(form.failedStartWritesNothing);
  EXPECT_EQ(form.fontKeyX, 0);
  EXPECT_EQ(form.fontKeyY, 481);
  EXPECT_EQ(form.transparentX, 385);
  EXPECT_EQ(form.transparentY, 508);
  for (int d = 0; d < 2; ++d) {
    EXPECT_EQ(fiveBackDib[d].GetWidth(), 129);
    EXPECT_EQ(twoBackDib[d].GetWidth(), 72);
    EXPECT_EQ(*fiveBackDib[d].PixelAddress(128, 72), kBackColour[d]);
    EXPECT_EQ(*twoBackDib[d].PixelAddress(0, 0), kBackColour[d]);
  }
  EXPECT_EQ(FlyingStackDib().GetWidth(), 408);
  EXPECT_EQ(FlyingStackDib().GetHeight(), 88);
  EXPECT_EQ(*FlyingStackDib().PixelAddress(407, 87), kKey);
}

}  // namespace
}  // namespace pai_gow

// The table's view on a painted test sheet: the deal order and the hole card,
// flights with animations on and off, the split move, the collection, the
// stacks and the settlement's chip movers, and the spoken totals.
#include "games/black_jack/black_jack_table_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/black_jack/black_jack_client.h"
#include "games/black_jack/black_jack_layout.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_kit.h"

namespace black_jack {
namespace {

namespace L = black_jack_layout;

constexpr uint8_t kTable = 10, kKey = 0, kBoxColour = 50;
// Each chip sprite painted in a colour of its own: $1 .. $500, then the half.
constexpr uint8_t kChipColour[6] = {21, 22, 23, 24, 25, 26};

// Builds a hand in the order given, which matters: the dealer's first card is the one facing up.
// Value 1 is the ace and 13 the king.
CardHand Hand(std::vector<std::pair<int, int>> cards) {
  CardHand hand{};
  for (auto [suit, value] : cards) AddCardToHand(&hand, suit, value);
  return hand;
}

// Runs the view against a sheet of plain colours, so that one background pixel tells whether
// table, card, chip or box lies there. Animations start switched off, which makes a flight land in
// a single step.
class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sheetDib.Create(L::kSheetWidth, L::kSheetHeight), 1);
    sheetDib.Fill(0, 0, L::kSheetWidth, L::kSheetHeight, kKey);
    // The 640 by 480 corner is the empty table; a restored area is expected to show this colour
    // again.
    sheetDib.Fill(0, 0, 640, 480, kTable);
    for (int i = 0; i < 5; ++i) {
      const auto r = card_sheet::ChipLit(i);
      sheetDib.Fill(r.x, r.y, r.w, r.h, kChipColour[i]);
    }
    const auto half = card_sheet::kHalfChip;
    sheetDib.Fill(half.x, half.y, half.w, half.h, kChipColour[5]);
    // All entries get the same colour, the back included, so pixels prove that a card lies
    // somewhere but not which one. The tests read suits from ShownCards instead.
    for (const L::Point p : L::kCardSheetTable)
      sheetDib.Fill(p.x, p.y, L::kCardWidth, L::kCardHeight, 40);
    sheetDib.Fill(L::kTextBoxSource.x, L::kTextBoxSource.y, 160, 15, kBoxColour);
    ASSERT_EQ(screenBuffer.Init(nullptr, &sheetDib, 640, 480), 1);
    transparentColour = kKey;
    casinoCfg = CasinoCfg{};
    casinoCfg.animations = 0;
    card_table::cardTableCfg = card_table::CardTableCfg{};
    card_table::UseCardTable(&blackJackCardTable);
    voiceOption = {card_table::GetVoiceOption, card_table::SetVoiceOption};
    // Without offsets the chips stand exactly above each other, which the pixel checks on the
    // stacks rely on.
    for (auto& row : card_table::chipJitter) {
      for (int8_t& entry : row) entry = 0;
    }
    platform::ClearRecordedSounds();
    view = TableView();
    // The view's state lives outside the fixture and would otherwise carry the hands of the
    // previous test over.
    view.clearTableHands();
  }
  void TearDown() override {
    // Clearing the hands leaves standing stacks alone, so they are removed here, while the screen
    // buffer they are drawn in still exists.
    view.eraseBetStacks();
    screenBuffer.Free();
    sheetDib.Free();
    card_table::UseCardTable(nullptr);
    voiceOption = {};
  }
  static uint8_t Background(int x, int y) { return *screenBuffer.background.PixelAddress(x, y); }
  // Returns the recorded sounds of any kind, dealing included, in the order played; a test clears
  // the record before the part it checks.
  static std::vector<std::string> Voices() {
    std::vector<std::string> said;
    for (const auto& played : platform::RecordedSounds()) said.push_back(played.sound);
    return said;
  }
  BlackJackView view{};
};

TEST_F(TableViewTest, TheFirstDealShowsPlayerDealerPlayerThenTheHoleCardFaceDown) {
  const CardHand player = Hand({{SPADE, 10}, {HEART, 6}});
  const CardHand dealer = Hand({{CLUB, 9}});
  view.beginCardMove();
  // The player holds none of two cards, so the first goes there. With one of two shown the dealer
  // is served next, and the third step completes both hands and returns 1.
  EXPECT_EQ(view.dealCardStep(&dealer, &player, kSingleHandPlace), 0);
  EXPECT_EQ(ShownCards(3).count, 1);
  EXPECT_EQ(ShownCards(0).count, 0);
  EXPECT_EQ(view.dealCardStep(&dealer, &player, kSingleHandPlace), 0);
  EXPECT_EQ(ShownCards(0).count, 1);
  EXPECT_EQ(view.dealCardStep(&dealer, &player, kSingleHandPlace), 1);
  EXPECT_EQ(ShownCards(3).count, 2);
  view.beginHoleCard();
  EXPECT_EQ(view.holeCardStep(), 1);
  EXPECT_TRUE(HoleCardShown());
  // The cards were pasted at their places.
  EXPECT_EQ(Background(L::SingleCard(1).x + 30, L::SingleCard(1).y + 30), 40);
  EXPECT_EQ(Background(L::kHoleCard.x + 30, L::kHoleCard.y + 30), 40);

  // The settlement turns the hole card over in place, then deals a draw.
  const CardHand settled = Hand({{CLUB, 9}, {DIAMOND, 5}, {HEART, 3}});
  view.beginCardMove();
  // The dealer shows one card of three, so index 1 comes next: the turned hole card, landing in
  // one step. The third card then flies from the shoe and ends the deal.
  EXPECT_EQ(view.dealCardStep(&settled, &player, kSingleHandPlace), 0);
  EXPECT_FALSE(HoleCardShown());
  EXPECT_EQ(view.dealCardStep(&settled, &player, kSingleHandPlace), 1);
  EXPECT_EQ(ShownCards(0).count, 3);
}

TEST_F(TableViewTest, WithAnimationsACardFliesElevenFramesAndCollectedCardsFlyFive) {
  casinoCfg.animations = 1;
  const CardHand player = Hand({{SPADE, 2}});
  view.beginCardMove();
  // Starts at 1 because the loop body does not run for the step that returns 1: ten steps in the
  // air and the landing make eleven.
  int frames = 1;
  while (view.dealCardStep(nullptr, &player, kSingleHandPlace) == 0) ++frames;
  EXPECT_EQ(frames, 11);

  view.beginCollectCards(&player);
  frames = 1;
  while (view.collectCardsStep(kCollectSingle) == 0) ++frames;
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(ShownCards(3).count, 0);
  // The spot shows bare table again, so the collected card was lifted from the background as well
  // as from the shown hand.
  EXPECT_EQ(Background(L::SingleCard(0).x + 30, L::SingleCard(0).y + 30), kTable);
}

// A collected card flies off to the discard holder as a sprite only: the
// holder stays as the table shows it, with animations and without.
TEST_F(TableViewTest, CollectedCardsLeaveNothingAtTheDiscardHolder) {
  const CardHand dealer = Hand({{CLUB, 9}, {DIAMOND, 5}, {HEART, 3}});
  for (const int animations : {1, 0}) {
    casinoCfg.animations = animations;
    view.clearTableHands();
    view.beginCardMove();
    while (view.dealCardStep(&dealer, nullptr, kSingleHandPlace) == 0) {
    }
    view.beginCollectCards(&dealer);
    while (view.collectCardsStep(kCollectDealer) == 0) {
    }
    for (const L::Point p : {L::kDiscard, L::Point{L::kDiscard.x + 30, L::kDiscard.y + 40}}) {
      EXPECT_EQ(Background(p.x, p.y), kTable) << "animations " << animations;
    }
    EXPECT_EQ(Background(L::DealerCard(2).x + 30, L::DealerCard(2).y + 30), kTable);
  }
}

TEST_F(TableViewTest, TheSplitMovesTheSecondCardLeftAndTheFirstRight) {
  const CardHand player = Hand({{SPADE, 8}, {HEART, 8}});
  view.beginCardMove();
  while (view.dealCardStep(nullptr, &player, kSingleHandPlace) == 0) {
  }
  view.beginSplitMove();
  EXPECT_EQ(view.splitCardsStep(nullptr), 0);
  EXPECT_EQ(ShownCards(2).count, 1);
  // Both cards are eights, so the suit tells them apart: the heart was dealt second and goes left,
  // the spade follows to the right.
  EXPECT_EQ(ShownCards(2).cards[0].suit, HEART);
  EXPECT_EQ(view.splitCardsStep(nullptr), 1);
  EXPECT_EQ(ShownCards(1).cards[0].suit, SPADE);
  EXPECT_EQ(ShownCards(3).count, 0);
  EXPECT_EQ(Background(L::LeftCard(0).x + 30, L::LeftCard(0).y + 30), 40);
  EXPECT_EQ(Background(L::RightCard(0).x + 30, L::RightCard(0).y + 30), 40);
}

TEST_F(TableViewTest, AStakeIsDrawnLargestChipsFirstFourPixelsApart) {
  BlackJackClientState s;
  s.stake1 = 612.5;
  view.drawBetStacks(&s);
  const L::Point spot = L::kSingleSpots.stake1;
  const int expected[] = {4, 3, 1, 1, 0, 0, 5};  // 500, 100, 5, 5, 1, 1, the half chip
  for (int k = 0; k < 7; ++k) {
    // Each chip stands 4 pixels above the one before and covers all but its lowest rows. Row 21 of
    // a chip lies in that uncovered band, so the colour read is the chip's own.
    EXPECT_EQ(Background(spot.x + 16, spot.y - 4 * k + 21), kChipColour[expected[k]])
        << k;  // its visible band
  }
  // One pixel above the seventh chip the table must show, which proves that no eighth chip was
  // drawn.
  EXPECT_EQ(Background(spot.x + 16, spot.y - 4 * 6 - 1), kTable);
  view.eraseBetStacks();
  EXPECT_EQ(Background(spot.x + 16, spot.y + 21), kTable);
}

TEST_F(TableViewTest, ADoubledHandLostToADealerBlackjackUnderATenGivesUpOnlyItsFirstStake) {
  BlackJackClientState s;
  s.stake1 = 10;
  s.extra1 = 10;
  s.result1 = HandResult::kLost;
  // The king is the face-up card and the ace lies under it, the case in which the doubled stake is
  // spared.
  s.dealerHand = Hand({{SPADE, 13}, {HEART, 1}});
  view.drawBetStacks(&s);
  view.startChipMoves(ChipMoves::kSettlement, &s);
  EXPECT_EQ(view.stepChipMovers(), 1);  // one frame without animations
  const L::StakeSpots& spots = L::kSingleSpots;
  EXPECT_EQ(Background(spots.stake1.x + 16, spots.stake1.y + 1), kTable);
  // The 10 left standing is made of two $5 chips, hence the colour at index 1.
  EXPECT_EQ(Background(spots.extra1.x + 16, spots.extra1.y + 1), kChipColour[1]);
  view.startChipMoves(ChipMoves::kToPlayer, &s);
  EXPECT_EQ(view.stepChipMovers(), 1);
  EXPECT_EQ(Background(spots.extra1.x + 16, spots.extra1.y + 1), kTable);

  // Against a dealer blackjack under an ace both stakes go.
  s.dealerHand = Hand({{HEART, 1}, {SPADE, 13}});
  // The stakes are drawn anew, as the moves above took both off the table. Two movers are queued
  // this time, and one call still finishes them, since a landed mover lets the next one go.
  view.drawBetStacks(&s);
  view.startChipMoves(ChipMoves::kSettlement, &s);
  EXPECT_EQ(view.stepChipMovers(), 1);
  EXPECT_EQ(Background(spots.extra1.x + 16, spots.extra1.y + 1), kTable);
}

TEST_F(TableViewTest, TotalsAreSpokenSoftThenHardAndTheDealersLargerOne) {
  const CardHand soft = Hand({{SPADE, 1}, {HEART, 6}});
  // Ace and six count 7 or 17. Mode 0 speaks both numbers, mode 1 below just the larger one.
  view.sayHandTotal(&soft, 1, 0, 0);
  EXPECT_EQ(Voices(), (std::vector<std::string>{"../wav/c_7.wav", "../wav/c_17.wav"}));
  platform::ClearRecordedSounds();
  view.sayHandTotal(&soft, 0, 0, 1);
  EXPECT_EQ(Voices(), (std::vector<std::string>{"../wav/c_17.wav"}));
  platform::ClearRecordedSounds();
  const CardHand blackJack = Hand({{SPADE, 1}, {HEART, 13}});
  view.sayHandTotal(&blackJack, 1, 0, 0);
  view.sayHandTotal(&blackJack, 1, 1, 0);  // after a split: twenty-one
  EXPECT_EQ(Voices(), (std::vector<std::string>{"../wav/bj_bjack.wav", "../wav/c_21.wav"}));
}

// The "You win" box stands 70 below its point, from 4 left of it, until the
// totals are taken away.
TEST_F(TableViewTest, AWinBoxStandsBelowItsPointUntilTheTotalsGo) {
  view.drawWinTextBox(340, 250, 1500);
  // The box begins at x 336, 4 left of 340, and at y 320, 70 below 250, so this pixel is just
  // inside its left edge. The one at y 250 shows that nothing is drawn at the point itself.
  EXPECT_EQ(Background(337, 320), kBoxColour);
  EXPECT_EQ(Background(337, 250), kTable);
  view.redrawHandTotals();
  EXPECT_EQ(Background(337, 320), kTable);
}

}  // namespace
}  // namespace black_jack

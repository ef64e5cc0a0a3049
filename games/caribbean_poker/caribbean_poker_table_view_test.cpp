// The Caribbean Poker table's drawing on a sheet of known colours: the deal
// with animations off and on, the back design from round to round, the win
// shown as a pile or in its box, and the settlement's flights.
#include "games/caribbean_poker/caribbean_poker_table_view.h"

#include <gtest/gtest.h>

#include <string>

#include "games/caribbean_poker/caribbean_poker_client.h"
#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/status_line.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_setup.h"

namespace caribbean_poker {
namespace {

namespace layout = caribbean_poker_layout;
using layout::Rect;

// The kinds of picture get separate ranges of colour: chips 30 to 34, faces 100 to 151, backs 160
// and 161, flights 170 and 171. One pixel is then enough to tell what was drawn.
constexpr uint8_t kKey = 7, kTable = 20, kWinBoxColour = 40;
constexpr uint8_t FaceColour(int code) { return static_cast<uint8_t>(100 + code); }
constexpr uint8_t BackColour(int design) { return static_cast<uint8_t>(160 + design); }
constexpr uint8_t FlightColour(int design) { return static_cast<uint8_t>(170 + design); }
constexpr uint8_t ChipColour(int chip) { return static_cast<uint8_t>(30 + chip); }

// Reads the table as it stands, without the sprites of the current frame. A point outside the
// buffer gives 0xEE, which no picture uses, so a wrong position fails the comparison.
uint8_t Shown(int x, int y) {
  const uint8_t* p = screenBuffer.background.PixelAddress(x, y);
  return p ? *p : 0xEE;
}
uint8_t ShownAt(layout::Point at, int dx = 10, int dy = 10) { return Shown(at.x + dx, at.y + dy); }

// Paints a sheet of plain colours at the places the layout names and sets the drawing globals
// afresh. The counters inside the view are not reset, so a test must run its steps to the end or
// the next one starts halfway.
class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sheetDib.Create(layout::kSheetWidth, layout::kSheetHeight), 1);
    // The order matters: the key colour over the whole sheet, then the table's part, then the
    // pictures on top.
    sheetDib.Fill(0, 0, layout::kSheetWidth, layout::kSheetHeight, kKey);
    sheetDib.Fill(0, 0, 640, 480, kTable);
    for (int code = 0; code < 52; ++code) Paint(layout::CardFace(code), FaceColour(code));
    for (int design = 0; design < 2; ++design) {
      Paint(layout::CardBack(design), BackColour(design));
      for (int frame = 0; frame < 6; ++frame)
        Paint(layout::FlightSprite(design, frame), FlightColour(design));
    }
    for (int chip = 0; chip < 5; ++chip) Paint(layout::ChipLit(chip), ChipColour(chip));
    Paint(layout::kWinBox, kWinBoxColour);
    transparentColour = kKey | 0x1000000;
    ASSERT_EQ(screenBuffer.Init(nullptr, &sheetDib, 640, 480), 1);
    ASSERT_EQ(card_table::chipPileDib.Create(34, 88), 1);
    statusForm = StatusLineForm{};
    casinoCfg = CasinoCfg{};
    casinoCfg.animations = 0;
    // Chips are normally shifted a little by this table; with zeros they stand exactly at the
    // pile's place, where the tests probe.
    for (auto& row : card_table::chipJitter) {
      for (int8_t& entry : row) entry = 0;
    }
    card_table::UseCardTable(&caribbeanCardTable);
    view_ = TableView();
    platform::ClearRecordedSounds();
  }

  void TearDown() override {
    card_table::chipPileDib.Free();
    screenBuffer.Free();
    sheetDib.Free();
  }

  static void Paint(const Rect& r, uint8_t colour) { sheetDib.Fill(r.x, r.y, r.w, r.h, colour); }

  // Calls a step until it reports done: the number of calls.
  template <typename Step>
  static int CallsUntilDone(Step step, int most = 1000) {
    // The call that reports done is counted as well. A step that never finishes gives -1 after the
    // limit instead of hanging the test.
    for (int calls = 1; calls <= most; ++calls) {
      if (step()) return calls;
    }
    return -1;
  }

  static int DealSounds() {
    int n = 0;
    for (const auto& s : platform::RecordedSounds())
      n += s.sound.find("c_deal.wav") != std::string::npos;
    return n;
  }

  CaribbeanView view_{};
  // The ten codes of the two arrays are all different, so a card in the wrong slot shows a wrong
  // colour.
  const int32_t first_[6] = {0, 14, 28, 42, 51, 12};
  const int32_t second_[4] = {1, 2, 3, 4};
};

TEST_F(TableViewTest, WithAnimationsOffTheDealLaysOneCardAFrameAndSoundsOnce) {
  // Set here because the design is a global that other tests flip.
  backDesign = 1;
  EXPECT_EQ(CallsUntilDone([&] { return view_.dealCardsStep(first_); }), 10);
  EXPECT_EQ(DealSounds(), 1);
  // Probed only two pixels from the left edge, where a card of the fan still shows beside the one
  // laid over it.
  for (int slot = 0; slot < 5; ++slot)
    EXPECT_EQ(ShownAt(layout::kCardSlots[slot], 2), FaceColour(first_[slot]));
  for (int slot = 5; slot < 9; ++slot) EXPECT_EQ(ShownAt(layout::kCardSlots[slot]), BackColour(1));
  EXPECT_EQ(ShownAt(layout::kCardSlots[9]), FaceColour(first_[5]));
}

TEST_F(TableViewTest, WithAnimationsOnEachCardFliesTenFramesAndTheShoeCardGoes) {
  casinoCfg.animations = 1;
  backDesign = 0;
  view_.drawShoeCard();
  EXPECT_EQ(ShownAt(layout::kShoe), FlightColour(0));
  // Ten cards at ten flight frames and one landing call each.
  EXPECT_EQ(CallsUntilDone([&] { return view_.dealCardsStep(first_); }), 110);
  EXPECT_EQ(DealSounds(), 10);
  EXPECT_EQ(ShownAt(layout::kShoe), kTable);
  EXPECT_EQ(ShownAt(layout::kCardSlots[9]), FaceColour(first_[5]));
}

TEST_F(TableViewTest, TheDealersCardsTurnElevenFramesApart) {
  casinoCfg.animations = 1;
  // The first turn of a round comes at once (the counter starts full), the
  // next ones 11 frames apart.
  const int calls = CallsUntilDone([&] { return view_.turnDealerCardsStep(second_); });
  // The counter outlives a test, so the count depends on what ran before in the same process: 34
  // for the very first turn, 44 once an animated turn has emptied it. The second run below is
  // always 44.
  EXPECT_TRUE(calls == 34 || calls == 44) << calls;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ShownAt(layout::kCardSlots[5 + i]), FaceColour(second_[i]));
  EXPECT_EQ(CallsUntilDone([&] { return view_.turnDealerCardsStep(second_); }), 44);
}

// Three rounds, drawn with designs 1, 0 and 1: the shoe is drawn before the collection, and the
// collection flips the design for the next round.
TEST_F(TableViewTest, TheBackDesignAlternatesFromRoundToRound) {
  backDesign = 1;
  const int32_t player[5] = {0, 1, 2, 3, 4};
  for (int round = 0; round < 3; ++round) {
    view_.drawShoeCard();
    EXPECT_EQ(ShownAt(layout::kShoe), FlightColour(round % 2 == 0 ? 1 : 0)) << round;
    // With animations off the slides still take a frame each.
    EXPECT_EQ(CallsUntilDone([&] { return view_.collectCardsStep(player, 5); }), 10);
  }
  for (const layout::Point& slot : layout::kCardSlots) EXPECT_EQ(ShownAt(slot), kTable);
}

TEST_F(TableViewTest, ACallsWinOfFifteenChipsIsAPileAndMoreIsWrittenInTheBox) {
  // 994: 500, four 100, three 25, three 5, four 1.
  view_.showWinAmount(994 + 10, 10);
  EXPECT_EQ(ShownAt(layout::kCallWinPile, 5, 22), ChipColour(4));  // the bottom chip
  EXPECT_EQ(ShownAt(layout::kWinBoxAt, 50, 20), kTable);
  EXPECT_EQ(ShownAt(layout::kAnteWinPile, 5, 5), ChipColour(1));  // the ante's win of 10: $5, $5

  casinoCfg.animations = 1;
  view_.showWinAmount(50000 + 10, 10);
  EXPECT_EQ(ShownAt(layout::kWinBoxAt, 50, 20), kWinBoxColour);
  // The settlement clears the box instead of flying it.
  EXPECT_EQ(CallsUntilDone([&] { return view_.settleChipsStep(10, 10, 50000, 20, 1); }), 24);
  EXPECT_EQ(ShownAt(layout::kWinBoxAt, 50, 20), kTable);
  EXPECT_EQ(ShownAt(layout::kAnteWinPile, 5, 5), kTable);
}

TEST_F(TableViewTest, AFoldSendsOnlyTheAnteToTheDealer) {
  casinoCfg.animations = 1;
  view_.drawAnteStack(10);
  EXPECT_EQ(ShownAt(layout::kAntePile, 5, 5), ChipColour(1));
  // The pile lifts off from its place, drawn over the table this frame.
  EXPECT_EQ(view_.settleChipsStep(0, 10, 0, 0, 0), 0);
  // The sprite is looked for in the frame and the empty place in the table: at the first frame the
  // pile is still at its starting point but no longer part of the table.
  EXPECT_EQ(*screenBuffer.frame.PixelAddress(layout::kAntePile.x + 5, layout::kAntePile.y + 5),
            ChipColour(1));
  EXPECT_EQ(ShownAt(layout::kAntePile, 5, 5), kTable);
  // One call was made above, so seven remain of the eight a single flight takes.
  EXPECT_EQ(CallsUntilDone([&] { return view_.settleChipsStep(0, 10, 0, 0, 0); }), 7);
  EXPECT_EQ(ShownAt(layout::kAntePile, 5, 5), kTable);
  // With animations off every pile lands at once.
  casinoCfg.animations = 0;
  view_.drawAnteStack(10);
  view_.layCallChips(10);
  EXPECT_EQ(ShownAt(layout::kCallPile, 5, 5), ChipColour(1));
  // The four piles are settled by one call, which must also wipe their places although nothing is
  // seen to fly.
  EXPECT_EQ(view_.settleChipsStep(10, 10, 20, 20, 1), 1);
  EXPECT_EQ(ShownAt(layout::kAntePile, 5, 5), kTable);
  EXPECT_EQ(ShownAt(layout::kCallPile, 5, 5), kTable);
}

}  // namespace
}  // namespace caribbean_poker

/*
 * Supplies this game's part of the shared card-table start-up. The set-up form carries the file
 * names, key points and pile size, plus callbacks that create, fill and free the card-back
 * bitmaps, indexed by back design. Creation must come before filling, which takes its size from
 * the bitmaps and copies the backs out of the sheet.
 */
#include "games/pai_gow_poker/pai_gow_setup.h"

#include "games/pai_gow_poker/pai_gow_layout.h"
#include "shell/frame/app_setup.h"
#include "shell/card_table/card_table_form.h"
#include "shell/card_table/card_table_setup.h"

namespace pai_gow {

namespace layout = pai_gow_layout;

CDib fiveBackDib[2];
CDib twoBackDib[2];

// One bitmap serves both the bet's and the win's flight, so one stack must land before the next is
// rendered.
CDib& FlyingStackDib() { return card_table::chipPileDib; }

int CreateBackStacks() {
  int made = 1;
  for (int design = 0; design < 2; ++design) {
    // A failure clears the result for good, yet the remaining bitmaps are still attempted.
    made &= fiveBackDib[design].Create(layout::kFiveBackWidth, layout::kCardHeight) ? 1 : 0;
    made &= twoBackDib[design].Create(layout::kTwoBackWidth, layout::kCardHeight) ? 1 : 0;
  }
  return made;
}

namespace {

// `count` backs of the design fanned into the stack bitmap, keyed.
void FanBacks(CDib* stack, int design, int count, int transparent) {
  // Pixels no back covers keep the key colour, so keyed drawing skips them.
  stack->Fill(0, 0, stack->GetWidth(), stack->GetHeight(), transparent & 0xFF);
  const layout::Rect back = layout::kBack[design];
  for (int k = 0; k < count; ++k) {
    // Later backs overlap earlier ones; the fifth starts at 4 * 19 = 76 and its 53 pixels end at
    // 129, the bitmap's width.
    sheetDib.Blit(stack, layout::kFanStep * k, 0, back.x, back.y, back.w, back.h, transparent);
  }
}

}  // namespace

void FillBackStacks(int transparent) {
  for (int design = 0; design < 2; ++design) {
    FanBacks(&fiveBackDib[design], design, 5, transparent);
    FanBacks(&twoBackDib[design], design, 2, transparent);
  }
}

void FreeBackStacks() {
  for (int design = 0; design < 2; ++design) {
    fiveBackDib[design].Free();
    twoBackDib[design].Free();
  }
}

SetupForm PaiGowSetupForm() {
  // Keeps the slot division below exact: 408 / 34 = 12.
  static_assert(layout::kFlyingStackWidth == 12 * card_table::kChipPileSlotWidth);
  SetupForm form = card_table::CardTableSetupForm({
      .title = "Pai Gow Poker",
      .sheetFile = layout::kSheetFile,
      .buttonMapFile = layout::kButtonMapFile,
      .optionsFile = layout::kOptionsFile,
      .fontKey = layout::kStatusFont.KeyPoint(),
      .transparentKey = layout::kTransparentPoint,
      .chipPileSlots = layout::kFlyingStackWidth / card_table::kChipPileSlotWidth,
      .chipHeight = card_sheet::kChipHeight,
      .createOwnDibs = CreateBackStacks,
      .fillOwnDibs = FillBackStacks,
      .freeOwnDibs = FreeBackStacks,
  });
  form.failedStartWritesNothing = true;
  return form;
}

}  // namespace pai_gow

#include "games/pai_gow_poker/pai_gow_setup.h"

#include "games/pai_gow_poker/pai_gow_layout.h"
#include "shell/frame/app_setup.h"
#include "shell/graphics/palette.h"

namespace pai_gow {

namespace layout = pai_gow_layout;

CDib flyingStackDib;
CDib fiveBackDib[2];
CDib twoBackDib[2];

int CreateWorkDibs() {
  flyingStackDib.Create(layout::kFlyingStackWidth, layout::kFlyingStackHeight);
  for (int design = 0; design < 2; ++design) {
    fiveBackDib[design].Create(layout::kFiveBackWidth, layout::kCardHeight);
    twoBackDib[design].Create(layout::kTwoBackWidth, layout::kCardHeight);
  }
  return 1;
}

int RemapWorkDibs() { return flyingStackDib.MapToPalette(palette.handle) ? 1 : 0; }

namespace {

// `count` backs of the design fanned into the stack bitmap, keyed.
void FanBacks(CDib* stack, int design, int count, int transparent) {
  stack->Fill(0, 0, stack->GetWidth(), stack->GetHeight(), transparent & 0xFF);
  const layout::Rect back = layout::kBack[design];
  for (int k = 0; k < count; ++k) {
    sheetDib.Blit(stack, layout::kFanStep * k, 0, back.x, back.y, back.w, back.h, transparent);
  }
}

}  // namespace

void FillWorkDibs(int transparent) {
  flyingStackDib.Fill(0, 0, flyingStackDib.GetWidth(), flyingStackDib.GetHeight(),
                      transparent & 0xFF);
  for (int design = 0; design < 2; ++design) {
    FanBacks(&fiveBackDib[design], design, 5, transparent);
    FanBacks(&twoBackDib[design], design, 2, transparent);
  }
}

void FreeWorkDibs() {
  flyingStackDib.Free();
  for (int design = 0; design < 2; ++design) {
    fiveBackDib[design].Free();
    twoBackDib[design].Free();
  }
}

}  // namespace pai_gow

// The test table as the player sees it: dice and a card that change each
// round, and the balance in the band at the bottom.
#include <cstdio>

#include "shell/frame/app_setup.h"
#include "shell/graphics/screen_buffer.h"
#include "tests/test_game/test_game.h"
#include "tests/test_game/test_game_layout.h"

namespace layout = test_game_layout;

void DrawRound(int round, const char* balance) {
  const int key = TransparentKey();  // sprites' corners are the key colour
  const layout::Rect& first = layout::kDieFaces[round % 6];
  const layout::Rect& second = layout::kDieFaces[(round * 5 + 2) % 6];
  screenBuffer.DrawToBackground(layout::kDiceAt[0].x, layout::kDiceAt[0].y, &sheetDib, first.x,
                                first.y, first.w, first.h, key);
  screenBuffer.DrawToBackground(layout::kDiceAt[1].x, layout::kDiceAt[1].y, &sheetDib, second.x,
                                second.y, second.w, second.h, key);
  const layout::Rect& card = layout::kCardFaces[round % 2].src;
  screenBuffer.DrawToBackground(layout::kCardAt.x, layout::kCardAt.y, &sheetDib, card.x, card.y,
                                card.w, card.h, key);

  int16_t font[sheet_layout::kFontTableSize];
  for (int i = 0; i < sheet_layout::kFontTableSize; ++i) font[i] = layout::kFontTable[i];
  font[1] = statusFontKey;
  const layout::Rect& band = layout::kBalance;
  screenBuffer.RestoreBackground(band.x, band.y, band.w, band.h);
  char text[64];
  std::snprintf(text, sizeof text, "$%s", balance);
  screenBuffer.DrawString(&sheetDib, font, text, band.x, band.y, StatusFontKey());
}

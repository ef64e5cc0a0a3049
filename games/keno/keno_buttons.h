// The Keno buttons' looks: which look each button shows, and the Play
// buttons that follow the bet and the balance.
#pragma once

#include <cstdint>

#include "games/keno/keno_layout.h"

namespace keno {

struct KenoClientState;

inline constexpr int kKenoButtons = keno_layout::kButtonCount;  // ids 0..111; 0 is no button

// Draws the button in the look (0 off, 1 on, 2 pressed). New Game shares
// Play ten rounds' place: only the one in use is drawn there.
void DrawLook(int id, int look);
// A fresh table: the shared place is drawn anew by its next owner.
void ForgetSharedPlace();

// The bet buttons and the dollars each bets.
bool IsBetButton(int id);
int32_t BetOf(int id);

// An enabled button in look 1, a disabled one in look 0; the bet buttons
// are lit only while they are the current bet.
void DrawKenoButton(int id);
void RedrawKenoButtons(const KenoClientState* s);
// After a bet change, while Play one round is enabled: Play five and ten
// rounds follow what the balance covers.
void UpdatePlayButtons(KenoClientState* s);

}  // namespace keno

// A test table for the Craps client tests: a sprite sheet whose sprites are
// blocks of known colours at the layout's places, the screen buffer on it,
// a button table of 67 hot spots, the options at their defaults, and a
// fresh client record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "games/craps/craps_bet_entry.h"
#include "games/craps/craps_chips.h"
#include "games/craps/craps_client.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_options.h"
#include "games/craps/craps_rules.h"
#include "games/craps/craps_view.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "shell/frame/app_setup.h"
#include "shell/ui/button_table.h"
#include "shell/frame/options.h"
#include "shell/restore/restore.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/audio/sound_play.h"

namespace craps_test {

namespace layout = craps_layout;

inline constexpr uint8_t kTableColour = 20, kKeyColour = 7, kLitColour = 99;
inline constexpr uint8_t kChipColour[5] = {30, 31, 32, 33, 34};
inline constexpr uint8_t kFractionColour = 35, kLayColour = 40, kBuyColour = 41, kOnColour = 42,
                         kOffColour = 43, kHighlightColour = 90, kPuckOnColour = 50,
                         kPuckOffColour = 51;
inline uint8_t RestingColour(int d) { return static_cast<uint8_t>(60 + d); }
inline uint8_t BigDieColour(int d) { return static_cast<uint8_t>(80 + d); }

// The colour shown in the background layer at a scene pixel.
inline uint8_t Shown(int x, int y) {
  const uint8_t* p = screenBuffer.background.PixelAddress(x, y);
  return p ? *p : 0xEE;
}

class ClientTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sheetDib.Create(layout::kSheetWidth, layout::kSheetHeight), 1);
    sheetDib.Fill(0, 0, layout::kSheetWidth, layout::kSheetHeight, kKeyColour);
    sheetDib.Fill(0, 0, 640, 480, kTableColour);
    for (int k = 0; k < 5; ++k) Paint(layout::kChipPiece[k], kChipColour[k]);
    Paint(layout::kFractionChip, kFractionColour);
    Paint(layout::kLayMarker, kLayColour);
    Paint(layout::kBuyMarker, kBuyColour);
    Paint(layout::kOnMarker, kOnColour);
    Paint(layout::kOffMarker, kOffColour);
    Paint(layout::kSelectorHighlight, kHighlightColour);
    Paint(layout::kPuckOn, kPuckOnColour);
    Paint(layout::kPuckOff, kPuckOffColour);
    for (int d = 1; d <= 6; ++d) {
      Paint(layout::kRestingDie[d - 1], RestingColour(d));
      Paint(layout::kBigDie[d - 1], BigDieColour(d));
    }
    *sheetDib.PixelAddress(layout::kLedLitPoint.x, layout::kLedLitPoint.y) = kLitColour;
    transparentColour = kKeyColour | 0x1000000;
    statusFontKey = kKeyColour;
    ASSERT_EQ(screenBuffer.Init(nullptr, &sheetDib, 640, 480), 1);
    ASSERT_EQ(craps::CreateCrapsWorkDibs(), 1);

    std::memset(buttons_, 0, sizeof buttons_);
    for (ButtonEntry& b : buttons_) b.kind = kButtonHotSpot;
    buttonForm = ButtonTableForm{};
    buttonForm.table = buttons_;
    buttonForm.size = 67;

    casinoCfg = CasinoCfg{};
    casinoCfg.animations = 0;
    craps::ResetCrapsOptions();
    voiceOption = VoiceOption{craps::GetVoiceOption, craps::SetVoiceOption};
    restoreMode = 0;
    craps::bettingOpen = 0;
    craps::scrollerRestart = 0;
    craps::showWorkingMarkers = 1;
    craps::diceOnTable = 0;
    craps::ledScroller = craps::LedScrollerState{};
    platform::ClearRecordedBoxes();
    platform::ClearRecordedSounds();
    s = craps::NewCrapsClientState();
    ASSERT_NE(s, nullptr);
  }

  void TearDown() override {
    craps::DeleteClientState(s);
    craps::FreeCrapsWorkDibs();
    buttonForm = ButtonTableForm{};
    screenBuffer.Free();
    sheetDib.Free();
  }

  // Limits of the built-in account.
  void DefaultLimits() {
    s->minBet = 5;
    s->maxBet = 500;
    s->maxOdds = 3;
    s->maxTable = 500;
    s->minBetProp = 2;
    s->anyCraps = 65;
    s->threeOrElevenCraps = 35;
    s->twoOrTwelveCraps = 17;
    s->fourOrTenCraps = 65;
    s->sixOrEightCraps = 50;
  }

  // A record ready for betting: balance, limits, come-out, betting open.
  void OpenTable(double money) {
    DefaultLimits();
    s->money = money;
    s->comeOut = 1;
    s->puckPhase = 1;
    craps::SetChip(s, 1);
    craps::bettingOpen = 1;
  }

  // Presses on random lit spots as the input handler lets them through: a
  // left press adds a random chip (the Don't Pass only on the come-out), one
  // in four is a right press that takes a chip off (a whole don't-come
  // point when its odds hold nothing).
  void PressRandomSpots(int presses, const int* chips, int chipCount) {
    for (int press = 0; press < presses; ++press) {
      craps::UpdateBetSpotButtons();
      const int id = 11 + CrtRand() % 56;
      const int bet = craps::BetOfButton(id);
      if (bet < 0 || !buttons_[id].enabled) continue;
      const int chip = chips[CrtRand() % chipCount];
      if (CrtRand() % 4 != 0) {
        if (bet == craps::kDontPass && s->comeOut == 0) continue;
        craps::PlaceCrapsChip(chip, bet);
      } else if (bet >= craps::kDontComePointOdds4 && bet < craps::kDontComePointOdds4 + 6 &&
                 s->stake[bet] == 0.0f) {
        craps::PlaceCrapsChip(-static_cast<int>(s->stake[bet - 6]), bet - 6);
      } else {
        craps::PlaceCrapsChip(-chip, bet);
      }
    }
  }

  static void Paint(const layout::Rect& r, uint8_t colour) {
    sheetDib.Fill(r.x, r.y, r.w, r.h, colour);
  }

  static int BoxCount() { return static_cast<int>(platform::RecordedBoxes().size()); }
  static bool Played(const char* sound) {
    for (const auto& played : platform::RecordedSounds()) {
      if (played.sound.find(sound) != std::string::npos) return true;
    }
    return false;
  }

  ButtonEntry buttons_[67];
  craps::CrapsClientState* s = nullptr;
};

}  // namespace craps_test

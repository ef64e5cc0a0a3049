/*
 * Speaks hand totals and the results of split hands as voice sounds. A total is worked out from
 * the cards, matched to a number recording and played, while a blackjack has a recording of its
 * own. Split results run as one blocking sequence in which each sound's length sets how long the
 * marker stays over its hand. That marker comes from the window's sheet, key colour and drawing
 * origin, so these must be set up first.
 */
#include "games/black_jack/black_jack_voice.h"

#include "games/black_jack/black_jack_client.h"
#include "games/black_jack/black_jack_layout.h"
#include "games/black_jack/black_jack_table_draw.h"
#include "games/black_jack/black_jack_window.h"
#include "platform/platform.h"
#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/frame_view.h"
#include "shell/graphics/screen_buffer.h"

namespace black_jack {

namespace L = black_jack_layout;
using namespace table_draw;

// ---------------------------------------------------------------------------
// Voice
// ---------------------------------------------------------------------------

namespace {

// Numbers outside the recorded range give null, which SayNumber turns into silence.
const char* NumberFile(int n) {
  if (n >= shared_sounds::kFirstNumber && n <= shared_sounds::kLastNumber) {
    return shared_sounds::kNumber[n - shared_sounds::kFirstNumber];
  }
  return nullptr;
}

void SayNumber(int n, int synchronous) {
  if (const char* file = NumberFile(n)) PlaySoundFile(file, synchronous, kSoundVoice);
}

}  // namespace

void SayHandTotal(const CardHand* hand, int synchronous, int noBlackJack, int mode) {
  if (!hand) return;
  if (!noBlackJack && IsBlackJack(hand)) {
    PlaySoundFile(L::kBlackJackSound, synchronous, kSoundVoice);
    return;
  }
  int32_t total = 0, soft = 0;
  BlackJackTotals(hand, &total, &soft);
  // The dealer's soft total counts only when larger: totals of 7 and 17 are spoken as 17.
  if (mode == 1) {
    SayNumber(soft > total ? soft : total, synchronous);
  } else if (soft != 0 && soft != total) {
    // Both totals of a soft hand are spoken, lower first, such as 7 and then 17. They play
    // synchronously whatever the caller asked, so that the second does not run into the first.
    SayNumber(total, 1);
    Sleep(50);
    SayNumber(soft, 1);
  } else {
    SayNumber(total, 1);
  }
}

namespace {

void PlayResultSound(HandResult result) {
  switch (result) {
    case HandResult::kWin:
    case HandResult::kBlackJack: PlaySoundFile(shared_sounds::kPlayerWins, 1, kSoundVoice); break;
    case HandResult::kLost: PlaySoundFile(shared_sounds::kDealerWins, 1, kSoundVoice); break;
    case HandResult::kPush: PlaySoundFile(black_jack_layout::kPushSound, 1, kSoundVoice); break;
    case HandResult::kNotPlayed: break;
  }
}

// The marker over one split hand, shown at once for its (synchronous) sound.
void FlashMarker(int activeHand) {
  const L::Rect frame = L::MarkerFrame(0);
  const int x = activeHand == 1 ? L::kMarkerRightX : L::kMarkerLeftX;
  screenBuffer.DrawSprite(x, L::kMarkerBaseY, &sheetDib, frame.x, frame.y, frame.w, frame.h,
                          ColourKey(markerKeyColour));
  screenBuffer.Flush(WindowDC(), drawOriginX, drawOriginY, 0);
}

}  // namespace

void ShowHandResults(HandResult hand1, HandResult hand2) {
  FlashMarker(1);
  PlayResultSound(hand1);
  // The first sound has ended by now, so the marker can move from the right hand to the left.
  FlashMarker(2);
  PlayResultSound(hand2);
  screenBuffer.Flush(WindowDC(), drawOriginX, drawOriginY, 0);
}

}  // namespace black_jack

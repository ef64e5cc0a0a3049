// The Black Jack window procedure: the card tables' shared procedure with
// this game's keys, its re-bet on Space and its exit request; the frame's
// client step with the hand marker.
#include "games/black_jack/black_jack_window.h"

#include "games/black_jack/black_jack_client.h"
#include "games/black_jack/black_jack_layout.h"
#include "shell/frame/app_setup.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/card_table/card_table_window.h"

namespace black_jack {

namespace layout = black_jack_layout;

// Counts marker frames, including those in which no marker is drawn.
int32_t markerCounter = 0;
int markerKeyColour = 0;

// Returns 0 and leaves the colour as it was when the sheet has no pixel at that point, otherwise
// 1.
int ReadMarkerKeyColour() {
  const uint8_t* pixel =
      sheetDib.PixelAddress(layout::kMarkerKeyPoint.x, layout::kMarkerKeyPoint.y);
  if (!pixel) return 0;
  markerKeyColour = *pixel;
  return 1;
}

namespace {

// The key shortcuts, on the first press of a key only.
void OnChar(WPARAM character, LPARAM bits) {
  // A held key repeats its character message, and without this test one long press could hit
  // several times.
  if (bits & kKeyRepeatBit) return;
  int id = 0;
  switch (character) {
    case '!': id = kHelpButton; break;
    // clang-format off
    case 'D': case 'd': id = kDealButton; break;
    case 'H': case 'h': id = kHitButton; break;
    case 'O': case 'o': id = kOptionsButton; break;
    case 'P': case 'p': id = kSplitButton; break;
    case 'S': case 's': id = kStandButton; break;
    case 'U': case 'u': id = kDoubleButton; break;
    // clang-format on
    default: break;
  }
  // Goes through the button press path, so a key acts as a left click on its button does.
  if (id != 0) PressButtonKey(id, kLeftClick);
}

void BetAgainKey() { PressButtonKey(kBetAgainButton, kLeftClick); }

void RequestExit() {
  // Only sets a request on the record, which the client protocol picks up in a later step. There
  // may be no record yet, hence the test.
  if (blackJackClient) RequestAction(blackJackClient, 'E');
}

const card_table::CardTableWindowForm kWindowForm = {
    .boxTitle = "Black Jack",
    .boxFlags = MB_OK,
    .dealButton = kDealButton,
    .exitButton = kExitButton,
    .newGameButton = kNewGameButton,
    .spaceKey = BetAgainKey,
    .continueRequested = &continueFlag,
    .requestExit = RequestExit,
};

}  // namespace

const card_table::CardTableWindowForm* BlackJackWindowForm() { return &kWindowForm; }

LRESULT BlackJackWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) {
    // Characters stop here and do not reach the shared procedure; other messages, such as the
    // release of Space, go on to it.
    OnChar(wParam, lParam);
    return 0;
  }
  return card_table::CardTableWndProc(window, message, wParam, lParam);
}

void BounceHandMarker(int activeHand) {
  ++markerCounter;
  if (activeHand != 1 && activeHand != 2) return;
  // The picture and height change on every third call. At a count of 40, k is 13, which picks
  // entry 2 of the 11 heights.
  const int k = markerCounter / 3;
  const layout::Rect frame = layout::MarkerFrame(k % layout::kMarkerFrames);
  const int x = activeHand == 1 ? layout::kMarkerRightX : layout::kMarkerLeftX;
  const int y = layout::kMarkerBaseY - layout::kMarkerHeights[k % 11];
  screenBuffer.DrawSprite(x, y, &sheetDib, frame.x, frame.y, frame.w, frame.h,
                          ColourKey(markerKeyColour));
}

int BlackJackClientFrameStep(void* record, CComm* channel, int user) {
  const int result = BlackJackClientProtocol(record, channel, user);
  const auto* s = static_cast<const BlackJackClientState*>(record);
  // Runs after the protocol, so the marker follows the hand this step has just made active. A null
  // record counts as no hand.
  BounceHandMarker(s ? s->activeHand : 0);
  return result;
}

}  // namespace black_jack

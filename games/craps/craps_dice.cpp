#include "games/craps/craps_dice.h"

#include <algorithm>
#include <cstdlib>

#include "games/craps/craps_chips.h"
#include "games/craps/craps_client.h"
#include "games/craps/craps_rules.h"
#include "games/craps/craps_view.h"
#include "shell/frame/app_setup.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/audio/sound_play.h"
#include "shell/ui/table_kit.h"

namespace layout = craps_layout;

namespace craps {

int32_t diceOnTable = 0;

namespace {

using layout::Point;

enum ThrowKind { kThrowA = 0, kThrowB = 1, kThrowC = 2 };
enum Die { kDieA = 0, kDieB = 1 };

// ---- The paths -------------------------------------------------------------

// A bend pair of the path interpolation: (k0 + k1) x 32 pixels off the
// straight line at the middle of a segment.
struct Bend {
  float k0 = 0, k1 = 0;
};
struct Arc {
  Bend dieX, dieY, shadowX, shadowY;
};
constexpr Arc kFirstArc{{-2, 3}, {0, -3}, {2, -3}, {0, 3}};
constexpr Arc kSecondArc{{-1, 2}, {0, -2}, {1, -2}, {0, 2}};
constexpr Arc kThirdArc{{0, 0}, {0, -1}, {0, 0}, {0, 1}};

struct Segment {
  Point to;  // unused in the last segment, which ends at the resting place
  int baseFrames;
  bool arcs;
  Arc arc;
};
struct DiePath {
  Point start;
  int segments;
  Segment segment[4];
};

constexpr Point kLanding{0, 0};

constexpr DiePath kPaths[3][2] = {
    {
        {{613, 285},
         3,
         {{{19, 64}, 40, false, {}}, {{192, 35}, 30, false, {}}, {kLanding, 30, false, {}}}},
        {{608, 318},
         3,
         {{{4, 97}, 40, false, {}}, {{30, 322}, 30, false, {}}, {kLanding, 30, false, {}}}},
    },
    {
        {{613, 250},
         4,
         {{{317, 200}, 25, true, kFirstArc},
          {{106, 126}, 30, true, kSecondArc},
          {{20, 67}, 30, true, kThirdArc},
          {kLanding, 30, false, {}}}},
        {{608, 289},
         4,
         {{{302, 245}, 25, true, kFirstArc},
          {{101, 159}, 30, true, kSecondArc},
          {{6, 91}, 30, true, kThirdArc},
          {kLanding, 30, false, {}}}},
    },
    {
        {{613, 250},
         3,
         {{{131, 147}, 30, true, kFirstArc},
          {{16, 63}, 30, true, kSecondArc},
          {kLanding, 30, false, {}}}},
        {{608, 289},
         3,
         {{{115, 178}, 30, true, kFirstArc},
          {{0, 108}, 30, true, kSecondArc},
          {kLanding, 30, false, {}}}},
    },
};

// Spots whose stakes send die A of throw A clear of the upper left.
constexpr int kUpperLeftBets[9] = {5, 11, 17, 18, 24, 33, 39, 45, 51};

// ---- State -----------------------------------------------------------------

struct ThrowState {
  int running = 0;
  DieMotion die[2];
};
ThrowState throws[3];
bool throwAToggle = false;
Point restingPlace[2] = {{0, 0}, {0, 0}};

struct StickState {
  int phase = 0, frame = 0;
};
StickState stick;

bool ValidDie(int d) { return d >= 1 && d <= 6; }

int DieValue(int die) {
  const CrapsClientState* s = crapsClient;
  if (!s) return 0;
  return die == kDieA ? s->die1 : s->die2;
}

void EraseRestingDie(const Point& p) {
  const layout::Rect& face = layout::kRestingDie[0];
  screenBuffer.RestoreBackground(p.x, p.y, face.w, face.h);
  screenBuffer.RestoreBackground(p.x - 5, p.y + 5, face.w, face.h);
}

void DrawRestingDie(const Point& p, int value) {
  if (!ValidDie(value)) return;
  DrawSheetToBackground(p.x - 5, p.y + 5, layout::kRestingShadow[value - 1]);
  DrawSheetToBackground(p.x, p.y, layout::kRestingDie[value - 1]);
}

// ---- Landing places --------------------------------------------------------

int Big6Pieces() { return chipSpot[kBig6].height; }

bool Near(const Point& a, const Point& b, int distance) {
  return std::abs(a.x - b.x) < distance || std::abs(a.y - b.y) < distance;
}

Point RandomPlace(int x, int y, int rangeX, int rangeY) {
  const int dx = Random() % rangeX;
  const int dy = Random() % rangeY;
  return Point{x + dx, y + dy};
}

bool InBigSixEightArea(const Point& p) {
  return p.x >= 62 && p.x <= 136 && p.y >= 161 && p.y <= 245;
}

Point LandingOfDieA(int throwKind, const CrapsClientState& s) {
  if (throwKind == kThrowA) {
    Point p{98, 86};
    if (Big6Pieces() <= 5) {
      // The two areas alternate; the second never reaches the BIG 6 / BIG 8
      // area, so the second draw always stands.
      do {
        throwAToggle = !throwAToggle;
        p = throwAToggle ? RandomPlace(112, 164, 100, 44) : RandomPlace(52, 98, 85, 55);
      } while (InBigSixEightArea(p));
    }
    for (int bet : kUpperLeftBets) {
      if (s.stake[bet] != 0.0f) return Point{150, 175};
    }
    return p;
  }
  if (throwKind == kThrowB) {
    const Point p = RandomPlace(84, 68, 35, 80);
    return Big6Pieces() > 5 ? Point{98, 86} : p;
  }
  return RandomPlace(71, 85, 20, 20);
}

// Die B keeps clear of the place die A holds when die B's last segment starts.
Point LandingOfDieB(int throwKind) {
  const Point& a = restingPlace[kDieA];
  if (throwKind == kThrowA) {
    const Point p = RandomPlace(112, 211, 107, 92);
    return Near(p, a, 20) ? Point{117, 286} : p;
  }
  if (throwKind == kThrowB) {
    const Point p = RandomPlace(27, 212, 20, 20);
    return Near(p, a, 15) ? Point{27, 212} : p;
  }
  const Point p = RandomPlace(112, 141, 20, 20);
  return Near(p, a, 15) ? Point{112, 141} : p;
}

// ---- One die's frame -------------------------------------------------------

void LandDie(int die, DieMotion& m) {
  DrawRestingDie(restingPlace[die], DieValue(die));
  m.landed = 1;
}

void DrawTumbling(const Point& die, const Point& shadow, int picture) {
  DrawSheetSprite(shadow.x, shadow.y, layout::kTumblingShadow[picture]);
  DrawSheetSprite(die.x, die.y, layout::kTumblingDie[picture]);
}

void StartDie(int throwKind, int die, DieMotion& m) {
  const int range = die == kDieA && throwKind != kThrowA ? 9 : 10;
  m.picture = Random() % range;
  m.variation = Random() % range;
  if (throwKind == kThrowA && m.picture == 0) m.picture = 9;
  m.started = 1;
  if (throwKind == kThrowA && die == kDieA) PlaySoundFile(layout::kDiceSound, 0, kSoundEffect);
}

// Where a die and its shadow are drawn at one frame of its segment.
struct DieFrame {
  Point at;
  Point shadow;
  int f = 0;  // frame within the segment
  int n = 0;  // frames of the segment
  bool last = false;
};

// The die's place at its current frame; the last segment's start picks where
// it lands.
DieFrame PlaceDie(int throwKind, int die, const DieMotion& m, const CrapsClientState& s) {
  const DiePath& path = kPaths[throwKind][die];
  const Segment& seg = path.segment[m.segment];
  const bool last = m.segment == path.segments - 1;
  if (last && m.frame == 0) {
    restingPlace[die] = die == kDieA ? LandingOfDieA(throwKind, s) : LandingOfDieB(throwKind);
  }
  const Point from = m.segment == 0 ? path.start : path.segment[m.segment - 1].to;
  const Point to = last ? restingPlace[die] : seg.to;
  const int n = seg.baseFrames + m.variation;
  const int f = m.frame;
  const Arc& arc = seg.arc;
  const Point at{InterpolatePath(from.x, arc.dieX.k0, to.x, arc.dieX.k1, f, n),
                 InterpolatePath(from.y, arc.dieY.k0, to.y, arc.dieY.k1, f, n)};
  Point shadow{at.x - 5, at.y + 5};
  if (seg.arcs) {
    shadow = Point{InterpolatePath(from.x, arc.shadowX.k0, to.x, arc.shadowX.k1, f, n) - 5,
                   InterpolatePath(from.y, arc.shadowY.k0, to.y, arc.shadowY.k1, f, n) + 5};
  }
  return {at, shadow, f, n, last};
}

// What covers the die at this frame. Throw A: die B passes behind the front
// rail; throw C: die B passes behind a tall BIG 6 stack.
struct DieCover {
  bool behindRail = false;
  bool hidden = false;
  bool behindBigSix = false;
};

DieCover CoverOf(int throwKind, int die, const DieMotion& m, const DieFrame& fr) {
  const int f = fr.f, n = fr.n;
  DieCover c;
  c.behindRail =
      throwKind == kThrowA && die == kDieB && ((m.segment == 1 && f >= 1) || m.segment == 2);
  c.hidden = throwKind == kThrowA && die == kDieB &&
             ((m.segment == 1 && f == n) || (m.segment == 2 && f >= 1 && f <= 4));
  c.behindBigSix = throwKind == kThrowC && die == kDieB && fr.last && f >= 1 && Big6Pieces() > 5;
  return c;
}

// Draws the die (or lands die B at its last frame) with whatever covers it
// drawn over it, and bounces where an arc ends.
void DrawDieFrame(int die, DieMotion& m, const DieFrame& fr, const DieCover& c, bool arcs,
                  CrapsClientState* s) {
  if (c.behindBigSix) EraseChipStack(s->stake, kBig6, &s->erasedHeight);
  if (die == kDieB && fr.last && fr.f == fr.n) {
    LandDie(die, m);
  } else if (!c.hidden) {
    DrawTumbling(fr.at, fr.shadow, m.picture);
  }
  m.x = fr.at.x;
  m.y = fr.at.y;
  if (c.behindBigSix) {
    const float whole = static_cast<float>(static_cast<int>(std::min(s->stake[kBig6], 1e9f)));
    DrawChipStack(whole, chipSpot[kBig6].x, chipSpot[kBig6].y, kBig6);
  }
  if (c.behindRail)
    DrawSheetSprite(layout::kFrontRailAt.x, layout::kFrontRailAt.y, layout::kFrontRail);
  if (fr.f == fr.n && arcs) PlaySoundFile(layout::kDiceBounceSound, 0, kSoundEffect);
}

// Turns the tumble on a picture and moves to the next frame or segment. The
// tumble runs down in the first segment and in arcs, up otherwise.
void AdvanceDie(DieMotion& m, bool arcs, const DieFrame& fr) {
  const bool down = m.segment == 0 || arcs;
  m.picture = (m.picture + (down ? 9 : 1)) % 10;
  if (fr.f >= fr.n) {
    ++m.segment;
    m.frame = 0;
  } else {
    ++m.frame;
  }
}

void StepDie(int throwKind, int die, DieMotion& m) {
  CrapsClientState* s = crapsClient;
  const DiePath& path = kPaths[throwKind][die];
  if (m.landed || !s) return;
  if (!m.started) StartDie(throwKind, die, m);
  if (m.segment >= path.segments) {  // die A rests the call after its flight ends
    LandDie(die, m);
    return;
  }
  const bool arcs = path.segment[m.segment].arcs;
  const DieFrame fr = PlaceDie(throwKind, die, m, *s);
  DrawDieFrame(die, m, fr, CoverOf(throwKind, die, m, fr), arcs, s);
  AdvanceDie(m, arcs, fr);
}

int ThrowStep(int throwKind) {
  ThrowState& st = throws[throwKind];
  if (!st.running && diceOnTable) {
    EraseRestingDie(restingPlace[kDieA]);
    EraseRestingDie(restingPlace[kDieB]);
    DrawAllChipStacks(1);
  }
  if (!st.running && (!AnimationsOn() || !crapsClient)) {
    diceOnTable = 0;
    return 1;
  }
  diceOnTable = 1;
  st.running = 1;
  StepDie(throwKind, kDieA, st.die[kDieA]);
  StepDie(throwKind, kDieB, st.die[kDieB]);
  if (!crapsClient || (st.die[kDieA].landed && st.die[kDieB].landed)) {
    st = ThrowState{};
    RedrawDiceOnTable();
    return 1;
  }
  return 0;
}

// ---- The stick ---------------------------------------------------------------

void DrawStick(const Point& from, const Point& to, int frame, int frames, int dice) {
  const int x = InterpolatePath(from.x, 0, to.x, 0, frame, frames);
  const int y = InterpolatePath(from.y, 0, to.y, 0, frame, frames);
  DrawSheetSprite(x, y + 38, layout::kStickShaft);
  DrawSheetSprite(x, y, layout::kStickHead[dice]);
}

}  // namespace

int ThrowDiceStepA() { return ThrowStep(kThrowA); }
int ThrowDiceStepB() { return ThrowStep(kThrowB); }
int ThrowDiceStepC() { return ThrowStep(kThrowC); }

void ResetDiceAndStick() {
  for (ThrowState& st : throws) st = ThrowState{};
  stick = StickState{};
  throwAToggle = false;
  restingPlace[kDieA] = restingPlace[kDieB] = Point{0, 0};
  diceOnTable = 0;
}

Point RestingPlace(int die) { return restingPlace[die == kDieB ? kDieB : kDieA]; }

const DieMotion& ThrowDieMotion(int throwKind, int die) {
  return throws[std::clamp(throwKind, 0, 2)].die[die == kDieB ? kDieB : kDieA];
}

void DrawRollDice(const int32_t* dice) {
  if (!dice) return;
  for (int k = 0; k < 2; ++k) {
    if (!ValidDie(dice[k])) continue;
    DrawSheetToBackground(layout::kBigDieAt[k].x, layout::kBigDieAt[k].y,
                          layout::kBigDie[dice[k] - 1]);
  }
}

void RedrawDiceOnTable() {
  if (!diceOnTable || !crapsClient) return;
  DrawRestingDie(restingPlace[kDieA], DieValue(kDieA));
  DrawRestingDie(restingPlace[kDieB], DieValue(kDieB));
}

// The stick pulls die B, then die A, back to the stickman: out to die B
// with the head empty, on to die A with one die, back with both. The
// dice-on-table flag stays set: the next throw's erase finds nothing left.
int StickCollectStep() {
  if (!AnimationsOn() || !diceOnTable) return 1;
  struct Leg {
    int frames, dice;
  };
  static constexpr Leg kLegs[3] = {{25, 0}, {10, 1}, {25, 2}};
  const int phase = std::clamp(stick.phase, 0, 2);
  const Point ends[4] = {layout::kStickRest, restingPlace[kDieB], restingPlace[kDieA],
                         layout::kStickRest};
  const Leg& leg = kLegs[phase];
  const Point to = ends[phase + 1];
  if (stick.frame < leg.frames) {
    DrawStick(ends[phase], to, stick.frame++, leg.frames, leg.dice);
    return 0;
  }
  if (phase == 2) {
    stick = StickState{};
    return 1;
  }
  // The head has reached a die: it leaves the table.
  EraseRestingDie(to);
  PlaySoundFile(layout::kCollectSound, 0, kSoundEffect);
  stick = StickState{phase + 1, 0};
  DrawStick(to, to, 0, 1, leg.dice + 1);
  return 0;
}

}  // namespace craps

/*
 * Draws the card faces, joker and backs onto two sheets and checks the resulting pixels, then
 * checks the sheet's layout arithmetic separately. The Cards fixture draws both sheets once for
 * the whole suite, and its tests only read them, cutting out cells and comparing them or
 * classifying their colours. Faces come mostly from the suit-and-value sheet, which also holds the
 * backs; the sheet by code supplies the joker and is compared face by face with the other. The
 * CardSheet tests need no drawing and check coordinates alone.
 */
#include "tools/card_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "tools/card_kit_test_support.h"

namespace resources::card_kit {
namespace {

namespace S = card_sheet;

// Both arrangements of the faces, the joker and the backs, drawn once.
struct Cards : ::testing::Test {
  struct Sheets {
    // Must stay the first member: members are initialised in declaration order, and both canvases
    // take their fill from colours.key.
    TableColours colours = MakeTableColours();
    Canvas bySuitValue{700, 850, colours.key};
    Canvas byCode{700, 850, colours.key};
    Sheets() {
      TextPainter text(colours.palette);
      Art a{bySuitValue, colours, text};
      DrawFacesBySuitValue(a);
      DrawBacks(a);
      Art b{byCode, colours, text};
      DrawFacesByCode(b);
    }
  };
  // Runs once before the first test of the suite, so the static accessors below may dereference
  // sheets only from within these tests.
  static void SetUpTestSuite() { sheets = std::make_unique<Sheets>(); }
  static void TearDownTestSuite() { sheets.reset(); }
  static inline std::unique_ptr<Sheets> sheets;

  static const TableColours& colours() { return sheets->colours; }
  static std::vector<uint8_t> Cell(const Canvas& canvas, S::Rect r) {
    return CellPixels(canvas, r);
  }
  static std::vector<uint8_t> Face(int suit, int value) {
    return Cell(sheets->bySuitValue, S::FaceOfSuitValue(suit, value));
  }
  static Rgb Colour(uint8_t index) { return colours().palette[index]; }
  // Printed ink, red or black: far from the white of the card.
  static bool IsInk(uint8_t index) { return index != colours().key && Colour(index).g < 128; }
};

TEST_F(Cards, EveryFaceDiffersFromEveryOtherAndFromTheBacksAndTheJoker) {
  std::vector<std::vector<uint8_t>> cells;
  for (int suit = DIAMOND; suit <= SPADE; ++suit)
    for (int value = 1; value <= 13; ++value) cells.push_back(Face(suit, value));
  cells.push_back(Cell(sheets->byCode, S::kJoker));
  for (const auto& back : S::kBack) cells.push_back(Cell(sheets->bySuitValue, back));
  // Compares each pair once, starting at i + 1 so that no cell meets itself.
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size(); ++j)
      EXPECT_NE(cells[i], cells[j]) << "cells " << i << " and " << j;
}

TEST_F(Cards, CornersAreTransparentAndTheCardIsWhiteInside) {
  const uint8_t key = colours().key;
  for (int suit = DIAMOND; suit <= SPADE; ++suit)
    for (int value = 1; value <= 13; ++value) {
      const S::Rect r = S::FaceOfSuitValue(suit, value);
      const Canvas& c = sheets->bySuitValue;
      for (auto [x, y] : {std::pair{0, 0}, {r.w - 1, 0}, {0, r.h - 1}, {r.w - 1, r.h - 1}})
        EXPECT_EQ(c.At(r.x + x, r.y + y), key) << suit << "/" << value;
      // Three pixels in at mid-height is past the grey edge, below the near index and left of the
      // pips and court panel, so it must be bare card.
      EXPECT_EQ(Colour(c.At(r.x + 3, r.y + r.h / 2)), (Rgb{255, 255, 255})) << suit << "/" << value;
      EXPECT_NE(c.At(r.x + r.w / 2, r.y + 1), key) << "the edge is opaque";
    }
}

// Connected blobs of ink (8-neighbourhood) in the pip field between the
// corner indices.
int CountBlobs(const Canvas& canvas, S::Rect face, bool (*ink)(uint8_t)) {
  // Twelve columns on each side keep the corner indices out of the count, and three rows at top
  // and bottom skip the card's edge.
  const int x0 = 12, x1 = face.w - 12, y0 = 3, y1 = face.h - 3;
  std::vector<int> seen(static_cast<size_t>(face.w) * face.h, 0);
  int blobs = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (seen[y * face.w + x] || !ink(canvas.At(face.x + x, face.y + y))) continue;
      ++blobs;
      std::vector<std::pair<int, int>> todo{{x, y}};
      // Pixels are marked when they are queued, not when they are taken out, so none is queued
      // twice.
      seen[y * face.w + x] = 1;
      while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            // The range test comes first because seen has no entries for places outside the face.
            if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1 || seen[ny * face.w + nx]) continue;
            if (!ink(canvas.At(face.x + nx, face.y + ny))) continue;
            seen[ny * face.w + nx] = 1;
            todo.push_back({nx, ny});
          }
      }
    }
  return blobs;
}

TEST_F(Cards, PipCardsCarryAsManyPipsAsTheirValue) {
  for (int suit = DIAMOND; suit <= SPADE; ++suit)
    for (int value = 1; value <= 10; ++value)
      EXPECT_EQ(CountBlobs(sheets->bySuitValue, S::FaceOfSuitValue(suit, value), IsInk), value)
          << "suit " << suit << " value " << value;
}

TEST_F(Cards, PipsArePrintedInTheSuitsColour) {
  for (int suit = DIAMOND; suit <= SPADE; ++suit) {
    // The five has a pip in the exact middle of the card, so the centre pixel is solid ink in all
    // four suits.
    const S::Rect r = S::FaceOfSuitValue(suit, 5);
    const Rgb centre = Colour(sheets->bySuitValue.At(r.x + r.w / 2, r.y + r.h / 2));
    if (suit == DIAMOND || suit == HEART) {
      EXPECT_GT(centre.r, 150) << suit;
      EXPECT_LT(centre.g, 60) << suit;
    } else {
      EXPECT_LT(centre.r + centre.g + centre.b, 90) << suit;
    }
  }
}

// The corner index: the rank over a small suit at the top left, the same
// turned round at the bottom right.
constexpr S::Rect kIndex{1, 2, 11, 20};

// Where a part of a face lands after a half turn of the card. For kIndex on a 53 x 73 face the
// offset becomes 53 - 1 - 11 = 41 across and 73 - 2 - 20 = 51 down.
S::Rect Turned(S::Rect face, S::Rect part) {
  return {face.x + face.w - part.x - part.w, face.y + face.h - part.y - part.h, part.w, part.h};
}

TEST_F(Cards, CornerIndicesAreInkedAndTheFarOneIsTheNearOneTurnedRound) {
  for (int suit = DIAMOND; suit <= SPADE; ++suit)
    for (int value = 1; value <= 13; ++value) {
      const S::Rect face = S::FaceOfSuitValue(suit, value);
      const S::Rect near{face.x + kIndex.x, face.y + kIndex.y, kIndex.w, kIndex.h};
      const std::vector<uint8_t> top = Cell(sheets->bySuitValue, near);
      std::vector<uint8_t> bottom = Cell(sheets->bySuitValue, Turned(face, kIndex));
      // Reversing a row-by-row list of pixels turns the picture by 180 degrees.
      std::reverse(bottom.begin(), bottom.end());
      int ink = 0, differing = 0;
      for (size_t i = 0; i < top.size(); ++i) {
        ink += IsInk(top[i]);
        differing += top[i] != bottom[i];
      }
      EXPECT_GE(ink, 20) << suit << "/" << value;
      // A few pixels may differ, 4 out of 11 x 20 = 220, while the 20 inked ones asked for above
      // rule out two blank corners matching.
      EXPECT_LE(differing, 4) << suit << "/" << value;
    }
}

TEST_F(Cards, EachRankHasItsOwnIndex) {
  for (int suit = DIAMOND; suit <= SPADE; ++suit) {
    std::set<std::vector<uint8_t>> ranks;
    for (int value = 1; value <= 13; ++value) {
      const S::Rect face = S::FaceOfSuitValue(suit, value);
      // Eleven rows take in the rank but stop above the small suit, so the ranks must differ by
      // themselves.
      ranks.insert(Cell(sheets->bySuitValue, {face.x + 1, face.y + 2, 11, 11}));
    }
    // The set merges equal pictures, so two ranks that look alike would leave fewer than 13.
    EXPECT_EQ(ranks.size(), 13u) << suit;
  }
}

// Court pictures are printed twice, the lower half the upper one turned.
TEST_F(Cards, CourtPicturesAreTheirOwnTurnOverAndInManyColours) {
  // Centred on the 53 x 73 face: 12 + 29 + 12 = 53 and 6 + 61 + 6 = 73. Turned therefore returns
  // the same place, and the picture is compared with itself turned round.
  const S::Rect panel{12, 6, 29, 61};
  for (int suit = DIAMOND; suit <= SPADE; ++suit)
    for (int value = 11; value <= 13; ++value) {
      const S::Rect face = S::FaceOfSuitValue(suit, value);
      const std::vector<uint8_t> picture =
          Cell(sheets->bySuitValue, {face.x + panel.x, face.y + panel.y, panel.w, panel.h});
      std::vector<uint8_t> turned = Cell(sheets->bySuitValue, Turned(face, panel));
      std::reverse(turned.begin(), turned.end());
      EXPECT_EQ(picture, turned) << suit << "/" << value;
      int red = 0, blue = 0, yellow = 0;
      for (uint8_t i : picture) {
        const Rgb c = Colour(i);
        // Each comparison adds 0 or 1, so these count pixels near each colour; one pixel can't be
        // counted as both red and blue.
        red += c.r > 150 && c.g < 60 && c.b < 60;
        blue += c.b > 100 && c.r < 60;
        yellow += c.r > 200 && c.g > 180 && c.b < 150;
      }
      EXPECT_GE(red, 12) << suit << "/" << value;
      EXPECT_GE(blue, 12) << suit << "/" << value;
      EXPECT_GE(yellow, 60) << suit << "/" << value;
    }
}

TEST_F(Cards, CodeArrangementHoldsTheSameFacesAsTheSuitValueOne) {
  for (int code = 0; code < S::kJokerCode; ++code)
    EXPECT_EQ(Cell(sheets->byCode, S::FaceOfCode(code)),
              Face(S::SuitOfCode(code), S::ValueOfCode(code)))
        << "code " << code;
}

TEST_F(Cards, BacksDifferInColour) {
  // Returns sums rather than averages, which is enough because red and blue are compared over the
  // same pixels. The strip starts inside the white line and its 12 rows end above the medallion of
  // design 1, so only the pattern counts.
  auto mean = [&](S::Rect r) {
    long red = 0, blue = 0;
    for (uint8_t i : Cell(sheets->bySuitValue, {r.x + 8, r.y + 8, r.w - 16, 12}))
      red += Colour(i).r, blue += Colour(i).b;
    return std::pair{red, blue};
  };
  const auto [red0, blue0] = mean(S::kBack[0]);
  const auto [red1, blue1] = mean(S::kBack[1]);
  EXPECT_GT(red0, 2 * blue0) << "design 0 is red";
  EXPECT_GT(blue1, 2 * red1) << "design 1 is blue";
}

// Where the layouts put cards, checked against places the games read.
TEST(CardSheet, FacesLieWhereTheGamesCutThem) {
  // By code: column = rank - 2, row = suit; the ace is last in its row.
  EXPECT_EQ(S::FaceOfCode(0).x, 0);
  // Cells touch without gaps: the last column is at 12 * 53 = 636 and the last row at 548 + 3 * 73
  // = 767.
  EXPECT_EQ(S::FaceOfCode(0).y, 548);
  EXPECT_EQ(S::FaceOfCode(12).x, 636);
  EXPECT_EQ(S::FaceOfCode(51).y, 767);
  EXPECT_EQ(S::FaceOfCode(S::kJokerCode).x, 641);
  EXPECT_EQ(S::FaceOfCode(S::kJokerCode).y, 321);
  // The ace ranks high as 14 by code but has value 1, so the two numberings differ for this card.
  EXPECT_EQ(S::RankOfCode(12), 14);
  EXPECT_EQ(S::ValueOfCode(12), 1);
  EXPECT_EQ(S::ValueOfCode(13 + 11), 13);
  for (int code = 0; code < S::kJokerCode; ++code)
    EXPECT_EQ(S::CodeOf(S::SuitOfCode(code), S::ValueOfCode(code)), code);
  // By suit and value: the queen of clubs at (583, 694); rows spades,
  // hearts, clubs, diamonds; the ace first.
  EXPECT_EQ(S::FaceOfSuitValue(CLUB, 12).x, 583);
  // Queen: column 11 * 53 = 583. Clubs are the third row: 548 + 2 * 73 = 694.
  EXPECT_EQ(S::FaceOfSuitValue(CLUB, 12).y, 694);
  EXPECT_EQ(S::FaceOfSuitValue(SPADE, 1).y, 548);
  EXPECT_EQ(S::FaceOfSuitValue(HEART, 1).y, 621);
  EXPECT_EQ(S::FaceOfSuitValue(DIAMOND, 13).x, 636);
  EXPECT_EQ(S::FaceOfSuitValue(DIAMOND, 13).y, 767);
  // Entry 0 is the position passed in, and the cards follow it, up to the king of spades at 52.
  // Being constexpr, the table must also be computable at compile time.
  constexpr auto table = S::MakeSuitValueTable({640, 420});
  EXPECT_EQ(table[0].x, 640);
  EXPECT_EQ(table[0].y, 420);
  EXPECT_EQ(table[S::SuitValueEntry(CLUB, 12)].x, 583);
  EXPECT_EQ(table[S::SuitValueEntry(CLUB, 12)].y, 694);
  EXPECT_EQ(table[52].y, 548);  // the king of spades
  EXPECT_EQ(table[52].x, 636);
}

TEST(CardSheet, EverySpriteOfTheKitFitsItsSheetSizeBelowTheTablePicture) {
  std::vector<S::Rect> sprites = {S::kJoker, S::kBack[0], S::kBack[1], S::kHalfChip,
                                  S::kStatusFont.Glyph(S::kStatusFont.lastChar)};
  // Stops before the joker's code, as the joker is already in the list.
  for (int code = 0; code < S::kJokerCode; ++code) sprites.push_back(S::FaceOfCode(code));
  for (int i = 0; i < S::kChipCount; ++i)
    sprites.push_back(S::ChipLit(i)), sprites.push_back(S::ChipPressed(i));
  for (const S::Rect& r : sprites) {
    EXPECT_LE(r.x + r.w, S::kKitSheetWidth) << r.x << "," << r.y;
    EXPECT_LE(r.y + r.h, S::kKitSheetHeight) << r.x << "," << r.y;
    // One condition is enough: a sprite starting at x 640 or beyond, or at y 480 or below, can't
    // overlap the 640 x 480 picture. The joker at (641, 321) passes by its x alone.
    EXPECT_TRUE(r.x >= 640 || r.y >= 480) << "inside the table picture: " << r.x << "," << r.y;
  }
}

}  // namespace
}  // namespace resources::card_kit

/*
 * Turns a flat sprite rectangle in space and paints its projection row by row. DrawRotatedSprite
 * cuts the rectangle to the scene and hands it to RotateCardSprite, which projects the four
 * corners and pairs each with a texture coordinate. TextureMapQuad then walks the outline down
 * both sides into per-row tables and copies source pixels between the two ends. The trigonometry,
 * neighbour and edge tables are static and shared between calls, so calls must not overlap, and
 * the neighbours must be set up before a quad is mapped.
 */
#include "games/video_poker/video_poker_flip.h"

#include <algorithm>
#include <cmath>

#include "shell/graphics/dib.h"
#include "shell/graphics/screen_buffer.h"

namespace video_poker {

namespace {

float cosTable[kAngleSteps];
float sinTable[kAngleSteps];
int previousCorner[4];
int nextCorner[4];
bool tablesBuilt = false;

constexpr int kRows = kScreenHeight;  // the edge walks cover the scene's rows

struct EdgeEntry {
  int32_t x, u, v;
};

// The remainder of a negative number is negative in C++, hence the second step: -1 becomes 1023,
// and 1024 becomes 0.
int Wrap(int angle) { return ((angle % kAngleSteps) + kAngleSteps) % kAngleSteps; }

// Walks from the top corner to the bottom one, stepping to each corner's
// neighbour, and stores x, u and v for every row passed.
void WalkEdges(const TexturedQuad& q, int top, int bottom, const int (&neighbour)[4],
               EdgeEntry (&walk)[kRows]) {
  int at = top;
  // The guard ends the walk after four corners even if the neighbours never lead to bottom.
  for (int guard = 0; at != bottom && guard < 4; ++guard) {
    const int to = neighbour[at];
    const QuadCorner& a = q.corner[at];
    const QuadCorner& b = q.corner[to];
    const int rows = b.screenY - a.screenY;
    // A level edge crosses no row, so it is passed over, which also keeps the divisions below from
    // dividing by zero.
    if (rows > 0) {
      const int64_t dx = (static_cast<int64_t>(b.screenX - a.screenX) * 65536) / rows;
      const int64_t du = (static_cast<int64_t>(q.u[to]) - q.u[at]) / rows;
      const int64_t dv = (static_cast<int64_t>(q.v[to]) - q.v[at]) / rows;
      int64_t x = static_cast<int64_t>(a.screenX) * 65536, u = q.u[at], v = q.v[at];
      // The lower corner's row is left to the next edge, so no row is stored twice where two edges
      // meet.
      for (int row = a.screenY; row < b.screenY; ++row) {
        // Stepping comes before storing, so each row holds the values one step past its start.
        x += dx;
        u += du;
        v += dv;
        if (row >= 0 && row < kRows) {
          walk[row] = {static_cast<int32_t>(x >> 16), static_cast<int32_t>(u),
                       static_cast<int32_t>(v)};
        }
      }
    }
    at = to;
  }
}

}  // namespace

void SetupFlipTables() {
  const float step = 0.0061359233f;  // 2 pi / 1024 as a float
  for (int i = 0; i < kAngleSteps; ++i) {
    cosTable[i] = static_cast<float>(std::cos(static_cast<double>(i) * step));
    sinTable[i] = static_cast<float>(std::sin(static_cast<double>(i) * step));
  }
  for (int k = 0; k < 4; ++k) {
    previousCorner[k] = (k + 3) % 4;
    nextCorner[k] = (k + 1) % 4;
  }
  tablesBuilt = true;
}

float CosOf(int angle) { return cosTable[Wrap(angle)]; }
float SinOf(int angle) { return sinTable[Wrap(angle)]; }

Bounds TextureMapQuad(const CDib& source, const TexturedQuad& q, CDib* destination) {
  int top = 0, bottom = 0;
  // Ties keep the lower index: an unturned card gives top 0 and bottom 2, so one walk goes 0, 3, 2
  // and the other 0, 1, 2.
  for (int k = 1; k < 4; ++k) {
    if (q.corner[k].screenY < q.corner[top].screenY) top = k;
    if (q.corner[k].screenY > q.corner[bottom].screenY) bottom = k;
  }
  Bounds box{q.corner[0].screenX, q.corner[top].screenY, q.corner[0].screenX,
             q.corner[bottom].screenY};
  for (const QuadCorner& c : q.corner) {
    box.left = std::min(box.left, c.screenX);
    box.right = std::max(box.right, c.screenX);
  }

  // Old rows stay in these arrays, but the fill reads only rows between top and bottom, which both
  // walks have just rewritten.
  static EdgeEntry leftWalk[kRows], rightWalk[kRows];
  WalkEdges(q, top, bottom, previousCorner, leftWalk);
  WalkEdges(q, top, bottom, nextCorner, rightWalk);

  const int destWidth = destination->GetWidth();
  const int sourceWidth = source.GetWidth(), sourceHeight = source.GetHeight();
  const int firstRow = std::max(box.top, 0);
  const int endRow = std::min(box.bottom, std::min(kRows, destination->GetHeight()));
  for (int row = firstRow; row < endRow; ++row) {
    const EdgeEntry& l = leftWalk[row];
    const EdgeEntry& r = rightWalk[row];
    const int span = r.x - l.x;
    // A quad seen from behind has its right end left of its left end.
    if (span <= 0) continue;
    // Texture steps are even across the row, so perspective shapes the outline but not the spacing
    // inside it.
    const int32_t du = (r.u - l.u) / span, dv = (r.v - l.v) / span;
    int32_t u = l.u, v = l.v;
    uint8_t* out = destination->PixelAddress(0, row);
    for (int x = l.x; x < r.x; ++x, u += du, v += dv) {
      // The 1 taken off v matches the extra 1 in the top corners' v. With height 73, the first row
      // stores about sourceY + 1.99, which reads source row sourceY.
      const int sx = u >> 16, sy = (v >> 16) - 1;
      // A skipped pixel still advances u and v, so a card cut at the left keeps its picture in
      // place.
      if (x < 0 || x >= destWidth || sx < 0 || sx >= sourceWidth || sy < 0 || sy >= sourceHeight) {
        continue;
      }
      out[x] = *source.PixelAddress(sx, sy);
    }
  }
  return box;
}

int RotateCardSprite(const CDib* source, CDib* destination, int x, int y, int sourceX, int sourceY,
                     int width, int height, int angle1, int angle2, int angle3, Bounds* bounds) {
  if (!destination || !source || width == 0 || height == 0) return 0;
  if (source->IsEmpty() || destination->IsEmpty()) return 0;
  // The mapper copies one byte per pixel, so both bitmaps must have that depth.
  if (source->header->bmiHeader.biBitCount != 8 || destination->header->bmiHeader.biBitCount != 8) {
    return 0;
  }
  if (!tablesBuilt) SetupFlipTables();
  const int m = width / 2, n = height / 2;
  const int32_t cornerX[4] = {-m, m, m, -m};
  const int32_t cornerY[4] = {-n, -n, n, n};
  const float c1 = CosOf(angle1), s1 = SinOf(angle1);
  const float c2 = CosOf(angle2), s2 = SinOf(angle2);
  const float c3 = CosOf(angle3), s3 = SinOf(angle3);

  TexturedQuad q{};
  for (int k = 0; k < 4; ++k) {
    const bool left = k == 0 || k == 3, topCorner = k < 2;
    // Half a texel of inset keeps samples inside the rectangle: width 53 runs from sourceX + 0.5
    // to sourceX + 52.5.
    q.u[k] = left ? sourceX * 65536 + 32768 : (sourceX + width) * 65536 - 32768;
    q.v[k] = topCorner ? (sourceY + 1) * 65536 : (sourceY + height) * 65536 - 32768;
    QuadCorner& c = q.corner[k];
    c.x = cornerX[k];
    c.y = cornerY[k];
    c.z = 0;
    const double x1 = c.x * static_cast<double>(c1) - c.y * static_cast<double>(s1);
    const float y1 =
        static_cast<float>(c.x * static_cast<double>(s1) + c.y * static_cast<double>(c1));
    const float z2 = static_cast<float>(c.z * static_cast<double>(c2) + x1 * s2);
    const double x2 = x1 * c2 - c.z * static_cast<double>(s2);
    const double z3 = static_cast<double>(z2) * c3 + static_cast<double>(y1) * s3;
    const double y3 = static_cast<double>(y1) * c3 - static_cast<double>(z2) * s3;
    // Scale is 1 at depth 0 and grows as z3 falls; z3 must stay above -512. For a 53 by 73 card at
    // angle2 = 128, the left corners have z3 of about -18.4 and p 1.037, making that edge 75 rows
    // tall, while the right edge gets p 0.965 and 69 rows.
    const float p = static_cast<float>(512.0 / (z3 + 512.0));
    c.screenX = static_cast<int32_t>(x + m + x2 * p);
    c.screenY = static_cast<int32_t>(y + n + y3 * p);
  }
  const Bounds box = TextureMapQuad(*source, q, destination);
  // Bounds may be null, and is left untouched when 0 is returned.
  if (bounds) *bounds = box;
  return 1;
}

void DrawRotatedSprite(CScreenBuffer* buffer, int x, int y, const CDib* source, int sourceX,
                       int sourceY, int width, int height, int angle1, int angle2, int angle3) {
  if (!buffer || !ClipToScreenSource(&x, &y, &sourceX, &sourceY, &width, &height)) return;
  Bounds box{};
  if (!RotateCardSprite(source, &buffer->frame, x, y, sourceX, sourceY, width, height, angle1,
                        angle2, angle3, &box)) {
    return;
  }
  // Right and bottom are corner positions, so the 1 added includes them: 40 to 92 marks 53
  // columns.
  buffer->MarkDrawn(box.left, box.top, box.right - box.left + 1, box.bottom - box.top + 1);
}

}  // namespace video_poker

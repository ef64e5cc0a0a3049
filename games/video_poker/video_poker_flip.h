// The machine's cards turn over in 3D: a card rotates about its vertical
// axis with perspective, drawn by texture-mapping its sprite onto the
// projected quadrilateral. Angles are whole 1024ths of a turn (256 = 90
// degrees); sines and cosines come from tables built once.
#pragma once

#include <cstdint>

class CDib;
class CScreenBuffer;

namespace video_poker {

inline constexpr int kAngleSteps = 1024;

// The sine and cosine tables and the corner neighbours; run once at start-up.
void SetupFlipTables();
float CosOf(int angle);
float SinOf(int angle);

// A projected corner: its place about the sprite's centre and on the screen.
struct QuadCorner {
  int32_t x, y, z;
  int32_t screenX, screenY;
};
// Corners top-left, top-right, bottom-right, bottom-left, with their texture
// coordinates in 16.16 fixed point.
struct TexturedQuad {
  QuadCorner corner[4];
  int32_t u[4], v[4];
};

struct Bounds {
  int left, top, right, bottom;
};

// Fills the projected quad of the destination with the source texture;
// every pixel is copied. Rows and columns outside the destination are cut.
// The quad's bounding box.
Bounds TextureMapQuad(const CDib& source, const TexturedQuad& quad, CDib* destination);

// Draws the source rectangle turned by the three angles (about z, y and x)
// with its top-left at (x, y). 0 (nothing drawn) when the destination is
// missing, the size is 0, or a bitmap is not 8 bits per pixel; else 1 and
// the bounding box.
int RotateCardSprite(const CDib* source, CDib* destination, int x, int y, int sourceX, int sourceY,
                     int width, int height, int angle1, int angle2, int angle3, Bounds* bounds);

// RotateCardSprite into the screen buffer's frame layer, the rectangle cut
// to the scene first, the bounding box recorded as drawn for this frame.
void DrawRotatedSprite(CScreenBuffer* buffer, int x, int y, const CDib* source, int sourceX,
                       int sourceY, int width, int height, int angle1, int angle2, int angle3);

}  // namespace video_poker

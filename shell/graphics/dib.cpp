/*
 * Loads, checks and draws 8-bit palette bitmaps held as two heap blocks, one for the header with
 * its colours and one for the pixels. A load goes through ReadHeaders, ReadHeaderBlock and
 * ReadPixels, and the object takes over the new blocks once all three have succeeded. Blit and
 * Fill first cut their rectangle with CutToClip, then walk the stored rows from the lowest one
 * upward. Loading failures leave their text in the shared dibError, while ReadBmpFile uses the
 * same header checks but returns just 0.
 */
#include "shell/graphics/dib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "shell/graphics/byte_scramble.h"
#include "shell/record/little_endian.h"

// Points at one of the constant texts below, so it needs no freeing. A successful call does not
// clear it: test the return value before reading it.
const char* dibError = nullptr;

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
// 40 + 256 * 4 = 1064 bytes. There is room for a full table even when a file brings fewer colours,
// so a pixel byte can index the table whatever its value.
constexpr size_t kHeaderBlockSize = kInfoHeaderSize + 256 * sizeof(RGBQUAD);

const char kUnableToOpen[] = "Unable to open file";
const char kFailedHeader[] = "Failed to read file header";
const char kNotBitmap[] = "Not a (windows) bitmap file";
const char kNoMemHeader[] = "Out of memory for DIB header";
const char kFailedColors[] = "Failed to read color table";
const char kNoMemBits[] = "Out of memory for DIB bits";
const char kFailedBits[] = "Failed to read bits";
const char kNot256[] = "Not a 256 colors dib!";
const char kOutOfRange[] = "X/Y point out of range";

// Fields are read at fixed offsets instead of copying 14 bytes over the struct, because the
// compiler may pad between the 16-bit bfType and the 32-bit bfSize.
void ParseFileHeader(const uint8_t* p, BITMAPFILEHEADER* h) {
  h->bfType = GetU16(p);
  h->bfSize = GetU32(p + 2);
  h->bfReserved1 = GetU16(p + 6);
  h->bfReserved2 = GetU16(p + 8);
  h->bfOffBits = GetU32(p + 10);
}

void ParseInfoHeader(const uint8_t* p, BITMAPINFOHEADER* h) {
  h->biSize = GetU32(p);
  // Width and height are signed: a stored height of 0xFFFFFFFC becomes -4, which CheckHeaders
  // refuses.
  h->biWidth = static_cast<int32_t>(GetU32(p + 4));
  h->biHeight = static_cast<int32_t>(GetU32(p + 8));
  h->biPlanes = GetU16(p + 12);
  h->biBitCount = GetU16(p + 14);
  h->biCompression = GetU32(p + 16);
  h->biSizeImage = GetU32(p + 20);
  h->biXPelsPerMeter = static_cast<int32_t>(GetU32(p + 24));
  h->biYPelsPerMeter = static_cast<int32_t>(GetU32(p + 28));
  h->biClrUsed = GetU32(p + 32);
  h->biClrImportant = GetU32(p + 36);
}

bool HasMagic(const uint8_t* p) { return p[0] == 'B' && p[1] == 'M'; }

// The size of an open file, leaving its position at the start; -1 when the
// stream cannot tell.
long long FileSize(FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  // The rewind matters as much as the size: the readers take the 54 header bytes from here,
  // wherever the caller's stream stood before.
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return -1;
  return size;
}

// Everything the readers need to know before they read a colour or a pixel:
// an 8-bit uncompressed picture of sane size whose colour table and pixel
// rows lie within the file. Returns the failure text, or none.
const char* CheckHeaders(const BITMAPFILEHEADER& file, const BITMAPINFOHEADER& info,
                         long long realSize, int* colourCount) {
  if (file.bfType != 0x4D42) return kNotBitmap;
  if (info.biSize < kInfoHeaderSize) return kNotBitmap;  // core headers and nonsense sizes
  if (info.biBitCount != 8) return kNot256;
  if (info.biCompression != 0) return kNotBitmap;
  if (info.biWidth <= 0 || info.biHeight <= 0 || info.biWidth > kDibMaxSide ||
      info.biHeight > kDibMaxSide) {
    return kNotBitmap;
  }
  const uint32_t colours = info.biClrUsed != 0 ? info.biClrUsed : 256;
  if (colours > 256) return kNotBitmap;
  // A full table ends at 54 + 256 * 4 = 1078, one of 16 colours at 54 + 64 = 118. The pixels may
  // start later than this but not earlier.
  const long long tableEnd = static_cast<long long>(kHeadersSize) + colours * 4LL;
  if (tableEnd > realSize) return kFailedColors;
  if (file.bfOffBits < tableEnd) return kNotBitmap;
  // A picture 145 wide and 7 high needs 148 * 7 = 1036 bytes, padding included.
  const long long rows = static_cast<long long>(DibStride(info.biWidth)) * info.biHeight;
  // Once bfSize is known to be no smaller than bfOffBits, the unsigned subtraction that the pixel
  // readers do later cannot wrap. A file may be longer than bfSize; the bytes beyond it are not
  // read.
  if (file.bfSize < file.bfOffBits || static_cast<long long>(file.bfSize) > realSize ||
      static_cast<long long>(file.bfSize) - file.bfOffBits < rows) {
    return kFailedBits;
  }
  *colourCount = static_cast<int>(colours);
  return nullptr;
}

bool ReadExactly(FILE* file, void* buffer, size_t count) {
  return count == 0 || std::fread(buffer, 1, count, file) == count;
}

// Opens a data file the way the games spell its path.
FILE* OpenForReading(const char* path) {
  return platform::OpenStreamForReading(path, platform::FileKind::Picture);
}

// Zeroed, so table entries that a file does not supply read as black and header fields that Create
// leaves alone are 0. The block must be released with std::free.
BITMAPINFO* NewHeaderBlock() { return static_cast<BITMAPINFO*>(std::calloc(1, kHeaderBlockSize)); }

}  // namespace

CDib::CDib()
    // clang-format off
    : header(nullptr), bits(nullptr), clipLeft(0), clipTop(0), clipRight(0), clipBottom(0),
      bitsSize(0) {}
// clang-format on

CDib::~CDib() { Free(); }

void CDib::Free() {
  std::free(header);
  std::free(bits);
  header = nullptr;
  bits = nullptr;
  bitsSize = 0;
}

int CDib::IsInfoHeader(const BITMAPINFOHEADER* h) { return h->biSize != 12 ? 1 : 0; }

int CDib::CountColors(const BITMAPINFOHEADER* h) {
  int bitCount;
  if (IsInfoHeader(h)) {
    if (h->biClrUsed != 0) return static_cast<int>(std::min<uint32_t>(h->biClrUsed, 0x7FFFFFFF));
    bitCount = h->biBitCount;
  } else {
    // A core header keeps its bit count at byte 10.
    uint16_t coreBitCount;
    std::memcpy(&coreBitCount, reinterpret_cast<const uint8_t*>(h) + 10, sizeof coreBitCount);
    bitCount = coreBitCount;
  }
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

int CDib::GetNumColors() const { return header ? CountColors(&header->bmiHeader) : 0; }

RGBQUAD* CDib::GetColorTable() const {
  if (!header) return nullptr;
  return reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(header) + kInfoHeaderSize);
}

int32_t CDib::GetWidth() const { return header ? header->bmiHeader.biWidth : 0; }
int32_t CDib::GetHeight() const { return header ? header->bmiHeader.biHeight : 0; }

void CDib::SetClipRect(int left, int top, int right, int bottom) {
  clipLeft = left;
  clipTop = top;
  clipRight = right;
  clipBottom = bottom;
}

void CDib::GetClipRect(int* left, int* top, int* right, int* bottom) const {
  if (left) *left = clipLeft;
  if (top) *top = clipTop;
  if (right) *right = clipRight;
  if (bottom) *bottom = clipBottom;
}

int CDib::Create(int width, int height) {
  // The old image goes before the size is checked, so a failed Create leaves the object empty,
  // whereas a failed load keeps the previous image.
  Free();
  BITMAPINFO* block = NewHeaderBlock();
  if (!block) {
    dibError = kNoMemHeader;
    return 0;
  }
  if (width <= 0 || height <= 0 || width > kDibMaxSide || height > kDibMaxSide) {
    dibError = kNoMemBits;
    std::free(block);
    return 0;
  }
  const size_t size = static_cast<size_t>(DibStride(width)) * height;
  uint8_t* pixels = static_cast<uint8_t*>(std::calloc(size, 1));
  if (!pixels) {
    dibError = kNoMemBits;
    std::free(block);
    return 0;
  }
  BITMAPINFOHEADER& h = block->bmiHeader;
  h.biSize = kInfoHeaderSize;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  // biClrUsed stays 0 from the zeroed block, which CountColors takes as the full 256 for 8 bits.
  h.biBitCount = 8;
  header = block;
  bits = pixels;
  bitsSize = size;
  RGBQUAD* colours = GetColorTable();
  for (int i = 0; i < 256; ++i) {
    const uint8_t v = static_cast<uint8_t>(i);
    colours[i] = {v, v, v, 0};
  }
  SetClipRect(0, 0, width, height);
  return 1;
}

namespace {

// Which files a reader takes: the reference reader tells a plain file from a
// scrambled one by its magic; the scrambled-only reader undoes the scramble
// always, so a plain file no longer shows "BM" and is refused.
enum class DibFileForm { PlainOrScrambled, ScrambledOnly };

// What the headers of a file say, once checked against its size.
struct DibFileHeaders {
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER info;
  int colours = 0;
  bool scrambled = false;
};

// Reads, unscrambles and checks both headers; false with `dibError` set when
// the file is short, not a bitmap or claims sizes it cannot hold.
bool ReadHeaders(FILE* file, DibFileForm form, DibFileHeaders* h) {
  const long long realSize = FileSize(file);
  uint8_t raw[kHeadersSize];
  if (realSize < 0 || !ReadExactly(file, raw, kHeadersSize)) {
    dibError = kFailedHeader;
    return false;
  }
  // A missing magic is taken as a sign of scrambling, and the second HasMagic test decides. Stored
  // bytes C0 B8 unscramble to 42 4D, the letters BM. A plain file forced through the transform has
  // its first byte turned from 42 into 12 and fails there.
  h->scrambled = form == DibFileForm::ScrambledOnly || !HasMagic(raw);
  if (h->scrambled) UnscrambleBytes(raw, kHeadersSize);
  if (!HasMagic(raw)) {
    dibError = kNotBitmap;
    return false;
  }
  ParseFileHeader(raw, &h->file);
  ParseInfoHeader(raw + kFileHeaderSize, &h->info);
  // Every size the headers claim is checked against the file before a colour
  // or a pixel is read, so nothing is read or written past a block.
  if (const char* problem = CheckHeaders(h->file, h->info, realSize, &h->colours)) {
    dibError = problem;
    return false;
  }
  return true;
}

// The header block with the info header and the colour table read in from
// just after the headers; null with `dibError` set.
BITMAPINFO* ReadHeaderBlock(FILE* file, const DibFileHeaders& h) {
  BITMAPINFO* block = NewHeaderBlock();
  if (!block) {
    dibError = kNoMemHeader;
    return nullptr;
  }
  block->bmiHeader = h.info;
  uint8_t* table = reinterpret_cast<uint8_t*>(block) + kInfoHeaderSize;
  const size_t tableBytes = static_cast<size_t>(h.colours) * 4;
  // The stream stands at byte 54 after ReadHeaders, so the table follows without a seek.
  if (!ReadExactly(file, table, tableBytes)) {
    dibError = kFailedColors;
    std::free(block);
    return nullptr;
  }
  if (h.scrambled) UnscrambleBytes(table, tableBytes);
  return block;
}

// The pixel bytes from the headers' offset to the file's end, `*size` of
// them; null with `dibError` set.
uint8_t* ReadPixels(FILE* file, const DibFileHeaders& h, size_t* size) {
  const size_t pixelBytes = h.file.bfSize - h.file.bfOffBits;
  uint8_t* pixels = static_cast<uint8_t*>(std::calloc(std::max<size_t>(pixelBytes, 1), 1));
  if (!pixels) {
    dibError = kNoMemBits;
    return nullptr;
  }
  // The pixel offset may leave a gap after the colour table, so the position is set explicitly.
  if (std::fseek(file, static_cast<long>(h.file.bfOffBits), SEEK_SET) != 0 ||
      !ReadExactly(file, pixels, pixelBytes)) {
    dibError = kFailedBits;
    std::free(pixels);
    return nullptr;
  }
  if (h.scrambled) UnscrambleBytes(pixels, pixelBytes);
  *size = pixelBytes;
  return pixels;
}

int ReadDibFile(CDib* dib, FILE* file, DibFileForm form) {
  DibFileHeaders h;
  if (!ReadHeaders(file, form, &h)) return 0;
  BITMAPINFO* block = ReadHeaderBlock(file, h);
  if (!block) return 0;
  size_t pixelBytes = 0;
  uint8_t* pixels = ReadPixels(file, h, &pixelBytes);
  if (!pixels) {
    std::free(block);
    return 0;
  }
  // Nothing in the object changes before this point, so an earlier failure leaves the previous
  // image usable. From here on the object owns both blocks and Free releases them.
  dib->Free();
  dib->header = block;
  dib->bits = pixels;
  dib->bitsSize = pixelBytes;
  dib->SetClipRect(0, 0, h.info.biWidth, h.info.biHeight);
  return 1;
}

int LoadDibFile(CDib* dib, const char* path, DibFileForm form) {
  FILE* file = OpenForReading(path);
  if (!file) {
    dibError = kUnableToOpen;
    return 0;
  }
  const int result = ReadDibFile(dib, file, form);
  std::fclose(file);
  return result;
}

}  // namespace

int CDib::Load(const char* path) { return LoadDibFile(this, path, DibFileForm::PlainOrScrambled); }

int CDib::LoadScrambled(const char* path) {
  return LoadDibFile(this, path, DibFileForm::ScrambledOnly);
}

int CDib::Read(FILE* file) { return ReadDibFile(this, file, DibFileForm::PlainOrScrambled); }

int CDib::ReadScrambled(FILE* file) { return ReadDibFile(this, file, DibFileForm::ScrambledOnly); }

// Builds a map from old to new index, runs each pixel through it once, then replaces the colours.
// The map is complete before a pixel changes, so a failed lookup returns 0 with the image
// untouched.
int CDib::MapToPalette(HPALETTE palette) {
  if (!header || !bits || header->bmiHeader.biBitCount != 8) return 0;
  RGBQUAD* colours = GetColorTable();
  uint8_t map[256];
  bool moved = false;
  for (int i = 0; i < 256; ++i) {
    const UINT index = GetNearestPaletteIndex(
        palette, RGB(colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue));
    if (index == CLR_INVALID) return 0;
    map[i] = static_cast<uint8_t>(index);
    if (map[i] != i) moved = true;
  }
  // When each colour already maps to its own index, both the pixels and the colour table stay as
  // they are.
  if (!moved) return 1;

  const size_t count = static_cast<size_t>(Stride()) * GetHeight();
  for (size_t i = 0; i < count; ++i) bits[i] = map[bits[i]];

  PALETTEENTRY entries[256] = {};
  const UINT have = std::min<UINT>(GetPaletteEntries(palette, 0, 256, entries), 256);
  for (UINT i = 0; i < 256; ++i) {
    if (i < have) {
      // RGBQUAD starts with blue while PALETTEENTRY starts with red, so the fields are named one
      // by one.
      colours[i] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    } else {
      colours[i] = {0, 0, 0, 0};
    }
  }
  // A bitmap loaded with, say, 16 colours now has all 256 entries set, and GetNumColors has to
  // report that.
  header->bmiHeader.biClrUsed = 256;
  return 1;
}

const uint8_t* CDib::PixelAddress(int x, int y) const {
  if (!header || !bits || header->bmiHeader.biBitCount != 8) {
    dibError = kNot256;
    return nullptr;
  }
  const int width = GetWidth();
  const int height = GetHeight();
  if (x < 0 || x >= width || y < 0 || y >= height) {
    dibError = kOutOfRange;
    return nullptr;
  }
  // Rows are stored bottom-up: with height 7 and stride 148, y = 0 lies 6 * 148 = 888 bytes into
  // the block and y = 6 at its start.
  return bits + static_cast<size_t>(height - 1 - y) * Stride() + x;
}

uint8_t* CDib::PixelAddress(int x, int y) {
  return const_cast<uint8_t*>(static_cast<const CDib*>(this)->PixelAddress(x, y));
}

namespace {

struct Span {
  int left, top, right, bottom;
};

// (x, y, width, height) cut to the clip rectangle and to the bitmap; false
// when nothing is left.
bool CutToClip(const CDib& dib, int x, int y, int width, int height, Span* out) {
  // Worked out in 64 bits so that x + width cannot overflow. A negative width puts right below
  // left and ends in false.
  const long long left = std::max<long long>({x, dib.clipLeft, 0});
  const long long top = std::max<long long>({y, dib.clipTop, 0});
  const long long right =
      std::min<long long>({static_cast<long long>(x) + width, dib.clipRight, dib.GetWidth()});
  const long long bottom =
      std::min<long long>({static_cast<long long>(y) + height, dib.clipBottom, dib.GetHeight()});
  if (left >= right || top >= bottom) return false;
  *out = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
          static_cast<int>(bottom)};
  return true;
}

// One row with a transparent index, written without a branch so that the
// compiler can work on many pixels at once.
void KeyedRow(uint8_t* __restrict to, const uint8_t* __restrict from, int count,
              uint8_t transparent) {
  // Transparent pixels are stored back onto themselves. __restrict promises that the two rows do
  // not overlap, so Blit calls this just for two different bitmaps.
  for (int i = 0; i < count; ++i) to[i] = from[i] == transparent ? to[i] : from[i];
}

bool Is8Bit(const CDib& dib) {
  return dib.header && dib.bits && dib.header->bmiHeader.biBitCount == 8;
}

}  // namespace

int CDib::Blit(CDib* destination, int dx, int dy, int sx, int sy, int width, int height,
               int key) const {
  if (!destination || width == 0 || height == 0 || !Is8Bit(*this) || !Is8Bit(*destination))
    return 0;
  Span cut;
  if (!CutToClip(*destination, dx, dy, width, height, &cut)) return 0;
  // Whatever was cut off at the left and top is skipped in the source too: with dx = 0 and a clip
  // left of 10, the copy starts at sx + 10.
  const long long srcX = static_cast<long long>(sx) + (cut.left - dx);
  const long long srcY = static_cast<long long>(sy) + (cut.top - dy);
  const int w = cut.right - cut.left;
  const int h = cut.bottom - cut.top;
  // The whole source rectangle must lie inside this bitmap.
  if (srcX < 0 || srcY < 0 || srcX + w > GetWidth() || srcY + h > GetHeight()) return 0;

  // Both pointers start at the lowest row, which comes first in memory, so adding a stride moves
  // one row up the picture.
  const uint8_t* from = PixelAddress(static_cast<int>(srcX), static_cast<int>(srcY) + h - 1);
  uint8_t* to = destination->PixelAddress(cut.left, cut.bottom - 1);
  if (!from || !to) return 0;
  const int fromStride = Stride();
  const int toStride = destination->Stride();
  if (key == -1) {
    for (int row = 0; row < h; ++row, from += fromStride, to += toStride) {
      // memmove, because the two spans of a row may overlap when a bitmap is copied onto itself.
      std::memmove(to, from, static_cast<size_t>(w));
    }
  } else {
    // ColourKey(5) is 0x1000005 and gives 5 here; the flag bit is dropped.
    const uint8_t transparent = static_cast<uint8_t>(key & 0xFF);
    for (int row = 0; row < h; ++row, from += fromStride, to += toStride) {
      if (destination == this) {
        // Within one bitmap the rows may overlap.
        for (int i = 0; i < w; ++i) {
          if (from[i] != transparent) to[i] = from[i];
        }
      } else {
        KeyedRow(to, from, w, transparent);
      }
    }
  }
  return 1;
}

int CDib::Fill(int x, int y, int width, int height, int colour) {
  if (!Is8Bit(*this) || width == 0 || height == 0) return 0;
  Span cut;
  if (!CutToClip(*this, x, y, width, height, &cut)) return 0;
  uint8_t* row = PixelAddress(cut.left, cut.bottom - 1);
  if (!row) return 0;
  const int stride = Stride();
  for (int i = cut.top; i < cut.bottom; ++i, row += stride) {
    std::memset(row, colour & 0xFF, static_cast<size_t>(cut.right - cut.left));
  }
  return 1;
}

int ReadBmpFile(const char* path, BITMAPFILEHEADER* fileHeader, BITMAPINFOHEADER* infoHeader,
                RGBQUAD* colours, uint8_t* pixels, size_t pixelCapacity) {
  FILE* file = OpenForReading(path);
  if (!file) return 0;
  BITMAPFILEHEADER fh;
  BITMAPINFOHEADER ih;
  // The lambda lets each failure return early while the stream is still closed at one place below.
  auto read = [&]() -> int {
    const long long realSize = FileSize(file);
    uint8_t raw[kHeadersSize];
    if (realSize < 0 || !ReadExactly(file, raw, kHeadersSize) || !HasMagic(raw)) return 0;
    ParseFileHeader(raw, &fh);
    ParseInfoHeader(raw + kFileHeaderSize, &ih);
    int count = 0;
    if (CheckHeaders(fh, ih, realSize, &count)) return 0;
    const size_t tableBytes = static_cast<size_t>(count) * 4;
    if (colours) {
      uint8_t table[256 * 4] = {};
      if (!ReadExactly(file, table, tableBytes)) return 0;
      for (int i = 0; i < 256; ++i) {
        colours[i] = {table[4 * i], table[4 * i + 1], table[4 * i + 2], table[4 * i + 3]};
      }
    }
    if (pixels) {
      const size_t pixelBytes = fh.bfSize - fh.bfOffBits;
      // Tested before the read, because the byte count comes from the file and not from the
      // caller.
      if (pixelBytes > pixelCapacity) {
        return 0;
      }
      if (std::fseek(file, static_cast<long>(fh.bfOffBits), SEEK_SET) != 0 ||
          !ReadExactly(file, pixels, pixelBytes)) {
        return 0;
      }
    }
    return 1;
  };
  const int ok = read();
  std::fclose(file);
  if (!ok) return 0;
  // The headers are handed over after full success, whereas colours may already be filled when the
  // pixel part fails.
  if (fileHeader) *fileHeader = fh;
  if (infoHeader) *infoHeader = ih;
  return 1;
}

// Bitmap files of any bytes through the three readers: CDib::Read (plain or
// scrambled), CDib::ReadScrambled, and ReadBmpFile into fixed buffers. A
// bitmap read holds every pixel its sides promise, reads the same plain and
// scrambled, and blits and fills inside itself.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "shell/graphics/dib_test_support.h"
#include "shell/graphics/byte_scramble.h"
#include "shell/graphics/dib.h"

namespace {

// ScrambleBytes works in place, so the by-value parameter gives it a copy of its own and the
// caller's plain bytes stay usable.
fuzz::Bytes Scrambled(fuzz::Bytes bytes) {
  ScrambleBytes(bytes.data(), bytes.size());
  return bytes;
}

// Both readers take an open FILE, so the bytes go through a temporary one, closed here whether or
// not the reader took them. The reader's result is passed on: 0 for a refusal, 1 for a bitmap.
int ReadFrom(CDib* dib, const fuzz::Bytes& bytes, bool scrambledOnly) {
  FILE* file = fuzz::TempFileWith(bytes.data(), bytes.size());
  const int read = scrambledOnly ? dib->ReadScrambled(file) : dib->Read(file);
  std::fclose(file);
  return read;
}

// The sides are checked first because the corner points below are built from width - 1 and height
// - 1, which need sides of at least 1.
void CheckBitmap(const CDib& dib) {
  const int width = dib.GetWidth(), height = dib.GetHeight();
  FUZZ_CHECK(width > 0 && height > 0 && width <= kDibMaxSide && height <= kDibMaxSide,
             "a bitmap of %d x %d", width, height);
  // The cast makes the product a size_t, so large sides cannot overflow an int. With 3 rows and a
  // stride of 8, at least 24 bytes must be held.
  FUZZ_CHECK(dib.bitsSize >= static_cast<size_t>(height) * dib.Stride(),
             "%zu pixel bytes for %d rows of %d", dib.bitsSize, height, dib.Stride());
  FUZZ_CHECK(dib.GetNumColors() >= 0 && dib.GetNumColors() <= 256, "%d colours",
             dib.GetNumColors());
  // Every corner is addressable; a point outside is not.
  const uint8_t* corners[] = {dib.PixelAddress(0, 0), dib.PixelAddress(width - 1, 0),
                              dib.PixelAddress(0, height - 1),
                              dib.PixelAddress(width - 1, height - 1)};
  // The four corners include the first and last rows at both ends, so the check holds whichever
  // way the rows run in memory.
  for (const uint8_t* at : corners) {
    FUZZ_CHECK(at >= dib.bits && at < dib.bits + dib.bitsSize, "a corner outside the pixels");
  }
  FUZZ_CHECK(!dib.PixelAddress(width, 0) && !dib.PixelAddress(0, -1),
             "a point outside is addressed");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fuzz::Bytes pattern = bmp_test::Encode(bmp_test::Pattern(5, 3));
  bmp_test::Picture few = bmp_test::Pattern(7, 2);
  // The colour table and colorsUsed are cut to 16 together, so the picture's count agrees with its
  // table.
  few.colours.resize(16);
  few.colorsUsed = 16;
  std::vector<fuzz::Seed> seeds;
  // Three pictures for each of three readers give nine seeds. The leading byte is what the test
  // takes modulo 3 to pick the reader.
  for (uint8_t reader = 0; reader < 3; ++reader) {
    fuzz::Writer plain, scrambled, sixteen;
    plain.Byte(reader).Raw(pattern);
    scrambled.Byte(reader).Raw(Scrambled(pattern));
    sixteen.Byte(reader).Raw(bmp_test::Encode(few));
    const std::string name = "reader" + std::to_string(reader);
    seeds.push_back({name + "_pattern", plain.bytes});
    seeds.push_back({name + "_pattern_scrambled", scrambled.bytes});
    seeds.push_back({name + "_sixteen_colours", sixteen.bytes});
  }
  fuzz::Start(seeds);
  return 0;
}

// The input: the reader (0 Read, 1 ReadScrambled, 2 ReadBmpFile), then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no reader byte, and data + 1 would lie past its end.
  if (size == 0) return 0;
  const fuzz::Bytes file(data + 1, data + size);
  switch (data[0] % 3) {
    case 0:
    case 1: {
      // A first byte of 7 gives 7 % 3 = 1, so ReadScrambled is used.
      const bool scrambledOnly = data[0] % 3 == 1;
      CDib dib;
      const int read = ReadFrom(&dib, file, scrambledOnly);
      if (!read) {
        FUZZ_CHECK(dib.IsEmpty(), "a refused file left a bitmap");
        return 0;
      }
      CheckBitmap(dib);
      // The other reader, or the plain file's scrambled form, reads the same bitmap.
      const bool plain = file.size() >= 2 && file[0] == 'B' && file[1] == 'M';
      CDib other;
      // Read takes both forms, so a file ReadScrambled took goes to it unchanged. A file Read took
      // is scrambled first if it starts with "BM"; otherwise it was scrambled already and goes to
      // ReadScrambled as it is.
      const int otherRead = scrambledOnly ? ReadFrom(&other, file, false)
                            : plain       ? ReadFrom(&other, Scrambled(file), true)
                                          : ReadFrom(&other, file, true);
      // The sides are compared before memcmp, whose length comes from dib alone, so pixels are
      // compared only between bitmaps of equal sides.
      FUZZ_CHECK(otherRead == 1 && other.GetWidth() == dib.GetWidth() &&
                     other.GetHeight() == dib.GetHeight() &&
                     std::memcmp(other.bits, dib.bits,
                                 static_cast<size_t>(dib.GetHeight()) * dib.Stride()) == 0,
                 "the file reads otherwise in its other form");
      // A failed read keeps the bitmap it had.
      const int width = dib.GetWidth();
      // The "BM" mark looks like a plain bitmap, but four bytes are too few for the 14-byte file
      // header, so the read must fail.
      const fuzz::Bytes junk = {'B', 'M', 0, 0};
      FUZZ_CHECK(ReadFrom(&dib, junk, false) == 0 && dib.GetWidth() == width,
                 "a failed read changed the bitmap");
      // Blits both ways with a small bitmap, and fills, stay inside.
      CDib small;
      FUZZ_CHECK(small.Create(9, 7) == 1, "no small bitmap");
      // The 12 by 11 area is larger than the 9 by 7 bitmap and begins at negative coordinates, so
      // it overhangs on several sides and the blit has to clip it.
      dib.Blit(&small, -3, -2, dib.GetWidth() / 2, dib.GetHeight() / 2, 12, 11, data[0]);
      small.Blit(&dib, dib.GetWidth() - 4, dib.GetHeight() - 3, 0, 0, 9, 7, -1);
      dib.Fill(-1, -1, dib.GetWidth() + 2, 3, 7);
      return 0;
    }
    default: {
      fuzz::WriteFile(fuzz::ScratchRoot() + "/file.bmp", file);
      BITMAPFILEHEADER fileHeader;
      BITMAPINFOHEADER info;
      // Static storage keeps the 65536 pixel bytes off the stack. The contents carry over from one
      // input to the next, so nothing may rely on them being zero.
      static RGBQUAD colours[256];
      static uint8_t pixels[1 << 16];
      if (ReadBmpFile((fuzz::ScratchRoot() + "/file.bmp").c_str(), &fileHeader, &info, colours,
                      pixels, sizeof pixels)) {
        // The sizes are unsigned, so their order is checked before subtracting: a bfSize of 40
        // with a bfOffBits of 54 would otherwise wrap to a huge number.
        FUZZ_CHECK(fileHeader.bfSize >= fileHeader.bfOffBits &&
                       fileHeader.bfSize - fileHeader.bfOffBits <= sizeof pixels,
                   "pixel bytes beyond the buffer were taken");
      }
      return 0;
    }
  }
}

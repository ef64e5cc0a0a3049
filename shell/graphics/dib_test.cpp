// 8-bit bitmaps: reading plain and scrambled files, refusing bad ones, and
// the clipped and keyed blits and fills.
#include "shell/graphics/dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "shell/graphics/dib_test_support.h"

namespace {

using bmp_test::Encode;
using bmp_test::Pattern;
using bmp_test::Picture;
using bmp_test::TempDir;

// The same bit that ColourKey sets, 0x1000000, so 5 with the flag is 0x1000005.
constexpr int kKeyFlag = 1 << 24;

// A refused address yields 0xEE instead of a null dereference, so the comparison in the test fails
// with a readable value. Avoid 0xEE as an expected pixel, since the two cases would look alike.
uint8_t PixelOf(CDib& dib, int x, int y) {
  const uint8_t* p = dib.PixelAddress(x, y);
  return p ? *p : 0xEE;
}

// Fills a Create'd bitmap with index (x + 10 * y) & 0xFF so that every
// position is recognisable.
void Number(CDib& dib) {
  // In the 30 x 20 source of BlitTest the largest value is 29 + 190 = 219, so nothing wraps.
  // Values do repeat: (10, 0) and (0, 1) both hold 10.
  for (int y = 0; y < dib.GetHeight(); ++y) {
    for (int x = 0; x < dib.GetWidth(); ++x)
      *dib.PixelAddress(x, y) = static_cast<uint8_t>(x + 10 * y);
  }
}

// The file as it is stored and the reader that reads it: the reference
// reader takes plain and scrambled files, the scrambled-only reader scrambled ones.
enum class FileForm { Plain, Scrambled, ScrambledOnly };

// Each TEST_P below runs once per FileForm. Prepare stores the bytes in the form under test and
// Load picks the matching reader, so the test bodies need not know which form they have.
class DibFileTest : public ::testing::TestWithParam<FileForm> {
 protected:
  bool Scrambles() const { return GetParam() != FileForm::Plain; }
  std::vector<uint8_t> Prepare(std::vector<uint8_t> bytes) const {
    return Scrambles() ? bmp_test::Scrambled(std::move(bytes)) : bytes;
  }
  static int Load(CDib& dib, const std::string& path) {
    return GetParam() == FileForm::ScrambledOnly ? dib.LoadScrambled(path.c_str())
                                                 : dib.Load(path.c_str());
  }
  TempDir dir;
};

TEST_P(DibFileTest, ReadsTheSheetBackPixelForPixel) {
  // 145 wide: stride 148, so each row carries three padding bytes.
  const Picture picture = Pattern(145, 7);
  const std::string path = dir.Write("sheet.dat", Prepare(Encode(picture)));
  CDib dib;
  ASSERT_EQ(Load(dib, path), 1) << dibError;
  ASSERT_EQ(dib.GetWidth(), 145);
  ASSERT_EQ(dib.GetHeight(), 7);
  EXPECT_EQ(dib.Stride(), 148);
  EXPECT_EQ(dib.GetNumColors(), 256);
  // The top row is stored last: row 7 - 1 - 0 = 6, at 148 bytes a row.
  EXPECT_EQ(dib.PixelAddress(0, 0), dib.bits + 6 * 148);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 145; ++x) {
      ASSERT_EQ(PixelOf(dib, x, y), picture.pixels[y * 145 + x]) << x << "," << y;
    }
  }
  const RGBQUAD* table = dib.GetColorTable();
  for (int i = 0; i < 256; ++i) {
    // Compared by name, because a table entry is stored with blue first.
    ASSERT_EQ(table[i].rgbBlue, picture.colours[i].blue) << i;
    ASSERT_EQ(table[i].rgbGreen, picture.colours[i].green) << i;
    ASSERT_EQ(table[i].rgbRed, picture.colours[i].red) << i;
  }
  // A load sets the clip rectangle to the whole picture, with right and bottom exclusive.
  EXPECT_EQ(dib.clipLeft, 0);
  EXPECT_EQ(dib.clipTop, 0);
  EXPECT_EQ(dib.clipRight, 145);
  EXPECT_EQ(dib.clipBottom, 7);
}

// With 16 entries the table takes 64 bytes and ends at byte 118. The loaded block still has 256
// entries, so index 16 can be read.
TEST_P(DibFileTest, ReadsAShortColourTable) {
  Picture picture = Pattern(4, 2);
  picture.colours.resize(16);
  picture.colorsUsed = 16;
  const std::string path = dir.Write("small.dat", Prepare(Encode(picture)));
  CDib dib;
  ASSERT_EQ(Load(dib, path), 1) << dibError;
  EXPECT_EQ(dib.GetNumColors(), 16);
  EXPECT_EQ(dib.GetColorTable()[15].rgbRed, picture.colours[15].red);
  EXPECT_EQ(dib.GetColorTable()[16].rgbRed, 0);  // the rest of the block stays zero
  EXPECT_EQ(PixelOf(dib, 3, 1), picture.pixels[1 * 4 + 3]);
}

// One way to spoil a valid file. The damage is done to the plain bytes before Prepare, so the
// scrambled forms carry the same fault, and text is what dibError must then say.
struct BadFile {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
  const char* text;
};

const char kNotBitmap[] = "Not a (windows) bitmap file";
const char kBits[] = "Failed to read bits";

// The good file is 6 x 8 with stride 8: 54 + 1024 + 64 = 1142 bytes. Each case breaks one thing,
// and the expected text depends on which check in the reader comes first. A pixel offset of 60
// lies before the table end at 1078 and is refused as not a bitmap, while an offset of 1152 lies
// beyond the declared size and counts as missing bits. A height of 9 needs 72 pixel bytes where 64
// exist.
const BadFile kBadFiles[] = {
    {"truncated header", [](auto& b) { b.resize(40); }, "Failed to read file header"},
    {"empty file", [](auto& b) { b.clear(); }, "Failed to read file header"},
    // clang-format off
    {"wrong magic", [](auto& b) { b[0] = 'X'; b[1] = 'Y'; }, kNotBitmap},
    {"core header", [](auto& b) { bmp_test::Put32(b, bmp_test::kHeaderSize, 12); }, kNotBitmap},
    {"header size 20", [](auto& b) { bmp_test::Put32(b, bmp_test::kHeaderSize, 20); }, kNotBitmap},
    {"24 bits", [](auto& b) { bmp_test::Put16(b, bmp_test::kBitCount, 24); }, "Not a 256 colors dib!"},
    {"4 bits", [](auto& b) { bmp_test::Put16(b, bmp_test::kBitCount, 4); }, "Not a 256 colors dib!"},
    {"compressed", [](auto& b) { bmp_test::Put32(b, bmp_test::kCompression, 1); }, kNotBitmap},
    {"width 0", [](auto& b) { bmp_test::Put32(b, bmp_test::kWidth, 0); }, kNotBitmap},
    {"negative width", [](auto& b) { bmp_test::Put32(b, bmp_test::kWidth, 0xFFFFFFF0u); }, kNotBitmap},
    {"height 0", [](auto& b) { bmp_test::Put32(b, bmp_test::kHeight, 0); }, kNotBitmap},
    {"top-down height", [](auto& b) { bmp_test::Put32(b, bmp_test::kHeight, 0xFFFFFFFCu); }, kNotBitmap},
    {"huge height", [](auto& b) { bmp_test::Put32(b, bmp_test::kHeight, 1u << 20); }, kNotBitmap},
    {"colour count 300", [](auto& b) { bmp_test::Put32(b, bmp_test::kColorsUsed, 300); }, kNotBitmap},
    {"colour table cut short", [](auto& b) { b.resize(54 + 100); }, "Failed to read color table"},
    {"pixel offset inside the colour table",
     [](auto& b) { bmp_test::Put32(b, bmp_test::kPixelOffset, 60); }, kNotBitmap},
    {"pixel offset past the end",
     [](auto& b) { bmp_test::Put32(b, bmp_test::kPixelOffset, static_cast<uint32_t>(b.size() + 10)); },
     kBits},
    {"file size past the end",
     [](auto& b) { bmp_test::Put32(b, bmp_test::kFileSize, static_cast<uint32_t>(b.size() + 4)); }, kBits},
    {"file cut inside the pixels", [](auto& b) { b.resize(b.size() - 5); }, kBits},
    {"fewer pixel bytes than rows",
     [](auto& b) {
       // clang-format on
       const uint32_t size = static_cast<uint32_t>(b.size());
       // The declared size is lowered along with the real one, so the two still agree and the row
       // check has to catch it: 60 bytes are left where 8 rows need 64.
       b.resize(size - 4);
       bmp_test::Put32(b, bmp_test::kFileSize, size - 4);
     },
     kBits},
    {"taller than its pixels", [](auto& b) { bmp_test::Put32(b, bmp_test::kHeight, 9); }, kBits},
};

TEST_P(DibFileTest, RefusesMalformedFilesAndKeepsThePreviousImage) {
  const Picture good = Pattern(6, 8);
  const std::string goodPath = dir.Write("good.dat", Prepare(Encode(good)));
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.name);
    // A fresh bitmap with the good image for each case, so one case cannot hide damage done by
    // another.
    CDib dib;
    ASSERT_EQ(Load(dib, goodPath), 1);
    std::vector<uint8_t> bytes = Encode(good);
    bad.damage(bytes);
    const std::string path = dir.Write("bad.dat", Prepare(bytes));
    // A successful load leaves old text in place; clearing it shows that the text comes from this
    // failure.
    dibError = nullptr;
    EXPECT_EQ(Load(dib, path), 0);
    ASSERT_NE(dibError, nullptr);
    EXPECT_STREQ(dibError, bad.text);
    EXPECT_EQ(dib.GetWidth(), 6);
    EXPECT_EQ(dib.GetHeight(), 8);
    // The last pixel of the old picture, checked along with its size, shows that the refused file
    // replaced neither the header nor the pixels.
    EXPECT_EQ(PixelOf(dib, 5, 7), good.pixels[7 * 6 + 5]);

    // The plain reader of the button map refuses the plain form as well.
    if (!Scrambles()) {
      // Here bytes are stored without Prepare. The 4096-byte buffer is far larger than the 64
      // pixel bytes, so the refusal comes from the header checks or a short file and not from the
      // capacity test.
      const std::string plain = dir.Write("plain.dat", bytes);
      BITMAPFILEHEADER fh;
      BITMAPINFOHEADER ih;
      std::vector<uint8_t> pixels(4096);
      EXPECT_EQ(ReadBmpFile(plain.c_str(), &fh, &ih, nullptr, pixels.data(), pixels.size()), 0);
    }
  }
}

// The lambda turns the parameter into the last part of the test name, where GoogleTest takes
// letters, digits and underscores. A new FileForm needs its own case, or it would share the
// default name and clash.
INSTANTIATE_TEST_SUITE_P(PlainAndScrambled, DibFileTest,
                         ::testing::Values(FileForm::Plain, FileForm::Scrambled,
                                           FileForm::ScrambledOnly),
                         [](const auto& info) {
                           switch (info.param) {
                             case FileForm::Plain: return "Plain";
                             case FileForm::Scrambled: return "Scrambled";
                             default: return "ScrambledOnly";
                           }
                         });

// The two pictures differ in size, 6 x 4 against 9 x 9, so a width of 6 after the refusal proves
// that the old image is still there.
TEST(DibScrambledOnlyTest, RefusesAPlainFileAndKeepsThePreviousImage) {
  TempDir dir;
  const Picture picture = Pattern(6, 4);
  const std::string scrambled = dir.Write("s.dat", bmp_test::Scrambled(Encode(picture)));
  const std::string plain = dir.Write("p.dat", Encode(Pattern(9, 9)));
  CDib dib;
  ASSERT_EQ(dib.LoadScrambled(scrambled.c_str()), 1) << dibError;
  dibError = nullptr;
  EXPECT_EQ(dib.LoadScrambled(plain.c_str()), 0);
  EXPECT_STREQ(dibError, "Not a (windows) bitmap file");
  EXPECT_EQ(dib.GetWidth(), 6);
  EXPECT_EQ(PixelOf(dib, 5, 3), picture.pixels[3 * 6 + 5]);
  // The reference reader still takes the plain file.
  EXPECT_EQ(dib.Load(plain.c_str()), 1) << dibError;

  // The open fails before any header is read, so the text differs from that of a refused file.
  EXPECT_EQ(dib.LoadScrambled("/nonexistent/folder/Data.dat"), 0);
  EXPECT_STREQ(dibError, "Unable to open file");
}

TEST(DibScrambledOnlyTest, ReadsAnOpenFileFromItsStart) {
  TempDir dir;
  const Picture picture = Pattern(3, 5);
  const std::string path = dir.Write("s.dat", bmp_test::Scrambled(Encode(picture)));
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  CDib dib;
  EXPECT_EQ(dib.ReadScrambled(file), 1) << dibError;
  // ReadScrambled leaves the stream open for its caller to close. The pixels are compared after
  // that, which shows they were copied into memory.
  std::fclose(file);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelOf(dib, x, y), picture.pixels[y * 3 + x]);
  }
}

TEST(DibLoadTest, MissingFileIsUnableToOpen) {
  CDib dib;
  EXPECT_EQ(dib.Load("/nonexistent/folder/Data.dat"), 0);
  EXPECT_STREQ(dibError, "Unable to open file");
  // Nothing was loaded before, so the failed load leaves no header behind.
  EXPECT_TRUE(dib.IsEmpty());
}

TEST(DibLoadTest, BackslashPathsOpen) {
  TempDir dir;
  const std::string path = dir.Write("Data.dat", Encode(Pattern(3, 3)));
  std::string spelled = path;
  // Turns each separator round, the spelling that the opening function has to accept.
  for (char& c : spelled) {
    if (c == '/') c = '\\';
  }
  spelled[0] = '/';  // keep the path absolute
  CDib dib;
  EXPECT_EQ(dib.Load(spelled.c_str()), 1) << dibError;
}

TEST(ReadBmpFileTest, FillsTheGivenBuffersOnly) {
  TempDir dir;
  const Picture picture = Pattern(5, 3);
  const std::vector<uint8_t> bytes = Encode(picture);
  const std::string path = dir.Write("btn.dat", bytes);
  BITMAPFILEHEADER fh;
  BITMAPINFOHEADER ih;
  // With all buffers absent this is a check of the headers alone; the capacity of 0 does not
  // matter because no pixels are asked for.
  ASSERT_EQ(ReadBmpFile(path.c_str(), &fh, &ih, nullptr, nullptr, 0), 1);
  EXPECT_EQ(fh.bfType, 0x4D42);
  EXPECT_EQ(fh.bfSize, bytes.size());
  EXPECT_EQ(fh.bfOffBits, 54u + 1024u);
  EXPECT_EQ(ih.biWidth, 5);
  EXPECT_EQ(ih.biHeight, 3);
  const size_t count = fh.bfSize - fh.bfOffBits;
  // Width 5 is padded to a stride of 8, and there are 3 rows, so 24 bytes.
  ASSERT_EQ(count, 8u * 3u);

  std::vector<RGBQUAD> colours(256);
  std::vector<uint8_t> pixels(count);
  ASSERT_EQ(ReadBmpFile(path.c_str(), nullptr, nullptr, colours.data(), pixels.data(), count), 1);
  EXPECT_EQ(colours[200].rgbRed, picture.colours[200].red);
  EXPECT_EQ(pixels[0], picture.pixels[2 * 5 + 0]);  // first stored row is the bottom row
  // Byte 8 + 4 is column 4 of the second stored row, which is the middle row of the picture.
  EXPECT_EQ(pixels[8 + 4], picture.pixels[1 * 5 + 4]);

  // A buffer smaller than the file's pixel bytes is never overrun.
  EXPECT_EQ(ReadBmpFile(path.c_str(), nullptr, nullptr, nullptr, pixels.data(), count - 1), 0);
  // Scrambled files are not the plain reader's.
  const std::string scrambled = dir.Write("s.dat", bmp_test::Scrambled(bytes));
  // The magic is tested on the bytes as stored, so a scrambled file is refused even with no
  // buffers given.
  EXPECT_EQ(ReadBmpFile(scrambled.c_str(), nullptr, nullptr, nullptr, nullptr, 0), 0);
}

TEST(DibTest, CreateMakesABlankGreyBitmap) {
  CDib dib;
  ASSERT_EQ(dib.Create(145, 17), 1);
  EXPECT_EQ(dib.Stride(), 148);
  EXPECT_EQ(dib.bitsSize, 148u * 17u);
  EXPECT_EQ(dib.header->bmiHeader.biSize, 40u);
  EXPECT_EQ(dib.header->bmiHeader.biBitCount, 8);
  // Zero stands for the full 256 colours of an 8-bit bitmap.
  EXPECT_EQ(dib.header->bmiHeader.biClrUsed, 0u);
  EXPECT_EQ(dib.GetColorTable()[77].rgbGreen, 77);
  EXPECT_EQ(dib.GetColorTable()[77].rgbReserved, 0);
  EXPECT_EQ(PixelOf(dib, 144, 16), 0);
  EXPECT_EQ(dib.clipRight, 145);
  EXPECT_EQ(dib.clipBottom, 17);

  // Create frees the old image before it looks at the size, so the 145 x 17 bitmap is gone after
  // this failure.
  EXPECT_EQ(dib.Create(0, 10), 0);
  EXPECT_TRUE(dib.IsEmpty());
  EXPECT_EQ(dib.PixelAddress(0, 0), nullptr);
  // The format check comes before the range check, so an empty bitmap gives this text and not the
  // one for a point out of range.
  EXPECT_STREQ(dibError, "Not a 256 colors dib!");
}

TEST(DibTest, PixelAddressOutsideIsNone) {
  CDib dib;
  ASSERT_EQ(dib.Create(4, 4), 1);
  // One step beyond each of the four edges; in a 4 x 4 bitmap the last valid coordinate is 3.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}}) {
    dibError = nullptr;
    EXPECT_EQ(dib.PixelAddress(x, y), nullptr);
    EXPECT_STREQ(dibError, "X/Y point out of range");
  }
}

TEST(DibTest, CountColorsByHeaderKind) {
  BITMAPINFOHEADER h = {};
  h.biSize = 40;
  for (auto [bits, count] : {std::pair{1, 2}, {4, 16}, {8, 256}, {24, 0}}) {
    h.biBitCount = static_cast<uint16_t>(bits);
    EXPECT_EQ(CDib::CountColors(&h), count) << bits;
  }
  // biBitCount is still 24 from the loop and would give 0, so the 16 can come just from biClrUsed.
  h.biClrUsed = 16;
  EXPECT_EQ(CDib::CountColors(&h), 16);
  // A core header: 12 bytes, bit count at byte 10.
  uint8_t core[40] = {12, 0, 0, 0, 4, 0, 4, 0, 1, 0, 4, 0};
  BITMAPINFOHEADER coreHeader;
  // The array is 40 bytes long to fill the whole struct. Bytes 10 and 11 hold 4, the bit count
  // that gives 16 colours.
  std::memcpy(&coreHeader, core, sizeof core);
  EXPECT_EQ(CDib::IsInfoHeader(&coreHeader), 0);
  EXPECT_EQ(CDib::CountColors(&coreHeader), 16);
}

class BlitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(source.Create(30, 20), 1);
    Number(source);
    ASSERT_EQ(target.Create(40, 30), 1);
    // A background of 200 marks target pixels that a blit left alone. The expected copied values
    // in these tests stay below it.
    target.Fill(0, 0, 40, 30, 200);
  }
  CDib source, target;
};

TEST_F(BlitTest, OpaqueCopyLandsRowForRow) {
  ASSERT_EQ(source.Blit(&target, 5, 6, 2, 3, 10, 4, -1), 1);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 5 && x < 15 && y >= 6 && y < 10;
      // Undoes the shift of the copy: target (5, 6) shows source (2, 3), which holds 2 + 30 = 32.
      const uint8_t want = inside ? static_cast<uint8_t>((x - 5 + 2) + 10 * (y - 6 + 3)) : 200;
      ASSERT_EQ(PixelOf(target, x, y), want) << x << "," << y;
    }
  }
}

TEST_F(BlitTest, CutToTheDestinationClipRectangle) {
  target.SetClipRect(10, 5, 30, 25);
  // Starts 10 pixels left of the clip and 2 above it.
  ASSERT_EQ(source.Blit(&target, 0, 3, 0, 0, 20, 6, -1), 1);
  // The request covers columns 0 to 19 and rows 3 to 8; the clip leaves columns 10 to 19 and rows
  // 5 to 8. The checks sit on both sides of those edges.
  EXPECT_EQ(PixelOf(target, 9, 5), 200);
  EXPECT_EQ(PixelOf(target, 10, 5), 10 + 10 * 2);  // source moved 10 right, 2 down
  EXPECT_EQ(PixelOf(target, 19, 8), 19 + 10 * 5);
  EXPECT_EQ(PixelOf(target, 20, 5), 200);
  EXPECT_EQ(PixelOf(target, 10, 4), 200);
  EXPECT_EQ(PixelOf(target, 10, 9), 200);

  // Wholly outside the clip rectangle: nothing.
  EXPECT_EQ(source.Blit(&target, 0, 0, 0, 0, 10, 5, -1), 0);
  // Column 30 is the clip's exclusive right edge, so a blit that starts there has nothing left.
  EXPECT_EQ(source.Blit(&target, 30, 10, 0, 0, 5, 5, -1), 0);
}

TEST_F(BlitTest, ClipRectangleReadBackToPutItBackAfterADrawing) {
  int left = -1, top = -1, right = -1, bottom = -1;
  target.GetClipRect(&left, &top, &right, &bottom);
  EXPECT_EQ((std::vector<int>{left, top, right, bottom}),
            (std::vector<int>{0, 0, target.GetWidth(), target.GetHeight()}));

  target.SetClipRect(0, 0, target.GetWidth(), 3);  // only the top rows for a while
  ASSERT_EQ(source.Blit(&target, 0, 0, 0, 0, 10, 10, -1), 1);
  // Clip bottom 3 is exclusive: rows 0 to 2 were drawn and row 3 was not.
  EXPECT_EQ(PixelOf(target, 0, 3), 200);
  target.SetClipRect(left, top, right, bottom);
  ASSERT_EQ(source.Blit(&target, 0, 0, 0, 0, 10, 10, -1), 1);
  EXPECT_EQ(PixelOf(target, 0, 3), 0 + 10 * 3);

  int onlyBottom = 0;
  target.GetClipRect(nullptr, nullptr, nullptr, &onlyBottom);
  EXPECT_EQ(onlyBottom, bottom);
}

TEST_F(BlitTest, ClipRectangleLargerThanTheBitmapStillStopsAtItsEdges) {
  target.SetClipRect(-100, -100, 1000, 1000);
  ASSERT_EQ(source.Blit(&target, 35, 27, 0, 0, 10, 10, -1), 1);
  // Cut at the bitmap's edges to 5 x 3 pixels, so the corner (39, 29) shows source (4, 2).
  EXPECT_EQ(PixelOf(target, 39, 29), 4 + 10 * 2);
  ASSERT_EQ(source.Blit(&target, -3, -2, 0, 0, 10, 10, -1), 1);
  // Three columns and two rows fall off the top left, so (0, 0) shows source (3, 2), which is 23.
  EXPECT_EQ(PixelOf(target, 0, 0), 3 + 10 * 2);
}

TEST_F(BlitTest, SourceRectangleOutsideTheSourceCopiesNothing) {
  // A copy of the whole pixel block; comparing it at the end shows that none of the refused blits
  // wrote a byte.
  const std::vector<uint8_t> before(target.bits, target.bits + target.bitsSize);
  EXPECT_EQ(source.Blit(&target, 0, 0, 25, 0, 10, 5, -1), 0);  // past the right edge
  EXPECT_EQ(source.Blit(&target, 0, 0, 0, -1, 5, 5, -1), 0);   // above the top
  EXPECT_EQ(source.Blit(&target, 0, 0, 0, 18, 5, 5, -1), 0);   // below the bottom
  EXPECT_EQ(source.Blit(&target, 0, 0, -2, 0, 5, 5, -1), 0);   // left of the left edge
  EXPECT_EQ(source.Blit(&target, 0, 0, 0, 0, 0, 5, -1), 0);
  // A negative width passes the zero test in Blit and is refused by the cut, where right ends up
  // left of left.
  EXPECT_EQ(source.Blit(&target, 0, 0, 0, 0, -5, 5, -1), 0);
  EXPECT_EQ(source.Blit(nullptr, 0, 0, 0, 0, 5, 5, -1), 0);
  CDib empty;
  EXPECT_EQ(empty.Blit(&target, 0, 0, 0, 0, 5, 5, -1), 0);
  EXPECT_EQ(source.Blit(&empty, 0, 0, 0, 0, 5, 5, -1), 0);
  EXPECT_EQ(std::vector<uint8_t>(target.bits, target.bits + target.bitsSize), before);
}

TEST_F(BlitTest, KeyLeavesItsIndexTransparent) {
  source.Fill(0, 0, 30, 20, 5);
  // The square covers columns and rows 2 to 4, so (5, 5) is the first diagonal pixel past it and
  // keeps the target's 200.
  source.Fill(2, 2, 3, 3, 9);
  ASSERT_EQ(source.Blit(&target, 0, 0, 0, 0, 10, 10, 5 | kKeyFlag), 1);
  EXPECT_EQ(PixelOf(target, 0, 0), 200);
  EXPECT_EQ(PixelOf(target, 2, 2), 9);
  EXPECT_EQ(PixelOf(target, 5, 5), 200);
  // Only the low byte is the key: 0x105 with the flag is index 5 as well.
  ASSERT_EQ(source.Blit(&target, 10, 0, 0, 0, 10, 10, 0x105 | kKeyFlag), 1);
  EXPECT_EQ(PixelOf(target, 10, 0), 200);
  // -1 copies index 5 like any other.
  ASSERT_EQ(source.Blit(&target, 20, 0, 0, 0, 10, 10, -1), 1);
  EXPECT_EQ(PixelOf(target, 20, 0), 5);
  EXPECT_EQ(PixelOf(target, 22, 2), 9);
}

TEST_F(BlitTest, FillIsCutToTheClipRectangle) {
  target.SetClipRect(5, 5, 10, 10);
  // The colour is cut to its low byte, 0x34, and the 40 x 40 request to columns and rows 5 to 9.
  ASSERT_EQ(target.Fill(0, 0, 40, 40, 0x1234), 1);
  EXPECT_EQ(PixelOf(target, 5, 5), 0x34);
  EXPECT_EQ(PixelOf(target, 9, 9), 0x34);
  EXPECT_EQ(PixelOf(target, 4, 5), 200);
  EXPECT_EQ(PixelOf(target, 10, 9), 200);
  EXPECT_EQ(PixelOf(target, 9, 10), 200);
  // Wholly outside the clip rectangle, though inside the bitmap, so nothing is set and the result
  // is 0.
  EXPECT_EQ(target.Fill(20, 20, 5, 5, 1), 0);
  EXPECT_EQ(target.Fill(5, 5, 0, 5, 1), 0);
}

}  // namespace

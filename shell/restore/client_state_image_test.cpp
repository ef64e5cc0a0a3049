// The client-state image: written scrambled as a whole new file, read back
// only whole, and a failed write leaves the old file as it was.
#include "shell/restore/client_state_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/graphics/byte_scramble.h"

namespace {

// Exercises the image functions on real files, with a temporary working folder for each test.
// Pattern makes inputs that differ from byte to byte and by seed, so shifted or mixed-up content
// shows. FileBytes reads the file past the loader, which lets a test compare what is on disk
// separately from what LoadClientStateImage returns.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path, &bytes)) << path;
  return bytes;
}

TEST(ClientStateImageFile, IsWrittenScrambledAndReadBackPlain) {
  platform::ScopedWorkingFolder folder;
  const std::vector<uint8_t> plain = Pattern(300, 1);
  ASSERT_TRUE(SaveClientStateImage(".\\state.dat", plain.data(), plain.size()));

  const std::string bytes = FileBytes(folder.Path("state.dat"));
  ASSERT_EQ(bytes.size(), plain.size());
  // The scramble is checked byte by byte on disk, because a round trip alone would also pass if
  // neither function scrambled.
  for (size_t i = 0; i < plain.size(); ++i) {
    ASSERT_EQ(static_cast<uint8_t>(bytes[i]), ScrambleByte(plain[i])) << i;
  }
  std::vector<uint8_t> read(plain.size(), 0);
  ASSERT_TRUE(LoadClientStateImage(".\\STATE.DAT", read.data(), read.size()))
      << "the game's spelling of the name";
  EXPECT_EQ(read, plain);
}

TEST(ClientStateImageFile, AFileOfAnotherSizeOrNoneIsRefused) {
  platform::ScopedWorkingFolder folder;
  const std::vector<uint8_t> plain = Pattern(64, 3);
  const std::vector<uint8_t> untouched = Pattern(64, 99);
  // The buffer starts with a pattern of its own, so a refused load that wrote even part of the
  // file into it would show.
  std::vector<uint8_t> read = untouched;
  EXPECT_FALSE(LoadClientStateImage(".\\state.dat", read.data(), read.size())) << "no file";

  // 63 and 65 stand one byte either side of the wanted 64. For 65 and 4096 the loader's read fills
  // its 65-byte buffer, and 65 != 64 refuses both.
  for (size_t size : {size_t{0}, size_t{1}, size_t{63}, size_t{65}, size_t{4096}}) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> other = Pattern(size, 3);
    ASSERT_TRUE(SaveClientStateImage(".\\state.dat", other.data(), other.size()));
    EXPECT_FALSE(LoadClientStateImage(".\\state.dat", read.data(), read.size()));
    EXPECT_EQ(read, untouched) << "nothing of a refused file is taken";
  }
  ASSERT_TRUE(SaveClientStateImage(".\\state.dat", plain.data(), plain.size()));
  EXPECT_TRUE(LoadClientStateImage(".\\state.dat", read.data(), read.size()));
  EXPECT_EQ(read, plain);
}

// The new file goes beside the old one under a longer name; a name that
// leaves no room for that makes the write fail before the old file is
// touched.
TEST(ClientStateImageFile, AFailedWriteKeepsTheOldFile) {
  platform::ScopedWorkingFolder folder;
  const std::string name(250, 'c');
  const std::vector<uint8_t> old = Pattern(32, 5);
  // Saved under a short name and then renamed, since saving straight to the 250-character name is
  // the very step expected to fail.
  ASSERT_TRUE(SaveClientStateImage("old.dat", old.data(), old.size()));
  ASSERT_EQ(std::rename("old.dat", name.c_str()), 0);
  const std::string before = FileBytes(folder.Path(name));

  const std::vector<uint8_t> fresh = Pattern(32, 77);
  EXPECT_FALSE(SaveClientStateImage(name.c_str(), fresh.data(), fresh.size()));
  EXPECT_EQ(FileBytes(folder.Path(name)), before);
  std::vector<uint8_t> read(old.size(), 0);
  ASSERT_TRUE(LoadClientStateImage(name.c_str(), read.data(), read.size()));
  EXPECT_EQ(read, old);

  // A folder that does not exist must also give false.
  EXPECT_FALSE(SaveClientStateImage(".\\no_folder\\state.dat", old.data(), old.size()));
}

}  // namespace

// The round-in-flight file: what is written reads back the same, every
// damaged or hostile file is refused with a reason, and no size field is
// trusted as an allocation.
#include "main_client/round_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/platform_test_support.h"
#include "shell/record/little_endian.h"

namespace {

namespace fs = std::filesystem;

// The tests build on this value. Nearly every field is filled, so a field lost in encoding would
// show. The name must stay eight characters long: the damage test counts on the checkpoint's size
// standing at offset 12 + 4 + 8 = 24.
RoundInFlight Sample() {
  RoundInFlight kept;
  kept.game = "baccarat";
  Checkpoint& checkpoint = kept.round.checkpoint;
  checkpoint.gameCode = "BA";
  checkpoint.recvJustInit = 1;
  checkpoint.sendAllocated = SEND_BUSY;
  checkpoint.sendText = "command=DEALANSWER&answer=ok";
  checkpoint.balance = 2975;
  checkpoint.record.assign(300, 7);
  kept.round.packets = {"command=CLIENTINITANSWER&answer=ok", "command=BEGINPLAYANSWER&answer=ok"};
  kept.round.presses = {{6, 4, 0}, {11, 4, 0.5f}};
  kept.round.clientTextWaits = true;
  kept.round.waitingClientText = "command=ENDPLAY&BTN=14&STE=14&VAL=0.000000";
  return kept;
}

bool Decodes(const std::vector<uint8_t>& bytes, RoundInFlight* out, std::string* error) {
  return DecodeRoundInFlight(bytes.data(), bytes.size(), out, error);
}

TEST(RoundFile, WhatIsWrittenReadsBackTheSame) {
  for (bool waits : {false, true}) {
    RoundInFlight kept = Sample();
    kept.round.clientTextWaits = waits;
    // A round without a waiting text carries an empty one, just as RoundTracker::RoundToSave fills
    // it, so this half also covers the zero-length text at the end.
    if (!waits) kept.round.waitingClientText.clear();
    RoundInFlight read;
    std::string error;
    ASSERT_TRUE(Decodes(EncodeRoundInFlight(kept), &read, &error)) << error;
    EXPECT_EQ(read.game, kept.game);
    EXPECT_EQ(read.round.packets, kept.round.packets);
    EXPECT_EQ(read.round.presses, kept.round.presses);
    EXPECT_EQ(read.round.clientTextWaits, waits);
    EXPECT_EQ(read.round.waitingClientText, kept.round.waitingClientText);
    EXPECT_EQ(read.round.checkpoint.balance, 2975);
    // The db_savef it gives is the one the kept round gives.
    EXPECT_EQ(SavedRoundImage(read.round), SavedRoundImage(kept.round));
  }
}

TEST(RoundFile, EveryCutAndEveryDamageIsRefused) {
  const std::vector<uint8_t> good = EncodeRoundInFlight(Sample());
  RoundInFlight read;
  std::string error;
  // The loop starts at no bytes at all and stops one short of the full size, since the whole file
  // is the one prefix that must decode.
  for (size_t size = 0; size < good.size(); ++size) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + size);
    EXPECT_FALSE(Decodes(cut, &read, &error)) << size;
  }
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  EXPECT_FALSE(Decodes(longer, &read, &error));
  // The reason is checked as well as the refusal, so that the extra byte is what was refused and
  // not some other field.
  EXPECT_NE(error.find("after the end"), std::string::npos) << error;

  struct Damage {
    const char* what;
    size_t at;
    uint32_t value;
  };
  // Offsets: tag 0, version 8, name size 12, name 16 ("baccarat"), then the
  // checkpoint's size at 24.
  const Damage damages[] = {
      {"the tag", 0, 0x4e534358},
      {"the version", 8, 2},
      {"an empty name", 12, 0},
      {"a name size past the end", 12, 0xfffffff0},
      {"a checkpoint size past the end", 24, 0x7fffffff},
      {"a checkpoint cut inside", 24, 40},
  };
  for (const Damage& damage : damages) {
    std::vector<uint8_t> bad = good;
    // Four bytes of a fresh copy are overwritten, so the damages don't add up. The size 0xfffffff0
    // is chosen to catch a 32-bit sum: with the name's offset 16 it would wrap to 0 and seem to
    // fit. The size 40 is less than the 300-byte record inside the block.
    PutU32(bad.data() + damage.at, damage.value);
    EXPECT_FALSE(Decodes(bad, &read, &error)) << damage.what;
  }
  // A count of texts or presses far beyond what the bytes could hold.
  RoundInFlight empty = Sample();
  // With the lists and the text empty, the file ends in four u32 fields of fixed place, which is
  // what makes the offset below right.
  empty.round.packets.clear();
  empty.round.presses.clear();
  empty.round.clientTextWaits = false;
  empty.round.waitingClientText.clear();
  std::vector<uint8_t> bytes = EncodeRoundInFlight(empty);
  const size_t tail = bytes.size() - 16;  // packets, presses, flag, text size
  for (size_t field : {tail, tail + 4}) {
    std::vector<uint8_t> bad = bytes;
    // Only 12 and 8 bytes follow the two counts. Presses of 12 bytes each would need about 51
    // billion bytes, so the count has to be held against the bytes left before memory is reserved.
    PutU32(bad.data() + field, 0xffffffffu);
    EXPECT_FALSE(Decodes(bad, &read, &error)) << field;
  }
  std::vector<uint8_t> flag = bytes;
  PutU32(flag.data() + tail + 8, 2);
  EXPECT_FALSE(Decodes(flag, &read, &error));
}

TEST(RoundFile, TheFileIsWrittenReadAndRemoved) {
  platform::ScopedWorkingFolder folder;
  const std::string path = RoundFilePathFor("wallet");
  EXPECT_EQ(path, "wallet.round");
  RoundInFlight read;
  std::string error;
  EXPECT_EQ(ReadRoundFile(path, &read, &error), RoundFileRead::None);
  ASSERT_TRUE(WriteRoundFile(path, Sample()));
  ASSERT_EQ(ReadRoundFile(path, &read, &error), RoundFileRead::Read) << error;
  EXPECT_EQ(read.round.packets, Sample().round.packets);
  EXPECT_TRUE(RemoveRoundFile(path));
  EXPECT_EQ(ReadRoundFile(path, &read, &error), RoundFileRead::None);

  // The stream is a temporary, closed at the end of this statement, so the text is in the file
  // before the next line reads it.
  std::ofstream(path) << "not a round";
  EXPECT_EQ(ReadRoundFile(path, &read, &error), RoundFileRead::Bad);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  // The name must be free before a folder can take it.
  fs::remove(path);
  fs::create_directory(path);
  EXPECT_EQ(ReadRoundFile(path, &read, &error), RoundFileRead::Bad);
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace

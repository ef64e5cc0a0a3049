// The name-first server record of the card games through the shell's
// ServerInit, ServerStart and GameServerLoad, and the error names of the
// failed answers.
#include "shell/kits/name_first_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/record/little_endian.h"
#include "shell/record/record_file_test_support.h"

namespace {

using record_file_test::RecordFileBytes;
using record_file_test::TempWorkDir;

const ServerRecordLayout kPaiGow = NameFirstLayout(312, "PGDATA");
const ServerRecordLayout kBaccarat = NameFirstLayout(160, "BADATA");
const ServerRecordLayout kVideoPoker = NameFirstLayout(552, "VPDATA", 544);

std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : platform::RecordedBoxes()) texts.push_back(box.title + "|" + box.text);
  return texts;
}

class GameServerBTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ClearRecordedBoxes(); }
  void TearDown() override {
    for (uint8_t* record : records) ServerDelete(record);
  }
  uint8_t* Make(const ServerRecordLayout& layout, const char* code) {
    uint8_t* record = ServerInit(layout, code);
    records.push_back(record);
    return record;
  }
  std::vector<uint8_t*> records;
};

TEST_F(GameServerBTest, InitPutsTheCodeFirstAndZeroesTheRest) {
  uint8_t* record = Make(kPaiGow, "PG");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record[0], 'P');
  EXPECT_EQ(record[1], 'G');
  EXPECT_EQ(record[2], 0);
  EXPECT_EQ(GetI32(record + kNameFirstStateOffset), 0);
  for (size_t i = 2; i < kPaiGow.size; ++i) ASSERT_EQ(record[i], 0) << "byte " << i;
  EXPECT_TRUE(platform::RecordedBoxes().empty());

  // Video Poker's state word sits at the end; its name is still first.
  uint8_t* poker = Make(kVideoPoker, "VP");
  EXPECT_STREQ(ServerGameName(poker, kVideoPoker), "VP");
  EXPECT_EQ(GetI32(poker + 544), 0);
}

TEST_F(GameServerBTest, CodeOfFifteenIsKeptSixteenIsReportedAndLeftOut) {
  const std::string fifteen(15, 'q');
  uint8_t* kept = Make(kBaccarat, fifteen.c_str());
  EXPECT_EQ(std::string(ServerGameName(kept, kBaccarat)), fifteen);
  EXPECT_EQ(kept[15], 0);  // the NUL ends inside the field, before the state
  EXPECT_EQ(GetI32(kept + kNameFirstStateOffset), 0);
  EXPECT_TRUE(platform::RecordedBoxes().empty());

  const std::string sixteen(16, 'r');
  uint8_t* left = Make(kBaccarat, sixteen.c_str());
  ASSERT_NE(left, nullptr);
  for (size_t i = 0; i < kBaccarat.size; ++i) ASSERT_EQ(left[i], 0) << "byte " << i;
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"INFO|Playback error: error: 0 Userid: 0 Game: " + sixteen +
                                      ", dbindex: 0\nServerInit: gameName inputstring to long"}));
}

TEST_F(GameServerBTest, StartWithoutSavedRoundKeepsStateZero) {
  TempWorkDir folder;
  uint8_t* record = Make(kBaccarat, "BA");
  EXPECT_EQ(ServerStart(record, kBaccarat, nullptr, 1), 0);
  EXPECT_EQ(GetI32(record + kNameFirstStateOffset), 0);
  EXPECT_STREQ(ServerGameName(record, kBaccarat), "BA");
}

TEST_F(GameServerBTest, LoadTakesTheSavedImageWithItsHead) {
  TempWorkDir folder;
  std::vector<uint8_t> saved(kBaccarat.size);
  for (size_t i = 0; i < saved.size(); ++i) saved[i] = static_cast<uint8_t>(i * 5 + 3);
  std::memset(saved.data(), 0, kGameNameSize);
  std::memcpy(saved.data(), "BA", 2);
  PutI32(saved.data() + kNameFirstStateOffset, 11);

  RecordFileBytes().Add(1, "BA", "BADATA", 0, saved).Write();
  uint8_t* record = Make(kBaccarat, "BA");
  EXPECT_EQ(GameServerLoad(record, kBaccarat, 1, "BA"), DB_OK);
  EXPECT_EQ(std::vector<uint8_t>(record, record + kBaccarat.size), saved);

  // The name is read at the front: a record whose code stands behind the
  // state (the state-first head) is refused.
  std::vector<uint8_t> stateFirst(kBaccarat.size, 0);
  PutI32(stateFirst.data(), 11);
  std::memcpy(stateFirst.data() + 4, "BA", 2);
  RecordFileBytes().Add(1, "BA", "BADATA", 0, stateFirst).Write();
  uint8_t* other = Make(kBaccarat, "BA");
  EXPECT_EQ(GameServerLoad(other, kBaccarat, 1, "BA"), DB_INVALID_DATA_ERR);
  EXPECT_STREQ(ServerGameName(other, kBaccarat), "BA");
  EXPECT_EQ(GetI32(other + kNameFirstStateOffset), 0);
}

TEST(DbErrorNameTest, NamesMinusEightToMinusOneOnly) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {-1, "DB_INVALID_DATA_ERR"},       {-2, "DB_NOT_UNIQUE_ERR"},
      {-3, "DB_CUSTOMER_NOT_FOUND_ERR"}, {-4, "DB_INVALID_CONTENT_ERR"},
      {-5, "DB_NO_CREDITCARD_ERR"},      {-6, "DB_ACCOUNT_NOT_ZERO_ERR"},
      {-7, "DB_INVALID_CARD_ERR"},       {-8, "DB_NOT_ENOUGH_MONEY_ERR"},
      {-16, "UNKNOWN DB ERROR"},         {-18, "UNKNOWN DB ERROR"},
      {0, "UNKNOWN DB ERROR"},           {-9, "UNKNOWN DB ERROR"},
  };
  for (const auto& c : cases) EXPECT_STREQ(DbErrorName(c.code), c.name) << c.code;
}

}  // namespace

// Making a server record and loading a saved one from db_savef.
#include "shell/kits/game_server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/record/record_file_test_support.h"

namespace {

using record_file_test::Bytes;
using record_file_test::RecordFileBytes;
using record_file_test::TempWorkDir;

// Craps keeps the state first and the name behind it; a game may keep them
// anywhere in its record.
const ServerRecordLayout kCraps = {1112, 0, 4, "CRDATA"};
const ServerRecordLayout kNameInside = {160, 120, 40, "BADATA"};

std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : platform::RecordedBoxes()) texts.push_back(box.title + "|" + box.text);
  return texts;
}

class GameServerTest : public ::testing::Test {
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
  // A saved record of the layout's size: every byte its offset's low bits,
  // with the given name and state in their places.
  static std::vector<uint8_t> Saved(const ServerRecordLayout& layout, const std::string& name,
                                    int32_t state, size_t size) {
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 7 + 1);
    if (layout.gameNameOffset + kGameNameSize <= size) {
      std::memset(data.data() + layout.gameNameOffset, 0, kGameNameSize);
      std::memcpy(data.data() + layout.gameNameOffset, name.data(),
                  std::min(name.size(), kGameNameSize));
    }
    if (layout.stateOffset + 4 <= size) std::memcpy(data.data() + layout.stateOffset, &state, 4);
    return data;
  }

  TempWorkDir folder;
  std::vector<uint8_t*> records;
};

TEST_F(GameServerTest, InitZeroesTheRecordAndNamesIt) {
  for (const ServerRecordLayout& layout : {kCraps, kNameInside}) {
    uint8_t* record = Make(layout, "BA");
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(ServerGameName(record, layout), "BA");
    size_t nonZero = 0;
    for (size_t i = 0; i < layout.size; ++i) nonZero += record[i] != 0;
    EXPECT_EQ(nonZero, 2u);
  }
  EXPECT_TRUE(platform::RecordedBoxes().empty());
}

TEST_F(GameServerTest, InitTakesFifteenCharactersButNotSixteen) {
  const std::string fifteen(15, 'x');
  EXPECT_EQ(std::string(ServerGameName(Make(kCraps, fifteen.c_str()), kCraps)), fifteen);
  EXPECT_TRUE(platform::RecordedBoxes().empty());

  const std::string sixteen(16, 'y');
  uint8_t* record = Make(kCraps, sixteen.c_str());
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(ServerGameName(record, kCraps), "");
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"INFO|Playback error: error: 0 Userid: 0 Game: " + sixteen +
                                      ", dbindex: 0\nServerInit: gameName inputstring to long"}));
}

TEST_F(GameServerTest, LoadCopiesTheWholeSavedRecord) {
  for (const ServerRecordLayout& layout : {kCraps, kNameInside}) {
    const std::vector<uint8_t> saved = Saved(layout, "CR", 17, layout.size);
    RecordFileBytes()
        .Add(1, "CR", layout.recordKey, 1, std::vector<uint8_t>(layout.size, 0xAA))
        .Add(1, "CR", layout.recordKey, 0, saved)
        .Write();
    uint8_t* record = Make(layout, "CR");
    EXPECT_EQ(GameServerLoad(record, layout, 1, "CR"), DB_OK);
    EXPECT_EQ(std::memcmp(record, saved.data(), layout.size), 0);
  }
  EXPECT_TRUE(platform::RecordedBoxes().empty());
}

TEST_F(GameServerTest, RefusedLoadLeavesTheRecordAsItWas) {
  const std::string sizeText =
      "INFO|Playback error: error: 0 Userid: 1 Game: CR, dbindex: 0\n"
      "GameServerLoad: size of data read is invalid (trying to load game data)";
  const std::string nameText =
      "INFO|Playback error: error: 0 Userid: 1 Game: CR, dbindex: 0\n"
      "GameServerLoad: game name of data read is invalid (trying to load game data)";
  const struct {
    const char* what;
    std::vector<uint8_t> data;
    std::string box;
  } cases[] = {
      {"one byte short", Saved(kCraps, "CR", 3, kCraps.size - 1), sizeText},
      {"one byte long", Saved(kCraps, "CR", 3, kCraps.size + 1), sizeText},
      {"another game's name", Saved(kCraps, "BJ", 3, kCraps.size), nameText},
      {"name without NUL", Saved(kCraps, std::string(16, 'C'), 3, kCraps.size), nameText},
  };
  for (const auto& c : cases) {
    platform::ClearRecordedBoxes();
    RecordFileBytes().Add(1, "CR", "CRDATA", 0, c.data).Write();
    uint8_t* record = Make(kCraps, "CR");
    const std::vector<uint8_t> before(record, record + kCraps.size);
    EXPECT_EQ(GameServerLoad(record, kCraps, 1, "CR"), DB_INVALID_DATA_ERR) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(record, record + kCraps.size), before) << c.what;
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{c.box})) << c.what;
  }
}

TEST_F(GameServerTest, LoadReportsTheRecordFileError) {
  RecordFileBytes().Add(1, "CR", "CSDATA", 0, std::vector<uint8_t>(kCraps.size, 1)).Write();
  uint8_t* record = Make(kCraps, "CR");
  EXPECT_EQ(GameServerLoad(record, kCraps, 1, "CR"), DB_NO_RECORD_ERR);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "INFO|Playback error: error: -18 Userid: 1 Game: CR, dbindex: 0\n"
                            "GameServerLoad: dbRead returned error (trying to load game data)"}));
  EXPECT_STREQ(ServerGameName(record, kCraps), "CR");
}

TEST_F(GameServerTest, StartWithoutSavedRoundLeavesStateZero) {
  uint8_t* record = Make(kCraps, "CR");
  EXPECT_EQ(ServerStart(record, kCraps, nullptr, 1), 0);
  int32_t state = -1;
  std::memcpy(&state, record + kCraps.stateOffset, 4);
  EXPECT_EQ(state, 0);
  EXPECT_STREQ(ServerGameName(record, kCraps), "CR");
}

}  // namespace

// The presses read from a client's text, and db_savef as the game reads it.
#include "main_client/saved_round.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform_test_support.h"
#include "shell/account/account.h"
#include "shell/record/little_endian.h"
#include "shell/record/record_file.h"

namespace {

// Checks the press reader against a table of texts, and the saved round by writing db_savef and
// reading single records back through dbRead. The file tests start from Sample, some with fields
// changed, call Write and compare what Read finds with bytes built by Text and I32. Read keeps the
// return code beside the data, so a record that must be absent is checked by its DB_NO_RECORD_ERR.
TEST(ButtonPresses, TriplesAreReadInOrderUntilTheFirstBadOne) {
  using P = ButtonPress;
  const struct {
    const char* text;
    std::vector<ButtonPress> presses;
  } cases[] = {
      {"command=ROLL&BTN=7&STE=3&VAL=0.000000&BTN=12&STE=3&VAL=0.000000",
       {P{7, 3, 0}, P{12, 3, 0}}},
      {"command=ROLL", {}},
      {"command=ROLL&BTN=abc&STE=3&VAL=0.000000&BTN=1&STE=1&VAL=0", {}},
      {"BTN=1&STE=2&VAL=0.5&BTN=x&STE=1&VAL=1&BTN=3&STE=3&VAL=3", {P{1, 2, 0.5f}}},
      {"BTN=1&STE=2", {}},                                  // incomplete
      {"BTN=1&STE=2&VAL=", {}},                             // no value
      {"BTN=5&MORE=1&STE=6&X=2&VAL=2.5", {P{5, 6, 2.5f}}},  // each tag looked for onwards
      {"btn=5&ste=6&val=1", {P{5, 6, 1}}},                  // names without regard to case
      {"BTN=+12&STE=-3&VAL=1e1", {P{12, -3, 10}}},
      {"BTN=12abc&STE=3x&VAL=0.25y", {P{12, 3, 0.25f}}},           // a leading number is enough
      {"BTN=10001&STE=10025&VAL=0.000000", {P{10001, 10025, 0}}},  // a pseudo press
      {"BTN=99999999999&STE=1&VAL=0", {}},                         // out of range
      {"VAL=1&STE=2&BTN=3", {}},                                   // no STE after the BTN
  };
  // The text is printed on a mismatch because the cases share this one line and could not be told
  // apart otherwise.
  for (const auto& c : cases) EXPECT_EQ(ReadButtonPresses(c.text), c.presses) << c.text;
}

// One record of the file in the working folder, as the game reads it.
struct Found {
  int code;
  std::vector<uint8_t> data;
};
// The game code defaults to the one Sample uses; a test that changes the code must pass its own.
Found Read(const char* key, int dbindex, const char* game = "CR") {
  uint8_t* data = nullptr;
  size_t size = 0;
  Found found{dbRead(1, game, key, dbindex, &data, &size), {}};
  // Copied out before the buffer is freed below. With any other code the data stays empty, and
  // free accepts the null pointer that data starts with.
  if (found.code == DB_OK) found.data.assign(data, data + size);
  std::free(data);
  return found;
}

// The expected bytes of a saved text, its NUL included, because the writer stores size() + 1
// bytes.
std::vector<uint8_t> Text(const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}
// Tests compare the whole vector, so a record of the wrong length fails just as a wrong value
// does.
std::vector<uint8_t> I32(int32_t value) {
  std::vector<uint8_t> bytes(4);
  PutI32(bytes.data(), value);
  return bytes;
}

// A round with nothing held in either direction and, by default, no waiting client text. The flag
// is therefore 2 and "COMM" 0 and 1 are absent unless a test changes these fields.
SavedRound Sample() {
  SavedRound round;
  round.checkpoint.gameCode = "CR";
  round.checkpoint.recvJustInit = 0;
  round.checkpoint.sendAllocated = SEND_FREE;
  round.checkpoint.recvAllocated = RECV_EMPTY;
  round.checkpoint.wantToSleep = 1;
  round.checkpoint.balance = 2990;
  // A uniform fill of a known length, enough to show that the record comes back whole.
  round.checkpoint.record.assign(1112, 0x5A);
  round.packets = {"command=CLIENTINITANSWER&answer=ok", "command=BEGINPLAYANSWER&answer=ok"};
  // 1.5 has an exact binary form, so the value read back can be compared with plain equality.
  round.presses = {{7, 3, 0}, {10001, 10025, 1.5f}};
  return round;
}

class SavedRoundFile : public ::testing::Test {
 protected:
  // ASSERT_TRUE can only be used in a function that returns void, so the check sits in this helper
  // and returns nothing.
  void Write(const SavedRound& round) {
    ASSERT_TRUE(WriteDbFile("db_savef", SavedRoundImage(round)));
  }
  // GoogleTest builds a new fixture object for each test, so this member lives for one test only.
  platform::ScopedWorkingFolder folder;
};

TEST_F(SavedRoundFile, HoldsEveryRecordTheGameReads) {
  Write(Sample());
  char name[32] = {};
  ASSERT_EQ(dbGetGameName(1, name), DB_OK);
  EXPECT_STREQ(name, "CR");

  EXPECT_EQ(Read("EXISTANCEFLAG", 0).data, I32(2));
  EXPECT_EQ(Read("COMM", 0).code, DB_NO_RECORD_ERR) << "no outgoing message held";
  EXPECT_EQ(Read("COMM", 1).code, DB_NO_RECORD_ERR) << "no received message held";
  EXPECT_EQ(Read("COMM", 2).data, I32(0));
  EXPECT_EQ(Read("COMM", 3).data, I32(SEND_FREE));
  EXPECT_EQ(Read("COMM", 4).data, I32(RECV_EMPTY));
  EXPECT_EQ(Read("COMM", 5).data, I32(1));
  EXPECT_EQ(Read("NUMBTNS", 0).data, I32(2));
  const Found first = Read("BTNLOG", 0);
  ASSERT_EQ(first.data.size(), 12u);
  EXPECT_EQ(GetI32(&first.data[0]), 7);
  EXPECT_EQ(GetI32(&first.data[4]), 3);
  EXPECT_EQ(GetF32(&first.data[8]), 0.0f);
  const Found second = Read("BTNLOG", 1);
  ASSERT_EQ(second.data.size(), 12u);
  EXPECT_EQ(GetI32(&second.data[0]), 10001);
  EXPECT_EQ(GetI32(&second.data[4]), 10025);
  EXPECT_EQ(GetF32(&second.data[8]), 1.5f);
  // Two presses take the indices 0 and 1, so index 2 must not exist. The same holds for the
  // packets below.
  EXPECT_EQ(Read("BTNLOG", 2).code, DB_NO_RECORD_ERR);
  EXPECT_EQ(Read("NUMPCKS", 0).data, I32(2));
  for (int i = 0; i < 2; ++i) {
    const Found packet = Read("PKTLOG", i);
    const std::vector<uint8_t> text = Text(Sample().packets[i]);
    // The second packet has 33 characters: 34 bytes with its NUL, and 38 with the size word in
    // front.
    ASSERT_EQ(packet.data.size(), 4 + text.size()) << i;
    EXPECT_EQ(GetU32(packet.data.data()), text.size()) << i;
    EXPECT_EQ(std::vector<uint8_t>(packet.data.begin() + 4, packet.data.end()), text) << i;
  }
  EXPECT_EQ(Read("PKTLOG", 2).code, DB_NO_RECORD_ERR);
  EXPECT_EQ(Read("CRDATA", 0).data, std::vector<uint8_t>(1112, 0x5A));
  EXPECT_EQ(Read("removeflag", 1).code, DB_NO_RECORD_ERR) << "the main client never settles";
}

// Covers both sources of "COMM" 1: first the checkpoint's own received text, then the waiting
// client text that takes its place.
TEST_F(SavedRoundFile, HeldMessagesAndAWaitingClientText) {
  SavedRound held = Sample();
  held.checkpoint.sendAllocated = SEND_BUSY;
  held.checkpoint.sendText = "command=ROLLANSWER&answer=ok";
  held.checkpoint.recvAllocated = RECV_HELD;
  held.checkpoint.recvText = "command=NOTE";
  Write(held);
  EXPECT_EQ(Read("EXISTANCEFLAG", 0).data, I32(2));
  EXPECT_EQ(Read("COMM", 0).data, Text("command=ROLLANSWER&answer=ok"));
  EXPECT_EQ(Read("COMM", 1).data, Text("command=NOTE"));
  EXPECT_EQ(Read("COMM", 3).data, I32(SEND_BUSY));
  EXPECT_EQ(Read("COMM", 4).data, I32(RECV_HELD));

  // The client's text waits: the replay drops its copy, so the channel is
  // saved holding it, just received.
  SavedRound waiting = Sample();
  waiting.clientTextWaits = true;
  waiting.waitingClientText = "command=ENDPLAY&BTN=4&STE=9&VAL=0.000000";
  Write(waiting);
  EXPECT_EQ(Read("EXISTANCEFLAG", 0).data, I32(1));
  // The first half of this test saved an outgoing text under this key. Its absence now shows that
  // the second Write replaced the file instead of adding to it.
  EXPECT_EQ(Read("COMM", 0).code, DB_NO_RECORD_ERR);
  EXPECT_EQ(Read("COMM", 1).data, Text("command=ENDPLAY&BTN=4&STE=9&VAL=0.000000"));
  // The sample's own value is 0, so the 1 can only come from the waiting text.
  EXPECT_EQ(Read("COMM", 2).data, I32(1));
  EXPECT_EQ(Read("COMM", 3).data, I32(SEND_FREE));
  EXPECT_EQ(Read("COMM", 4).data, I32(RECV_HELD));
}

TEST_F(SavedRoundFile, NoPressesStillSavesTheirCount) {
  SavedRound round = Sample();
  round.presses.clear();
  // Another code changes both the game on each record and the key of the server record, here
  // "TGDATA".
  round.checkpoint.gameCode = "TG";
  round.checkpoint.record = {1, 2, 3};
  Write(round);
  EXPECT_EQ(Read("NUMBTNS", 0, "TG").data, I32(0));
  EXPECT_EQ(Read("BTNLOG", 0, "TG").code, DB_NO_RECORD_ERR);
  EXPECT_EQ(Read("TGDATA", 0, "TG").data, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(Read("EXISTANCEFLAG", 0).code, DB_NO_RECORD_ERR) << "every record is the game's own";
}

}  // namespace

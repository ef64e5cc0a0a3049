// The Craps client-state file: its layout field by field, the scramble, the
// round trip through ".\crdata.dat", the records it refuses, and the client
// loading it when a restored round's "BEGINPLAYANSWER" arrives.
#include "games/craps/craps_client_state_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "games/craps/craps_chips.h"
#include "games/craps/craps_client_test_support.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/graphics/byte_scramble.h"
#include "shell/comm/comm.h"
#include "shell/record/little_endian.h"
#include "shell/restore/playback.h"
#include "shell/restore/restore.h"
#include "tests/server_harness/server_harness.h"

namespace craps {
namespace {

// Names the file that SaveClientState writes as ".\crdata.dat". The path is relative, so the
// working folder in force decides which file the tests read and spoil.
constexpr const char* kFile = "crdata.dat";
using State = CrapsClientState;

// A record as it stands at the start of a round with a point of 6: a
// Passline with odds, a come bet moved to 8, a Place bet, the $25 chip.
CrapsClientState* NewRoundStart() {
  // The caller owns the record and gets null when none could be made, so every test asserts it
  // before use. The fields must agree with one another, because the reader refuses a record whose
  // parts contradict each other.
  CrapsClientState* s = NewCrapsClientState();
  if (!s) return nullptr;
  s->state = State::kBeginPlay;
  s->stake[0] = 10;
  s->stake[1] = 20;
  s->stake[8] = 5;  // Come Point 8
  s->stake[35] = 12;
  // Results hold either an amount or a negative code. In the "BETDATA" texts of the client tests,
  // -1 goes with a bet that stays and -2 with a lost one.
  s->result[0] = -1;
  s->result[8] = -1;
  s->result[32] = 15;
  s->result[57] = -2;
  s->previousStake[0] = 10;
  s->previousStake[4] = 5;
  s->erasedHeight = 2;
  s->die1 = 2;
  s->die2 = 4;
  s->previousDie1 = 1;
  s->previousDie2 = 1;
  // Must keep index, chip value and removal in step: index 2 gives 25 and -25, which the layout
  // test finds at offsets 872, 1136 and 1140. The reader refuses a record where they differ.
  SetChip(s, 2);
  // Both balances are whole cents and exact in binary, so they can be compared without tolerance
  // after the round trip.
  s->money = 2987.5;
  s->moneyAtBegin = 2990.25;
  s->minBet = 5;
  s->maxBet = 500;
  s->maxTable = 500;
  s->maxOdds = 3;
  s->minBetProp = 2;
  s->anyCraps = 65;
  s->threeOrElevenCraps = 35;
  s->twoOrTwelveCraps = 17;
  s->fourOrTenCraps = 65;
  s->sixOrEightCraps = 50;
  s->winTotal = 15;
  s->lossTotal = 0;
  // The sum of the four stakes: 10 + 20 + 5 + 12 = 47.
  s->totalBet = 47;
  // Come-out and point exclude each other. The flag is 0 with the point 6, while the pair from
  // before the roll is 1 with 0. The dice 2 and 4 are the roll that set this point.
  s->comeOut = 0;
  s->comeOutBeforeRoll = 1;
  s->point = 6;
  s->pointBeforeRoll = 0;
  s->comePoint[8] = 1;
  s->dontComePoint[10] = 1;
  s->comeMoveAmount = 5;
  // A spot is an index into the stakes: 8 is the come point whose stake of 5 is set above. The
  // reader refuses a spot such as 20 here, which belongs to a don't-come point.
  s->comeMoveSpot = 8;
  s->workingPlace = 1;
  s->workingHardways = 1;
  s->puckPhase = 0;
  // The puck's box is one less than the point's number, so point 6 gives box 5. Box 6 would be
  // that of the 7 and is refused.
  s->puckPoint = 5;
  std::snprintf(s->text, sizeof s->text, "%s", "server text");
  return s;
}

// Releases through DeleteClientState, the counterpart of NewCrapsClientState. A plain delete would
// skip its other work, such as setting the global crapsClient back to null.
struct Deleter {
  void operator()(CrapsClientState* s) const { DeleteClientState(s); }
};
using Record = std::unique_ptr<CrapsClientState, Deleter>;

// Every field but the two memory references.
void ExpectSameFields(const CrapsClientState& a, const CrapsClientState& b) {
  // Works on copies so that the references can be blanked without touching the records. The
  // comparison is of raw bytes, so it also covers fields that no test names, and any padding.
  CrapsClientState x = a, y = b;
  x.errorText = y.errorText = nullptr;
  x.heapText = y.heapText = nullptr;
  EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0);
}

// The offsets are written out as numbers instead of being taken from the struct, so reordering
// fields in the record or the writer shows up here. Stakes start at 12, results at 292 and
// previous stakes at 572, four bytes each: stake 35 stands at 12 + 140.
TEST(ClientStateImage, FieldsStandAtTheirOffsets) {
  Record s(NewRoundStart());
  ASSERT_TRUE(s);
  uint8_t image[kClientStateFileSize];
  WriteClientStateImage(*s, image);
  // The two point tables count differently. Come point n stands at 1020 + 4 * (n - 1), so 8 is at
  // 1048, while don't-come point n stands at 1064 + 4 * n, so 10 is at 1104.
  struct I32 {
    size_t offset;
    int32_t value;
  } ints[] = {{0, 0},    {4, 3},    {856, 2},   {860, 4},    {864, 1},          {872, 2},
              {1004, 0}, {1008, 1}, {1012, 6},  {1016, 0},   {1020 + 4 * 7, 1}, {1064 + 40, 1},
              {1116, 5}, {1120, 8}, {1136, 25}, {1140, -25}, {1148, 0},         {1152, 1},
              {1160, 1}, {1164, 0}, {1168, 5},  {852, 2},    {1180, 0},         {1344, 0}};
  for (const I32& f : ints) EXPECT_EQ(GetI32(image + f.offset), f.value) << f.offset;
  struct F32 {
    size_t offset;
    float value;
  } floats[] = {{12, 10},  {16, 20},      {12 + 32, 5}, {12 + 140, 12}, {292, -1}, {292 + 128, 15},
                {572, 10}, {572 + 16, 5}, {992, 15},    {996, 0},       {1000, 47}};
  for (const F32& f : floats) EXPECT_EQ(GetF32(image + f.offset), f.value) << f.offset;
  struct F64 {
    size_t offset;
    double value;
  } doubles[] = {{896, 2987.5}, {904, 2990.25}, {912, 5},  {920, 500}, {928, 500}, {936, 3},
                 {944, 2},      {952, 65},      {960, 35}, {968, 17},  {976, 65},  {984, 50}};
  for (const F64& f : doubles) EXPECT_EQ(GetF64(image + f.offset), f.value) << f.offset;
  // The text buffer runs from 1184 for 160 bytes, up to offset 1344.
  EXPECT_STREQ(reinterpret_cast<const char*>(image + 1184), "server text");
}

TEST(ClientStateFile, SavedFileIsTheScrambledImageAndLoadsBack) {
  // Declared before the records so that it is destroyed after them, and the folder stays in force
  // for the whole test.
  platform::ScopedWorkingFolder folder;
  Record s(NewRoundStart());
  ASSERT_TRUE(s);
  ASSERT_EQ(SaveClientState(s.get()), 1);

  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(kFile, &bytes));
  ASSERT_EQ(bytes.size(), kClientStateFileSize);
  uint8_t plain[kClientStateFileSize];
  WriteClientStateImage(*s, plain);
  EXPECT_NE(std::memcmp(bytes.data(), plain, sizeof plain), 0) << "never the plain bytes";
  // Works in place on the string's own buffer. The unequal comparison before it shows that the
  // scramble changes the bytes, the equal one after it that nothing else was done to them.
  UnscrambleBytes(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
  EXPECT_EQ(std::memcmp(bytes.data(), plain, sizeof plain), 0);

  Record loaded(NewCrapsClientState());
  ASSERT_TRUE(loaded);
  // The image carries 0 for both references, so a load that copied them would lose the record's
  // own texts. The pointers are noted before the load and compared by address.
  const char* errorText = loaded->errorText;
  char* heapText = loaded->heapText;
  ASSERT_EQ(LoadClientState(loaded.get()), 1);
  ExpectSameFields(*loaded, *s);
  EXPECT_EQ(loaded->errorText, errorText) << "its own references stay";
  EXPECT_EQ(loaded->heapText, heapText);
}

TEST(ClientStateFile, AFileOfAnotherSizeOrNoneIsNotLoaded) {
  platform::ScopedWorkingFolder folder;
  Record s(NewRoundStart());
  ASSERT_TRUE(s);
  // A second record with the same contents serves as the reference for "unchanged", since s itself
  // is the target of each failing load.
  Record before(NewRoundStart());
  ASSERT_TRUE(before);
  EXPECT_EQ(LoadClientState(s.get()), 0) << "no file";

  ASSERT_EQ(SaveClientState(s.get()), 1);
  std::string whole;
  ASSERT_TRUE(platform::ReadWholeFile(kFile, &whole));
  // Both variants come from a file that loads, so the length is the one thing wrong with them:
  // 1351 and 1353 bytes against 1352.
  for (const std::string& bytes : {whole.substr(0, whole.size() - 1), whole + '\0'}) {
    SCOPED_TRACE(bytes.size());
    ASSERT_TRUE(platform::WriteFileAtomic(kFile, bytes.data(), bytes.size()));
    EXPECT_EQ(LoadClientState(s.get()), 0);
    ExpectSameFields(*s, *before);
  }
}

// One field of a sound image changed; each must be refused.
TEST(ClientStateImage, RefusesUnsoundRecords) {
  using Edit = std::function<void(uint8_t*)>;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // An edit works on the plain image, at the offsets of the layout test. Several edits put in a
  // value that is fine by itself and clash with another field: come-out 1 is refused because the
  // point is still 6, and chip value 100 because index 2 goes with 25.
  struct Case {
    const char* what;
    Edit edit;
  } cases[] = {
      {"state of another step", [](uint8_t* p) { PutI32(p + 4, State::kBetting); }},
      {"quit flag 2", [](uint8_t* p) { PutI32(p + 8, 2); }},
      {"stake not a number", [nan](uint8_t* p) { PutF32(p + 12, nan); }},
      {"negative stake", [](uint8_t* p) { PutF32(p + 12 + 4 * 40, -5); }},
      {"stake of a part of a cent", [](uint8_t* p) { PutF32(p + 16, 1.005f); }},
      {"result code -4", [](uint8_t* p) { PutF32(p + 292 + 4 * 3, -4); }},
      {"previous stake infinite",
       [](uint8_t* p) { PutF32(p + 572, std::numeric_limits<float>::infinity()); }},
      {"die 7", [](uint8_t* p) { PutI32(p + 856, 7); }},
      {"previous die -1", [](uint8_t* p) { PutI32(p + 868, -1); }},
      {"chip index 5", [](uint8_t* p) { PutI32(p + 872, 5); }},
      {"chip index beyond the selector", [](uint8_t* p) { PutI32(p + 872, 40); }},
      {"chip value not the chip's", [](uint8_t* p) { PutI32(p + 1136, 100); }},
      {"removal not the chip's", [](uint8_t* p) { PutI32(p + 1140, -5); }},
      {"balance infinite", [inf](uint8_t* p) { PutF64(p + 896, inf); }},
      {"balance below 0", [](uint8_t* p) { PutF64(p + 904, -1); }},
      {"limit of a part of a cent", [](uint8_t* p) { PutF64(p + 920, 500.001); }},
      {"negative total", [](uint8_t* p) { PutF32(p + 996, -3); }},
      {"come-out flag 3", [](uint8_t* p) { PutI32(p + 1008, 3); }},
      {"point 7", [](uint8_t* p) { PutI32(p + 1012, 7); }},
      {"point before the roll 11", [](uint8_t* p) { PutI32(p + 1016, 11); }},
      {"come-out with a point", [](uint8_t* p) { PutI32(p + 1004, 1); }},
      {"come point on 7", [](uint8_t* p) { PutI32(p + 1020 + 4 * 6, 1); }},
      {"don't-come point flag 2", [](uint8_t* p) { PutI32(p + 1064 + 16, 2); }},
      {"don't-come point on 0", [](uint8_t* p) { PutI32(p + 1064, 1); }},
      {"negative move", [](uint8_t* p) { PutI32(p + 1124, -5); }},
      {"come move to a don't-come point", [](uint8_t* p) { PutI32(p + 1120, 20); }},
      {"don't-come move outside the table", [](uint8_t* p) { PutI32(p + 1128, 70); }},
      {"working flag 2", [](uint8_t* p) { PutI32(p + 1156, 2); }},
      {"puck phase -1", [](uint8_t* p) { PutI32(p + 1164, -1); }},
      {"puck in an empty box", [](uint8_t* p) { PutI32(p + 1168, 6); }},
      {"roll request 9", [](uint8_t* p) { PutI32(p + 1172, 9); }},
      {"text without its end", [](uint8_t* p) { std::memset(p + 1184, 'x', 160); }},
  };
  Record sound(NewRoundStart());
  ASSERT_TRUE(sound);
  uint8_t image[kClientStateFileSize];
  WriteClientStateImage(*sound, image);
  // One target serves all cases. Since it must equal the fresh copy after each, a refused image
  // that had written even one field before failing would be caught.
  Record s(NewCrapsClientState());
  ASSERT_TRUE(s);
  const CrapsClientState fresh = *s;  // a plain copy: s keeps its own texts
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts again from the sound image, so its edit is the only fault and cannot hide
    // behind an earlier one.
    uint8_t bad[kClientStateFileSize];
    std::memcpy(bad, image, sizeof bad);
    c.edit(bad);
    EXPECT_FALSE(ReadClientStateImage(bad, sizeof bad, s.get()));
    ExpectSameFields(*s, fresh);
  }
  // Shows that the refusals above came from the edits and not from the base image. It has to
  // follow the loop, because it overwrites s, which the loop compares with the fresh copy.
  EXPECT_TRUE(ReadClientStateImage(image, sizeof image, s.get())) << "the sound record is read";
  EXPECT_FALSE(ReadClientStateImage(image, sizeof image - 1, s.get()));
  EXPECT_FALSE(ReadClientStateImage(nullptr, sizeof image, s.get()));
}

// ---------------------------------------------------------------------------
// The client reading the file while a restore replays its round
// ---------------------------------------------------------------------------

using harness::MessageText;

// Plays the server for a client under restore. SetUp connects the channel to a loopback link,
// Deliver hands it texts, and ReplayRoundStart takes the client to where it must read the file.
// Each test saves or spoils the file first and sets the global that marks the restore.
class RestoredRoundStart : public craps_test::ClientTable {
 protected:
  void SetUp() override {
    ClientTable::SetUp();
    comm_.Init("client.out", "client.in");
    comm_.link = &link_;
  }
  void TearDown() override {
    // The link is a member declared after the channel and so is destroyed before it; detaching it
    // here keeps the channel from holding a dead pointer.
    comm_.link = nullptr;
    // A global that outlives the fixture; left at 1 it would put later tests into restore mode.
    restoreMode = 0;
    ClientTable::TearDown();
  }
  void Deliver(const std::string& text) {
    // The length includes the terminating zero.
    ASSERT_EQ(comm_.ReceiveText(text.c_str(), text.size() + 1), 1);
  }
  // Steps until the client reaches the state (at most 40 frames).
  void RunTo(int state) {
    // Runs no frame if the state is already reached. The limit turns a stuck client into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 40 && s->state != state; ++i) CrapsClientProtocol(s, &comm_, 1);
    ASSERT_EQ(s->state, state);
  }
  // "CLIENTINIT" and "BEGINPLAY" answered as a replay would answer them.
  void ReplayRoundStart() {
    RunTo(State::kWaitInit);
    // clang-format off
    Deliver(MessageText({{"command", "CLIENTINITANSWER"}, {"answer", "ok"},
                         {"MONEYAMOUNT", "2987.500000"}, {"MINBET", "5.000000"},
                         {"MAXBET", "500.000000"}, {"MAXODDS", "3.000000"},
                         {"MAXTABLE", "500.000000"}, {"MINBETPROP", "2.000000"},
                         {"ANYCRAPS", "65.000000"}, {"THREEORELEVENCRAPS", "35.000000"},
                         {"TWOORTWELVECRAPS", "17.000000"}, {"FOURORTENCRAPS", "65.000000"},
                         {"SIXOREIGHTCRAPS", "50.000000"}}));
    // clang-format on
    RunTo(State::kSendBegin);
    // Handed over as soon as the client is about to send "BEGINPLAY". The balance equals the saved
    // record's money, and no stakes or point are carried, so those can come only from the file.
    Deliver(MessageText(
        {{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "2987.500000"}}));
  }

  platform::ScopedWorkingFolder folder_;
  CComm comm_;
  harness::LoopbackLink link_;
};

TEST_F(RestoredRoundStart, TheTableComesBackFromTheFile) {
  Record saved(NewRoundStart());
  ASSERT_TRUE(saved);
  ASSERT_EQ(SaveClientState(saved.get()), 1);
  restoreMode = 1;
  ReplayRoundStart();
  RunTo(State::kBetting);
  EXPECT_EQ(s->stake[0], 10.0f);
  EXPECT_EQ(s->stake[1], 20.0f);
  EXPECT_EQ(s->stake[8], 5.0f);
  EXPECT_EQ(s->point, 6);
  EXPECT_EQ(s->comeOut, 0);
  EXPECT_EQ(s->comePoint[8], 1);
  EXPECT_EQ(s->chipValue, 25);
  EXPECT_EQ(s->puckPoint, 5);
  EXPECT_STREQ(s->errorText, "No error") << "the client's own error text stays";
  EXPECT_EQ(BoxCount(), 0);
}

// A saved round is replayed at every start, also in a shown window: the
// replay's round start neither overwrites the file nor leaves it unread.
TEST_F(RestoredRoundStart, AReplayInTheShownWindowAlsoTakesTheTableFromTheFile) {
  Record saved(NewRoundStart());
  ASSERT_TRUE(saved);
  ASSERT_EQ(SaveClientState(saved.get()), 1);
  std::string before;
  ASSERT_TRUE(platform::ReadWholeFile(kFile, &before));
  // Restore mode is off here, so the playback flag alone has to make the client read the file.
  restoreMode = 0;
  btnPlaybackClient.playing = 1;
  ReplayRoundStart();
  RunTo(State::kBetting);
  // Cleared before the assertions that can leave the test, so a failure does not carry the global
  // into later tests.
  btnPlaybackClient.playing = 0;
  std::string after;
  ASSERT_TRUE(platform::ReadWholeFile(kFile, &after));
  // Compared as a bool, which keeps the binary contents out of a failure message.
  EXPECT_TRUE(after == before) << "the file of the interrupted round stays";
  EXPECT_EQ(s->stake[0], 10.0f);
  EXPECT_EQ(s->point, 6);
  EXPECT_EQ(s->puckPoint, 5);
}

TEST_F(RestoredRoundStart, AnUnsoundFileEndsWithTheReconnectError) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"no file", [] {}},
      {"one byte short",
       [] {
         std::string bytes;
         ASSERT_TRUE(platform::ReadWholeFile(kFile, &bytes));
         bytes.pop_back();
         ASSERT_TRUE(platform::WriteFileAtomic(kFile, bytes.data(), bytes.size()));
       }},
      {"a chip index out of range",
       [] {
         std::string bytes;
         ASSERT_TRUE(platform::ReadWholeFile(kFile, &bytes));
         // Offset 872 is the low byte of the chip index. The value is scrambled first, so that it
         // reads back as 9; the upper three bytes stay those of index 2, that is 0.
         bytes[872] = static_cast<char>(ScrambleByte(9));
         ASSERT_TRUE(platform::WriteFileAtomic(kFile, bytes.data(), bytes.size()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes what the case before left behind; "no file" depends on it.
    std::remove(kFile);
    if (std::string(c.what) != "no file") {
      Record saved(NewRoundStart());
      ASSERT_TRUE(saved);
      ASSERT_EQ(SaveClientState(saved.get()), 1);
    }
    c.spoil();
    // A new client for each case, so the zero stake checked below cannot be left from an earlier
    // one. The channel is set up afresh and the recorded boxes are cleared for the same reason.
    DeleteClientState(s);
    s = NewCrapsClientState();
    ASSERT_NE(s, nullptr);
    comm_.Init("client.out", "client.in");
    comm_.link = &link_;
    platform::ClearRecordedBoxes();
    restoreMode = 1;
    ReplayRoundStart();
    // Stops at the failure state or after ten frames; the checks that follow then tell whether
    // exactly one error box came up.
    for (int i = 0; i < 10 && s->state != State::kFailActivate; ++i)
      CrapsClientProtocol(s, &comm_, 1);
    EXPECT_EQ(s->stake[0], 0.0f) << "nothing of the file was taken";
    ASSERT_EQ(BoxCount(), 1);
    EXPECT_EQ(platform::RecordedBoxes()[0].text, "CLIENT: RECONNECT ERROR!");
    EXPECT_EQ(platform::RecordedBoxes()[0].title, "FATAL ERROR");
  }
}

}  // namespace
}  // namespace craps

// A game server's entry made from a small fake server: the frame's raw record
// reaches the game's functions as the struct, the saved image goes through the
// game's writer and loader, and the layout is the struct's.
#include "shell/kits/server_entry.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "shell/kits/game_server.h"

namespace {

// The state word behind some bytes and the name at the end, so no offset is
// 0 by chance.
struct FakeServer {
  int64_t stake;
  int32_t dealt[3];
  int32_t state;
  char gameName[16];
};

constexpr size_t kFakeImageSize = 12;

// What the fake game's functions saw last.
struct Calls {
  const FakeServer* server = nullptr;
  CComm* channel = nullptr;
  int user = 0;
  int forfeits = 0;
};
Calls calls;

int FakeProtocol(FakeServer* server, CComm* channel, int user) {
  calls = {.server = server, .channel = channel, .user = user};
  server->state += 1;
  return server->state == 3 ? -1 : 0;
}

// The image: the stake's low 4 bytes, the first card, the state, little end first.
void WriteFake(const FakeServer& server, uint8_t (&image)[kFakeImageSize]) {
  const int32_t words[3] = {static_cast<int32_t>(server.stake), server.dealt[0], server.state};
  std::memcpy(image, words, sizeof words);
}

int LoadFake(FakeServer* server, int user) {
  if (user != 7) return 1;
  server->stake = 2500;
  server->state = 5;
  return 0;
}

void ForfeitFake(FakeServer* server, int user) {
  ++calls.forfeits;
  calls.user = user;
  server->stake = 0;
}

constexpr server_entry::ServerTable<FakeServer, kFakeImageSize> kSaved = {
    .recordKey = "FKDATA",
    .protocol = FakeProtocol,
    .writeImage = WriteFake,
    .load = LoadFake,
};
constexpr server_entry::ServerTable<FakeServer, kFakeImageSize> kForfeiting = {
    .recordKey = "FKDATA",
    .protocol = FakeProtocol,
    .writeImage = WriteFake,
    .load = LoadFake,
    .forfeitStakes = ForfeitFake,
};
constexpr server_entry::ServerTable<FakeServer> kUnsaved = {.protocol = FakeProtocol};

using Saved = server_entry::ServerEntry<kSaved>;
using Forfeiting = server_entry::ServerEntry<kForfeiting>;
using Unsaved = server_entry::ServerEntry<kUnsaved>;

class ServerEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls = {};
    record = ServerInit(Saved::kLayout, "FK");
    ASSERT_NE(record, nullptr);
  }
  void TearDown() override { ServerDelete(record); }
  FakeServer& Server() { return *reinterpret_cast<FakeServer*>(record); }
  uint8_t* record = nullptr;
};

TEST(ServerEntryLayoutTest, IsTheStructsWithTheTablesFunctions) {
  constexpr ServerRecordLayout saved = Saved::kLayout;
  static_assert(saved.size == sizeof(FakeServer));
  static_assert(saved.stateOffset == offsetof(FakeServer, state));
  static_assert(saved.gameNameOffset == offsetof(FakeServer, gameName));
  static_assert(saved.imageSize == kFakeImageSize);
  EXPECT_STREQ(saved.recordKey, "FKDATA");
  EXPECT_EQ(saved.writeImage, &Saved::WriteImage);
  EXPECT_EQ(saved.load, &Saved::Load);
  EXPECT_EQ(SavedImageSize(saved), kFakeImageSize);

  EXPECT_EQ(Forfeiting::kLayout.forfeitStakes, &Forfeiting::Forfeit);

  // A game without restore: the struct's fields and nothing to save.
  constexpr ServerRecordLayout unsaved = Unsaved::kLayout;
  static_assert(unsaved.size == sizeof(FakeServer));
  static_assert(unsaved.stateOffset == offsetof(FakeServer, state));
  static_assert(unsaved.gameNameOffset == offsetof(FakeServer, gameName));
  EXPECT_EQ(unsaved.recordKey, nullptr);
  EXPECT_EQ(unsaved.writeImage, nullptr);
  EXPECT_EQ(unsaved.load, nullptr);
  EXPECT_EQ(unsaved.imageSize, 0u);
  EXPECT_EQ(SavedImageSize(unsaved), sizeof(FakeServer));
}

TEST_F(ServerEntryTest, StepHandsTheRecordAsTheStructAndReturnsTheProtocolsResult) {
  EXPECT_STREQ(Server().gameName, "FK");  // ServerInit wrote the name at the layout's offset
  CComm* channel = reinterpret_cast<CComm*>(record + 1);  // only compared, never used
  EXPECT_EQ(Saved::Step(record, channel, 4), 0);
  EXPECT_EQ(calls.server, &Server());
  EXPECT_EQ(calls.channel, channel);
  EXPECT_EQ(calls.user, 4);
  EXPECT_EQ(Server().state, 1);
  EXPECT_EQ(Unsaved::Step(record, channel, 4), 0);
  EXPECT_EQ(Saved::Step(record, channel, 4), -1);
  EXPECT_EQ(Server().state, 3);
}

TEST_F(ServerEntryTest, ImageIsWrittenAndLoadedThroughTheGamesFunctions) {
  Server().stake = 0x0102030405LL;
  Server().dealt[0] = 51;
  Server().state = 9;
  uint8_t image[kFakeImageSize + 4];
  std::memset(image, 0xEE, sizeof image);
  Saved::kLayout.writeImage(record, image);
  const int32_t expected[3] = {0x02030405, 51, 9};
  EXPECT_EQ(std::memcmp(image, expected, kFakeImageSize), 0);
  for (size_t i = kFakeImageSize; i < sizeof image; ++i) EXPECT_EQ(image[i], 0xEE) << i;

  EXPECT_EQ(Saved::kLayout.load(record, 3), 1);
  EXPECT_EQ(Server().state, 9);
  EXPECT_EQ(Saved::kLayout.load(record, 7), 0);
  EXPECT_EQ(Server().stake, 2500);
  EXPECT_EQ(Server().state, 5);
  EXPECT_STREQ(Server().gameName, "FK");
}

TEST_F(ServerEntryTest, ForfeitReachesTheGamesFunction) {
  Server().stake = 100;
  Forfeiting::kLayout.forfeitStakes(record, 6);
  EXPECT_EQ(calls.forfeits, 1);
  EXPECT_EQ(calls.user, 6);
  EXPECT_EQ(Server().stake, 0);
}

TEST_F(ServerEntryTest, ATableWithoutAForfeitSettlesNothing) {
  Server().stake = 100;
  Saved::kLayout.forfeitStakes(record, 6);
  EXPECT_EQ(calls.forfeits, 0);
  EXPECT_EQ(Server().stake, 100);
}

}  // namespace

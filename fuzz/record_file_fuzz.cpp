// The record file db_savef of any bytes, as a game reads it at start-up:
// the game name of the user's first record, each key of a saved round, the
// channel state, the game's own server record, and the deletions that
// rewrite the file. Reads stay inside the file, a deletion removes exactly
// what it names, and a loaded server record is one its reader takes again.
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/game_records.h"
#include "main_client/saved_round.h"
#include "platform/platform.h"
#include "shell/record/record_file.h"
#include "shell/restore/checkpoint.h"
#include "shell/restore/restore.h"

namespace {

const char* const kKeys[] = {"EXISTANCEFLAG", "COMM", "NUMBTNS", "BTNLOG", "NUMPCKS", "PKTLOG"};

struct Found {
  int code;
  std::string bytes;
  bool operator==(const Found& o) const { return code == o.code && bytes == o.bytes; }
};

Found Read(int user, const char* game, const char* key, int index) {
  DbRecordData record;
  const int code = record.Read(user, game, key, index);
  if (code == 0) {
    FUZZ_CHECK(record.data && record.size > 0, "an empty record read");
    return {code, std::string(reinterpret_cast<const char*>(record.data), record.size)};
  }
  FUZZ_CHECK(!record.data, "a failed read holds data");
  return {code, ""};
}

// A saved round of the game as the main client writes it.
fuzz::Bytes SavedRoundOf(const fuzz::GameRecord& game) {
  SavedRound round;
  round.checkpoint.gameCode = game.code;
  round.checkpoint.balance = 2990.0;
  round.checkpoint.record = game.fresh();
  round.checkpoint.sendAllocated = SEND_BUSY;
  round.checkpoint.sendText = "command=BETANSWER&answer=ok";
  round.packets = {"command=CLIENTINITANSWER&answer=ok",
                   "command=BEGINPLAYANSWER&answer=ok&MONEYAMOUNT=3000.000000"};
  round.presses = {{3, 1, 10.0f}, {7, 2, 0.5f}};
  return SavedRoundImage(round);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::vector<fuzz::Seed> seeds;
  const auto& records = fuzz::GameRecords();
  for (size_t i = 0; i < records.size(); ++i) {
    if (!records[i].load) continue;
    fuzz::Writer seed;
    seed.Byte(static_cast<uint8_t>(i)).Byte(1).Raw(SavedRoundOf(records[i]));
    seeds.push_back({std::string("saved_round_") + records[i].code, seed.bytes});
  }
  fuzz::Start(seeds);
  return 0;
}

// The input: the game (one byte), the user (1 when bit 0 is set, else 2),
// then the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const auto& records = fuzz::GameRecords();
  const fuzz::GameRecord& game = records[data[0] % records.size()];
  const int user = (data[1] & 1) ? 1 : 2;
  const fuzz::InScratch inScratch;
  platform::ClearRecordedBoxes();
  fuzz::WriteFile(kDbFileName, data + 2, size - 2);

  char name[kDbNameField];
  std::memset(name, 'x', sizeof name);
  const int named = dbGetGameName(user, name);
  if (named == 0 || named == -1) {
    FUZZ_CHECK(std::memchr(name, '\0', sizeof name), "a game name without its end");
  }

  const std::string dataKey = std::string(game.code) + "DATA";
  for (const char* key : kKeys) {
    for (int index = 0; index < 3; ++index) Read(user, game.code, key, index);
  }
  Read(user, game.code, nullptr, 0);
  SavedComm comm;
  const int commRead = ReadSavedComm(user, game.code, &comm);
  if (fuzz::Tracing()) std::fprintf(stderr, "%s channel state read: %d\n", game.code, commRead);
  if (commRead == 0) {
    FUZZ_CHECK(comm.sendAllocated == SEND_FREE || comm.sendAllocated == SEND_BUSY,
               "a saved send state %d taken", comm.sendAllocated);
    FUZZ_CHECK(comm.recvAllocated == RECV_EMPTY || comm.recvAllocated == RECV_HELD,
               "a saved receive state %d taken", comm.recvAllocated);
  }
  if (game.load) {
    fuzz::Bytes image;
    const int loaded = game.load(user, &image);
    if (fuzz::Tracing()) std::fprintf(stderr, "%s record loaded: %d\n", game.code, loaded);
    if (loaded == 0) {
      fuzz::Bytes again;
      FUZZ_CHECK(game.read(image.data(), image.size(), &again) && again == image,
                 "a loaded %s record does not read back", game.code);
    }
  }

  // Deleting the button log leaves the packets as they were; afterwards the
  // log is gone.
  const Found packets = Read(user, game.code, "PKTLOG", 0);
  const int deleted = dbDelete(user, game.code, "BTNLOG", 0, 1);
  if (deleted == 0 || deleted == -18) {
    FUZZ_CHECK(Read(user, game.code, "BTNLOG", 0).code == -18, "a deleted record is still read");
    FUZZ_CHECK(Read(user, game.code, "PKTLOG", 0) == packets, "a deletion changed another record");
  }
  // Deleting the game leaves none of its records.
  if (dbDeleteGame(user, game.code) == 0) {
    FUZZ_CHECK(Read(user, game.code, dataKey.c_str(), 0).code == -18 &&
                   Read(user, game.code, nullptr, 0).code == -18,
               "a record of a deleted game is still read");
  }
  return 0;
}

// What the main client takes from its game: every WM_COPYDATA kind (the two
// sides' texts, the checkpoint, the player record) as its window procedure
// hands them to the relay queues, the round tracker, the checkpoint reader
// and the player record, with deliveries the game takes or refuses and the
// game restarted. Whenever a round could be saved, the db_savef written for
// it is one the restarted game reads back: its server record under its key,
// its channel state whole, and a balance that is a balance.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/game_records.h"
#include "main_client/relay_queue.h"
#include "main_client/round_tracker.h"
#include "main_client/saved_round.h"
#include "platform/platform.h"
#include "shell/account/player_record.h"
#include "shell/record/little_endian.h"
#include "shell/record/record_file.h"
#include "shell/restore/checkpoint.h"
#include "shell/restore/restore.h"

namespace {

constexpr size_t kCheckpointBalanceOffset = 32;

// A relayed block's text, up to its NUL (as the main client reads it).
std::string TextOf(const fuzz::Bytes& block) {
  const char* chars = reinterpret_cast<const char*>(block.data());
  return block.empty() ? std::string() : std::string(chars, strnlen(chars, block.size()));
}

const double kBalances[] = {3000.0, 0.0, 2.000006, 12.34, -1.0, 1e300, 0.015};

// A checkpoint of a game's fresh record, with a balance and held texts.
fuzz::Bytes MadeCheckpoint(fuzz::Reader& in) {
  const auto& records = fuzz::GameRecords();
  const fuzz::GameRecord& game = records[in.Below(static_cast<unsigned>(records.size()))];
  Checkpoint c;
  c.gameCode = game.code;
  const unsigned pick = in.Byte();
  c.balance = pick < std::size(kBalances) ? kBalances[pick] : in.Double();
  c.record = game.fresh();
  if (in.Bit()) {
    c.sendAllocated = SEND_BUSY;
    c.sendText = in.Text(64);
  }
  if (in.Bit()) {
    c.recvAllocated = RECV_HELD;
    c.recvText = in.Text(64);
  }
  c.recvJustInit = in.Bit();
  return EncodeCheckpoint(c);
}

void CheckSavedRound(const RoundTracker& rounds) {
  SavedRound round;
  if (!rounds.RoundToSave(&round)) return;
  const Checkpoint& c = round.checkpoint;
  FUZZ_CHECK(fuzz::IsBalance(c.balance), "a round saved with a balance of %.17g", c.balance);
  fuzz::WriteFile(kDbFileName, SavedRoundImage(round));
  DbRecordData record;
  FUZZ_CHECK(record.Read(1, c.gameCode.c_str(), RecordKeyOf(c.gameCode).c_str(), 0) == 0 &&
                 record.size == c.record.size() &&
                 std::memcmp(record.data, c.record.data(), record.size) == 0,
             "the saved round does not hold its server record");
  SavedComm comm;
  FUZZ_CHECK(ReadSavedComm(1, c.gameCode.c_str(), &comm) == 0,
             "the saved round's channel state is one the game refuses");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string begin = "command=BEGINPLAYANSWER&answer=ok&MONEYAMOUNT=3000.000000";
  fuzz::Writer round;
  round.Byte(1).Block(fuzz::BytesOf(begin + '\0'));               // the server's answer
  round.Byte(2).Byte(0).Byte(4).Byte(0).Byte(0).Byte(0).Byte(0);  // Craps, no texts held
  round.Byte(4).Byte(0xFF);                                       // the client takes it
  round.Byte(0).Block(fuzz::BytesOf(std::string("command=ROLLDICE&BET=0@10.00$#0000") + '\0'));
  round.Byte(4).Byte(0xFF);
  round.Byte(1).Block(fuzz::BytesOf(std::string("command=BETANSWER&answer=ok") + '\0'));
  round.Byte(2).Byte(0).Byte(3).Byte(0).Byte(1).Text("command=SENDRESULT&RESULT=").Byte(1);
  round.Byte(5).Byte(4).Byte(0xFF);
  fuzz::Writer record;
  record.Byte(3).Block(fuzz::Bytes(kPlayerRecordSize, 'A'));
  fuzz::Start({{"round_then_restart", round.bytes}, {"player_record", record.bytes}});
  return 0;
}

// The input: actions until it ends.
//   0, 1  a text block from the client or the server side (16-bit size, bytes)
//   2     a checkpoint: 0 and a made one (game, balance, held texts), or 1 and a raw block
//   3     a player record block
//   4     a delivery: a byte whose bits say which offers the game takes
//   5     the game died and was started again
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::InScratch inScratch;
  platform::ClearRecordedBoxes();
  fuzz::Reader in(data, size);
  RelayQueues relay;
  RoundTracker rounds;
  DWORD now = 0;
  while (!in.Empty()) {
    const unsigned op = in.Below(6);
    switch (op) {
      case 0:
      case 1: {
        const Direction direction = op == 0 ? Direction::ClientToServer : Direction::ServerToClient;
        const fuzz::Bytes block = in.Block(4096);
        const size_t queued = relay.Size(direction);
        const bool pushed = relay.Push(direction, block.data(), block.size());
        FUZZ_CHECK(pushed == (queued < RelayQueues::kMaxQueued), "a text queued wrongly");
        if (pushed && direction == Direction::ServerToClient) rounds.ServerTextSent(TextOf(block));
        break;
      }
      case 2: {
        const fuzz::Bytes block = in.Bit() ? in.Block(8192) : MadeCheckpoint(in);
        Checkpoint checkpoint;
        std::string error;
        if (!DecodeCheckpoint(block.data(), block.size(), &checkpoint, &error)) {
          FUZZ_CHECK(!error.empty(), "a checkpoint refused without a reason");
          break;
        }
        FUZZ_CHECK(fuzz::IsBalance(checkpoint.balance),
                   "a checkpoint taken with a balance of %.17g", checkpoint.balance);
        // The balance is taken as its cents: a drift of sums in doubles may
        // be dropped, a part of a cent must not be.
        const double sent = GetF64(block.data() + kCheckpointBalanceOffset);
        const bool offCent = std::fabs(sent - checkpoint.balance) > 1e-6;
        FUZZ_CHECK(!offCent, "a checkpoint of %.17g taken as %.2f", sent, checkpoint.balance);
        const std::vector<uint8_t> again = EncodeCheckpoint(checkpoint);
        Checkpoint reread;
        FUZZ_CHECK(DecodeCheckpoint(again.data(), again.size(), &reread, &error) &&
                       EncodeCheckpoint(reread) == again,
                   "a checkpoint does not read back as written");
        rounds.KeepCheckpoint(checkpoint);
        break;
      }
      case 3: {
        const fuzz::Bytes block = in.Block(256);
        CPlayerRecord record;
        const int taken = record.FromBytes(block.data(), block.size());
        FUZZ_CHECK(taken == (block.size() >= kPlayerRecordSize ? 1 : 0), "a record of %zu bytes",
                   block.size());
        if (taken) {
          uint8_t bytes[kPlayerRecordSize];
          record.ToBytes(bytes);
          CPlayerRecord again;
          again.FromBytes(bytes, sizeof bytes);
          FUZZ_CHECK(
              std::strcmp(again.GetName(), record.GetName()) == 0 &&
                  std::strcmp(again.GetStatus(), record.GetStatus()) == 0 &&
                  std::memcmp(bytes + kPlayerBalanceOffset,
                              static_cast<const uint8_t*>(block.data()) + kPlayerBalanceOffset,
                              8) == 0,
              "a player record does not read back as written");
        }
        break;
      }
      case 4: {
        unsigned takes = in.Byte();
        now += RelayQueues::kRetryMs;
        relay.Deliver(now, [&](Direction direction, const std::vector<uint8_t>& text) {
          const bool taken = (takes & 1) != 0;
          takes = (takes >> 1) | (takes << 7 & 0x80);
          if (!taken) return false;
          const std::string plain = TextOf(text);
          if (direction == Direction::ClientToServer) {
            rounds.ClientTextTaken(plain);
          } else {
            rounds.ServerTextTaken(plain);
          }
          return true;
        });
        break;
      }
      default:
        CheckSavedRound(rounds);
        rounds.Restarted();
        relay.Clear();
    }
    CheckSavedRound(rounds);
  }
  return 0;
}

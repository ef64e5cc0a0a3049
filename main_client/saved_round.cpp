// The presses of the client's texts and the records of db_savef.
#include "main_client/saved_round.h"

#include <algorithm>

#include "shell/comm/comm.h"
#include "shell/record/little_endian.h"
#include "shell/restore/playback.h"
#include "shell/record/record_file.h"

namespace {

// Turns an interrupted round into the byte image of db_savef, and reads button presses out of a
// client text. SavedRoundImage passes the checkpoint, presses and packets to one RecordWriter,
// whose Add calls append to a single growing image under the same user and game code. A waiting
// client text changes the flag, the receive state words and the received text together.
constexpr int kUser = 1;

class RecordWriter {
 public:
  explicit RecordWriter(const std::string& gameCode) : game(gameCode) {}
  void Add(const char* key, uint32_t dbindex, const void* data, size_t size) {
    AppendDbRecord(&image, kUser, game.c_str(), key, dbindex, data, static_cast<uint32_t>(size));
  }
  void AddI32(const char* key, uint32_t dbindex, int32_t value) {
    uint8_t bytes[4];
    PutI32(bytes, value);
    Add(key, dbindex, bytes, sizeof bytes);
  }
  // Stores the terminating NUL as well: "command=NOTE" has 12 characters and becomes 13 bytes.
  void AddText(const char* key, uint32_t dbindex, const std::string& text) {
    Add(key, dbindex, text.c_str(), text.size() + 1);
  }
  std::vector<uint8_t> image;

 private:
  std::string game;
};

}  // namespace

std::vector<ButtonPress> ReadButtonPresses(const std::string& text) {
  // Read through a channel of its own, exactly as the game server reads them.
  CComm channel;
  channel.ReceiveText(text.c_str(), text.size() + 1);
  std::vector<ButtonPress> presses;
  // Reused for each read; a failed read ends the loop before push_back, so a half-filled press is
  // not kept.
  ButtonPress press;
  while (ReadBtnLog(&channel, &press.button, &press.step, &press.value)) presses.push_back(press);
  return presses;
}

std::string RecordKeyOf(const std::string& gameCode) { return gameCode + "DATA"; }

std::vector<uint8_t> SavedRoundImage(const SavedRound& round) {
  const Checkpoint& checkpoint = round.checkpoint;
  RecordWriter out(checkpoint.gameCode);

  out.AddI32("EXISTANCEFLAG", 0, round.clientTextWaits ? 1 : 2);

  int32_t recvJustInit = checkpoint.recvJustInit;
  int32_t recvAllocated = checkpoint.recvAllocated;
  // Null means that no text is held, and then no "COMM" 1 record is written at all.
  const std::string* received = checkpoint.HoldsRecvText() ? &checkpoint.recvText : nullptr;
  if (round.clientTextWaits) {
    // The replay drops the client's copy of this text, so the restored
    // channel must hold it as the game server last saw it: just received.
    recvJustInit = 1;
    recvAllocated = RECV_HELD;
    received = &round.waitingClientText;
  }
  if (checkpoint.HoldsSendText()) out.AddText("COMM", 0, checkpoint.sendText);
  if (received) out.AddText("COMM", 1, *received);
  out.AddI32("COMM", 2, recvJustInit);
  out.AddI32("COMM", 3, checkpoint.sendAllocated);
  out.AddI32("COMM", 4, recvAllocated);
  out.AddI32("COMM", 5, checkpoint.wantToSleep);

  // Written even when it is 0, so a reader finds a count before it looks for any "BTNLOG" record.
  out.AddI32("NUMBTNS", 0, static_cast<int32_t>(round.presses.size()));
  for (size_t i = 0; i < round.presses.size(); ++i) {
    uint8_t bytes[12];
    PutI32(bytes, round.presses[i].button);
    PutI32(bytes + 4, round.presses[i].step);
    PutF32(bytes + 8, round.presses[i].value);
    out.Add("BTNLOG", static_cast<uint32_t>(i), bytes, sizeof bytes);
  }

  out.AddI32("NUMPCKS", 0, static_cast<int32_t>(round.packets.size()));
  for (size_t i = 0; i < round.packets.size(); ++i) {
    const std::string& text = round.packets[i];
    // The vector starts zeroed, so the byte after the copied text is already its NUL. A
    // 12-character text gives a size word of 13 and a record of 17 bytes.
    std::vector<uint8_t> packet(4 + text.size() + 1, 0);
    PutU32(packet.data(), static_cast<uint32_t>(text.size() + 1));
    std::copy(text.begin(), text.end(), packet.begin() + 4);
    out.Add("PKTLOG", static_cast<uint32_t>(i), packet.data(), packet.size());
  }

  out.Add(RecordKeyOf(checkpoint.gameCode).c_str(), 0, checkpoint.record.data(),
          checkpoint.record.size());
  return out.image;
}

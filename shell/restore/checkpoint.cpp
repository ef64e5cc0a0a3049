// The checkpoint block: taking it from the game server, its bytes both ways,
// and sending it after each frame whose server step answered.
#include "shell/restore/checkpoint.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/account/money.h"
#include "shell/record/little_endian.h"
#include "shell/comm/main_client_link.h"
#include "shell/restore/server_record_layout.h"

namespace {

// Encoder and decoder both place the fixed fields by these offsets, so the two directions cannot
// drift apart. The record's size word at 40 closes the fixed part: 40 + 4 gives the 44 of
// kCheckpointFixedSize.
constexpr size_t kRecvJustInitOffset = 16;
constexpr size_t kSendAllocatedOffset = 20;
constexpr size_t kRecvAllocatedOffset = 24;
constexpr size_t kWantToSleepOffset = 28;
constexpr size_t kBalanceOffset = 32;
constexpr size_t kRecordSizeOffset = 40;

// Serialize hands over a buffer that has to be released here, so its text is copied before
// FreeString. A null result becomes an empty string; for a held message that is still written as
// size 1, the NUL alone, and so stays distinct from "none held".
std::string SerializedText(const CTagList& message) {
  char* text = message.Serialize();
  std::string result = text ? text : "";
  FreeString(text);
  return result;
}

// Appending can move the vector's storage, so pointers into the block must not be kept across a
// call.
void AppendU32(std::vector<uint8_t>* out, uint32_t value) {
  uint8_t bytes[4];
  PutU32(bytes, value);
  out->insert(out->end(), bytes, bytes + 4);
}

// A held message's text with its NUL; nothing (size 0) when none is held.
void AppendText(std::vector<uint8_t>* out, bool held, const std::string& text) {
  // The size word is written even with no message held, because the reader expects two size words
  // after the record in every block.
  if (!held) {
    AppendU32(out, 0);
    return;
  }
  // The size counts the NUL: "command=ROLL" has 12 characters and is written as 13.
  AppendU32(out, static_cast<uint32_t>(text.size() + 1));
  out->insert(out->end(), text.begin(), text.end());
  out->push_back(0);
}

// Reads the bytes of a block in order, never past its end.
class BlockReader {
 public:
  // Only borrows the bytes, so the block must outlive the reader and the pointers Take hands out.
  BlockReader(const uint8_t* data, size_t size) : bytes(data), left(size) {}
  // Comparing with what is left, rather than adding to the pointer first, keeps a size such as
  // 0xFFFFFFFF from overflowing. A failed take moves nothing.
  bool Take(size_t count, const uint8_t** at) {
    if (count > left) return false;
    *at = bytes;
    bytes += count;
    left -= count;
    return true;
  }
  bool TakeU32(uint32_t* value) {
    const uint8_t* at = nullptr;
    if (!Take(4, &at)) return false;
    *value = GetU32(at);
    return true;
  }
  size_t Left() const { return left; }

 private:
  const uint8_t* bytes;
  size_t left;
};

// A size-prefixed text: empty (size 0) exactly when none is held, otherwise
// its one NUL is its last byte.
bool ReadText(BlockReader* reader, bool held, std::string* text, std::string* error,
              const char* which) {
  uint32_t size = 0;
  const uint8_t* at = nullptr;
  // The checks run left to right: the size must be readable and under the cap before its bytes are
  // taken. Size 0 passes here and is judged against the state word next.
  if (!reader->TakeU32(&size) || size > kCheckpointMaxTextSize || !reader->Take(size, &at)) {
    *error = std::string("the ") + which + " text runs past the block or is too long";
    return false;
  }
  // Refuses both mismatches: a held message with size 0, and a text given although the state word
  // says none is held.
  if (held != (size > 0)) {
    *error = std::string("the ") + which + " text does not match its state word";
    return false;
  }
  if (size == 0) {
    text->clear();
    return true;
  }
  const char* chars = reinterpret_cast<const char*>(at);
  // One comparison settles both NUL rules. For size 3, "ab" plus NUL gives 2 and passes; an early
  // NUL gives less than 2, and no NUL at all gives 3.
  if (strnlen(chars, size) != size - 1) {
    *error = std::string("the ") + which + " text is not NUL-terminated at its end";
    return false;
  }
  text->assign(chars, size - 1);
  return true;
}

// The server channel's accepted sends, counted by its afterSend hook; the
// hook that was there before is still called.
CComm* watchedChannel = nullptr;
CommHook chainedAfterSend = nullptr;
// Only compared for being different from the count at the last step, so wrapping round to 0 does
// no harm.
uint32_t acceptedSends = 0;
uint32_t acceptedAtLastStep = 0;

// Passes on the result of the earlier hook, or of the default one, so watching does not change
// what the channel gets back from its hook.
int CountAcceptedSend(CComm* channel) {
  if (channel == watchedChannel) ++acceptedSends;
  return chainedAfterSend ? chainedAfterSend(channel) : DefaultCommHook(channel);
}

// True when the channel's link took a message since the last call. The hook
// is put back when the channel's hooks were reset or replaced since.
bool AnsweredSinceLastStep(CComm* channel) {
  if (channel != watchedChannel || channel->afterSend != CountAcceptedSend) {
    // When the counting hook already sits on this channel it must not be chained to itself, or
    // CountAcceptedSend would call itself without end.
    chainedAfterSend = channel->afterSend == CountAcceptedSend ? nullptr : channel->afterSend;
    channel->SetAfterSendHook(CountAcceptedSend);
    watchedChannel = channel;
    // Counting starts from here. Sends made before the hook was in place are unknown, so this call
    // reports no answer.
    acceptedAtLastStep = acceptedSends;
    return false;
  }
  // Several accepted sends within one step still count as one answer, and reading the result uses
  // it up.
  const bool answered = acceptedSends != acceptedAtLastStep;
  acceptedAtLastStep = acceptedSends;
  return answered;
}

// Needs 1 to 15 characters with the NUL inside 16 bytes, the same rule DecodeCheckpoint applies.
// The bounded length keeps the scan from running on past the field size.
bool ValidCode(const char* code) {
  return code && code[0] && strnlen(code, kCheckpointCodeSize) < kCheckpointCodeSize;
}

}  // namespace

// The state words are copied first because they, not the buffers, decide further down which
// message texts are taken.
Checkpoint TakeCheckpoint(const char* gameCode, const CComm& channel, double balance,
                          const uint8_t* record, const ServerRecordLayout& layout) {
  Checkpoint checkpoint;
  // Cuts a longer code to 15 characters, which leaves room for its NUL in the 16-byte field.
  checkpoint.gameCode =
      gameCode ? std::string(gameCode, strnlen(gameCode, kCheckpointCodeSize - 1)) : std::string();
  checkpoint.recvJustInit = channel.recvJustInit;
  checkpoint.sendAllocated = channel.sendAllocated;
  checkpoint.recvAllocated = channel.recvAllocated;
  checkpoint.wantToSleep = channel.wantToSleep;
  // The account's balance drifts off its cent; the main client takes only
  // the exact double of a whole cent.
  checkpoint.balance = BalanceOnItsCent(balance);
  // Sized and zero-filled before the copy, so a null record yields an image of zeros with the
  // right length.
  checkpoint.record.assign(layout.writeImage ? SavedImageSize(layout) : layout.size, 0);
  if (record && !checkpoint.record.empty()) {
    if (layout.writeImage) {
      layout.writeImage(record, checkpoint.record.data());
    } else {
      std::memcpy(checkpoint.record.data(), record, layout.size);
    }
  }
  if (checkpoint.HoldsSendText()) checkpoint.sendText = SerializedText(channel.sendBuffer);
  if (checkpoint.HoldsRecvText()) checkpoint.recvText = SerializedText(channel.recvBuffer);
  return checkpoint;
}

std::vector<uint8_t> EncodeCheckpoint(const Checkpoint& checkpoint) {
  std::vector<uint8_t> out;
  // The extra 10 bytes are two size words of 4 and two NULs, enough for both texts when both are
  // held.
  out.reserve(kCheckpointFixedSize + checkpoint.record.size() + checkpoint.sendText.size() +
              checkpoint.recvText.size() + 10);
  // The zero fill also supplies the code's NUL and padding, since at most 15 characters are copied
  // over it.
  out.resize(kCheckpointFixedSize, 0);
  std::memcpy(out.data(), checkpoint.gameCode.data(),
              std::min(checkpoint.gameCode.size(), kCheckpointCodeSize - 1));
  PutI32(out.data() + kRecvJustInitOffset, checkpoint.recvJustInit);
  PutI32(out.data() + kSendAllocatedOffset, checkpoint.sendAllocated);
  PutI32(out.data() + kRecvAllocatedOffset, checkpoint.recvAllocated);
  PutI32(out.data() + kWantToSleepOffset, checkpoint.wantToSleep);
  PutF64(out.data() + kBalanceOffset, checkpoint.balance);
  PutU32(out.data() + kRecordSizeOffset, static_cast<uint32_t>(checkpoint.record.size()));
  out.insert(out.end(), checkpoint.record.begin(), checkpoint.record.end());
  AppendText(&out, checkpoint.HoldsSendText(), checkpoint.sendText);
  AppendText(&out, checkpoint.HoldsRecvText(), checkpoint.recvText);
  return out;
}

// Everything is read into a local checkpoint and moved out only after the last check, so a refusal
// at any stage leaves the caller's checkpoint as it was.
bool DecodeCheckpoint(const void* data, size_t size, Checkpoint* checkpoint, std::string* error) {
  if (!data || size < kCheckpointFixedSize) {
    *error = "the block is shorter than a checkpoint";
    return false;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  Checkpoint read;
  const char* code = reinterpret_cast<const char*>(bytes);
  const size_t codeLength = strnlen(code, kCheckpointCodeSize);
  if (codeLength == 0 || codeLength == kCheckpointCodeSize) {
    *error = "the game code is empty or not NUL-terminated";
    return false;
  }
  read.gameCode.assign(code, codeLength);
  read.recvJustInit = GetI32(bytes + kRecvJustInitOffset);
  read.sendAllocated = GetI32(bytes + kSendAllocatedOffset);
  read.recvAllocated = GetI32(bytes + kRecvAllocatedOffset);
  read.wantToSleep = GetI32(bytes + kWantToSleepOffset);
  // Checked before the texts are read, because these two words decide whether each text must be
  // present.
  if ((read.sendAllocated != SEND_FREE && read.sendAllocated != SEND_BUSY) ||
      (read.recvAllocated != RECV_EMPTY && read.recvAllocated != RECV_HELD)) {
    *error = "a state word is not one a channel uses";
    return false;
  }
  Cents balance = 0;
  if (!ReadExactBalance(GetF64(bytes + kBalanceOffset), &balance)) {
    *error = "the balance is not whole cents from 0 to the largest balance";
    return false;
  }
  // Rebuilt from the whole cents, so the caller gets the double that Dollars makes for that
  // amount.
  read.balance = Dollars(balance);

  BlockReader reader(bytes + kRecordSizeOffset, size - kRecordSizeOffset);
  uint32_t recordSize = 0;
  const uint8_t* record = nullptr;
  // The result can be ignored: the block has at least 44 bytes, so the four of the size word at 40
  // are there.
  reader.TakeU32(&recordSize);
  if (recordSize == 0 || recordSize > kCheckpointMaxRecordSize) {
    *error = "the record is empty or too large";
    return false;
  }
  if (!reader.Take(recordSize, &record)) {
    *error = "the record runs past the block";
    return false;
  }
  read.record.assign(record, record + recordSize);
  if (!ReadText(&reader, read.HoldsSendText(), &read.sendText, error, "outgoing") ||
      !ReadText(&reader, read.HoldsRecvText(), &read.recvText, error, "received")) {
    return false;
  }
  // The parts must fill the block exactly; even one extra byte refuses it.
  if (reader.Left() != 0) {
    *error = "bytes follow the received text";
    return false;
  }
  *checkpoint = std::move(read);
  return true;
}

void SendCheckpointAfterServerStep(CComm* channel, const uint8_t* record,
                                   const ServerRecordLayout& layout, const char* gameCode,
                                   bool replayed) {
  if (!channel) return;
  // Asked before the other conditions so that the answer is used up even when nothing is sent.
  // Otherwise an answer made during the replay would trigger a checkpoint in the first frame after
  // it.
  const bool answered = AnsweredSinceLastStep(channel);
  if (!answered || replayed || !layout.recordKey || !record || !ValidCode(gameCode)) return;
  // The cast is not checked: the link on a channel passed here must be a CMainClientLink.
  auto* link = static_cast<CMainClientLink*>(channel->GetLink());
  if (!link || link->state != 1) return;

  const std::vector<uint8_t> block =
      EncodeCheckpoint(TakeCheckpoint(gameCode, *channel, accountBalance, record, layout));
  COPYDATASTRUCT copy = {COPYDATA_CHECKPOINT, static_cast<uint32_t>(block.size()), block.data()};
  // SendMessage returns only once the receiving window has handled the message, so the local block
  // and its descriptor live long enough. The reply is not looked at, so a checkpoint is not sent
  // again.
  SendMessage(link->mainClientWindow, WM_COPYDATA, static_cast<WPARAM>(link->ownWindow),
              reinterpret_cast<LPARAM>(&copy));
}

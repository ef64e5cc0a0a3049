// Recorders and replayers of a round and the hooks through which they sit on
// the two channels.
#include "shell/restore/playback.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "shell/account/account.h"
#include "shell/ui/button_table.h"
#include "shell/comm/comm.h"
#include "shell/record/little_endian.h"
#include "shell/record/record_file.h"
#include "shell/restore/playback_reports.h"

// Records a round's presses and server messages and plays them back, through hooks on the two
// channels. On the client, logged presses join each outgoing message, and received messages are
// searched for presses to replay and for markers. On the server, received presses are logged, and
// an outgoing message is logged first and then given the saved presses.
// CPacketPlaybackServer::Step answers client messages from the saved list, one state change a
// frame, while ReplayButtons presses what is due on the client. Hooks and replay code share these
// global objects, so their state lasts from one message to the next.
CBtnLogClient btnLogClient;
CBtnPlaybackClient btnPlaybackClient;
CBtnLogServer btnLogServer;
CBtnPlaybackServer btnPlaybackServer;
CPacketLogServer packetLogServer;
CPacketPlaybackServer packetPlaybackServer;
int32_t inputBlockCounter = 0;

namespace {

constexpr size_t kBtnLogBytes = 12;
constexpr size_t kCountBytes = 4;

// "%d" as the C library reads it: leading blanks, a sign, at least one digit;
// what follows the number is left. A number outside the i32 range does not
// convert.
bool ReadInt(const char* text, int32_t* out) {
  if (!text) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise refuse a good number.
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  // Where long has 64 bits, "99999999999" fits it without ERANGE, so the i32 limits must be
  // compared as well. end == text means no digit was found, as in "x" or an empty value.
  if (end == text || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

// "%f" as the C library reads it.
bool ReadFloat(const char* text, float* out) {
  if (!text) return false;
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  if (end == text) return false;
  *out = value;
  return true;
}

void SetTag(CComm* channel, const char* name, const char* value) {
  channel->AddTag(name);
  channel->SetTagValue(value);
}

int NoOp(CComm*) { return 0; }

int OnClientBeforeSend(CComm* channel) {
  btnLogClient.WriteToMessage(channel);
  return 0;
}

int OnClientAfterReceive(CComm* channel) { return btnPlaybackClient.ReadMessage(channel); }

int OnServerAfterReceive(CComm* channel) {
  // Reading the triples moves the message's cursor, so the result is kept while the cursor is put
  // back.
  const int result = btnLogServer.ReadMessage(channel);
  channel->StartReading();  // the game's protocol reads from the first tag
  return result;
}

// The message is logged before the replayed presses are added to it.
int OnServerBeforeSend(CComm* channel) {
  packetLogServer.AddPacket(channel);
  btnPlaybackServer.WriteToMessage(channel);
  // CBtnPlaybackServer::WriteToMessage leaves its list filled, unlike the client recorder's, so it
  // is emptied here. Without this every later message would carry the saved presses again.
  btnPlaybackServer.DeleteAll();
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tags
// ---------------------------------------------------------------------------

void WriteBtnLog(CComm* channel, int32_t button, int32_t step, float value) {
  // The longest text is the largest negative float under "%f": a sign, 39 digits, the point and 6
  // decimals make 47 characters and a NUL.
  char text[64];
  std::snprintf(text, sizeof text, "%d", button);
  SetTag(channel, kTagButton, text);
  std::snprintf(text, sizeof text, "%d", step);
  SetTag(channel, kTagStep, text);
  // Six decimals are kept. The right-press value travels as "2.000000" and converts back to
  // exactly 2, which the equality test in ReplayButtons needs.
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  SetTag(channel, kTagValue, text);
}

int ReadBtnLog(CComm* channel, int32_t* button, int32_t* step, float* value) {
  // The results are gathered in locals, so the caller's variables change only when the whole
  // triple has converted.
  int32_t b = 0, s = 0;
  float v = 0;
  if (!channel->FindTag(kTagButton) || !ReadInt(channel->GetTagValue(), &b)) return 0;
  if (!channel->FindTag(kTagStep) || !ReadInt(channel->GetTagValue(), &s)) return 0;
  if (!channel->FindTag(kTagValue) || !ReadFloat(channel->GetTagValue(), &v)) return 0;
  *button = b;
  *step = s;
  *value = v;
  return 1;
}

// ---------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------

int CBtnLogList::AddEntry(int32_t button, int32_t step, float value) {
  // The list owns the entry once Append succeeds; until then it belongs to this method, which
  // deletes it on failure.
  btnLog* entry = new (std::nothrow) btnLog{button, step, value};
  if (!entry) return 0;
  if (!Append(entry)) {
    delete entry;
    return 0;
  }
  return 1;
}

void CBtnLogList::WriteEntries(CComm* channel) {
  // The walk uses the list's single cursor, so a caller in the middle of its own walk of this list
  // would lose its place. Count does the same.
  for (Rewind(); HasCursor(); Next()) {
    const btnLog* entry = static_cast<const btnLog*>(GetAtCursor());
    WriteBtnLog(channel, entry->button, entry->step, entry->value);
  }
}

int CBtnLogList::ReadEntries(CComm* channel) {
  int32_t button = 0, step = 0;
  float value = 0;
  // A triple that fails ends the reading without an error, and the entries read before it stay. A
  // message with no presses therefore gives 1 too.
  while (ReadBtnLog(channel, &button, &step, &value)) {
    if (!AddEntry(button, step, value)) return 0;
  }
  return 1;
}

int CBtnLogList::Count() {
  int count = 0;
  for (Rewind(); HasCursor(); Next()) ++count;
  return count;
}

int CPacketList::AddText(const char* text, size_t length) {
  PacketRecord* record = new (std::nothrow) PacketRecord{std::string(text, length)};
  if (!record) return 0;
  if (!Append(record)) {
    delete record;
    return 0;
  }
  return 1;
}

int CPacketList::Count() {
  int count = 0;
  for (Rewind(); HasCursor(); Next()) ++count;
  return count;
}

// ---------------------------------------------------------------------------
// Client side
// ---------------------------------------------------------------------------

int CBtnLogClient::WriteToMessage(CComm* channel) {
  WriteEntries(channel);
  // Emptied at once, so that a press goes out with one message and the next carries only newer
  // ones.
  DeleteAll();
  return 1;
}

int CBtnPlaybackClient::ReadMessage(CComm* channel) {
  // Set for a message without markers as well: IsInputBlocked blocks until this first message has
  // come.
  received = 1;
  // The triples are read first, from where the cursor stands. The marker search then starts again
  // at the first tag, so a marker standing before the presses is still found.
  const int result = ReadEntries(channel);
  for (channel->FirstTag(); channel->HasTag(); channel->NextTag()) {
    const char* name = channel->GetTagName();
    // The whole name is compared, because "PLAYBACK" is also the beginning of "PLAYBACKDONE".
    if (std::strcmp(name, kMarkerPlayback) == 0) {
      playing = 1;
      ending = 1;
    } else if (std::strcmp(name, kMarkerPlaybackDone) == 0) {
      playing = 0;
      ending = 1;
    }
  }
  channel->StartReading();  // the game's protocol reads from the first tag
  return result;
}

void CBtnPlaybackClient::ReplayButtons(int32_t step, LoggablePress loggable) {
  // The entries as they stand: a press goes through the game's input
  // handler, which must not disturb this walk.
  std::vector<btnLog*> entries, done;
  // Only pointers are gathered here. The entries stay in the list, which owns them until the last
  // loop takes out those that are done.
  for (Rewind(); HasCursor(); Next()) {
    auto* entry = static_cast<btnLog*>(GetAtCursor());
    (!loggable || loggable(*entry) ? entries : done).push_back(entry);
  }
  for (btnLog* entry : entries) {
    // An entry not yet due is passed over and does not stop the walk. At step 3, {4, step 5} stays
    // while a later {2, step 0} is pressed.
    if (entry->step > step) continue;
    // A press of a button the table does not have would never be enabled
    // and would block the replay for good.
    const int offset = buttonForm.rightPressOffset;
    // With an offset of 100, entry 103 is looked up as button 3. Only the lookup uses the reduced
    // number; the enabled test and the press get the logged one.
    const int pressed =
        offset > 0 && entry->button >= offset ? entry->button - offset : entry->button;
    if (!ButtonAtId(pressed)) {
      done.push_back(entry);
      continue;
    }
    // Asked just before each press, since an earlier press may have changed it. Stopping here
    // keeps the logged order; this entry and those after it wait for a later call.
    if (!IsButtonEnabled(entry->button)) break;
    ReplayButton(entry->button, entry->value == kRightPressValue ? kRightClick : kLeftClick);
    done.push_back(entry);
  }
  for (btnLog* entry : done) {
    // Taken out of the list before it is deleted, so that the list never holds a freed pointer.
    Remove(entry);
    delete entry;
  }
}

int CBtnPlaybackClient::IsInputBlocked() {
  if (playing) return 1;
  if (!received) return 1;
  if (!IsEmpty()) return 1;
  if (!ending) return 0;
  // With the counter starting at 0, the questions that find 0 to 150 are answered 1, which makes
  // 151. The next finds 151 and frees the input. The checks above keep the tail from starting
  // before the last marker has come and the list is empty.
  if (inputBlockCounter > kInputBlockTail) return 0;
  ++inputBlockCounter;
  return 1;
}

int CBtnPlaybackClient::IsRestoreDone() {
  if (ending) {
    // This question uses up one of the tail's too, so a caller that asks both methods in each
    // frame gets through the tail in about half the frames.
    if (IsInputBlocked()) return 0;
    ending = 0;
    return 1;
  }
  return received ? 1 : 0;
}

btnLog* CBtnPlaybackClient::TakeFirst(int32_t button) {
  for (Rewind(); HasCursor(); Next()) {
    btnLog* entry = static_cast<btnLog*>(GetAtCursor());
    if (entry->button != button) continue;
    // RemoveAtCursor unlinks without deleting, and the caller then owns the entry. The rewind
    // keeps the cursor from standing in the middle of the changed list.
    RemoveAtCursor();
    Rewind();
    return entry;
  }
  return nullptr;
}

int32_t CBtnPlaybackClient::TakeLoggedStep(int32_t button) {
  btnLog* entry = TakeFirst(button);
  // A logged step of 0 looks the same as no entry; TakeLoggedEntry tells the two apart.
  if (!entry) return 0;
  const int32_t step = entry->step;
  delete entry;
  return step;
}

float CBtnPlaybackClient::TakeLoggedValue(int32_t button) {
  btnLog entry{};
  return TakeLoggedEntry(button, &entry) ? entry.value : 0.0f;
}

bool CBtnPlaybackClient::TakeLoggedEntry(int32_t button, btnLog* out) {
  btnLog* entry = TakeFirst(button);
  if (!entry) return false;
  *out = *entry;
  delete entry;
  return true;
}

void CBtnPlaybackClient::Reset() {
  // received and ending keep their values; only the list and the playing flag are cleared.
  DeleteAll();
  playing = 0;
}

// ---------------------------------------------------------------------------
// Server side
// ---------------------------------------------------------------------------

int CBtnPlaybackServer::Load(int user, const char* game) {
  int32_t count = 0;
  {
    DbRecordData record;
    const int error = record.Read(user, game, "NUMBTNS", 0);
    if (error != DB_OK) {
      ReportPlaybackError("CBtnPlaybackServer::Load: dbRead returned error (number of button log)",
                          user, game, 0, error);
      return -1;
    }
    // This count must be exactly four bytes long, while CPacketPlaybackServer::Load also takes a
    // longer record and reads its first four.
    if (record.size != kCountBytes) {
      ReportPlaybackError(
          "CBtnPlaybackServer::Load: dbRead read in a invalid amount of data, should be sizeof "
          "(int) (button playback)",
          user, game, 0, 0);
      return -1;
    }
    count = GetI32(record.data);
  }
  // A count of 2000 reads indexes 0 to 998. A zero or negative count reads none and still
  // succeeds.
  for (int i = 0; i < count && i < kMaxLoggedEntries; ++i) {
    DbRecordData record;
    const int error = record.Read(user, game, "BTNLOG", i);
    if (error != DB_OK) {
      ReportPlaybackError("CBtnPlaybackServer::Load: dbRead retuned error (button playback)", user,
                          game, i, error);
      return -1;
    }
    // Checked before the fields are read, as the last one takes bytes 8 to 11.
    if (record.size != kBtnLogBytes) {
      ReportPlaybackError(
          "CBtnPlaybackServer::Load: dbRead read in a invalid amount of data, should be sizeof "
          "(btnLog) (button playback)",
          user, game, i, 0);
      return -1;
    }
    AddEntry(GetI32(record.data), GetI32(record.data + 4), GetF32(record.data + 8));
  }
  return 0;
}

int CBtnPlaybackServer::WriteToMessage(CComm* channel) {
  WriteEntries(channel);
  return 1;
}

int CPacketLogServer::AddPacket(CComm* channel) {
  char* text = channel->sendBuffer.Serialize();
  if (!text) return 0;
  const int result = AddText(text, std::strlen(text));
  // The text from Serialize is this method's to free; AddText has put its own copy in a
  // std::string by now.
  FreeString(text);
  return result;
}

void CPacketLogServer::KeepFirstPacket() {
  if (!Rewind()) return;
  Next();
  // There is no Next() in the loop: removing a record is relied on to bring the following one
  // under the cursor.
  while (HasCursor()) {
    delete static_cast<PacketRecord*>(GetAtCursor());
    RemoveAtCursor();
  }
}

int CPacketPlaybackServer::Load(int user, const char* game) {
  int32_t count = 0;
  {
    DbRecordData record;
    const int error = record.Read(user, game, "NUMPCKS", 0);
    // A count shorter than its four bytes is refused like a failed read.
    if (error != DB_OK || record.size < kCountBytes) {
      ReportPlaybackError("CPacketPlaybackServer::Load: dbRead returned error (num packets)", user,
                          game, 0, error);
      return -1;
    }
    count = GetI32(record.data);
  }
  for (int i = 0; i < count && i < kMaxLoggedEntries; ++i) {
    DbRecordData record;
    const int error = record.Read(user, game, "PKTLOG", i);
    if (error != DB_OK) {
      ReportPlaybackError("CPacketPlaybackServer::Load: dbRead returned error (packetlog)", user,
                          game, i, error);
      return -1;
    }
    // The size field itself takes four bytes, so a shorter record must be refused before it is
    // read.
    if (record.size < kCountBytes) {
      ReportPlaybackError("CPacketPlaybackServer::Load: dbRead read less than 4 bytes (packetlog)",
                          user, game, i, 0);
      return -1;
    }
    // The text must fill the record exactly and end with its NUL there.
    const uint64_t textSize = GetU32(record.data);
    // The text "abc" is stored with size 4 in a record of 8 bytes, and 4 + 4 = 8 passes. The sum
    // is made in 64 bits, so a huge stored size cannot wrap round to a small one. A zero size
    // would make the length textSize - 1 below wrap.
    if (textSize + kCountBytes != record.size || textSize == 0 || !record.HoldsText()) {
      ReportPlaybackError(
          "CPacketPlaybackServer::Load: dbRead read an invalid amount of memory (amount specified "
          "in packet != real amount)",
          user, game, i, 0);
      return -1;
    }
    AddText(reinterpret_cast<const char*>(record.data + kCountBytes), textSize - 1);
  }
  // Set only after every record was read, and with an empty list too: the replay then still
  // answers one client message.
  state = 1;
  return 0;
}

void CPacketPlaybackServer::LoadNextPacket(CComm* channel) {
  // With no record left, the message being built stays as it is and gets no marker.
  if (!Rewind()) return;
  PacketRecord* record = static_cast<PacketRecord*>(GetAtCursor());
  channel->sendBuffer.Clear();
  channel->sendBuffer.ParseBounded(record->text.data(), record->text.size());
  RemoveAtCursor();
  delete record;
  // Tested after the removal, so the last record finds the list empty. Of two messages the first
  // goes out with PLAYBACK and the second with PLAYBACKDONE. The marker must follow Clear and the
  // parsing to be part of this message.
  channel->AddTag(IsEmpty() ? kMarkerPlaybackDone : kMarkerPlayback);
}

bool CPacketPlaybackServer::Step(CComm* channel) {
  channel->RetryWakeUp();
  // A call makes at most one change of state, so a message takes at least three frames: loaded in
  // 1, sent in 2, and in 3 the channel is found free again.
  switch (state) {
    case 1:
      if (channel->CanSend() && channel->HasMessage()) {
        channel->BeginMessage();
        LoadNextPacket(channel);
        // The client's message is answered by the saved one, unread.
        channel->StartReading();
        channel->DoneReading();
        state = 2;
      }
      break;
    case 2:
      // A refused send leaves the state at 2, and the next frame tries again without loading
      // another record.
      if (channel->Send()) state = 3;
      break;
    case 3:
      // Messages left lead back to 1. After the last, mode 1 goes to 4 to wait for one more client
      // message, and any other mode goes straight to 5.
      if (channel->CanSend()) state = !IsEmpty() ? 1 : (mode == 1 ? 4 : 5);
      break;
    case 4:
      // The client's message that was still waiting for its answer when the
      // round was saved: it stays held, and the restored game server answers
      // it unless the saved channel holds that message itself (part 2).
      if (channel->CanSend() && channel->HasMessage()) state = 5;
      break;
    // The state is 0 before the caller sees true, so IsActive already answers 0 when part 2 runs,
    // and true comes once for each replay.
    case 5: state = 0; return true;
    default: break;
  }
  return false;
}

void CPacketPlaybackServer::Reset() {
  // mode is left as it was; SetMode gives it for the next replay.
  DeleteAll();
  state = 0;
}

// ---------------------------------------------------------------------------
// Hooks
// ---------------------------------------------------------------------------

void InstallClientPlaybackHooks(CComm* channel) {
  channel->SetBeforeSendHook(OnClientBeforeSend);
  channel->SetAfterReceiveHook(OnClientAfterReceive);
}

void InstallServerPlaybackHooks(CComm* channel) {
  channel->SetBeforeReceiveHook(NoOp);
  channel->SetAfterReceiveHook(OnServerAfterReceive);
  channel->SetBeforeSendHook(OnServerBeforeSend);
}

void InstallPlaybackHooks(CComm* serverChannel, CComm* clientChannel) {
  InstallClientPlaybackHooks(clientChannel);
  InstallServerPlaybackHooks(serverChannel);
}

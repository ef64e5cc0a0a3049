// Recorders and replayers of a round: the player's button presses and the
// game server's messages. They sit on the two channels' hooks, so no protocol
// code knows of them; a restore replays a saved round through them (restore.h).
#pragma once

#include <cstdint>
#include <string>

#include "shell/record/pointer_list.h"

class CComm;

// One logged press: 12 bytes in the record file (i32, i32, f32).
struct btnLog {
  int32_t button;
  int32_t step;  // the client's step counter when it was pressed
  float value;   // 0 for a press; pseudo presses carry a value here
};

// One logged server message: its text form; in the record file a u32 size
// (text and NUL) followed by the text and its NUL.
struct PacketRecord {
  std::string text;  // without the NUL
  uint32_t Size() const { return static_cast<uint32_t>(text.size() + 1); }
};

// Tags and markers.
inline constexpr const char* kTagButton = "BTN";
inline constexpr const char* kTagStep = "STE";
inline constexpr const char* kTagValue = "VAL";
inline constexpr const char* kMarkerPlayback = "PLAYBACK";
inline constexpr const char* kMarkerPlaybackDone = "PLAYBACKDONE";

// The value field of a logged press: a left press, or a right press (a game
// whose table takes chips off with the right button logs those, so that a
// restore takes the chips off again).
inline constexpr float kLeftPressValue = 0.0f;
inline constexpr float kRightPressValue = 2.0f;

// The step of a pseudo press that carries a value: far above anything a
// round's step counter reaches, so the replay of presses never presses it.
inline constexpr int32_t kLoggedValueStep = 1000000;

// The saved logs hold at most this many presses and messages.
inline constexpr int kMaxLoggedEntries = 999;
// After the replay's end, the player's input stays blocked for this many more
// questions.
inline constexpr int32_t kInputBlockTail = 150;

// A list of btnLog entries that it owns.
class CBtnLogList : public CCursorList {
 public:
  CBtnLogList() : CCursorList(DeleteListData<btnLog>) {}
  ~CBtnLogList() { DeleteAll(); }
  // Appends a copy; 0 when it cannot be appended.
  int AddEntry(int32_t button, int32_t step, float value);
  // Appends every entry, in order, as BTN/STE/VAL to the message being built.
  void WriteEntries(CComm* channel);
  // Reads BTN/STE/VAL triples from where the received message's cursor
  // stands until one is incomplete or does not convert (1), or no entry can
  // be appended (0).
  int ReadEntries(CComm* channel);
  int Count();
};

// Presses the player made since the client's last message.
class CBtnLogClient : public CBtnLogList {
 public:
  int Add(int32_t button, int32_t step) { return AddEntry(button, step, 0.0f); }
  int AddValue(int32_t button, int32_t step, float value) { return AddEntry(button, step, value); }
  // A pseudo press carrying a value: {button, kLoggedValueStep, value}.
  int AddValue(int32_t button, float value) { return AddEntry(button, kLoggedValueStep, value); }
  // Appends every entry as a triple, then deletes them; 1.
  int WriteToMessage(CComm* channel);
};

// Presses received for replay on the client, and the replay's flags.
class CBtnPlaybackClient : public CBtnLogList {
 public:
  // The client's afterReceive hook: takes the presses and the markers.
  int ReadMessage(CComm* channel);
  // Presses, in order, the entries due at this step (step at most the given
  // one) while their buttons are enabled; the first disabled one holds back
  // itself and every entry after it. A due entry naming no button of the
  // game's table is dropped. Each press goes through the game's input
  // handler as the release it was: a right one for kRightPressValue, else a
  // left one (ReplayButton). A game that knows which presses its rounds log
  // passes that test: the entries it refuses are dropped first, due or not,
  // so that none can hold the replay up.
  typedef bool (*LoggablePress)(const btnLog& entry);
  void ReplayButtons(int32_t step, LoggablePress loggable = nullptr);
  // 1 while the player's own input must be ignored.
  int IsInputBlocked();
  // 1 once a replay and its tail are over (once, then in every frame); 1 from
  // the first message on when nothing is replayed.
  int IsRestoreDone();
  // Takes the first entry with that button out of the list: its step, or 0.
  int32_t TakeLoggedStep(int32_t button);
  // The same, giving its value (0 when there is none).
  float TakeLoggedValue(int32_t button);
  // The same, telling whether there was one: true and the whole entry (a
  // logged 0 is found like any value), or false and *entry untouched.
  bool TakeLoggedEntry(int32_t button, btnLog* entry);
  void Reset();

  int32_t playing = 0;   // from a "PLAYBACK" marker to "PLAYBACKDONE"
  int32_t received = 0;  // a message reached the client
  int32_t ending = 0;    // from the first marker until the end was taken note of

 private:
  btnLog* TakeFirst(int32_t button);
};

// Presses that reached the game server in the current round.
class CBtnLogServer : public CBtnLogList {
 public:
  int ReadMessage(CComm* channel) { return ReadEntries(channel); }
};

// Saved presses, sent once to the client with the first replayed message.
class CBtnPlaybackServer : public CBtnLogList {
 public:
  // Loads "NUMBTNS" and "BTNLOG" 0 to n - 1 (at most 999); 0, or -1 after
  // the failure's "INFO" box (what was loaded stays).
  int Load(int user, const char* game);
  int WriteToMessage(CComm* channel);
};

// A list of PacketRecords that it owns.
class CPacketList : public CCursorList {
 public:
  CPacketList() : CCursorList(DeleteListData<PacketRecord>) {}
  ~CPacketList() { DeleteAll(); }
  int AddText(const char* text, size_t length);
  int Count();
};

// The game server's messages: the first since the start and the round's.
class CPacketLogServer : public CPacketList {
 public:
  // Logs the message being built (its text form).
  int AddPacket(CComm* channel);
  void Clear() { DeleteAll(); }
  // Keeps the first record only.
  void KeepFirstPacket();
};

// The replay of saved server messages: each client message is answered by
// the next one, marked "PLAYBACK" or, on the last, "PLAYBACKDONE".
class CPacketPlaybackServer : public CPacketList {
 public:
  // Loads "NUMPCKS" and "PKTLOG" 0 to n - 1 (at most 999) and starts the
  // replay (also with none); 0, or -1 after the failure's "INFO" box.
  int Load(int user, const char* game);
  void SetMode(int32_t newMode) { mode = newMode; }
  int IsActive() const { return state != 0; }
  // One frame of the replay; true in the frame it ends, when part 2 of the
  // restore is due.
  bool Step(CComm* channel);
  // Makes the next saved message, with its marker, the message being built.
  void LoadNextPacket(CComm* channel);
  void Reset();

  // 0 no replay, 1 wait for a client message, 2 send, 3 sent, 4 wait for one
  // more client message (mode 1), 5 replay over.
  int32_t state = 0;
  int32_t mode = 0;  // the saved "EXISTANCEFLAG": 1 or 2
};

extern CBtnLogClient btnLogClient;
extern CBtnPlaybackClient btnPlaybackClient;
extern CBtnLogServer btnLogServer;
extern CBtnPlaybackServer btnPlaybackServer;
extern CPacketLogServer packetLogServer;
extern CPacketPlaybackServer packetPlaybackServer;
// Counts the blocked questions of the replay's tail; never reset.
extern int32_t inputBlockCounter;

// The hooks on both channels (WinMain, right after both exist).
void InstallPlaybackHooks(CComm* serverChannel, CComm* clientChannel);
void InstallClientPlaybackHooks(CComm* channel);
void InstallServerPlaybackHooks(CComm* channel);

// Appends the triple BTN, STE, VAL ("%d", "%d", "%f") to the message being built.
void WriteBtnLog(CComm* channel, int32_t button, int32_t step, float value);
// Reads the next triple from the received message's cursor on; 1 when all
// three were found and converted.
int ReadBtnLog(CComm* channel, int32_t* button, int32_t* step, float* value);

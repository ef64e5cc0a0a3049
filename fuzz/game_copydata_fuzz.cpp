// What a game's window takes from other processes: every WM_COPYDATA kind
// (the client's and the server's texts, the player record, the platform's
// own requests, any other number) and the single message, each delivered as
// the bus delivers a send (a heap copy of exactly its bytes) from the main
// client or from another process. Only the main client's are taken; a
// channel takes a text only when it holds none, and the balance stays a
// balance.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/game_windows.h"
#include "platform/platform.h"
#include "platform/window_table.h"
#include "shell/account/account.h"
#include "shell/account/player_record.h"
#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"
#include "shell/frame/frame_state.h"
#include "shell/frame/game_window.h"

namespace {

uint64_t PlatformKind(const char* text) { return RegisterWindowMessage(text); }

fuzz::Bytes RecordBytes(const std::string& name, const std::string& status, double balance) {
  CPlayerRecord record;
  record.SetName(name.c_str());
  record.SetStatus(status.c_str());
  record.SetBalance(balance);
  fuzz::Bytes bytes(kPlayerRecordSize);
  record.ToBytes(bytes.data());
  return bytes;
}

const double kBalances[] = {0.0, 1234.5, 3000.0, 0.01, -1.0, 2.005, 1e300, 1e9, 0.1};

struct Snapshot {
  double balance;
  int32_t clientState, serverState;
  std::string name;
  bool operator==(const Snapshot& o) const {
    return balance == o.balance && clientState == o.clientState && serverState == o.serverState &&
           name == o.name;
  }
};

Snapshot Take() {
  return {accountBalance, clientComm.recvAllocated, serverComm.recvAllocated,
          playerRecord.GetName()};
}

// A text block to a channel: taken exactly when the channel holds none, and
// then it holds the tags of the block's bytes.
void CheckText(CComm& channel, bool wasHeld, LRESULT result, const fuzz::Bytes& block) {
  FUZZ_CHECK(result == (wasHeld ? 0 : 1), "a text answered %ld with the channel %s",
             static_cast<long>(result), wasHeld ? "held" : "empty");
  if (!result) return;
  CTagList expected;
  expected.ParseBounded(reinterpret_cast<const char*>(block.data()), block.size());
  const char* command = expected.GetValue("command");
  if (command && CompareNoCase(command, "heartbeat") == 0) return;  // released at once
  const CTag* want = expected.First();
  for (const CTag* got = channel.recvBuffer.First(); got || want;
       got = got->next, want = want->next) {
    FUZZ_CHECK(got && want && std::strcmp(got->name, want->name) == 0 &&
                   std::strcmp(got->value, want->value) == 0,
               "the channel holds other tags than the block gives");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Writer texts;
  texts.Byte(0).Byte(0).Block(fuzz::BytesOf(std::string("command=BEGINPLAY") + '\0'));
  texts.Byte(0).Byte(0).Block(fuzz::BytesOf("command=ENDPLAY"));
  texts.Byte(1).Byte(0).Block(fuzz::BytesOf(std::string("command=SHOOT&BETLIST=3,1") + '\0'));
  texts.Byte(5).Byte(0).Byte(0).Byte(0).Block(fuzz::BytesOf("command=CLIENTINIT"));
  fuzz::Writer record;
  record.Byte(2).Byte(0).Byte(0).Text("Anna").Text("ONLINE").Byte(1);
  record.Byte(2).Byte(0).Byte(1).Block(RecordBytes("Bo", "ONLINE", 12.5));
  record.Byte(4).Byte(0).Byte(4).U32(0);
  record.Byte(4).Byte(0).Byte(5).U32(0);
  fuzz::Writer stranger;
  stranger.Byte(0).Byte(1).Block(fuzz::BytesOf("command=BEGINPLAY"));
  stranger.Byte(2).Byte(1).Byte(0).Text("Eve").Text("ONLINE").Byte(2);
  stranger.Byte(3).Byte(0).Byte(1).Block({});
  fuzz::Start(
      {{"texts", texts.bytes}, {"player_record", record.bytes}, {"stranger", stranger.bytes}});
  fuzz::OpenGameWindows();
  return 0;
}

// The input: actions until it ends, each naming its sender first (bit 0 of a
// byte: another process) where it has one.
//   0, 1  a text block (kind 1 or 2): sender, 16-bit size, bytes
//   2     a player record: sender, then 0 and a record made of a name, a
//         status and a balance (index into kBalances, or 8 bytes past it),
//         or 1 and a raw block
//   3     another kind: sender, the kind (0-1 the platform's raise and
//         dialog script requests, 2 kind 4, 3 kind 0, else 4 bytes), a block
//   4     the single message: sender, wParam (0-7), lParam (4 bytes)
//   5     a channel released (bit 0: the server's)
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGameState();
  const HWND gameWindow = fuzz::OpenGameWindows().game;
  const HWND mainClient = fuzz::OpenGameWindows().mainClient;
  const uint32_t own = GetCurrentProcessId();
  fuzz::Reader in(data, size);
  while (!in.Empty()) {
    const unsigned op = in.Below(6);
    if (op == 5) {
      (in.Bit() ? serverComm : clientComm).DoneReading();
      continue;
    }
    const bool stranger = in.Bit();
    const uint32_t sender = stranger ? own + 1 : own;
    const Snapshot before = Take();
    bool badRecord = false;
    uint64_t kind = 0;
    fuzz::Bytes block;
    LRESULT result = 0;
    if (op == 4) {
      const WPARAM wParam = in.Below(8);
      const LPARAM lParam = static_cast<LPARAM>(in.U32());
      result = platform::detail::CallWindow(gameWindow, SingleMessageId(), wParam, lParam, sender);
      if (wParam == SINGLE_PING)
        FUZZ_CHECK(result == PING_REPLY, "a ping answered %ld", static_cast<long>(result));
    } else {
      if (op <= 1) {
        kind = op == 0 ? COPYDATA_CLIENT : COPYDATA_SERVER;
        block = in.Block(4096);
      } else if (op == 2) {
        kind = COPYDATA_PLAYER_RECORD;
        if (in.Bit()) {
          block = in.Block(256);
        } else {
          const std::string name = in.Text(24);
          const std::string status = in.Text(24);
          const unsigned pick = in.Byte();
          const double balance = pick < std::size(kBalances) ? kBalances[pick] : in.Double();
          block = RecordBytes(name, status, balance);
        }
      } else {
        const unsigned pick = in.Byte();
        kind = pick == 0   ? PlatformKind("-=! casino platform raise !=-")
               : pick == 1 ? PlatformKind("-=! casino platform dialog script !=-")
               : pick == 2 ? COPYDATA_CHECKPOINT
               : pick == 3 ? 0
                           : in.U32();
        // The screenshot request writes a file wherever it is told to.
        if (kind == PlatformKind("-=! casino platform screenshot !=-")) continue;
        block = in.Block(1024);
      }
      badRecord = kind == COPYDATA_PLAYER_RECORD && fuzz::BadPlayerRecord(block);
      const bool clientHeld = clientComm.recvAllocated == RECV_HELD;
      const bool serverHeld = serverComm.recvAllocated == RECV_HELD;
      result = platform::detail::DeliverCopyData(gameWindow, mainClient, kind, block.data(),
                                                 static_cast<uint32_t>(block.size()), sender);
      if (!stranger && kind == COPYDATA_CLIENT) CheckText(clientComm, clientHeld, result, block);
      if (!stranger && kind == COPYDATA_SERVER) CheckText(serverComm, serverHeld, result, block);
      if (!stranger && kind == COPYDATA_PLAYER_RECORD) {
        const bool whole = block.size() >= kPlayerRecordSize && !badRecord;
        FUZZ_CHECK(result == (whole ? 1 : 0), "a player record of %zu bytes answered %ld",
                   block.size(), static_cast<long>(result));
        if (!whole) FUZZ_CHECK(Take() == before, "a refused player record changed the game");
      }
    }
    if (stranger) {
      // Its texts and records are refused; its pings answered; nothing changes.
      FUZZ_CHECK(op > 2 || result == 0, "another process's block of kind %lu answered %ld",
                 static_cast<unsigned long>(kind), static_cast<long>(result));
      FUZZ_CHECK(Take() == before, "another process's message changed the game");
    }
    FUZZ_CHECK(fuzz::IsBalance(accountBalance), "the balance is %.17g", accountBalance);
  }
  // What the links posted to the main client window.
  MSG message;
  while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
  }
  return 0;
}

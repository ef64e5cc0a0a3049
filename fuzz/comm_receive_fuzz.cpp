// A channel's receive: texts handed in as the main client does (any bytes,
// any size), read tag by tag, answered, released; the channel takes a new
// text only when it holds none, and never reads past a block.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "shell/comm/comm.h"
#include "shell/comm/tag_list.h"
#include "tests/server_harness/server_harness.h"

namespace {

const char* const kNames[] = {"command", "answer", "errormsg", "BET", "MONEYAMOUNT", "PLAYBACK"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Writer two;
  two.Byte(0).Block(fuzz::BytesOf(std::string("command=BEGINPLAY") + '\0'));
  two.Byte(3).Byte(0).Block(fuzz::BytesOf("command=SHOOT&BETLIST=3,1,1,5,17,42,0,0,0,0,0,0,0"));
  fuzz::Writer heartbeat;
  heartbeat.Byte(0).Block(fuzz::BytesOf(std::string("command=heartbeat") + '\0'));
  heartbeat.Byte(1).Byte(2).Byte(4);
  fuzz::Start({{"two_texts", two.bytes}, {"heartbeat", heartbeat.bytes}});
  return 0;
}

// The input: actions until it ends.
//   0 a block (16-bit size, bytes) handed in   1 the reading steps, one byte each
//   2 an answer sent                            3 the text released
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Reader in(data, size);
  CComm channel;
  harness::LoopbackLink link;  // takes every answer
  channel.Init("out.log", "in.log");
  channel.link = &link;
  while (!in.Empty()) {
    switch (in.Below(4)) {
      case 0: {
        const fuzz::Bytes block = in.Block(4096);
        const bool held = channel.recvAllocated == RECV_HELD;
        // A heap copy of exactly the block's bytes.
        const std::vector<char> bytes(block.begin(), block.end());
        const int taken = channel.ReceiveText(bytes.data(), bytes.size());
        FUZZ_CHECK(taken == (held ? 0 : 1), "a text taken while one is held, or refused");
        if (taken) {
          CTagList expected;
          expected.ParseBounded(bytes.data(), bytes.size());
          const char* command = expected.GetValue("command");
          if (command && CompareNoCase(command, "heartbeat") == 0) {
            FUZZ_CHECK(channel.recvAllocated == RECV_EMPTY, "a heartbeat is kept");
            break;
          }
          const CTag* want = expected.First();
          for (const CTag* got = channel.recvBuffer.First(); got || want;
               got = got->next, want = want->next) {
            FUZZ_CHECK(got && want && std::string(got->name) == want->name &&
                           std::string(got->value) == want->value,
                       "the channel holds other tags than the text gives");
          }
        }
        break;
      }
      case 1:
        for (int steps = 1 + in.Below(8); steps > 0; --steps) {
          const char* name = kNames[in.Below(6)];
          switch (in.Below(6)) {
            case 0: channel.StartReading(); break;
            case 1: channel.FindTag(name); break;
            case 2: channel.IsCommand(name); break;
            case 3: channel.FirstTag(); break;
            case 4: channel.NextTag(); break;
            default:
              if (channel.HasTag()) {
                FUZZ_CHECK(channel.GetTagName() && channel.GetTagValue(), "a tag without text");
              }
          }
        }
        break;
      case 2:
        if (channel.BeginMessage()) {
          channel.AddAnswerCommand();
          channel.AddCommandError("BEGINPLAY");
          channel.AddAnswer("ok");
          FUZZ_CHECK(channel.Send() == 1, "the answer is not sent");
          link.taken.clear();
        }
        break;
      default:
        channel.DoneReading();
        FUZZ_CHECK(channel.recvAllocated == RECV_EMPTY && !channel.HasTag(),
                   "a released text stays");
    }
  }
  channel.link = nullptr;  // the link is this function's
  return 0;
}

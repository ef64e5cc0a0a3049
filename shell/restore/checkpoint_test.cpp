// The checkpoint block: its bytes, the blocks the main client must refuse,
// and which frames send one.
#include "shell/restore/checkpoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/platform_test_support.h"
#include "shell/account/account.h"
#include "shell/frame/frame.h"
#include "shell/frame/game_window.h"
#include "shell/kits/game_server.h"
#include "shell/record/little_endian.h"
#include "shell/comm/main_client_link.h"

namespace {

// A server record as a game lays it out: state, then its name.
struct TestRecord {
  // The members take 4 + 16 + 4 = 24 bytes with no padding between them, so whole records can be
  // compared with memcmp.
  int32_t state;
  char gameName[16];
  int32_t rolls;
};

// Without a writeImage, TakeCheckpoint copies the record's bytes as they are. Tests that need an
// image or a game without restore change a copy of this layout.
const ServerRecordLayout kLayout = {sizeof(TestRecord), offsetof(TestRecord, state),
                                    offsetof(TestRecord, gameName), "TGDATA"};

// Holds both messages, so every variable part of the block is present. With a record of 5 bytes
// the outgoing text's size word falls at 44 + 5 = 49, an offset the tests below rely on.
Checkpoint Sample() {
  Checkpoint checkpoint;
  checkpoint.gameCode = "TG";
  checkpoint.recvJustInit = 1;
  checkpoint.sendAllocated = SEND_BUSY;
  checkpoint.recvAllocated = RECV_HELD;
  checkpoint.wantToSleep = 1;
  checkpoint.balance = 2975.5;
  checkpoint.record = {1, 2, 3, 4, 5};
  checkpoint.sendText = "command=ROLLANSWER&answer=ok";
  checkpoint.recvText = "command=ROLL";
  return checkpoint;
}

// Uses EXPECT throughout, so one run shows every field that differs. The balance is compared
// exactly, without a tolerance.
void ExpectSame(const Checkpoint& a, const Checkpoint& b) {
  EXPECT_EQ(a.gameCode, b.gameCode);
  EXPECT_EQ(a.recvJustInit, b.recvJustInit);
  EXPECT_EQ(a.sendAllocated, b.sendAllocated);
  EXPECT_EQ(a.recvAllocated, b.recvAllocated);
  EXPECT_EQ(a.wantToSleep, b.wantToSleep);
  EXPECT_EQ(a.balance, b.balance);
  EXPECT_EQ(a.record, b.record);
  EXPECT_EQ(a.sendText, b.sendText);
  EXPECT_EQ(a.recvText, b.recvText);
}

TEST(CheckpointBlock, FieldsStandAtTheirOffsets) {
  const std::vector<uint8_t> block = EncodeCheckpoint(Sample());
  const std::string send = "command=ROLLANSWER&answer=ok";
  const std::string recv = "command=ROLL";
  // The texts have 28 and 12 characters, so the sum is 44 + 5 + 4 + 28 + 1 + 4 + 12 + 1 = 99
  // bytes.
  ASSERT_EQ(block.size(), 44 + 5 + 4 + send.size() + 1 + 4 + recv.size() + 1);
  // Both strings are built with an explicit length of 3; without it they would stop at the NUL and
  // the terminator would go unchecked.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()), 3), std::string("TG\0", 3));
  for (size_t i = 2; i < 16; ++i) EXPECT_EQ(block[i], 0) << i;
  EXPECT_EQ(GetI32(&block[16]), 1);
  EXPECT_EQ(GetI32(&block[20]), SEND_BUSY);
  EXPECT_EQ(GetI32(&block[24]), RECV_HELD);
  EXPECT_EQ(GetI32(&block[28]), 1);
  EXPECT_EQ(GetF64(&block[32]), 2975.5);
  EXPECT_EQ(GetU32(&block[40]), 5u);
  EXPECT_EQ(std::vector<uint8_t>(block.begin() + 44, block.begin() + 49),
            (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  size_t at = 49;
  EXPECT_EQ(GetU32(&block[at]), send.size() + 1);
  // This string is built up to the first NUL, so equality also shows that the terminator follows
  // the text directly.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[at + 4])), send);
  // Steps over the size word, the 28 characters and the NUL: 49 + 4 + 28 + 1 = 82, where the
  // received text's size word stands.
  at += 4 + send.size() + 1;
  EXPECT_EQ(GetU32(&block[at]), recv.size() + 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[at + 4])), recv);
}

TEST(CheckpointBlock, ReadsBackWhatWasWritten) {
  Checkpoint held = Sample();
  Checkpoint idle = Sample();
  idle.sendAllocated = SEND_FREE;
  idle.recvAllocated = RECV_EMPTY;
  // The encoder leaves out a text whose state word says it is not held. Left in the sample, these
  // would not come back and the comparison would fail.
  idle.sendText.clear();
  idle.recvText.clear();
  for (const Checkpoint& original : {held, idle}) {
    const std::vector<uint8_t> block = EncodeCheckpoint(original);
    Checkpoint read;
    std::string error;
    ASSERT_TRUE(DecodeCheckpoint(block.data(), block.size(), &read, &error)) << error;
    ExpectSame(read, original);
  }
  // Nothing held: both texts are size 0.
  const std::vector<uint8_t> block = EncodeCheckpoint(idle);
  // An idle block still carries both size words: 44 + 5 + 4 + 4 = 57 bytes.
  EXPECT_EQ(block.size(), 44u + 5 + 4 + 4);
}

// Fills a real channel through its own calls, so the test also covers how the state words and
// buffers of a working CComm end up in the checkpoint.
TEST(CheckpointBlock, TakesTheChannelAndTheRecordsSavedImage) {
  CComm channel;
  channel.Init("out", "in");
  channel.BeginMessage();
  channel.AddCommand("ROLLANSWER");
  channel.AddTag("DICE");
  channel.SetTagValue("3 4");
  const char received[] = "command=ROLL";
  // The size passed includes the NUL, 13 bytes for 12 characters.
  channel.ReceiveText(received, sizeof received);
  channel.wantToSleep = 1;

  TestRecord record = {7, "TG", 12};
  const Checkpoint plain =
      TakeCheckpoint("TG", channel, 12.25, reinterpret_cast<const uint8_t*>(&record), kLayout);
  EXPECT_EQ(plain.gameCode, "TG");
  EXPECT_EQ(plain.sendAllocated, SEND_BUSY);
  EXPECT_EQ(plain.recvAllocated, RECV_HELD);
  EXPECT_EQ(plain.recvJustInit, 1);
  EXPECT_EQ(plain.wantToSleep, 1);
  EXPECT_EQ(plain.balance, 12.25);
  // The tag was set as "3 4" and appears as "3+4": the checkpoint carries the serialized form of
  // the message, not its raw values.
  EXPECT_EQ(plain.sendText, "command=ROLLANSWER&DICE=3+4");
  EXPECT_EQ(plain.recvText, "command=ROLL");
  ASSERT_EQ(plain.record.size(), sizeof record);
  EXPECT_EQ(std::memcmp(plain.record.data(), &record, sizeof record), 0);

  // A game whose record in memory differs from its image writes the image.
  ServerRecordLayout converted = kLayout;
  // The fill pattern occurs nowhere in the record, so finding it in the checkpoint proves the
  // bytes came from writeImage and not from a plain copy.
  converted.writeImage = [](const uint8_t*, uint8_t* image) {
    std::memset(image, 0xAB, sizeof(TestRecord));
  };
  const Checkpoint image =
      TakeCheckpoint("TG", channel, 0, reinterpret_cast<const uint8_t*>(&record), converted);
  EXPECT_EQ(image.record, std::vector<uint8_t>(sizeof(TestRecord), 0xAB));

  // Nothing held: no texts.
  channel.Send();  // no link: stays built
  // Set by hand because the message could not leave without a link. The empty text below then
  // shows that the state word alone decides what is taken.
  channel.sendAllocated = SEND_FREE;
  channel.DoneReading();
  const Checkpoint idle =
      TakeCheckpoint("TG", channel, 0, reinterpret_cast<const uint8_t*>(&record), kLayout);
  EXPECT_EQ(idle.sendText, "");
  EXPECT_EQ(idle.recvText, "");
  EXPECT_FALSE(idle.HoldsSendText());
  EXPECT_FALSE(idle.HoldsRecvText());
}

// Each case spoils one thing in a block that is otherwise good, so a refusal can be traced to a
// single rule of DecodeCheckpoint.
TEST(CheckpointBlock, MalformedBlocksAreRefusedAndChangeNothing) {
  const std::vector<uint8_t> good = EncodeCheckpoint(Sample());
  // With the sample's 5-byte record the size word is at 49, the text at 53, its length with the
  // NUL is 29, and the received text's size word is at 82. Changing Sample's record size means
  // changing this number.
  const size_t sendSizeAt = 49;
  const size_t sendTextAt = sendSizeAt + 4;
  const size_t sendLength = Sample().sendText.size() + 1;
  const size_t recvSizeAt = sendTextAt + sendLength;
  using Edit = std::function<void(std::vector<uint8_t>*)>;
  const struct {
    const char* what;
    Edit edit;
  } cases[] = {
      {"empty", [](auto* b) { b->clear(); }},
      {"shorter than the fixed part", [](auto* b) { b->resize(43); }},
      {"empty code", [](auto* b) { (*b)[0] = 0; }},
      {"code without NUL", [](auto* b) { std::memset(b->data(), 'X', 16); }},
      {"send state 2", [](auto* b) { PutI32(&(*b)[20], 2); }},
      {"receive state 3", [](auto* b) { PutI32(&(*b)[24], 3); }},
      {"negative balance", [](auto* b) { PutF64(&(*b)[32], -0.01); }},
      {"balance not a number", [](auto* b) { PutF64(&(*b)[32], std::nan("")); }},
      {"infinite balance", [](auto* b) { PutF64(&(*b)[32], HUGE_VAL); }},
      {"balance of part of a cent", [](auto* b) { PutF64(&(*b)[32], 2975.505); }},
      // The game sends its balance on its cent; nothing else is whole cents.
      {"balance a hair off its cent", [](auto* b) { PutF64(&(*b)[32], 2.000006); }},
      {"balance drifted off its cent", [](auto* b) { PutF64(&(*b)[32], 0.1 + 0.2); }},
      {"balance above the range", [](auto* b) { PutF64(&(*b)[32], 1e14); }},
      {"record size 0", [](auto* b) { PutU32(&(*b)[40], 0); }},
      {"record size too large", [](auto* b) { PutU32(&(*b)[40], kCheckpointMaxRecordSize + 1); }},
      {"record past the end", [](auto* b) { PutU32(&(*b)[40], static_cast<uint32_t>(b->size())); }},
      {"cut inside the record", [](auto* b) { b->resize(46); }},
      {"cut before a text size", [](auto* b) { b->resize(49); }},
      {"send text past the end",
       [&](auto* b) { PutU32(&(*b)[sendSizeAt], static_cast<uint32_t>(b->size())); }},
      {"send text huge", [&](auto* b) { PutU32(&(*b)[sendSizeAt], 0xFFFFFFFFu); }},
      {"send text without its NUL", [&](auto* b) { (*b)[sendTextAt + sendLength - 1] = 'x'; }},
      {"send text with an early NUL", [&](auto* b) { (*b)[sendTextAt + 3] = 0; }},
      {"held message without its text",
       [&](auto* b) {
         // sendAllocated says held, yet the text is left out.
         b->erase(b->begin() + static_cast<long>(sendTextAt),
                  b->begin() + static_cast<long>(sendTextAt + sendLength));
         // The text's bytes are gone and its size says 0, so the block still adds up. Only the
         // state word, which says a message is held, gives a reason to refuse it.
         PutU32(&(*b)[sendSizeAt], 0);
       }},
      {"a text that is not held", [](auto* b) { PutI32(&(*b)[24], RECV_EMPTY); }},
      {"received text cut", [&](auto* b) { b->resize(b->size() - 1); }},
      {"received size 0 while held",
       [&](auto* b) {
         // Keeps the received text's size word and drops what follows, so the block ends exactly
         // after a size of 0 and again only the state word disagrees.
         b->resize(recvSizeAt + 4);
         PutU32(&(*b)[recvSizeAt], 0);
       }},
      {"a byte after the received text", [](auto* b) { b->push_back(0); }},
  };
  for (const auto& c : cases) {
    // Each case edits its own copy, so one edit cannot affect the next.
    std::vector<uint8_t> block = good;
    c.edit(&block);
    Checkpoint kept = Sample();
    // The code in the block is "TG", so this marker would be overwritten if the decoder wrote to
    // its output before refusing.
    kept.gameCode = "KEPT";
    std::string error;
    EXPECT_FALSE(DecodeCheckpoint(block.data(), block.size(), &kept, &error)) << c.what;
    // A refusal must also give its reason; the case's name in the message tells which edit went
    // wrong.
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(kept.gameCode, "KEPT") << c.what;
  }
  Checkpoint read;
  std::string error;
  // The size of 100 is well above the fixed 44, so only the null pointer can cause this refusal.
  EXPECT_FALSE(DecodeCheckpoint(nullptr, 100, &read, &error));
}

TEST(CheckpointBlock, TheBalanceIsTakenOnItsCentAndReadsBack) {
  CComm channel;
  channel.Init("out", "in");
  TestRecord record = {7, "TG", 12};
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  // In doubles 0.1 + 0.2 is slightly more than 0.3. The exact comparison below passes only if the
  // balance was really put back on its cent.
  const Checkpoint drifted = TakeCheckpoint("TG", channel, 0.1 + 0.2, bytes, kLayout);
  EXPECT_EQ(drifted.balance, 0.3);
  const std::vector<uint8_t> block = EncodeCheckpoint(drifted);
  Checkpoint read;
  std::string error;
  // The same drifted value written straight into a block is refused in the test above; here it
  // passes because TakeCheckpoint corrected it first.
  ASSERT_TRUE(DecodeCheckpoint(block.data(), block.size(), &read, &error)) << error;
  EXPECT_EQ(read.balance, 0.3);
  // Part of a cent is no drift: it goes as it is, for the main client to refuse.
  EXPECT_EQ(TakeCheckpoint("TG", channel, 2.005, bytes, kLayout).balance, 2.005);
}

// ---------------------------------------------------------------------------
// Which frames send a checkpoint: an in-process window stands in for the
// main client and keeps every kind-4 block.
// ---------------------------------------------------------------------------

std::vector<std::vector<uint8_t>> checkpoints;
// The main client's reply to a relayed server text: 1 takes it, 0 refuses it and leaves the
// message held in the channel.
LRESULT serverTextAnswer = 1;
int chainedHookCalls = 0;
bool sendAnswer = false;

// Stands at the other end of the link. It tells checkpoints from server texts by dwData, so a test
// can refuse the texts while checkpoints are still recorded.
LRESULT MainClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (block->dwData == COPYDATA_CHECKPOINT) {
      const auto* bytes = static_cast<const uint8_t*>(block->lpData);
      // The bytes are copied because the sender's block is valid only while the message is being
      // handled.
      checkpoints.emplace_back(bytes, bytes + block->cbData);
      return 1;
    }
    return block->dwData == COPYDATA_SERVER ? serverTextAnswer : 1;
  }
  // Registered messages get their number at run time, so this one is looked up by its text instead
  // of being matched against a constant.
  if (message == RegisterWindowMessage(kSingleMessageText)) return PING_REPLY;
  return DefWindowProc(window, message, wParam, lParam);
}

// The shell's own handling comes first; only messages it does not claim go on to the default
// procedure.
LRESULT GameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ShellWindowDuties(window, message, wParam, lParam, &result)) return result;
  return DefWindowProc(window, message, wParam, lParam);
}

// Does nothing, so the traffic a test sees comes from the server step or from the test itself.
int ClientStep(void*, CComm*, int) { return 0; }

// Answers once when asked to; the record moves on before the answer.
int ServerStep(uint8_t* raw, CComm* channel, int) {
  auto* record = reinterpret_cast<TestRecord*>(raw);
  // An answer that was refused is still held, so it is offered again before a new one is begun.
  // The refused-answer test depends on this retry.
  if (channel->sendAllocated == SEND_BUSY) {
    channel->Send();
    return 0;
  }
  if (!sendAnswer) return 0;
  // Cleared at once, so each request yields a single answer however many frames follow.
  sendAnswer = false;
  // The record changes before the answer is sent. A checkpoint with rolls 1 and state 2 was
  // therefore taken after the step, not before it.
  ++record->rolls;
  record->state = 2;
  channel->BeginMessage();
  channel->AddCommand("ROLLANSWER");
  channel->AddAnswer("ok");
  channel->Send();
  return 0;
}

int ChainedHook(CComm*) {
  ++chainedHookCalls;
  return 0;
}

// Runs real frames against two in-process windows, one as the main client and one as the game, so
// the path from the server step to the received block is the one the game uses.
class CheckpointSendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    // These are globals shared by the tests, so they are put back before each one.
    checkpoints.clear();
    serverTextAnswer = 1;
    chainedHookCalls = 0;
    sendAnswer = false;

    game = {.title = "Checkpoint Test",
            .className = "CheckpointTestGame",
            .serverCode = "TG",
            .serverLayout = kLayout,
            .clientProtocol = ClientStep,
            .serverProtocol = ServerStep,
            .windowProcedure = GameProc};
    ProgramFrame().game = &game;
    WNDCLASS mainClass = {0, MainClientProc, nullptr, mainClientClassName()};
    RegisterClass(&mainClass);
    mainClient = CreateWindow(mainClientClassName(), "main", 0, 0, 0, 1, 1, 0, nullptr, nullptr);
    WNDCLASS gameClass = {0, GameProc, nullptr, game.className};
    RegisterClass(&gameClass);
    ProgramFrame().mainWindow =
        CreateWindow(game.className, game.title, 0, 0, 0, 640, 480, 0, nullptr, nullptr);

    clientComm.Init("clientout.log", "clientin.log");
    serverComm.Init("serverout.log", "serverin.log");
    // Set before the first frame, so the watch finds this hook in place and has to chain it rather
    // than replace it.
    serverComm.SetAfterSendHook(ChainedHook);
    auto* link = new CMainClientLink();
    link->Reset();
    link->RegisterMessages(2);
    serverComm.AttachLink(link);
    link->Attach(mainClient, ProgramFrame().mainWindow);

    record = {1, "TG", 0};
    // The frame works directly on the fixture's record, so changes made by ServerStep show up in
    // it and in the checkpoints.
    ProgramFrame().serverState = reinterpret_cast<uint8_t*>(&record);
    accountBalance = 2990.0;
    ProgramFrame().running = 1;
    // The watch still remembers the channel from an earlier test, but finds ChainedHook in place
    // of its own and starts over. No answer is requested yet, so none is missed.
    FrameStep(ProgramFrame());  // the first frame starts the watch
  }
  void TearDown() override {
    ProgramFrame().running = 0;
    // The frame would otherwise keep pointers into a fixture that is about to be destroyed.
    ProgramFrame().serverState = nullptr;
    ProgramFrame().game = nullptr;
  }

  // Returns a value, so it cannot use the ASSERT macros, which need a void function. The check on
  // the size keeps it from indexing an empty list; a default checkpoint is returned then.
  Checkpoint OnlyCheckpoint() {
    Checkpoint read;
    std::string error;
    EXPECT_EQ(checkpoints.size(), 1u);
    if (checkpoints.size() == 1) {
      EXPECT_TRUE(DecodeCheckpoint(checkpoints[0].data(), checkpoints[0].size(), &read, &error))
          << error;
    }
    return read;
  }

  GameDescriptor game{};
  HWND mainClient = 0;
  TestRecord record{};
};

TEST_F(CheckpointSendTest, AFrameWhoseAnswerWentThroughSendsTheStateAfterTheStep) {
  FrameStep(ProgramFrame());
  EXPECT_TRUE(checkpoints.empty()) << "no answer, no checkpoint";

  sendAnswer = true;
  FrameStep(ProgramFrame());
  const Checkpoint checkpoint = OnlyCheckpoint();
  EXPECT_EQ(checkpoint.gameCode, "TG");
  // The answer was taken during the step, so the channel is already free when the checkpoint is
  // made and no outgoing text is included.
  EXPECT_EQ(checkpoint.sendAllocated, SEND_FREE);
  EXPECT_EQ(checkpoint.recvAllocated, RECV_EMPTY);
  EXPECT_EQ(checkpoint.balance, 2990.0);
  ASSERT_EQ(checkpoint.record.size(), sizeof(TestRecord));
  EXPECT_EQ(GetI32(&checkpoint.record[offsetof(TestRecord, state)]), 2);
  EXPECT_EQ(GetI32(&checkpoint.record[offsetof(TestRecord, rolls)]), 1);
  EXPECT_EQ(chainedHookCalls, 1) << "the hook that was there is still called";

  // No new answer is made here, and the one before was used up in its own frame, so the count must
  // stay at 1.
  FrameStep(ProgramFrame());
  EXPECT_EQ(checkpoints.size(), 1u) << "one checkpoint per answer";
}

TEST_F(CheckpointSendTest, ARefusedAnswerSendsNoneUntilItGoesThrough) {
  // The first frame builds the answer and is refused, the second offers it again and is refused
  // too. Neither counts as an accepted send.
  serverTextAnswer = 0;
  sendAnswer = true;
  FrameStep(ProgramFrame());
  FrameStep(ProgramFrame());
  EXPECT_TRUE(checkpoints.empty());
  serverTextAnswer = 1;
  FrameStep(ProgramFrame());  // the held answer is offered again and taken
  EXPECT_EQ(OnlyCheckpoint().record.size(), sizeof(TestRecord));
}

// Calls the send function directly, because the replay flag and the layout are arguments here and
// each can be varied alone.
TEST_F(CheckpointSendTest, NoneDuringTheReplayNorForAGameWithoutRestore) {
  serverComm.BeginMessage();
  serverComm.AddCommand("CLIENTINITANSWER");
  serverComm.Send();
  // The answer did go through, so the replay flag alone holds the checkpoint back. The call still
  // uses the answer up, which the next call depends on.
  SendCheckpointAfterServerStep(&serverComm, ProgramFrame().serverState, kLayout, "TG", true);
  EXPECT_TRUE(checkpoints.empty()) << "a replayed answer";
  SendCheckpointAfterServerStep(&serverComm, ProgramFrame().serverState, kLayout, "TG", false);
  EXPECT_TRUE(checkpoints.empty()) << "the replayed answer counts only once";

  ServerRecordLayout noRestore = kLayout;
  noRestore.recordKey = nullptr;
  // A fresh accepted answer is needed here; without it the call would send nothing anyway and the
  // missing record key would not be tested.
  serverComm.BeginMessage();
  serverComm.AddCommand("SPINANSWER");
  serverComm.Send();
  SendCheckpointAfterServerStep(&serverComm, ProgramFrame().serverState, noRestore, "SL", false);
  EXPECT_TRUE(checkpoints.empty());
}

TEST_F(CheckpointSendTest, TheWatchComesBackAfterTheHooksWereReset) {
  // Removes the counting hook while the watch still remembers this channel, so comparing the
  // channel alone would not notice the loss.
  serverComm.ResetHooks();
  sendAnswer = true;
  FrameStep(ProgramFrame());  // watched again from here; this answer was not seen
  EXPECT_TRUE(checkpoints.empty());
  sendAnswer = true;
  FrameStep(ProgramFrame());
  // Exactly one: the second answer is counted by the restored hook, and the first is not made up
  // for afterwards.
  EXPECT_EQ(checkpoints.size(), 1u);
}

}  // namespace

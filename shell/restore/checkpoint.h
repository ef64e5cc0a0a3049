// The checkpoint: after every frame in which the game server's answer went
// through, the game hands the main client (WM_COPYDATA kind 4, through the
// server link) what the relayed texts do not show: the server record in its
// saved image, the server channel's state words and held messages, and the
// account balance. The main client saves an interrupted round from it.
//
// The block, little-endian:
//   0  char[16] game code (NUL-terminated)   16 i32 recvJustInit
//   20 i32 sendAllocated                      24 i32 recvAllocated
//   28 i32 wantToSleep                        32 f64 balance
//   40 u32 n, n bytes: the record's saved image
//   u32 a, a bytes: the outgoing message's text with its NUL (0 when none is held)
//   u32 b, b bytes: the received message's text with its NUL (0 when none is held)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/comm/comm.h"

struct ServerRecordLayout;

constexpr size_t kCheckpointCodeSize = 16;
constexpr size_t kCheckpointFixedSize = 44;  // up to the record's size field
// The largest saved record a checkpoint may carry (Black Jack's is 2624).
constexpr uint32_t kCheckpointMaxRecordSize = 65536;
// The largest message text with its NUL.
constexpr uint32_t kCheckpointMaxTextSize = 1u << 20;

struct Checkpoint {
  std::string gameCode;
  int32_t recvJustInit = 0;
  int32_t sendAllocated = SEND_FREE;
  int32_t recvAllocated = RECV_EMPTY;
  int32_t wantToSleep = 0;
  double balance = 0;
  std::vector<uint8_t> record;  // the saved image
  // The held messages' texts without their NUL; a held message is the one
  // the state words say is there (sendAllocated 3, recvAllocated 4).
  std::string sendText;
  std::string recvText;
  bool HoldsSendText() const { return sendAllocated == SEND_BUSY; }
  bool HoldsRecvText() const { return recvAllocated == RECV_HELD; }
};

// The checkpoint of a game server now. The record's image is layout's
// writeImage, or the record's bytes when it has none; the balance is put on
// its cent (BalanceOnItsCent).
Checkpoint TakeCheckpoint(const char* gameCode, const CComm& channel, double balance,
                          const uint8_t* record, const ServerRecordLayout& layout);

std::vector<uint8_t> EncodeCheckpoint(const Checkpoint& checkpoint);

// Reads a block. False, with a short reason and *checkpoint unchanged, when
// the sizes do not add up to the block, the code is empty or not
// NUL-terminated inside its field, a state word is not one the channel
// uses, a held message's text is missing (or one is given that is not held),
// a text has no NUL at its end or one before it, the record is empty or too
// large, or the balance is not exactly a whole number of cents from 0 to
// kMaxBalanceCents (ReadExactBalance).
bool DecodeCheckpoint(const void* data, size_t size, Checkpoint* checkpoint, std::string* error);

// Called once per frame right after the server step: when the step handed
// an answer to the channel's link, sends the game's checkpoint through that
// link. Sends nothing for a game without restore (no record key), nor after
// a frame in which the packet replay ran in place of the server step (the
// record holds the saved state only once the replay is over). The first call
// starts watching the channel's accepted sends; a server answers only after
// the client's first message has come round, never in the first frame.
void SendCheckpointAfterServerStep(CComm* channel, const uint8_t* record,
                                   const ServerRecordLayout& layout, const char* gameCode,
                                   bool replayed);

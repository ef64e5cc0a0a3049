// The player record exchanged with the main client: 49 packed bytes.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kPlayerRecordSize = 49;
constexpr size_t kPlayerNameField = 21;    // offset 0
constexpr size_t kPlayerStatusField = 20;  // offset 21
constexpr size_t kPlayerBalanceOffset = 41;

class CPlayerRecord {
 public:
  CPlayerRecord();
  const char* GetName() const { return name; }
  const char* GetStatus() const { return status; }
  double GetBalance() const { return balance; }
  void SetName(const char* text);
  void SetStatus(const char* text);
  void SetBalance(double value) { balance = value; }

  // The 49-byte block (name, status, little-endian double).
  void ToBytes(uint8_t out[kPlayerRecordSize]) const;
  // Reads a block; 0 (and nothing changed) when it is shorter than 49 bytes.
  // Name and status are read with a bound and cut to 20 and 19 characters.
  int FromBytes(const void* data, size_t size);

 private:
  char name[kPlayerNameField];
  char status[kPlayerStatusField];
  double balance;
};

// Takes a block another process sent into *record: 1, or 0 with *record
// unchanged when the block is shorter than a record or its balance is not one
// that may pass between the processes (ReadExactBalance: whole cents from 0
// to kMaxBalanceCents, exactly).
int TakePlayerRecord(const void* data, size_t size, CPlayerRecord* record);

extern CPlayerRecord playerRecord;

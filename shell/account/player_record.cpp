// The player record: name, status and balance in the 49-byte packed form the
// main client sends and takes back.
#include "shell/account/player_record.h"

#include <cstring>

#include "shell/account/money.h"
#include "shell/record/little_endian.h"

CPlayerRecord playerRecord;

namespace {

// Clears the field and copies at most field - 1 bytes of text, so the NUL
// stays inside it.
void CopyCut(char* field, size_t fieldSize, const char* text) {
  std::memset(field, 0, fieldSize);
  if (text) std::memcpy(field, text, strnlen(text, fieldSize - 1));
}

// A field of the block that need not hold a NUL: read at most its size.
void CopyFromBlock(char* field, size_t fieldSize, const uint8_t* source) {
  char bounded[kPlayerNameField + 1] = {};
  std::memcpy(bounded, source, fieldSize);
  CopyCut(field, fieldSize, bounded);
}

}  // namespace

CPlayerRecord::CPlayerRecord() : name{}, status{}, balance(0.0) {}

void CPlayerRecord::SetName(const char* text) { CopyCut(name, sizeof name, text); }

void CPlayerRecord::SetStatus(const char* text) { CopyCut(status, sizeof status, text); }

void CPlayerRecord::ToBytes(uint8_t out[kPlayerRecordSize]) const {
  std::memcpy(out, name, kPlayerNameField);
  std::memcpy(out + kPlayerNameField, status, kPlayerStatusField);
  PutF64(out + kPlayerBalanceOffset, balance);
}

int CPlayerRecord::FromBytes(const void* data, size_t size) {
  if (!data || size < kPlayerRecordSize) return 0;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  SetBalance(GetF64(bytes + kPlayerBalanceOffset));
  CopyFromBlock(name, sizeof name, bytes);
  CopyFromBlock(status, sizeof status, bytes + kPlayerNameField);
  return 1;
}

int TakePlayerRecord(const void* data, size_t size, CPlayerRecord* record) {
  CPlayerRecord read;
  Cents cents = 0;
  if (!read.FromBytes(data, size) || !ReadExactBalance(read.GetBalance(), &cents)) return 0;
  *record = read;
  return 1;
}

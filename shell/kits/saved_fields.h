// Fields of a saved record that live in members of a game's struct, each at
// its offset of the image, written and read through one table per kind:
// 32-bit words, and amounts of whole cents saved as 64-bit floats of dollars.
// Runs of words (a hand of card codes) are written and read in their order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/account/money.h"
#include "shell/record/little_endian.h"

namespace saved_fields {

// A 32-bit word of the image in a member of Struct.
template <class Struct>
struct WordAt {
  size_t offset;
  int32_t Struct::*field;
};

// An amount of the image in a member of Struct: on reading, whole cents from
// 0 to maxCents (a stake or a limit within the amount range by default).
template <class Struct>
struct CentsAt {
  size_t offset;
  Cents Struct::*field;
  Cents maxCents = kMaxAmountCents;
};

inline void PutWordRun(uint8_t* at, std::span<const int32_t> values) {
  for (size_t i = 0; i < values.size(); ++i) PutI32(at + 4 * i, values[i]);
}

inline void GetWordRun(const uint8_t* at, std::span<int32_t> values) {
  for (size_t i = 0; i < values.size(); ++i) values[i] = GetI32(at + 4 * i);
}

template <class Struct, size_t N>
void PutWords(uint8_t* image, const Struct& s, const WordAt<Struct> (&fields)[N]) {
  for (const WordAt<Struct>& f : fields) PutI32(image + f.offset, s.*f.field);
}

template <class Struct, size_t N>
void GetWords(const uint8_t* image, Struct* s, const WordAt<Struct> (&fields)[N]) {
  for (const WordAt<Struct>& f : fields) s->*f.field = GetI32(image + f.offset);
}

template <class Struct, size_t N>
void PutCents(uint8_t* image, const Struct& s, const CentsAt<Struct> (&fields)[N]) {
  for (const CentsAt<Struct>& f : fields) PutF64(image + f.offset, Dollars(s.*f.field));
}

// False at the first amount that is not whole cents from 0 to its most (the
// amounts before it are read into the struct by then).
template <class Struct, size_t N>
bool GetCents(const uint8_t* image, Struct* s, const CentsAt<Struct> (&fields)[N]) {
  for (const CentsAt<Struct>& f : fields) {
    if (!ReadSavedMoney(GetF64(image + f.offset), SavedMoneyType::kFloat64, MoneySign::kNonNegative,
                        f.maxCents, &(s->*f.field))) {
      return false;
    }
  }
  return true;
}

}  // namespace saved_fields

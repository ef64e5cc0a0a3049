// The tag list of one message and its text form.
#include "shell/comm/tag_list.h"

#include <cstdlib>
#include <cstring>

namespace {

bool NeedsPercent(unsigned char byte) {
  return byte == '%' || byte == '&' || byte == '+' || byte == '=';
}

// The last tag of a chain, or null for an empty one.
CTag* LastOf(CTag* tag) {
  while (tag && tag->next) tag = tag->next;
  return tag;
}

// A heap copy of length bytes of text with a NUL behind them.
char* DupBytes(const char* text, size_t length) {
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) return nullptr;
  if (length) std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

}  // namespace

char* DupString(const char* text) {
  if (!text) return nullptr;
  return DupBytes(text, std::strlen(text));
}

void FreeString(char* text) { std::free(text); }

int CompareNoCase(const char* a, const char* b) {
  const signed char* x = reinterpret_cast<const signed char*>(a ? a : "");
  const signed char* y = reinterpret_cast<const signed char*>(b ? b : "");
  // Setting bit 0x20 folds ASCII letters; a NUL would fold to a space, so the
  // ends are tested first.
  while (*x && *y && (*x | 0x20) == (*y | 0x20)) {
    ++x;
    ++y;
  }
  return *x - *y;
}

char* EncodeHexByte(char* destination, unsigned char byte) {
  static const char kDigits[] = "0123456789ABCDEF";
  destination[0] = '%';
  destination[1] = kDigits[byte >> 4];
  destination[2] = kDigits[byte & 0x0F];
  return destination + 3;
}

char* EncodeText(char* destination, const char* source) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(source); *p; ++p) {
    if (*p == ' ') {
      *destination++ = '+';
    } else if (NeedsPercent(*p)) {
      destination = EncodeHexByte(destination, *p);
    } else {
      *destination++ = static_cast<char>(*p);
    }
  }
  return destination;
}

void PlusToSpace(char* text) {
  for (; *text; ++text) {
    if (*text == '+') *text = ' ';
  }
}

unsigned char HexPairValue(const char* twoBytes) {
  int digits[2];
  for (int i = 0; i < 2; ++i) {
    const signed char c = static_cast<signed char>(twoBytes[i]);
    digits[i] = c < 0x41 ? c - 0x30 : (c & ~0x20) - 0x37;
  }
  return static_cast<unsigned char>((16 * digits[0] + digits[1]) & 0xFF);
}

void DecodePercent(char* text) {
  char* write = text;
  const char* read = text;
  while (*read) {
    // A "%" needs two bytes behind it; a shorter code at the very end of the
    // text stays as it is.
    if (*read == '%' && read[1] && read[2]) {
      *write++ = static_cast<char>(HexPairValue(read + 1));
      read += 3;
    } else {
      *write++ = *read++;
    }
  }
  *write = '\0';
}

char* CutToken(char* text, char separator) {
  const char* end = std::strchr(text, separator);
  const size_t length = end ? static_cast<size_t>(end - text) : std::strlen(text);
  char* token = DupBytes(text, length);
  if (!token) return nullptr;
  const size_t removed = end ? length + 1 : length;
  std::memmove(text, text + removed, std::strlen(text + removed) + 1);
  return token;
}

CTag::CTag(const char* name_, const char* value_)
    : name(DupString(name_ ? name_ : "")), value(DupString(value_ ? value_ : "")) {}

CTag::~CTag() {
  FreeString(name);
  FreeString(value);
}

int CTag::SetValue(const char* text) {
  char* copy = DupString(text ? text : "");
  if (!copy) return 0;
  FreeString(value);
  value = copy;
  return 1;
}

int CTag::ValueIs(const char* text) const {
  return text && CompareNoCase(value, text) == 0 ? 1 : 0;
}

CTagList::~CTagList() { Clear(); }

CTag* CTagList::Add(const char* name, const char* value) {
  CTag* tag = new CTag(name, value);
  if (!tag->name || !tag->value) {
    delete tag;
    return nullptr;
  }
  Append(tag);
  return tag;
}

void CTagList::Append(CTag* tag) {
  if (!tag) return;
  tag->next = nullptr;
  if (CTag* last = LastOf(first)) {
    last->next = tag;
  } else {
    first = tag;
  }
}

CTag* CTagList::Find(const char* name, CTag* start) const {
  if (!name) return nullptr;
  for (CTag* tag = start ? start : first; tag; tag = tag->next) {
    if (CompareNoCase(tag->name, name) == 0) return tag;
  }
  return nullptr;
}

CTag* CTagList::Next(const CTag* tag) const { return tag ? tag->next : nullptr; }

const char* CTagList::GetValue(const char* name) const {
  const CTag* tag = Find(name, nullptr);
  return tag ? tag->value : nullptr;
}

void CTagList::Clear() {
  while (first) {
    CTag* next = first->next;
    delete first;
    first = next;
  }
}

char* CTagList::Serialize() const {
  // Every byte may become three, plus "=" and "&" per tag.
  size_t sum = 0;
  for (const CTag* tag = first; tag; tag = tag->next) {
    sum += std::strlen(tag->name) + std::strlen(tag->value) + 2;
  }
  char* text = static_cast<char*>(std::malloc(first ? 3 * sum + 1 : 1));
  if (!text) return nullptr;
  char* out = text;
  for (const CTag* tag = first; tag; tag = tag->next) {
    if (tag != first) *out++ = '&';
    out = EncodeText(out, tag->name);
    *out++ = '=';
    out = EncodeText(out, tag->value);
  }
  *out = '\0';
  return text;
}

int CTagList::Parse(const char* text) {
  if (!text) return 0;
  return ParseBounded(text, std::strlen(text));
}

int CTagList::ParseBounded(const char* text, size_t size) {
  if (!text) return 0;
  char* copy = DupBytes(text, strnlen(text, size));
  if (!copy) return 0;

  // The same pieces as cutting "&" tokens off the front of the copy and "="
  // off each piece, walked in one pass so a long text costs linear time.
  int count = 0;
  CTag* tail = LastOf(first);
  char* piece = copy;
  while (*piece) {
    char* amp = std::strchr(piece, '&');
    char* rest = amp ? amp + 1 : piece + std::strlen(piece);
    if (amp) *amp = '\0';

    char* name = piece;
    char* value = std::strchr(piece, '=');
    if (value) {
      *value++ = '\0';
    } else {
      value = piece + std::strlen(piece);  // the empty value
    }
    PlusToSpace(name);
    DecodePercent(name);
    PlusToSpace(value);
    DecodePercent(value);

    CTag* tag = new CTag(name, value);
    if (!tag->name || !tag->value) {
      delete tag;
      break;
    }
    if (tail) {
      tail->next = tag;
    } else {
      first = tag;
    }
    tail = tag;
    ++count;
    piece = rest;
  }
  FreeString(copy);
  return count;
}

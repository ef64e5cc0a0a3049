// One message between a game's two sides: an ordered list of name/value tags
// and its text form (name=value pairs joined by "&", space as "+", and the
// bytes "%", "&", "+", "=" as "%" with two upper-case hex digits).
#pragma once

#include <cstddef>

// String helpers.
char* DupString(const char* text);  // new[]-free heap copy (free with FreeString)
void FreeString(char* text);
int CompareNoCase(const char* a, const char* b);
char* EncodeText(char* destination, const char* source);
char* EncodeHexByte(char* destination, unsigned char byte);
void PlusToSpace(char* text);
void DecodePercent(char* text);
unsigned char HexPairValue(const char* twoBytes);
char* CutToken(char* text, char separator);

class CTag {
 public:
  CTag(const char* name, const char* value);
  ~CTag();
  CTag(const CTag&) = delete;
  CTag& operator=(const CTag&) = delete;

  int SetValue(const char* text);
  int ValueIs(const char* text) const;
  const char* Name() const { return name; }
  const char* Value() const { return value; }

  char* name;
  char* value;
  CTag* next = nullptr;
};

class CTagList {
 public:
  CTagList() = default;
  ~CTagList();
  CTagList(const CTagList&) = delete;
  CTagList& operator=(const CTagList&) = delete;

  CTag* Add(const char* name, const char* value);
  void Append(CTag* tag);
  CTag* Find(const char* name, CTag* start) const;
  CTag* Next(const CTag* tag) const;
  CTag* First() const { return first; }
  const char* GetValue(const char* name) const;
  void Clear();
  char* Serialize() const;  // free with FreeString
  int Parse(const char* text);
  // Parses at most size bytes of text (stops at a NUL before that), so a
  // block without a NUL is never read past its end.
  int ParseBounded(const char* text, size_t size);

 private:
  CTag* first = nullptr;
};

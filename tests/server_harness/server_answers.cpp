/*
 * Builds answer texts through CTagList, so a test's text has the form that list serializes. Fixed
 * answers turn name/value pairs into text with TagsText or MessageText. The four editing functions
 * share Edited, which parses a text, copies its tags in order with the hits dropped or revalued,
 * and serializes the copy.
 */
#include "tests/server_harness/server_answers.h"

#include "shell/comm/tag_list.h"
#include "tests/server_harness/server_harness.h"

namespace harness {

namespace {

constexpr int kEveryTag = -1;

// The tags of the text with the nth (kEveryTag: each) tag of that name left
// out (value null) or given the value.
std::string Edited(const std::string& text, const char* name, const std::string* value, int nth) {
  CTagList list;
  list.Parse(text.c_str());
  Tags out;
  int seen = 0;
  for (const CTag* t = list.First(); t; t = list.Next(t)) {
    const bool named = CompareNoCase(t->Name(), name) == 0;
    // The count moves only on tags of that name, and not at all for kEveryTag. With nth 1 and tags
    // A, B, a, looking for "a": A compares 0 with 1 and stays, B is not counted, and the last
    // compares 1 with 1 and is hit.
    const bool hit = named && (nth == kEveryTag || seen++ == nth);
    if (!hit) {
      out.push_back({t->Name(), t->Value()});
    } else if (value) {
      // A revalued tag keeps its place and its own spelling of the name; with a null value neither
      // branch runs, which drops the tag.
      out.push_back({t->Name(), *value});
    }
  }
  return TagsText(out);
}

}  // namespace

std::string TagsText(const Tags& tags) {
  CTagList list;
  for (const auto& [name, value] : tags) list.Add(name.c_str(), value.c_str());
  char* text = list.Serialize();
  // Copied before FreeString releases the buffer.
  std::string result = text;
  FreeString(text);
  return result;
}

Tags OkTags(const char* command) { return {{"command", command}, {"answer", "ok"}}; }

std::string OkAnswer(const char* command) { return TagsText(OkTags(command)); }

std::string FailAnswer(const char* command, const char* error) {
  return MessageText({{"command", command}, {"answer", "fail"}, {"errormsg", error}});
}

std::string FailAnswerWithoutError(const char* command) {
  return MessageText({{"command", command}, {"answer", "fail"}});
}

std::string WrongAnswer() { return OkAnswer("SOMETHINGELSE"); }

std::string InitAnswer(const char* money, const char* minBet, const char* maxBet) {
  return MessageText({{"command", "CLIENTINITANSWER"},
                      {"answer", "ok"},
                      {"MONEYAMOUNT", money},
                      {"MINBET", minBet},
                      {"MAXBET", maxBet}});
}

std::string InitAnswer(const char* money) {
  return MessageText({{"command", "CLIENTINITANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", money}});
}

std::string BeginAnswer(const char* money) {
  return MessageText({{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", money}});
}

std::string WithoutTag(const std::string& text, const char* name, int nth) {
  // Null asks for removal; an empty string would instead keep the tag with an empty value.
  return Edited(text, name, nullptr, nth);
}

std::string WithTag(const std::string& text, const char* name, const std::string& value, int nth) {
  return Edited(text, name, &value, nth);
}

std::string WithoutTags(const std::string& text, const char* name) {
  return Edited(text, name, nullptr, kEveryTag);
}

std::string WithTags(const std::string& text, const char* name, const std::string& value) {
  return Edited(text, name, &value, kEveryTag);
}

}  // namespace harness

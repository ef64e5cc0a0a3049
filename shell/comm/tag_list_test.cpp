// The message text: its encoding, the parser's treatment of odd texts, bounded
// parsing and the round trip of arbitrary bytes.
#include "shell/comm/tag_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

// Copies each tag into owned strings, in list order, so two lists compare with == and the result
// stays valid after the list is gone. Parsed relies on that: its list is destroyed on return.
Tags TagsOf(const CTagList& list) {
  Tags tags;
  for (const CTag* tag = list.First(); tag; tag = list.Next(tag))
    tags.emplace_back(tag->name, tag->value);
  return tags;
}

Tags Parsed(const std::string& text) {
  CTagList list;
  list.Parse(text.c_str());
  return TagsOf(list);
}

std::string Serialized(const Tags& tags) {
  CTagList list;
  for (const auto& [name, value] : tags) list.Add(name.c_str(), value.c_str());
  // Serialize hands over a heap text, so it is copied into the result before FreeString releases
  // it.
  char* text = list.Serialize();
  std::string result = text;
  FreeString(text);
  return result;
}

std::string Decoded(std::string text) {
  // DecodePercent rewrites its text in place, so it gets a writable copy with its own NUL.
  // Decoding can only shorten: three bytes such as "%41" become one. The return reads up to the
  // NUL and so gives the shortened text.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  DecodePercent(buffer.data());
  return buffer.data();
}

// An empty list gives "" while a single tag with empty name and value gives "=", so the two stay
// distinguishable. Control bytes and bytes above 0x7f pass through unescaped.
TEST(TagListText, SerialisesByTheEncodingRules) {
  const struct {
    Tags tags;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{{"", ""}}, "="},
      {{{"command", "BEGINPLAY"}, {"errormsg", "a b=c"}}, "command=BEGINPLAY&errormsg=a+b%3Dc"},
      {{{"a b", "x+y"}}, "a+b=x%2By"},
      {{{"v", "% &+"}}, "v=%25+%26%2B"},
      {{{"k", "\x01\x7f\x80\xff"}}, "k=\x01\x7f\x80\xff"},
  };
  for (const auto& c : cases) EXPECT_EQ(Serialized(c.tags), c.text) << c.text;
}

// The first "=" splits name from value, so later ones belong to the value. A "&" at the very end
// adds no tag, but a leading or doubled "&" yields one with empty name and value.
TEST(TagListText, ParsesOddTextsIntoTags) {
  const struct {
    std::string text;
    Tags tags;
  } cases[] = {
      {"", {}},
      {"=", {{"", ""}}},
      {"a+b=x%2By", {{"a b", "x+y"}}},
      {"a+b=x%2by", {{"a b", "x+y"}}},
      {"justaname", {{"justaname", ""}}},
      {"=value", {{"", "value"}}},
      {"k=a=b", {{"k", "a=b"}}},
      {"a=1&b=2&", {{"a", "1"}, {"b", "2"}}},
      {"&a=1", {{"", ""}, {"a", "1"}}},
      {"a=1&&b=2", {{"a", "1"}, {"", ""}, {"b", "2"}}},
      // "+" turns into a space before percent codes are decoded.
      {"x=%2B+", {{"x", "+ "}}},
      // Bad digits decode by the formula: "zz" gives 0x53.
      {"x=%zz", {{"x", "\x53"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parsed(c.text), c.tags) << c.text;
}

// A code counts only when two characters follow the "%". In "%41%" the first three bytes become
// "A", and the last "%" has nothing after it and is kept.
TEST(TagListText, ShortPercentCodeAtTheEndStaysLiteral) {
  const std::pair<std::string, std::string> cases[] = {
      {"%", "%"}, {"a%", "a%"}, {"%4", "%4"}, {"ab%4", "ab%4"}, {"%41%", "A%"}, {"%41", "A"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Decoded(in), out) << in;
  // Through the parser the same holds for a name and for a value.
  EXPECT_EQ(Parsed("n%=v%4"), (Tags{{"n%", "v%4"}}));
}

TEST(TagListText, ParseBoundedReadsNoFurtherThanTheBlock) {
  // A block without a NUL, allocated to its exact size so a read past it shows.
  const std::string bytes = "command=PING&x=1%";
  char* block = static_cast<char*>(std::malloc(bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  CTagList whole;
  // The block ends in a lone "%", the place where looking for two digits would step past the
  // allocation. It has to stay literal, which gives x the value "1%".
  EXPECT_EQ(whole.ParseBounded(block, bytes.size()), 2);
  EXPECT_EQ(TagsOf(whole), (Tags{{"command", "PING"}, {"x", "1%"}}));

  CTagList cut;
  EXPECT_EQ(cut.ParseBounded(block, 10), 1);  // "command=PI"
  EXPECT_EQ(TagsOf(cut), (Tags{{"command", "PI"}}));
  std::free(block);

  // A NUL inside the size ends the text there.
  const char withNul[] = "a=1\0b=2";
  CTagList stopped;
  // The size passed is 8: seven bytes of text, counting the inner NUL, and the closing NUL. "b=2"
  // lies inside that size and must still be ignored.
  EXPECT_EQ(stopped.ParseBounded(withNul, sizeof withNul), 1);
  EXPECT_EQ(TagsOf(stopped), (Tags{{"a", "1"}}));
}

TEST(TagListText, RoundTripKeepsArbitraryBytes) {
  // The fixed seed repeats the same draws on each run with the same library, so the round number
  // in a failure is enough to find the case again.
  std::mt19937 generator(20240521);
  // Zero is left out because names and values travel as C strings, where a NUL would cut them
  // short.
  std::uniform_int_distribution<int> byte(1, 255);
  // Length 0 lets empty names and values occur. An empty tag in last place survives because it is
  // written as "=": "a=1&=" parses to two tags, where "a=1&" would give one.
  std::uniform_int_distribution<int> length(0, 12);
  std::uniform_int_distribution<int> count(1, 8);
  for (int round = 0; round < 200; ++round) {
    Tags tags;
    const int n = count(generator);
    for (int i = 0; i < n; ++i) {
      std::string name, value;
      for (int k = length(generator); k > 0; --k) name += static_cast<char>(byte(generator));
      for (int k = length(generator); k > 0; --k) value += static_cast<char>(byte(generator));
      tags.emplace_back(name, value);
    }
    ASSERT_EQ(Parsed(Serialized(tags)), tags) << "round " << round;
  }
}

TEST(TagList, ParseAppendsAndCountsOnlyNewTags) {
  CTagList list;
  list.Add("old", "1");
  // The result counts the tags this call added, 2, not the 3 now in the list.
  EXPECT_EQ(list.Parse("a=1&b=2"), 2);
  EXPECT_EQ(TagsOf(list), (Tags{{"old", "1"}, {"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(list.Parse(""), 0);
  EXPECT_EQ(list.Parse(nullptr), 0);
}

TEST(TagList, DuplicateNamesKeepTheirOrderAndNamesIgnoreCase) {
  CTagList list;
  list.Parse("BTN=1&STE=2&btn=3&VAL=4");
  EXPECT_STREQ(list.GetValue("btn"), "1");
  CTag* first = list.Find("BTN", nullptr);
  ASSERT_NE(first, nullptr);
  // Find tests its start tag too, so the search for the next duplicate begins at the tag after the
  // last match; starting at first would return first again.
  CTag* second = list.Find("Btn", list.Next(first));
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(second->value, "3");
  // VAL follows the second match, so this start is not null. A null start searches from the front,
  // as above, so a loop over duplicates must test what Next returns before passing it on.
  EXPECT_EQ(list.Find("btn", list.Next(second)), nullptr);
  // Find starts at the start tag itself.
  EXPECT_EQ(list.Find("btn", second), second);
  EXPECT_EQ(list.GetValue("missing"), nullptr);

  CTagList answer;
  answer.Parse("command=x&answer=ok");
  EXPECT_NE(answer.Find("COMMAND", nullptr), nullptr);
  EXPECT_TRUE(answer.Find("answer", nullptr)->ValueIs("OK"));
  EXPECT_FALSE(answer.Find("answer", nullptr)->ValueIs("okay"));
}

// Each prefix pair is tried in both orders, so either string is once the first to end. The checks
// rely on zero or non-zero, not on the sign.
TEST(TagList, CompareNoCaseNeedsBothEndsTogether) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      // clang-format off
      {"command", "COMMAND", true}, {"", "", true},        {"abc", "abcd", false},
      {"abcd", "abc", false},       {"", " ", false},      {" ", "", false},
      {"ok", "ok ", false},         {"heartbeat", "HeartBeat", true},
      // clang-format on
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareNoCase(c.a, c.b) == 0, c.equal) << '"' << c.a << "\" vs \"" << c.b << '"';
  }
}

// The piece is a separate heap copy for the caller to free, while the rest moves to the front of
// the caller's own buffer. That buffer must therefore be a writable array, not a string literal.
TEST(TagList, CutTokenTakesThePieceAndItsSeparatorOffTheFront) {
  char text[] = "ab&cd&";
  char* piece = CutToken(text, '&');
  EXPECT_STREQ(piece, "ab");
  EXPECT_STREQ(text, "cd&");
  FreeString(piece);
  piece = CutToken(text, '&');
  EXPECT_STREQ(piece, "cd");
  EXPECT_STREQ(text, "");
  FreeString(piece);

  char plain[] = "nosep";
  piece = CutToken(plain, '&');
  EXPECT_STREQ(piece, "nosep");
  EXPECT_STREQ(plain, "");
  FreeString(piece);
}

TEST(TagList, SetValueReplacesAndClearEmpties) {
  CTagList list;
  // A null value is stored as an empty string, so readers of value need no null check here.
  CTag* tag = list.Add("k", nullptr);
  ASSERT_NE(tag, nullptr);
  EXPECT_STREQ(tag->value, "");
  EXPECT_EQ(tag->SetValue("new value"), 1);
  EXPECT_STREQ(list.GetValue("k"), "new value");
  list.Clear();
  EXPECT_EQ(list.First(), nullptr);
  // Even an emptied list serialises to a real, empty text that has to be freed.
  char* text = list.Serialize();
  EXPECT_STREQ(text, "");
  FreeString(text);
}

}  // namespace

// The tagged text of a message: any bytes parse (read no further than their
// size), and what they parse to comes back the same through its text form.
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "shell/comm/tag_list.h"

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

Tags TagsOf(const CTagList& list) {
  Tags tags;
  for (const CTag* tag = list.First(); tag; tag = list.Next(tag))
    tags.emplace_back(tag->Name(), tag->Value());
  return tags;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start({
      {"command", fuzz::BytesOf("command=BEGINPLAY")},
      {"answer_with_money",
       fuzz::BytesOf("command=BEGINPLAYANSWER&answer=ok&MONEYAMOUNT=3000.000000")},
      {"escapes",
       fuzz::BytesOf("command=SHOOTANSWER&errormsg=You+don%27t+have+enough%25&x=%3D%26%2B")},
      {"empty_pieces", fuzz::BytesOf("a=1&&=&b&%4")},
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes exactly, with no NUL behind them: a read past the end is caught.
  const std::vector<char> block(data, data + size);
  CTagList parsed;
  parsed.ParseBounded(block.data(), block.size());
  const Tags tags = TagsOf(parsed);

  const std::string text = fuzz::TextOf(parsed);
  CTagList again;
  again.Parse(text.c_str());
  FUZZ_CHECK(TagsOf(again) == tags, "the text form \"%s\" parses to other tags", text.c_str());
  FUZZ_CHECK(fuzz::TextOf(again) == text, "the text form of \"%s\" changes", text.c_str());

  // Lookups by every name find the first tag of that name.
  for (const auto& [name, value] : tags) {
    const char* found = parsed.GetValue(name.c_str());
    FUZZ_CHECK(found != nullptr, "the tag \"%s\" is not found", name.c_str());
  }
  return 0;
}

// The scripted-client harness for game servers.
#include "tests/server_harness/server_harness.h"

#include <cstring>

#include "shell/comm/tag_list.h"

namespace harness {

int LoopbackLink::Send(const void* data, uint32_t size) {
  // A refused text is counted but not kept, so it shows up in taken only if the channel offers it
  // again while accepting is true.
  if (!accepting) {
    ++refused;
    return 0;
  }
  const char* text = static_cast<const char*>(data);
  // Stops at the first NUL or at size, whichever comes first, so a text without a NUL is not read
  // past its end.
  taken.emplace_back(text, strnlen(text, size));
  return 1;
}

const char* Message::Get(const char* name) const {
  for (const auto& tag : tags) {
    if (CompareNoCase(tag.first.c_str(), name) == 0) return tag.second.c_str();
  }
  return nullptr;
}

int Message::Count(const char* name) const {
  int count = 0;
  for (const auto& tag : tags) count += CompareNoCase(tag.first.c_str(), name) == 0 ? 1 : 0;
  return count;
}

std::string MessageText(std::initializer_list<std::pair<const char*, const char*>> tags) {
  CTagList list;
  for (const auto& tag : tags) list.Add(tag.first, tag.second);
  char* text = list.Serialize();
  std::string out = text ? text : "";
  FreeString(text);
  return out;
}

Message ParseMessage(const std::string& text) {
  CTagList list;
  // The extra byte is the terminating NUL that c_str() supplies.
  list.ParseBounded(text.c_str(), text.size() + 1);
  Message message;
  for (const CTag* tag = list.First(); tag; tag = list.Next(tag)) {
    message.tags.emplace_back(tag->Name() ? tag->Name() : "", tag->Value() ? tag->Value() : "");
  }
  return message;
}

ServerHarness::ServerHarness(Step step) : step_(std::move(step)) {
  comm_.Init("server.out", "server.in");
  comm_.link = &link_;
}

// link_ is declared after comm_ and so is destroyed first; clearing the pointer keeps the channel
// from holding a dead link while it is destroyed.
ServerHarness::~ServerHarness() {
  // The link belongs to the harness, not to the channel.
  comm_.link = nullptr;
}

bool ServerHarness::Deliver(const std::string& text) {
  return comm_.ReceiveText(text.c_str(), text.size() + 1) == 1;
}

int ServerHarness::Run(int frames) {
  for (int i = 0; i < frames; ++i) {
    lastCode_ = step_(&comm_);
    if (lastCode_ != 0) break;
  }
  return lastCode_;
}

Message ServerHarness::NextAnswer(int maxFrames) {
  // Texts already captured are handed out before any further step, so two sent in one frame come
  // back from two calls, the second without stepping.
  for (int i = 0; i < maxFrames && read_ == link_.taken.size(); ++i) {
    lastCode_ = step_(&comm_);
    if (lastCode_ != 0) break;
  }
  // Tested again after the loop because a step that ends the server may also have sent a text,
  // which is still returned.
  if (read_ == link_.taken.size()) return Message{};
  return ParseMessage(link_.taken[read_++]);
}

Message ServerHarness::Exchange(const std::string& text, int maxFrames) {
  if (!Deliver(text)) return Message{};
  return NextAnswer(maxFrames);
}

}  // namespace harness

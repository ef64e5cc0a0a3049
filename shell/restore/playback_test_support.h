// For tests of the playback: a channel with a link that keeps what it is
// handed, the playback objects emptied, and the messages as tag lists.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"
#include "shell/restore/playback.h"
#include "shell/comm/tag_list.h"

namespace playback_test {

using Tags = std::vector<std::pair<std::string, std::string>>;

// The tags of a message text, in order.
inline Tags TagsOf(const std::string& text) {
  CTagList list;
  list.Parse(text.c_str());
  Tags tags;
  for (const CTag* tag = list.First(); tag; tag = tag->next)
    tags.emplace_back(tag->name, tag->value);
  return tags;
}

inline std::string TextOf(const Tags& tags) {
  CTagList list;
  for (const auto& [name, value] : tags) list.Add(name.c_str(), value.c_str());
  char* text = list.Serialize();
  std::string out = text ? text : "";
  FreeString(text);
  return out;
}

// Keeps every text it is handed (without the NUL); takes it while accepting.
class KeepingLink : public CLink {
 public:
  int Send(const void* data, uint32_t size) override {
    if (!accepting) return 0;
    sent.emplace_back(static_cast<const char*>(data), size ? size - 1 : 0);
    return 1;
  }
  int ActivateMainClient() override { return 1; }
  int RetryWakeUp() override { return 1; }
  int IsWakeUpOk() override { return 1; }
  void Ignore(uint32_t) override {}

  bool accepting = true;
  std::vector<std::string> sent;
};

// A channel of its own with a keeping link (the link is not the channel's).
struct TestChannel {
  TestChannel() {
    comm.Init("out.log", "in.log");
    comm.AttachLink(&link);
  }
  ~TestChannel() { comm.link = nullptr; }
  // Hands a text to the channel as the main client would; 1 when taken.
  int Deliver(const Tags& tags) {
    const std::string text = TextOf(tags);
    return comm.ReceiveText(text.c_str(), text.size() + 1);
  }
  // Builds and sends a message of these tags.
  int SendTags(const Tags& tags) {
    if (!comm.BeginMessage()) return 0;
    for (const auto& [name, value] : tags) {
      comm.AddTag(name.c_str());
      comm.SetTagValue(value.c_str());
    }
    return comm.Send();
  }
  Tags LastSent() const { return link.sent.empty() ? Tags{} : TagsOf(link.sent.back()); }

  CComm comm;
  KeepingLink link;
};

// Record data as the main client writes it, little-endian.
inline std::vector<uint8_t> U32(uint32_t value) {
  return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
}
// A text with its NUL.
inline std::vector<uint8_t> Text(const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}
// A "PKTLOG" record: the text's size with its NUL, then the text and its NUL.
inline std::vector<uint8_t> Packet(const std::string& text) {
  std::vector<uint8_t> bytes = U32(static_cast<uint32_t>(text.size() + 1));
  const std::vector<uint8_t> t = Text(text);
  bytes.insert(bytes.end(), t.begin(), t.end());
  return bytes;
}
// A "BTNLOG" record.
inline std::vector<uint8_t> Press(int32_t button, int32_t step, float value = 0) {
  std::vector<uint8_t> bytes = U32(static_cast<uint32_t>(button));
  const std::vector<uint8_t> s = U32(static_cast<uint32_t>(step));
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  const std::vector<uint8_t> v = U32(bits);
  bytes.insert(bytes.end(), s.begin(), s.end());
  bytes.insert(bytes.end(), v.begin(), v.end());
  return bytes;
}

// Every playback object as a fresh process has it.
inline void ResetPlaybackObjects() {
  btnLogClient.DeleteAll();
  btnPlaybackClient.Reset();
  btnPlaybackClient.received = 0;
  btnPlaybackClient.ending = 0;
  btnLogServer.DeleteAll();
  btnPlaybackServer.DeleteAll();
  packetLogServer.Clear();
  packetPlaybackServer.Reset();
  packetPlaybackServer.mode = 0;
  inputBlockCounter = 0;
}

inline std::vector<btnLog> EntriesOf(CBtnLogList& list) {
  std::vector<btnLog> out;
  for (list.Rewind(); list.HasCursor(); list.Next())
    out.push_back(*static_cast<btnLog*>(list.GetAtCursor()));
  return out;
}

}  // namespace playback_test

inline bool operator==(const btnLog& a, const btnLog& b) {
  return a.button == b.button && a.step == b.step && a.value == b.value;
}
inline void PrintTo(const btnLog& entry, std::ostream* out) {
  *out << "{" << entry.button << ", " << entry.step << ", " << entry.value << "}";
}

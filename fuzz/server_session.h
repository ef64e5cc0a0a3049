// A game server driven by a fuzzed client session, the way the frame and the
// main client drive it (tests/server_harness): requests built from the game's
// own vocabulary (its commands, its tags, values from small dictionaries and
// from the input), texts of raw input bytes, answers refused for a while, and
// frames stepped one by one. After every frame the money invariants hold:
//   - the balance is finite, at least 0 and a whole number of cents;
//   - it moves only while a round is open (from the "BEGINPLAYANSWER" "ok"
//     the client takes to the "ENDPLAYANSWER" or "CLIENTEXITANSWER"), so
//     only a round's stakes and settlement book;
//   - a "MONEYAMOUNT" the server reports at "CLIENTINITANSWER" and
//     "BEGINPLAYANSWER" is the balance;
//   - in a frame whose answer went through inside a round (the game sends
//     its checkpoint, from which the main client saves the round should the
//     game die), the record's saved image is one its own reader takes back
//     and the checkpoint is one the main client takes; not after a failure
//     answer, which ends the game (nothing is left to restore).
// A broken invariant aborts, so libFuzzer reports the session.
//
// A session's input: the starting balance (an index into a small list), the
// generator's seed (two bytes), then actions until the input ends:
//   0-5  a request: the command's index, then per tag of the command a mode
//        byte (0 leaves the tag out, 1 a raw text follows, 2 the empty value,
//        else the tag's value maker reads its bytes), then 0 or an extra tag
//        (index into the game's tag names) with a raw text;
//   6    a raw text as the request;
//   7    the link refuses (bit 0 clear) or takes answers, then 1 to 8 frames.
// After a request, frames are stepped until the server answers (at most 8).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "shell/kits/game_server.h"

class CComm;

namespace fuzz {

// A tag's value made from the input.
using ValueMaker = std::string (*)(Reader&);

struct TagSpec {
  const char* name;
  ValueMaker value;
};

struct CommandSpec {
  const char* command;
  std::vector<TagSpec> tags;
};

// The requests every game takes ("CLIENTINIT", "BEGINPLAY", "ENDPLAY",
// "CLIENTEXIT", without tags unless the game gives its own form) and the
// game's own.
std::vector<CommandSpec> WithSharedCommands(std::vector<CommandSpec> own);

// Value makers the games share. Each reads a byte first: an index into its
// list, or past the list a value made of further bytes.
std::string Amount(Reader& in);    // dollars: "10", "12.50", "-1", "nan", "5.000000" ...
std::string SmallInt(Reader& in);  // "0" to "12", "-1", "100", "x" ...
std::string YesNo(Reader& in);     // "yes", "no", "YES", "y", "" ...
std::string AnyText(Reader& in);   // a raw text
// "a,b,...": 1 to 4 of the maker's values joined by commas.
std::string AmountList(Reader& in);

// The starting balances a session picks from.
extern const double kStartBalances[];
extern const size_t kStartBalanceCount;

struct ServerHooks {
  std::function<int(CComm*)> step;              // one frame
  std::function<Bytes()> savedImage;            // the record's saved image now
  std::function<bool(const Bytes&)> readsBack;  // its reader takes the image
};

void RunSession(const std::vector<CommandSpec>& vocabulary, const ServerRecordLayout& layout,
                const ServerHooks& hooks, const uint8_t* data, size_t size);

// The session of a game server whose state record State is written by write
// in an image of N bytes and read back by read.
template <class State, size_t N>
void RunServerSession(const std::vector<CommandSpec>& vocabulary, const ServerRecordLayout& layout,
                      int (*protocol)(State*, CComm*, int),
                      void (*write)(const State&, uint8_t (&)[N]),
                      bool (*read)(const uint8_t*, size_t, State*), const uint8_t* data,
                      size_t size) {
  State state;
  const ServerHooks hooks{[&](CComm* channel) { return protocol(&state, channel, 1); },
                          [&] {
                            uint8_t image[N];
                            write(state, image);
                            return Bytes(image, image + N);
                          },
                          [&](const Bytes& image) {
                            State copy;
                            return read(image.data(), image.size(), &copy);
                          }};
  RunSession(vocabulary, layout, hooks, data, size);
}

// Seeds: a session's input written with the same layout.
class SessionWriter {
 public:
  explicit SessionWriter(const std::vector<CommandSpec>& vocabulary, uint8_t balanceIndex = 0,
                         uint16_t seed = 1);
  // A request of the vocabulary with the given tag values (by name; the
  // command's tags not named are left out).
  SessionWriter& Request(const char* command,
                         const std::vector<std::pair<std::string, std::string>>& tags = {});
  SessionWriter& RawText(const std::string& text);
  SessionWriter& Link(bool accepting, unsigned frames);
  Bytes bytes() const { return out.bytes; }

 private:
  const std::vector<CommandSpec>& vocabulary;
  Writer out;
};

}  // namespace fuzz

/*
 * Turns input bytes into a client session with one game server and aborts when a money rule
 * breaks. RunSession sets the balance and the generator from the first bytes, then reads actions:
 * a request, a raw text or a change of the link, each followed by frames. Session steps the frames
 * and learns from the texts the client has taken whether a round is open, which decides when the
 * balance may move and when the saved image is checked. SessionWriter writes the byte layout that
 * RunSession and BuildRequest read, so both sides have to change together.
 */
#include "fuzz/server_session.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/account/money.h"
#include "shell/comm/comm.h"
#include "shell/record/little_endian.h"
#include "shell/restore/checkpoint.h"
#include "tests/server_harness/server_harness.h"

namespace fuzz {

namespace {

constexpr int kMaxActions = 256;
constexpr int kAnswerFrames = 8;

// A value from the list, or past its end one the fallback makes from the byte
// and further input.
template <size_t Count>
std::string Pick(Reader& in, const char* const (&list)[Count],
                 std::string (*fallback)(Reader&, uint8_t)) {
  // The byte is passed on, so it also picks the fallback's form. Amount lists 31 values: byte 3
  // gives "5", while byte 31 goes to NumberOfBytes, where 31 % 4 = 3 takes the last form.
  const uint8_t b = in.Byte();
  if (b < Count) return list[b];
  return fallback(in, b);
}

std::string NumberOfBytes(Reader& in, uint8_t b) {
  char text[48];
  // With whole at 1250 the four forms are "250", "250.07" if the next byte is 7, "12.500000" and
  // "1250".
  const unsigned whole = in.U16();
  switch (b % 4) {
    case 0: std::snprintf(text, sizeof text, "%u", whole % 1000); break;
    case 1: std::snprintf(text, sizeof text, "%u.%02u", whole % 1000, in.Byte() % 100u); break;
    case 2: std::snprintf(text, sizeof text, "%f", whole / 100.0); break;
    default: std::snprintf(text, sizeof text, "%u", whole); break;
  }
  return text;
}

std::string RawOfBytes(Reader& in, uint8_t) { return in.Text(64); }

// Every tag name the vocabulary uses, and the ones a server's own texts carry.
std::vector<std::string> TagNames(const std::vector<CommandSpec>& vocabulary) {
  std::vector<std::string> names = {"command", "answer", "errormsg", "MONEYAMOUNT", "PLAYBACK"};
  for (const CommandSpec& spec : vocabulary) {
    for (const TagSpec& tag : spec.tags) names.push_back(tag.name);
  }
  return names;
}

std::string BuildRequest(const std::vector<CommandSpec>& vocabulary,
                         const std::vector<std::string>& names, Reader& in) {
  const CommandSpec& spec = vocabulary[in.Below(static_cast<unsigned>(vocabulary.size()))];
  std::vector<std::pair<std::string, std::string>> tags = {{"command", spec.command}};
  for (const TagSpec& tag : spec.tags) {
    const uint8_t mode = in.Byte();
    if (mode == 0) continue;
    tags.emplace_back(tag.name, mode == 1 ? in.Text(255) : mode == 2 ? "" : tag.value(in));
  }
  // The byte is one more than the index, as 0 means no extra tag. A 1 picks "command", so a
  // request can carry that tag twice.
  if (const uint8_t extra = in.Byte(); extra != 0) {
    tags.emplace_back(names[(extra - 1u) % names.size()], in.Text(64));
  }
  return MessageText(tags);
}

// Watches one session frame by frame and checks the money invariants.
class Session {
 public:
  Session(const ServerRecordLayout& layout, const ServerHooks& hooks)
      : layout(layout), hooks(hooks), harness(hooks.step) {
    // Without a key the code stays empty, and CheckSavedImage then stops after the reader's check.
    if (layout.recordKey) {
      const std::string key = layout.recordKey;
      code = key.substr(0, key.size() - 4);  // "CRDATA" -> "CR"
    }
  }

  harness::ServerHarness& Harness() { return harness; }
  bool Running() const { return harness.lastCode() == 0; }

  // One frame; true when the server sent a text in it.
  bool Frame() {
    // Noted before the step, because one frame can both move the balance and send the answer that
    // opens or closes the round.
    const double before = accountBalance;
    const bool openBefore = roundOpen;
    const size_t seen = harness.link().taken.size();
    harness.Run(1);
    const auto& taken = harness.link().taken;
    // This has to precede the checks, since it updates roundOpen. A settlement in the frame of the
    // "ENDPLAYANSWER" is then allowed by openBefore, and a booking in the frame of the
    // "BEGINPLAYANSWER" by roundOpen.
    for (size_t i = seen; i < taken.size(); ++i) Taken(taken[i]);
    FUZZ_CHECK(IsBalance(accountBalance), "the balance is %.17g, not a balance", accountBalance);
    FUZZ_CHECK(accountBalance == before || openBefore || roundOpen,
               "the balance moved from %.2f to %.2f outside a round", before, accountBalance);
    const bool answered = taken.size() > seen;
    if (answered && roundOpen && !failed) CheckSavedImage();
    return answered;
  }

  void Frames(unsigned count) {
    for (unsigned i = 0; i < count && Running(); ++i) Frame();
  }

  void UntilAnswer() {
    // The limit is needed because a refusing link can hold back the answer.
    for (int i = 0; i < kAnswerFrames && Running(); ++i) {
      if (Frame()) return;
    }
  }

 private:
  void Taken(const std::string& text) {
    if (fuzz::Tracing())
      std::fprintf(stderr, "  < %s  (balance %.2f)\n", text.c_str(), accountBalance);
    const harness::Message message = harness::ParseMessage(text);
    const char* command = message.Get("command");
    if (!command) return;
    const char* answer = message.Get("answer");
    const bool ok = answer && std::strcmp(answer, "ok") == 0;
    // After a failure answer the game ends: there is no round to restore.
    if (answer && std::strcmp(answer, "fail") == 0) failed = true;
    if (CompareNoCase(command, "BEGINPLAYANSWER") == 0 && ok) roundOpen = true;
    // These close the round whatever their answer says, while opening one needs "ok".
    if (CompareNoCase(command, "ENDPLAYANSWER") == 0 ||
        CompareNoCase(command, "CLIENTEXITANSWER") == 0) {
      roundOpen = false;
    }
    const bool reportsBalance = CompareNoCase(command, "CLIENTINITANSWER") == 0 ||
                                CompareNoCase(command, "BEGINPLAYANSWER") == 0;
    if (const char* money = message.Get("MONEYAMOUNT"); money && reportsBalance && ok) {
      // Half a cent of room absorbs rounding in the text, yet a report that is off by 0.01 still
      // fails.
      const double reported = std::strtod(money, nullptr);
      FUZZ_CHECK(std::fabs(reported - accountBalance) < 0.005,
                 "%s reports MONEYAMOUNT %s with a balance of %.2f", command, money,
                 accountBalance);
    }
  }

  // The game hands the main client a checkpoint after such a frame, and the
  // main client saves the round from it when the game dies inside the round:
  // the record's saved image must be one a restore takes, and the block one
  // the main client takes.
  void CheckSavedImage() {
    const Bytes image = hooks.savedImage();
    const int32_t state = static_cast<int32_t>(GetU32(image.data() + layout.stateOffset));
    FUZZ_CHECK(hooks.readsBack(image), "the saved image in state %d is refused by its reader",
               state);
    if (code.empty()) return;
    // The image is already in its written form, so the copy gives its length as the size and
    // carries no writer. The caller's layout stays unchanged.
    ServerRecordLayout plain = layout;
    plain.size = image.size();
    plain.writeImage = nullptr;
    const Checkpoint checkpoint =
        TakeCheckpoint(code.c_str(), harness.channel(), accountBalance, image.data(), plain);
    const std::vector<uint8_t> block = EncodeCheckpoint(checkpoint);
    Checkpoint decoded;
    std::string error;
    FUZZ_CHECK(DecodeCheckpoint(block.data(), block.size(), &decoded, &error),
               "the checkpoint in state %d is refused: %s", state, error.c_str());
  }

  const ServerRecordLayout& layout;
  const ServerHooks& hooks;
  harness::ServerHarness harness;
  std::string code;
  // The round as the client sees it: it changes when the link has taken the answer, not when the
  // server decides.
  bool roundOpen = false;
  // Never cleared, so the image checks stay off for the rest of the session.
  bool failed = false;
};

}  // namespace

// Seeds name a balance by its index, such as 3 for 1.00 or 4 for 5.00, so moving an entry changes
// their sessions.
const double kStartBalances[] = {3000.0, 0.0,   0.01,      1.0,          5.0,        10.5,
                                 25.0,   100.0, 999999.99, 1000000000.0, 12345678.91};
// Defined here because the header declares the array without a length, so its users cannot take
// the size themselves.
const size_t kStartBalanceCount = sizeof kStartBalances / sizeof kStartBalances[0];

std::vector<CommandSpec> WithSharedCommands(std::vector<CommandSpec> own) {
  std::vector<CommandSpec> all;
  for (const char* shared : {"CLIENTINIT", "BEGINPLAY", "ENDPLAY", "CLIENTEXIT"}) {
    bool ownForm = false;
    // A command the game defines itself is listed once, at its place among the game's own, which
    // shifts the indices of the shared ones after it.
    for (const CommandSpec& spec : own) ownForm = ownForm || std::strcmp(spec.command, shared) == 0;
    if (!ownForm) all.push_back({shared, {}});
  }
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

std::string Amount(Reader& in) {
  static const char* const kAmounts[] = {
      "0",         "1",           "2",    "5",     "10",    "25",   "50",    "100",
      "500",       "1000",        "0.01", "0.5",   "1.00",  "2.50", "12.50", "5.000000",
      "10.000000", "10.005",      "-1",   "-10",   "1e3",   "nan",  "inf",   "abc",
      "",          "99999999999", "3000", "1,000", "0.001", " 5",   "5x"};
  return Pick(in, kAmounts, NumberOfBytes);
}

std::string SmallInt(Reader& in) {
  static const char* const kInts[] = {"0", "1",  "2",  "3",  "4",  "5",   "6", "7", "8",
                                      "9", "10", "11", "12", "-1", "100", "x", ""};
  return Pick(in, kInts, NumberOfBytes);
}

std::string YesNo(Reader& in) {
  static const char* const kAnswers[] = {"yes", "no", "YES", "No", "y", "n", "", "1", "0"};
  return Pick(in, kAnswers, RawOfBytes);
}

std::string AnyText(Reader& in) { return in.Text(64); }

std::string AmountList(Reader& in) {
  const unsigned count = 1 + in.Below(4);
  std::string list;
  // An Amount can be empty or hold a comma itself, as "1,000" does, so the text may split into
  // more fields than count.
  for (unsigned i = 0; i < count; ++i) list += (i ? "," : "") + Amount(in);
  return list;
}

void RunSession(const std::vector<CommandSpec>& vocabulary, const ServerRecordLayout& layout,
                const ServerHooks& hooks, const uint8_t* data, size_t size) {
  const InScratch inScratch;  // a server may look at the record file
  Reader in(data, size);
  // The balance and the generator outlive a session, so both are set anew to make an input replay
  // the same way. The order of these reads matches the SessionWriter constructor.
  accountBalance = kStartBalances[in.Below(kStartBalanceCount)];
  CrtSrand(in.U16());
  platform::ClearRecordedBoxes();
  const std::vector<std::string> names = TagNames(vocabulary);

  Session session(layout, hooks);
  harness::ServerHarness& h = session.Harness();
  for (int action = 0; action < kMaxActions && !in.Empty() && session.Running(); ++action) {
    const unsigned op = in.Below(8);
    if (op == 7) {
      h.link().accepting = in.Bit();
      session.Frames(1 + in.Below(8));
      continue;
    }
    const std::string text = op == 6 ? in.Text(255) : BuildRequest(vocabulary, names, in);
    // A refused text is not tried again, but the frames below still run.
    const bool delivered = h.Deliver(text);  // refused while the channel holds a request
    if (fuzz::Tracing())
      std::fprintf(stderr, "%s %s\n", delivered ? ">" : "refused:", text.c_str());
    session.UntilAnswer();
  }
  // What is still to be answered goes out.
  h.link().accepting = true;
  session.Frames(kAnswerFrames);
}

SessionWriter::SessionWriter(const std::vector<CommandSpec>& vocabulary, uint8_t balanceIndex,
                             uint16_t seed)
    : vocabulary(vocabulary) {
  out.Below(balanceIndex).U16(seed);
}

SessionWriter& SessionWriter::Request(
    const char* command, const std::vector<std::pair<std::string, std::string>>& tags) {
  size_t index = 0;
  while (index < vocabulary.size() && std::strcmp(vocabulary[index].command, command) != 0) ++index;
  FUZZ_CHECK(index < vocabulary.size(), "%s is not in the vocabulary", command);
  out.Below(0).Below(static_cast<unsigned>(index));
  // Follows the vocabulary's tag order, not the caller's, because BuildRequest reads a mode byte
  // per tag in that order. In the Caribbean Poker vocabulary, FIRSTDEAL with an ANTE of "5" is
  // written as 0, 4, 1, the text and 0. If a name is given twice, the last value counts.
  for (const TagSpec& tag : vocabulary[index].tags) {
    const std::pair<std::string, std::string>* given = nullptr;
    for (const auto& t : tags) {
      if (t.first == tag.name) given = &t;
    }
    if (!given) {
      out.Byte(0);
    } else {
      out.Byte(1).Text(given->second);
    }
  }
  out.Byte(0);  // no extra tag
  return *this;
}

SessionWriter& SessionWriter::RawText(const std::string& text) {
  out.Below(6).Text(text);
  return *this;
}

SessionWriter& SessionWriter::Link(bool accepting, unsigned frames) {
  // RunSession adds the one back, so frames must be 1 to 8; 0 would wrap to a huge unsigned value.
  out.Below(7).Byte(accepting ? 1 : 0).Below(frames - 1);
  return *this;
}

}  // namespace fuzz

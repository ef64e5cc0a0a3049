// The shared pieces of the game clients' protocol steps.
#include "shell/kits/client_kit.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "shell/comm/comm.h"
#include "shell/frame/options.h"

namespace client_kit {

namespace {
constexpr const char* kInvalidState = "Invalid client state";
}  // namespace

bool SendSlotFree(CComm* ch) { return ch->sendAllocated == SEND_FREE && ch->CanSend(); }

bool BeginWhenFree(CComm* ch, const char* command) {
  if (!SendSlotFree(ch)) return false;
  ch->BeginMessage();
  ch->AddCommand(command);
  return true;
}

bool AddTagValue(CComm* ch, const char* name, const char* value) {
  return ch->AddTag(name) && ch->SetTagValue(value);
}

bool SendThen(CComm* ch, int32_t* state, int32_t next) {
  if (!ch->Send()) return false;
  *state = next;
  return true;
}

bool SendCommand(CComm* ch, const char* command) {
  // A slot that is not free is taken to hold this same command from an earlier refused call, so it
  // is not begun again but offered once more. The caller must therefore stay with one command
  // until it was taken.
  if (ch->sendAllocated == SEND_FREE && !BeginWhenFree(ch, command)) return false;
  return ch->Send() != 0;
}

bool Held(CComm* ch) {
  if (!ch->HasMessage()) return false;
  // Each call goes back to the first tag, so a caller may test Held and then call ReadAnswer in
  // the same frame, as the latency reading on arrival does.
  ch->StartReading();
  return true;
}

void Release(CComm* ch) { ch->DoneReading(); }

Answer ReadAnswer(CComm* ch, const char* command) {
  if (!Held(ch)) return Answer::kNone;
  if (!ch->IsCommand(command)) return Answer::kWrongCommand;
  if (!ch->IsAnswer("ok")) return Answer::kNotOk;
  return Answer::kOk;
}

bool ParseNumber(const char* text, double* out) {
  if (!text || *text == '\0') return false;
  char* end = nullptr;
  // errno is cleared first because strtod sets it on a range error but never resets it. "12x"
  // stops short of the end, "1e999" is out of range, and "nan" parses but is not finite; each is
  // refused.
  errno = 0;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

bool ParseAmount(const char* text, Cents* out) {
  double value = 0;
  if (!ParseNumber(text, &value)) return false;
  return ReadSavedMoney(value, SavedMoneyType::kFloat64, MoneySign::kNonNegative, kMaxBalanceCents,
                        out);
}

const char* AmountFailure(CComm* channel, const char* tag, Cents* out, const char* missing,
                          const char* bad, Lookup lookup) {
  const char* value = nullptr;
  if (lookup == Lookup::kAnywhere) {
    value = channel->recvBuffer.GetValue(tag);
  } else if (channel->FindTag(tag)) {
    value = channel->GetTagValue();
  }
  if (!value) return missing;
  return ParseAmount(value, out) ? nullptr : bad;
}

const char* AmountsFailure(CComm* channel, std::span<const AmountRow> rows, std::span<Cents> out,
                           Lookup lookup) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const AmountRow& row = rows[i];
    if (i >= out.size()) return row.bad;
    if (const char* error =
            AmountFailure(channel, row.tag, &out[i], row.missing, row.bad, lookup)) {
      return error;
    }
    if (row.aboveZero && out[i] <= 0) return row.bad;
    const int floor = row.atLeastRow;
    // Only an earlier row can be a floor, because its slot is already filled. A smallest bet of
    // 500 cents refuses a largest of 400, while 500 passes.
    if (floor >= 0 && static_cast<size_t>(floor) < i && out[i] < out[floor]) return row.bad;
  }
  return nullptr;
}

bool SplitFields(const char* text, std::span<std::string_view> fields) {
  if (!text || fields.empty()) return false;
  std::string_view rest(text);
  for (size_t i = 0; i < fields.size(); ++i) {
    const size_t comma = rest.find(',');
    // Without a comma, substr takes the whole rest. "1,,3" gives "1", "" and "3" for three fields;
    // for two, the comma after the empty second field makes it fail.
    fields[i] = rest.substr(0, comma);
    const bool last = i + 1 == fields.size();
    if (comma == std::string_view::npos) return last;
    if (last) return false;  // more fields than asked for
    rest.remove_prefix(comma + 1);
  }
  return false;
}

std::string FatalErrorText(const char* errorText, const char* serverText) {
  std::string text = std::string("CLIENT: ") + (errorText ? errorText : "");
  if (serverText && serverText[0] != '\0') text += std::string("\nSERVER: ") + serverText;
  return text;
}

// Only the pointer to text is stored, so the string must last until the fatal box was shown, as
// string literals do.
void Fail(CComm* ch, const char* text, const char** errorText, char* serverText,
          size_t serverTextSize) {
  *errorText = text;
  serverText[0] = '\0';
  // Without a held message there is nothing to copy or release; the buffer emptied above keeps an
  // older server text out of the box.
  if (ch->recvAllocated != RECV_HELD) return;
  if (const char* server = ch->recvBuffer.GetValue("errormsg")) {
    std::snprintf(serverText, serverTextSize, "%s", server);
  }
  ch->DoneReading();
}

int StepEnd(CComm* ch, int32_t* state, const EndStates& ends, const char** errorText,
            char* serverText) {
  const int32_t at = *state;
  if (at == ends.exitWrite || at == ends.failWrite) {
    WriteCasinoCfg(&casinoCfg);
    *state = at == ends.exitWrite ? ends.exitActivate : ends.failBox;
    return 0;
  }
  if (at == ends.failBox) {
    // A box of its own, without owner or icon, in front.
    MessageBox(0, FatalErrorText(*errorText, serverText).c_str(), "FATAL ERROR", MB_SETFOREGROUND);
    *state = ends.failActivate;
    return 0;
  }
  // These two states do not move on: each frame tries again until ActivateMainClient reports
  // success, and only then is the end code returned.
  if (at == ends.exitActivate) return ch->ActivateMainClient() ? -1 : 0;
  if (at == ends.failActivate) return ch->ActivateMainClient() ? -2 : 0;
  *errorText = kInvalidState;
  // No message is read or released on this path, unlike in Fail; the empty server text leaves the
  // box with the client's line alone.
  serverText[0] = '\0';
  *state = ends.failWrite;
  return 0;
}

}  // namespace client_kit

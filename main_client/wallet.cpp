// The wallet file: reading with a clear refusal of anything malformed, and the
// atomic rewrite.
#include "main_client/wallet.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"
#include "platform/platform.h"
#include "shell/account/money.h"

namespace {

bool HasControlBytes(const std::string& text) {
  for (char c : text) {
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and count
    // as a control byte.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

// A decimal amount whose nearest double is a balance's (ReadExactBalance):
// whole cents from 0 to kMaxBalanceCents.
bool ParseBalance(const std::string& text, double* value) {
  // strtod skips leading blanks by itself, so they have to be refused beforehand.
  if (text.empty() || text.front() == ' ' || text.front() == '\t') return false;
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  // strtod tells of an overflow through errno, and end short of the text's end means something
  // follows the number, as in "1.00x".
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  Cents cents = 0;
  if (!ReadExactBalance(parsed, &cents)) return false;
  *value = Dollars(cents);
  return true;
}

}  // namespace

std::string FormatWallet(const Wallet& wallet) {
  char balance[64];
  std::snprintf(balance, sizeof balance, "%.2f", wallet.balance);
  return "name=" + wallet.name + "\nstatus=" + wallet.status + "\nbalance=" + balance + "\n";
}

namespace {

// The values index both kFieldNames and the seen array of ParseWallet. kWalletFields comes last
// and so is their count: a new field goes before it, with its name at the same place in the table.
enum WalletField { kNameField, kStatusField, kBalanceField, kWalletFields };
constexpr const char* kFieldNames[kWalletFields] = {"name", "status", "balance"};

// The field a key names; -1 for none.
int FieldOf(const std::string& key) {
  for (int field = 0; field < kWalletFields; ++field) {
    if (key == kFieldNames[field]) return field;
  }
  return -1;
}

// One field's value into the wallet; false with *error when it is not one.
bool TakeWalletField(int field, const std::string& value, Wallet* parsed, std::string* error) {
  switch (field) {
    case kNameField:
      if (value.empty() || value.size() > kWalletNameMax || HasControlBytes(value)) {
        *error = "the name must be 1 to 20 printable characters";
        return false;
      }
      parsed->name = value;
      return true;
    case kStatusField:
      // Unlike the name, the status may be empty.
      if (value.size() > kWalletStatusMax || HasControlBytes(value)) {
        *error = "the status must be at most 19 printable characters";
        return false;
      }
      parsed->status = value;
      return true;
    // Only kBalanceField arrives here, as ParseWallet turns the -1 of an unknown key away first. A
    // further field needs a case of its own.
    default:
      if (!ParseBalance(value, &parsed->balance)) {
        *error = "the balance must be whole cents from 0.00 to " + FormatCents2(kMaxBalanceCents);
        return false;
      }
      return true;
  }
}

}  // namespace

// Fills a local wallet and copies it out at the very end, so *wallet is unchanged on failure. The
// fields may come in any order, each exactly once. A blank line is refused too, for it has no
// equals sign.
bool ParseWallet(const std::string& text, Wallet* wallet, std::string* error) {
  Wallet parsed;
  bool seen[kWalletFields] = {};
  size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its newline; start then lands one past the size, which ends the loop
    // as well.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Accepts files with CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = "line " + std::to_string(lineNumber) + ": ";

    // The first equals sign splits the line, so a value may hold more of them: "name=a=b" gives
    // the name "a=b".
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
      *error = where + "expected name=VALUE";
      return false;
    }
    const std::string key = line.substr(0, equals);
    const int field = FieldOf(key);
    if (field < 0) {
      *error = where + "unknown field \"" + key + "\"";
      return false;
    }
    std::string reason;
    if (!TakeWalletField(field, line.substr(equals + 1), &parsed, &reason)) {
      *error = where + reason;
      return false;
    }
    // The second value is already in parsed by now, but parsed is thrown away with the failure.
    if (seen[field]) {
      *error = where + "field \"" + key + "\" given twice";
      return false;
    }
    seen[field] = true;
  }
  // An empty text has no lines to refuse and fails here, on the name.
  for (int field = 0; field < kWalletFields; ++field) {
    if (!seen[field]) {
      *error = std::string("field \"") + kFieldNames[field] + "\" is missing";
      return false;
    }
  }
  *wallet = parsed;
  return true;
}

// A missing file means a fresh start: the default wallet is written at once, and failing to write
// it fails the load. A file that is refused or malformed is left as it is and not replaced by a
// default.
bool LoadWallet(const std::string& path, Wallet* wallet, std::string* error) {
  std::string text, reason;
  switch (platform::ReadFileOfKind(path, platform::FileKind::Wallet, &text, &reason)) {
    case platform::FileOpen::Missing:
      *wallet = Wallet();
      if (!SaveWallet(path, *wallet)) {
        *error = "cannot write the new wallet " + path;
        return false;
      }
      return true;
    case platform::FileOpen::Refused: *error = "cannot read the wallet: " + reason; return false;
    case platform::FileOpen::Opened: break;
  }
  if (!ParseWallet(text, wallet, &reason)) {
    *error = "malformed wallet " + path + ", " + reason;
    return false;
  }
  return true;
}

bool SaveWallet(const std::string& path, const Wallet& wallet) {
  Cents cents = 0;
  // Checked before anything is written, so a bad balance leaves the earlier file in place.
  if (!ReadExactBalance(wallet.balance, &cents)) return false;  // it would not read back
  const std::string text = FormatWallet(wallet);
  return platform::WriteFileAtomic(path, text.data(), text.size());
}

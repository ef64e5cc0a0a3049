// The main client's wallet file of any text: a wallet taken holds a name
// and a status that fit the player record and a balance that is a balance,
// and it is written back as a file that reads as the same wallet.
#include <string>

#include "fuzz/fuzz_support.h"
#include "main_client/wallet.h"
#include "shell/account/money.h"

namespace {

bool WholeCentsInRange(double balance) {
  const Cents cents = CentsFromDollars(balance);
  return cents >= 0 && cents <= kMaxBalanceCents && Dollars(cents) == balance;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start({
      {"new_wallet", fuzz::BytesOf(FormatWallet(Wallet()))},
      {"crlf", fuzz::BytesOf("name=Anna\r\nstatus=\r\nbalance=12.50\r\n")},
      {"any_order", fuzz::BytesOf("balance=0.00\nstatus=AWAY\nname=B")},
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Wallet wallet;
  std::string error;
  if (!ParseWallet(text, &wallet, &error)) {
    FUZZ_CHECK(!error.empty(), "a wallet refused without a reason");
    return 0;
  }
  FUZZ_CHECK(WholeCentsInRange(wallet.balance), "a wallet of %.17g taken", wallet.balance);
  FUZZ_CHECK(!wallet.name.empty() && wallet.name.size() <= kWalletNameMax &&
                 wallet.status.size() <= kWalletStatusMax,
             "a wallet whose fields do not fit the player record");
  Wallet again;
  FUZZ_CHECK(ParseWallet(FormatWallet(wallet), &again, &error) && again.name == wallet.name &&
                 again.status == wallet.status && again.balance == wallet.balance,
             "the wallet of %.17g is written back as another", wallet.balance);
  return 0;
}

// The player's wallet: name, status and balance in a small text file of the
// main client, one field a line:
//   name=Player
//   status=ONLINE
//   balance=3000.00
// It is rewritten atomically, so a reader sees the old or the new balance.
#pragma once

#include <cstddef>
#include <string>

struct Wallet {
  std::string name = "Player";
  std::string status = "ONLINE";
  double balance = 3000.0;
};

// The fields must fit the player record.
constexpr size_t kWalletNameMax = 20;
constexpr size_t kWalletStatusMax = 19;

// The file's text for a wallet.
std::string FormatWallet(const Wallet& wallet);
// Reads a wallet's text. False with a one-line reason (naming the line) when
// a field is missing, repeated, unknown, too long, or the balance is not a
// whole number of cents from 0 to kMaxBalanceCents (read as the nearest
// double, which must be exactly the cent's: ReadExactBalance).
bool ParseWallet(const std::string& text, Wallet* wallet, std::string* error);

// Loads the wallet at path; a missing file gives a new wallet, which is
// written at once. False with a reason when the file cannot be read or
// written, is no regular file or larger than a wallet may be, or is
// malformed (the file is then left as it is).
bool LoadWallet(const std::string& path, Wallet* wallet, std::string* error);
// False, and nothing written, also when the balance is not one the file may
// hold.
bool SaveWallet(const std::string& path, const Wallet& wallet);

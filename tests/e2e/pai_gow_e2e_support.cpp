/*
 * Builds script steps that click the table's controls, runs casino on them in a tree whose option
 * files are already written, and condenses the relayed traffic into one round's facts.
 * Constructing the tree writes both files, so a test's own changes to them belong between
 * construction and the run. The traffic readers keep no state between calls.
 */
#include "tests/e2e/pai_gow_e2e_support.h"

#include <gtest/gtest.h>

#include <sstream>

#include "games/pai_gow_poker/pai_gow_layout.h"

namespace pai_gow_e2e {

namespace layout = pai_gow_layout;

std::string Click(int id) {
  for (const auto& b : layout::kButtons) {
    if (b.id == id) return ScriptStepAtCentre("click", b.scene);
  }
  // Fails the test without ending it; the script just lacks this click.
  ADD_FAILURE() << "no button " << id;
  return "";
}
// Cards count from 1 here but from 0 in the layout: card 7 asks for scene 6.
std::string ClickCard(int card) {
  return ScriptStepAtCentre("click", layout::PlayerCardScene(card - 1));
}
std::string ClickSlot(int slot) { return ScriptStepAtCentre("click", layout::SlotScene(slot - 1)); }

PaiGowTree::PaiGowTree(Options options)
    : GameTree({kGame, "res/Data.dat", layout::kTransparentPoint, 50000}) {
  Tree().WriteFile(SharedCfg(),
                   std::string{0, 0, static_cast<char>(options.animations), 0, 1, 0, 0, 0, 0, 0});
  Tree().WriteFile(OwnCfg(), std::string{0, 0, static_cast<char>(options.newGameButton), 0});
}

int PaiGowTree::Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs) const {
  EnvList all = {{"CASINO_HEADLESS_SCREEN", "640x480"}};
  all.insert(all.end(), knobs.begin(), knobs.end());
  return GameTree::Run(script, all, timeoutMs);
}

std::string PaiGowTree::Wallet() const {
  const std::string balance = WalletBalance(ReadFile(Tree().Wallet()));
  // Drops the eight characters of "balance=", so "balance=7.00" gives "7.00".
  return balance.empty() ? "<no balance>" : balance.substr(8);
}

RoundFacts FirstRound(const std::vector<TrafficLine>& traffic) {
  RoundFacts round;
  bool dealt = false, done = false;
  std::string lastSplit;
  for (const TrafficLine& line : traffic) {
    if (!line.taken) continue;
    const bool up = line.direction == kUp;
    if (up && line.command == "FIRSTDEAL" && !dealt) {
      dealt = true;
      round.bet = TagValue(line.text, "BET");
    } else if (!dealt) {
      continue;
    } else if (!up && line.command == "FIRSTDEALANSWER" && round.firstCards.empty()) {
      round.firstCards = TagValue(line.text, "FIRSTCARDS");
      round.moneyLeft = TagValue(line.text, "MONEYLEFT");
    } else if (up && line.command == "PLAYERDONE" && !done) {
      // Held until the server answers: after a "cardfail" the next try overwrites it, so only the
      // accepted split reaches the result.
      lastSplit = TagValue(line.text, "SECONDCARDS");
    } else if (!up && line.command == "PLAYERDONEANSWER" && !done) {
      if (TagValue(line.text, "answer") == "cardfail") {
        ++round.cardFails;
      } else {
        done = true;
        round.split = lastSplit;
        round.dealerCards = TagValue(line.text, "DEALERCARDS");
      }
    } else if (!up && line.command == "BEGINPLAYANSWER" && done && round.nextMoney.empty() &&
               line.text.find("PLAYBACK=") == std::string::npos) {
      // Reached only once a split was accepted, so the balance that opened this round is never
      // taken.
      round.nextMoney = TagValue(line.text, "MONEYAMOUNT");
    }
  }
  return round;
}

// Empty text gives no codes; an item that is not a number makes stoi throw.
std::vector<int> Codes(const std::string& text) {
  std::vector<int> codes;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) codes.push_back(std::stoi(item));
  return codes;
}

int Outcome(const std::string& dealerCards) {
  const std::vector<int> n = Codes(dealerCards);
  return n.size() == 12 ? n[7] : -1;
}

}  // namespace pai_gow_e2e

#include "tests/e2e/pai_gow_e2e_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "games/pai_gow_poker/pai_gow_layout.h"
#include "platform/png_file.h"

namespace pai_gow_e2e {

namespace layout = pai_gow_layout;

namespace {

std::string At(layout::Rect r) {
  return "click " + std::to_string(r.x + r.w / 2) + " " + std::to_string(r.y + r.h / 2) + "\n";
}

}  // namespace

std::string Click(int id) {
  for (const auto& b : layout::kButtons) {
    if (b.id == id) return At(b.scene);
  }
  ADD_FAILURE() << "no button " << id;
  return "";
}
std::string ClickCard(int card) { return At(layout::PlayerCardScene(card - 1)); }
std::string ClickSlot(int slot) { return At(layout::SlotScene(slot - 1)); }

PaiGowTree::PaiGowTree(Options options) {
  namespace fs = std::filesystem;
  const fs::path built = CASINO_RUN_TREE_DIR;
  fs::create_directories(tree_.Path("run/games/pai_gow_poker"));
  fs::copy(built / "games/pai_gow_poker/res", tree_.Path("run/games/pai_gow_poker/res"),
           fs::copy_options::recursive);
  tree_.WriteFile(SharedCfg(), std::string{0, 0, static_cast<char>(options.animations), 0, 1, 0, 0, 0, 0, 0});
  tree_.WriteFile(OwnCfg(), std::string{0, 0, static_cast<char>(options.newGameButton), 0});
}

int PaiGowTree::Run(const std::string& script, const EnvList& knobs, DWORD timeoutMs) {
  EnvList all = {{"CASINO_HEADLESS_SCREEN", "640x480"}};
  all.insert(all.end(), knobs.begin(), knobs.end());
  const int pid = tree_.StartCasino(script, all, false, kGame);
  if (pid <= 0) return -1;
  return WaitForExit(pid, timeoutMs);
}

std::string PaiGowTree::Wallet() const {
  const std::string wallet = tree_.ReadFile(tree_.Wallet());
  const size_t at = wallet.find("balance=");
  if (at == std::string::npos) return "<no balance>";
  const size_t end = wallet.find('\n', at);
  return wallet.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8);
}

Scene PaiGowTree::Shot(const std::string& name) const {
  Scene scene;
  std::string error;
  EXPECT_TRUE(platform::detail::ReadPngFile(tree_.Path(name), &scene.width, &scene.height,
                                            &scene.rgb, &error))
      << name << ": " << error;
  return scene;
}

double PaiGowTree::SpriteShare(const Scene& scene, const sheet_layout::Rect& sprite, int x, int y) const {
  const SheetPicture sheet(tree_.Path("run/games/pai_gow_poker/res/Data.dat"), layout::kTransparentPoint);
  EXPECT_TRUE(sheet.Loaded());
  return sheet.SpriteShare(scene, sprite, x, y);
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
      round.nextMoney = TagValue(line.text, "MONEYAMOUNT");
    }
  }
  return round;
}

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

bool HasBox(const std::string& record, const std::string& title, const std::string& text) {
  return record.find("box\t" + title + "\t" + text + "\t") != std::string::npos;
}

}  // namespace pai_gow_e2e

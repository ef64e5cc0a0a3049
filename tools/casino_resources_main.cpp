// Makes the run tree's resources: sprite sheets, button maps, sounds and
// music. Usage: casino_resources --root DIR [--espeak PROGRAM] [--preview DIR]
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "games/craps/craps_layout.h"
#include "tests/test_game/test_game_layout.h"
#include "tools/bmp_writer.h"
#include "tools/button_map.h"
#include "tools/craps_assets.h"
#include "tools/midi_file.h"
#include "tools/png_writer.h"
#include "tools/sound_effects.h"
#include "tools/speech.h"
#include "tools/table_palette.h"
#include "tools/table_sheet.h"
#include "tools/test_game_assets.h"
#include "tools/tunes.h"
#include "tools/wav_file.h"

namespace {

using namespace resources;

struct Options {
  std::string root;
  std::string espeak = "espeak-ng";
  std::string preview;  // plain copies of the sheets, for looking at
};

void WriteSounds(const Options& o) {
  const std::string wav = o.root + "/games/wav/";
  WriteFileBytes(wav + "c_dmy.wav", EncodeWav(Silence(0.05)));
  WriteFileBytes(wav + "chip.wav", EncodeWav(ChipClick()));
  WriteFileBytes(wav + "dice.wav", EncodeWav(DiceRoll()));
  WriteFileBytes(wav + "cardflip.wav", EncodeWav(CardFlip()));
  WriteFileBytes(wav + "win.wav", EncodeWav(WinChime()));
  WriteFileBytes(wav + "button.wav", EncodeWav(ButtonClick()));
  WriteFileBytes(wav + "placebets.wav", EncodeWav(Speak(o.espeak, "Place your bets", wav + ".speech.tmp.wav")));
}

void WriteMusic(const Options& o) {
  const std::string midi = o.root + "/games/midi/";
  WriteFileBytes(midi + "varnel4.mid", EncodeMidi(LoungeTune({0, 96, 11, 4, 32, true})));
  WriteFileBytes(midi + "varnel3.mid", EncodeMidi(LoungeTune({-3, 88, 0, 4, 32, true})));
  WriteFileBytes(midi + "varnel2.mid", EncodeMidi(LoungeTune({2, 104, 26, 0, 33, true})));
  WriteFileBytes(midi + "varnel6a.mid", EncodeMidi(LoungeTune({5, 92, 65, 4, 32, true})));
}

void WriteTestGame(const Options& o) {
  namespace L = test_game_layout;
  const TableSheet sheet(L::kSheetWidth, L::kSheetHeight, DrawTestGameSheet);
  const Palette& palette = sheet.colours.palette;
  const std::string game = o.root + "/games/test_game/";
  WriteFileBytes(game + L::kSheetFile, EncodeBmp8(sheet.canvas, palette, true));
  WriteFileBytes(game + L::kButtonMapFile, EncodeButtonMap(MakeButtonMap(TestGameButtonAreas())));
  if (!o.preview.empty()) WriteFileBytes(o.preview + "/test_game_sheet.bmp", EncodeBmp8(sheet.canvas, palette, false));
}

void WriteCraps(const Options& o) {
  namespace L = craps_layout;
  const TableSheet sheet(L::kSheetWidth, L::kSheetHeight, DrawCrapsSheet);
  const Palette& palette = sheet.colours.palette;
  const std::string game = o.root + "/games/craps/";
  WriteFileBytes(game + L::kSheetFile, EncodeBmp8(sheet.canvas, palette, false));
  WriteFileBytes(game + L::kButtonMapFile, EncodeButtonMap(MakeButtonMap(CrapsButtonAreas())));
  if (!o.preview.empty()) WriteFileBytes(o.preview + "/craps_sheet.png", EncodePng8(sheet.canvas, palette));

  // The stickman's calls, then the table's effects. Names are relative to
  // the game's folder ("../wav/...").
  const std::string wav = o.root + "/games/wav/";
  const std::string temp = wav + ".speech.tmp.wav";
  auto write = [&](const char* name, const Pcm& pcm) {
    WriteFileBytes(std::filesystem::path(game + name).lexically_normal().string(), EncodeWav(pcm));
  };
  static const char* kNumbers[10] = {"two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                                     "eleven"};
  for (int n = 2; n <= 11; ++n) write(L::kNumberSound[n - 2], Speak(o.espeak, kNumbers[n - 2], temp));
  const std::pair<const char*, const char*> calls[] = {
      {L::kComeOutSound, "Coming out! Come out roll"},
      {L::kShooterSound, "Shooter, the point is"},
      {L::kCraps2Sound, "craps"},
      {L::kCraps3Sound, "craps"},
      {L::kCraps12Sound, "twelve, craps"},
      {L::kWinnerSevenSound, "winner seven"},
      {L::kPayTheLineSound, "pay the line"},
      {L::kSevenOutSound, "seven out"},
      {L::kYoElevenSound, "yo eleven"},
      {L::kWinnerElevenSound, "winner eleven"},
      {L::kRollIsSound, "the roll is"},
      {L::kPointSound, "the point is"},
      {L::kHardSound[0], "hard four"},
      {L::kHardSound[1], "hard six"},
      {L::kHardSound[2], "hard eight"},
      {L::kHardSound[3], "hard ten"},
      {L::kEasySound[0], "easy four"},
      {L::kEasySound[1], "easy six"},
      {L::kEasySound[2], "easy eight"},
      {L::kEasySound[3], "easy ten"},
      {L::kMaxBetSound, "maximum bet"},
      {L::kTableMaxSound, "table maximum"},
      {L::kFiveHundredSound, "five hundred dollars"},
  };
  for (const auto& [name, words] : calls) write(name, Speak(o.espeak, words, temp));
  write(L::kChipSound, ChipClick());
  write(L::kButtonSound, ButtonClick());
  write(L::kDiceSound, DiceRoll());
  write(L::kDiceBounceSound, DiceBounce());
  write(L::kCollectSound, StickPull());
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--root") && hasValue) o.root = argv[++i];
    else if (!std::strcmp(argv[i], "--espeak") && hasValue) o.espeak = argv[++i];
    else if (!std::strcmp(argv[i], "--preview") && hasValue) o.preview = argv[++i];
    else {
      std::fprintf(stderr, "usage: casino_resources --root DIR [--espeak PROGRAM] [--preview DIR]\n");
      return 2;
    }
  }
  if (o.root.empty()) {
    std::fprintf(stderr, "casino_resources: --root is required\n");
    return 2;
  }
  try {
    WriteTestGame(o);
    WriteSounds(o);
    WriteCraps(o);
    WriteMusic(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "casino_resources: %s\n", e.what());
    return 1;
  }
  return 0;
}

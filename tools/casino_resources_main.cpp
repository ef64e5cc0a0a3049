// Makes the run tree's resources: sprite sheets, button maps, sounds and
// music. Usage: casino_resources --root DIR [--espeak PROGRAM] [--preview DIR]
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tests/test_game/test_game_layout.h"
#include "tools/bmp_writer.h"
#include "tools/button_map.h"
#include "tools/midi_file.h"
#include "tools/sound_effects.h"
#include "tools/speech.h"
#include "tools/table_palette.h"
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
  const TableColours colours = MakeTableColours();
  TextPainter text(colours.palette);
  Canvas sheet(L::kSheetWidth, L::kSheetHeight, colours.key);
  Art art{sheet, colours, text};
  DrawTestGameSheet(art);
  const std::string game = o.root + "/games/test_game/";
  WriteFileBytes(game + L::kSheetFile, EncodeBmp8(sheet, colours.palette, true));
  WriteFileBytes(game + L::kButtonMapFile, EncodeButtonMap(MakeButtonMap(TestGameButtonAreas())));
  if (!o.preview.empty()) WriteFileBytes(o.preview + "/test_game_sheet.bmp", EncodeBmp8(sheet, colours.palette, false));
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
    WriteMusic(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "casino_resources: %s\n", e.what());
    return 1;
  }
  return 0;
}

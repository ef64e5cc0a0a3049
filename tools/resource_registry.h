// The registry of what every game's resources are: its sprite sheet, its
// button map, its sounds and the tunes. A game adds one assets file that
// registers its set; the generator makes every registered set.
//
//   const ResourceRegistrar kRegistered({
//       .name = "craps",
//       .sheet = {.width = L::kSheetWidth, .height = L::kSheetHeight, .draw = DrawCrapsSheet,
//                 .file = L::kSheetFile, .preview = "craps_sheet.png"},
//       .buttonMap = {.file = L::kButtonMapFile, .areas = CrapsButtonAreas},
//       .sounds = L::kSounds,
//   });
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "shell/audio/sound_list.h"
#include "tools/button_map.h"
#include "tools/table_art.h"
#include "tools/tunes.h"

namespace resources {

// A sheet drawn whole in the table palette.
struct SheetResource {
  int width = 0;
  int height = 0;
  void (*draw)(Art&) = nullptr;  // paints the sheet; nullptr: the set has no sheet
  const char* file = nullptr;    // relative to the game's folder; nullptr: a preview only
  bool scrambled = false;        // every byte through ScrambleByte, for readers that expect it
  const char* preview =
      nullptr;  // name in the preview folder: "x.png", or "x.bmp" for a plain bitmap
};

struct ButtonMapResource {
  const char* file = nullptr;  // relative to the game's folder
  std::vector<ButtonArea> (*areas)() = nullptr;
};

struct TuneFile {
  const char* file;  // relative to a game's folder: "../midi/..."
  TuneStyle style;
};

struct GeneratorOptions {
  std::string root = {};             // the run tree
  std::string espeak = "espeak-ng";  // the speech synthesiser
  std::string preview = {};          // where looking copies go; empty: none are written
};

// One file to write and how to make its bytes.
enum class OutputPlace { kRunTree, kPreview };
struct PlannedFile {
  OutputPlace place;
  std::string path;  // relative to the run tree's root or to the preview folder
  std::function<std::vector<uint8_t>()> make;
  std::string set = {};  // the set that plans it (filled in by the planner)
};

struct ResourceSet {
  // The game's folder under <root>/games, which the set's file names are
  // relative to. A set that is no game's takes a name no game has.
  const char* name = nullptr;
  SheetResource sheet = {};
  ButtonMapResource buttonMap = {};
  std::span<const SoundFile> sounds = {};
  std::span<const TuneFile> tunes = {};
  // Files beyond the fields above, with paths relative to the root or the
  // preview folder.
  std::vector<PlannedFile> (*extraFiles)(const GeneratorOptions&) = nullptr;
};

// Adds a set to the registry during static initialisation; define one at
// namespace scope in the set's assets file.
class ResourceRegistrar {
 public:
  explicit ResourceRegistrar(const ResourceSet& set);
};

// Every registered set, ordered by name.
const std::vector<ResourceSet>& RegisteredResourceSets();

}  // namespace resources

/*
 * Checks the registered resource sets and the planner that turns sets into files, at three depths.
 * Some tests compare only the planned paths, held as "run:" or "preview:" strings; one runs a
 * plan's make function and looks at the bytes in memory; the last writes into a temporary folder
 * and reads the files back. The registry tests depend on the assets files linked into the program,
 * because sets register themselves during static initialisation. The planner tests use small sets
 * built here and pass them in directly, so they leave the registry as it was.
 */
#include "tools/resource_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "games/craps/craps_layout.h"
#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_play.h"
#include "shell/graphics/byte_scramble.h"
#include "tests/test_game/test_game_layout.h"
#include "tools/resource_registry.h"

namespace resources {
namespace {

namespace fs = std::filesystem;

GeneratorOptions Options() { return GeneratorOptions{.root = "root", .preview = "preview"}; }

// What a list of planned files writes, as "place:path".
std::vector<std::string> Paths(const std::vector<PlannedFile>& files) {
  std::vector<std::string> out;
  for (const PlannedFile& f : files)
    out.push_back((f.place == OutputPlace::kPreview ? "preview:" : "run:") + f.path);
  return out;
}

// The run-tree path of a file a game names relative to its folder.
std::string RunPath(const char* game, const char* file) {
  // Normalising folds the ".." that shared files use: "../wav/x.wav" of craps becomes
  // "run:games/wav/x.wav". The result must match the planner's path character for character, hence
  // the forward slashes of generic_string.
  return "run:" + (fs::path("games") / game / file).lexically_normal().generic_string();
}

// The message of the std::invalid_argument that f throws, or "" when it throws nothing. Exceptions
// of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "";
}

TEST(ResourceRegistry, ListsEveryGameOnceAndNoTwoSetsWriteOneFile) {
  const auto& sets = RegisteredResourceSets();
  std::map<std::string, int> seen;
  for (const ResourceSet& set : sets) ++seen[set.name];
  for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
  // A missing game reads as 0 here, because operator[] inserts it; the loop over the counts has to
  // come first.
  for (const char* name : {"craps", "test_game", "shared"}) EXPECT_EQ(seen[name], 1) << name;
  EXPECT_TRUE(std::is_sorted(
      sets.begin(), sets.end(),
      [](const ResourceSet& a, const ResourceSet& b) { return std::string(a.name) < b.name; }));

  const std::vector<std::string> paths = Paths(PlanResourceSets(sets, Options()));
  // The place prefix keeps a preview and a run-tree file of the same name apart, so only true
  // duplicates fail.
  std::set<std::string> unique;
  for (const std::string& p : paths) EXPECT_TRUE(unique.insert(p).second) << p;
}

TEST(ResourceRegistry, MakesEverySoundAndTuneTheGamesPlay) {
  const std::vector<std::string> planned =
      Paths(PlanResourceSets(RegisteredResourceSets(), Options()));
  const std::set<std::string> paths(planned.begin(), planned.end());
  namespace C = craps_layout;
  // clang-format off
  std::vector<const char*> craps = {C::kComeOutSound, C::kShooterSound, C::kCraps2Sound, C::kCraps3Sound,
                                    C::kCraps12Sound, C::kWinnerSevenSound, C::kPayTheLineSound,
                                    C::kSevenOutSound, C::kYoElevenSound, C::kWinnerElevenSound,
                                    C::kRollIsSound, C::kPointSound, C::kMaxBetSound, C::kTableMaxSound,
                                    C::kFiveHundredSound, C::kChipSound, C::kButtonSound, C::kDiceSound,
                                    C::kDiceBounceSound, C::kCollectSound, C::kStopSound, C::kMusic};
  // clang-format on
  for (const char* n : C::kNumberSound) craps.push_back(n);
  for (const char* n : C::kHardSound) craps.push_back(n);
  for (const char* n : C::kEasySound) craps.push_back(n);
  for (const char* file : craps) EXPECT_TRUE(paths.count(RunPath("craps", file))) << file;
  for (const char* file : {test_game_layout::kChipSound, test_game_layout::kPlaceBetsSound,
                           test_game_layout::kMusic, kStopSoundFile})
    EXPECT_TRUE(paths.count(RunPath("test_game", file))) << file;
  for (const char* file : {shared_sounds::kMusic2, shared_sounds::kMusic3, shared_sounds::kMusic6a})
    EXPECT_TRUE(paths.count(RunPath("shared", file))) << file;
}

// The sheet file of a registered game, made as the generator makes it.
std::vector<uint8_t> SheetBytes(const char* game, const char* file) {
  // Planning only stores functions, so the sheet is drawn when make() runs, for the one file that
  // matches.
  for (const ResourceSet& set : RegisteredResourceSets())
    if (std::string(set.name) == game)
      for (const PlannedFile& f : PlanResourceSet(set, Options()))
        if ("run:" + f.path == RunPath(game, file)) return f.make();
  // No match gives no bytes, which the callers' size assertions catch before they index.
  return {};
}

TEST(ResourceRegistry, SheetsAreWrittenInTheFormTheirGameReads) {
  // The test game reads scrambled sheets only; Craps reads its plain one.
  const std::vector<uint8_t> test = SheetBytes("test_game", test_game_layout::kSheetFile);
  ASSERT_GE(test.size(), 2u);
  EXPECT_FALSE(test[0] == 'B' && test[1] == 'M');
  // Undoing the scramble must give "BM", the signature that opens a bitmap file.
  EXPECT_EQ(UnscrambleByte(test[0]), 'B');
  EXPECT_EQ(UnscrambleByte(test[1]), 'M');
  const std::vector<uint8_t> craps = SheetBytes("craps", craps_layout::kSheetFile);
  ASSERT_GE(craps.size(), 2u);
  EXPECT_EQ(craps[0], 'B');
  EXPECT_EQ(craps[1], 'M');
}

void Paint(Art& a) { a.canvas.FillRect({0, 0, 4, 4}, 7); }
// From any games/<name> folder this resolves to games/wav/tick.wav, so two sets that use it
// collide. The array is static because a ResourceSet holds only a span over it.
constexpr SoundFile kTick[] = {EffectSound("../wav/tick.wav", SoundEffect::kButtonClick)};
// From games/a the first two ".." reach the root and the third climbs above it.
constexpr SoundFile kOutside[] = {EffectSound("../../../tick.wav", SoundEffect::kButtonClick)};

TEST(ResourcePlan, RefusesSetsThatCollideOrLeaveTheirFolders) {
  const GeneratorOptions o = Options();
  const ResourceSet a{.name = "a", .sounds = kTick};
  const ResourceSet b{.name = "b", .sounds = kTick};
  const std::string collision = ErrorOf([&] { PlanResourceSets(std::vector{a, b}, o); });
  EXPECT_NE(collision.find("games/wav/tick.wav"), std::string::npos) << collision;
  EXPECT_NE(collision.find("a and b"), std::string::npos) << collision;
  // The same set twice shares its file as well as its name, yet the error must be the one about
  // the name.
  EXPECT_NE(ErrorOf([&] {
              PlanResourceSets(std::vector{a, a}, o);
            }).find("named a"),
            std::string::npos);

  EXPECT_NE(ErrorOf([&] {
              PlanResourceSet({.name = "a", .sounds = kOutside}, o);
            }).find("leaves its folder"),
            std::string::npos);
  // As folders under games these would be games itself, its parent and a nested folder.
  for (const char* name : {"", "..", "a/b"})
    EXPECT_NE(ErrorOf([&] { PlanResourceSet({.name = name}, o); }), "") << name;
  EXPECT_NE(ErrorOf([&] { PlanResourceSet({.name = nullptr}, o); }), "");
  for (const char* preview : {"sub/p.png", "p.gif", "../p.png"}) {
    // The draw function is needed: without one the set has no sheet for the preview to show.
    const ResourceSet set{.name = "a",
                          .sheet = {.width = 4, .height = 4, .draw = Paint, .preview = preview}};
    EXPECT_NE(ErrorOf([&] { PlanResourceSet(set, o); }), "") << preview;
  }
}

// A file that cannot be opened reads as empty.
std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ResourcePlan, WritesIntoTheRunTreeAndPreviewsOnlyWhenAsked) {
  const fs::path dir = fs::path(::testing::TempDir()) / "resource_plan_test";
  // Leftovers of an earlier run would spoil the check that no preview folder exists.
  fs::remove_all(dir);
  GeneratorOptions o{.root = (dir / "run").string()};
  const ResourceSet set{.name = "g",
                        // clang-format off
                        .sheet = {.width = 4, .height = 4, .draw = Paint, .file = "res/s.dat", .scrambled = true,
                                  .preview = "g.bmp"},
                        .sounds = kTick};
  // clang-format on
  const std::vector<std::string> written = WritePlannedFiles(PlanResourceSet(set, o), o);
  // The sheet and the sound; the set names a preview too, but with no preview folder it is not
  // written.
  EXPECT_EQ(written.size(), 2u);
  const std::vector<uint8_t> sheet = ReadAll(dir / "run/games/g/res/s.dat");
  ASSERT_GE(sheet.size(), 2u);
  EXPECT_EQ(UnscrambleByte(sheet[0]), 'B');
  // Comparing with a fresh synthesis requires MakeEffect to give the same samples on each call.
  EXPECT_EQ(ReadAll(dir / "run/games/wav/tick.wav"),
            EncodeWav(MakeEffect(SoundEffect::kButtonClick)));
  EXPECT_FALSE(fs::exists(dir / "preview"));

  o.preview = (dir / "preview").string();
  // Planned again, since both the planner and the writer take the options that now name a preview
  // folder.
  WritePlannedFiles(PlanResourceSet(set, o), o);
  const std::vector<uint8_t> preview = ReadAll(dir / "preview/g.bmp");
  ASSERT_GE(preview.size(), 2u);
  EXPECT_EQ(preview[0], 'B');  // previews are plain
  EXPECT_EQ(preview[1], 'M');
  fs::remove_all(dir);
}

}  // namespace
}  // namespace resources

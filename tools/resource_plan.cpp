/*
 * Turns resource sets into a list of files to write, each with a place, a path and a function that
 * makes its bytes. Planning checks names and paths and finds clashes, but leaves drawing, speech
 * and encoding to those functions. PlanResourceSets plans each set through PlanResourceSet and
 * joins the results; WritePlannedFiles then calls the functions one after the other. A bad name or
 * a clash therefore throws before the caller has a list to write.
 */
#include "tools/resource_plan.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "tools/bmp_writer.h"
#include "tools/midi_file.h"
#include "tools/png_writer.h"
#include "tools/sound_effects.h"
#include "tools/speech.h"
#include "tools/table_sheet.h"

namespace resources {

namespace fs = std::filesystem;

Pcm MakeEffect(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::kSilence: return Silence(0.05);
    case SoundEffect::kChipClick: return ChipClick();
    case SoundEffect::kButtonClick: return ButtonClick();
    case SoundEffect::kDiceRoll: return DiceRoll();
    case SoundEffect::kDiceBounce: return DiceBounce();
    case SoundEffect::kStickPull: return StickPull();
    case SoundEffect::kCardFlip: return CardFlip();
    case SoundEffect::kWinChime: return WinChime();
  }
  // Reached by a value that matches no enumerator, such as a number cast to SoundEffect.
  throw std::invalid_argument("unknown sound effect " + std::to_string(static_cast<int>(effect)));
}

namespace {

// A relative path kept inside its folder, in one spelling.
std::string Inside(const fs::path& path, const std::string& what) {
  // Resolving the dots first makes the check below work on the real target: "a/../b" becomes "b",
  // while "a/../../b" becomes "../b" and is refused. It also gives one spelling for the duplicate
  // check in PlanResourceSets.
  const fs::path normal = path.lexically_normal();
  const std::string text = normal.generic_string();
  if (path.empty() || normal.is_absolute() || text.empty() || text == "." || text == ".." ||
      text.starts_with("../") || text.ends_with("/"))
    throw std::invalid_argument(what + " \"" + path.generic_string() + "\" leaves its folder");
  return text;
}

// A file named relative to the set's game folder, as a path from the root.
std::string FromRoot(const ResourceSet& set, const char* file) {
  // Tested before the name joins the path, which cannot be built from a null pointer.
  if (!file)
    throw std::invalid_argument(std::string("resource set ") + set.name +
                                " names a file without a name");
  // "res/Data.dat" of a set named pai_gow_poker becomes "games/pai_gow_poker/res/Data.dat".
  return Inside(fs::path("games") / set.name / file,
                std::string("resource set ") + set.name + " file");
}

std::string PreviewName(const ResourceSet& set, const char* file) {
  const std::string name = Inside(file, std::string("resource set ") + set.name + " preview");
  // Tested after Inside, so "a/../x.png" passes as "x.png".
  if (name.find('/') != std::string::npos)
    throw std::invalid_argument(std::string("resource set ") + set.name + " preview \"" + name +
                                "\" must be a plain file name");
  return name;
}

void CheckName(const char* name) {
  // A null name is treated as an empty one and refused. This has to run before the other helpers,
  // which build paths and messages from set.name.
  const std::string_view n = name ? name : "";
  if (n.empty() || n == "." || n == ".." || n.find('/') != std::string_view::npos ||
      n.find('\\') != std::string_view::npos)
    throw std::invalid_argument("a resource set needs a plain folder name, not \"" +
                                std::string(n) + "\"");
}

void PlanSheet(const ResourceSet& set, std::vector<PlannedFile>& out) {
  // A copy, because the functions planned below run after this call has returned.
  const SheetResource s = set.sheet;
  if (!s.draw) return;
  // Drawn once, on first use, for the run-tree file and the preview alike.
  auto drawn = std::make_shared<std::optional<TableSheet>>();
  // Each planned function holds a copy of this lambda and so a share in the drawn sheet, which
  // lives until the last of them is gone.
  auto sheet = [drawn, s]() -> const TableSheet& {
    if (!*drawn) drawn->emplace(s.width, s.height, s.draw);
    return **drawn;
  };
  if (s.file) {
    out.push_back({OutputPlace::kRunTree, FromRoot(set, s.file), [sheet, s] {
                     const TableSheet& t = sheet();
                     return EncodeBmp8(t.canvas, t.colours.palette, s.scrambled);
                   }});
  }
  if (s.preview) {
    const std::string name = PreviewName(set, s.preview);
    // The ending picks the encoder, and a wrong one throws here, before anything is drawn.
    const bool png = name.ends_with(".png");
    if (!png && !name.ends_with(".bmp"))
      throw std::invalid_argument(std::string("resource set ") + set.name + " preview \"" + name +
                                  "\" must end in .png or .bmp");
    out.push_back({OutputPlace::kPreview, name, [sheet, png] {
                     const TableSheet& t = sheet();
                     // The preview passes false where the run-tree file passes the set's scrambled
                     // flag.
                     return png ? EncodePng8(t.canvas, t.colours.palette)
                                : EncodeBmp8(t.canvas, t.colours.palette, false);
                   }});
  }
}

}  // namespace

std::vector<PlannedFile> PlanResourceSet(const ResourceSet& set, const GeneratorOptions& o) {
  CheckName(set.name);
  std::vector<PlannedFile> out;
  PlanSheet(set, out);
  if (set.buttonMap.areas) {
    out.push_back(
        {OutputPlace::kRunTree, FromRoot(set, set.buttonMap.file),
         [areas = set.buttonMap.areas] { return EncodeButtonMap(MakeButtonMap(areas())); }});
  }
  for (const SoundFile& sound : set.sounds) {
    const std::string path = FromRoot(set, sound.file);
    if (sound.words) {
      // The temporary file lies beside the finished one and takes its name from it, so sounds with
      // different paths get different temporary files.
      const std::string temp = (fs::path(o.root) / (path + ".speech.tmp.wav")).string();
      out.push_back({OutputPlace::kRunTree, path,
                     [espeak = o.espeak, words = std::string(sound.words), temp] {
                       // Speak gets a path in this folder before WritePlannedFiles has anything to
                       // write there, so the folder is made first.
                       fs::create_directories(fs::path(temp).parent_path());
                       return EncodeWav(Speak(espeak, words, temp));
                     }});
    } else {
      out.push_back({OutputPlace::kRunTree, path,
                     [effect = sound.effect] { return EncodeWav(MakeEffect(effect)); }});
    }
  }
  for (const TuneFile& tune : set.tunes) {
    out.push_back({OutputPlace::kRunTree, FromRoot(set, tune.file),
                   [style = tune.style] { return EncodeMidi(LoungeTune(style)); }});
  }
  if (set.extraFiles) {
    for (PlannedFile& f : set.extraFiles(o)) {
      // Extra files are named from the root, not from the set's folder, and get the same spelling
      // as the others so that clashes are noticed.
      f.path = Inside(f.path, std::string("resource set ") + set.name + " file");
      out.push_back(std::move(f));
    }
  }
  // Done last so that the extra files carry the set's name too.
  for (PlannedFile& f : out) f.set = set.name;
  return out;
}

std::vector<PlannedFile> PlanResourceSets(std::span<const ResourceSet> sets,
                                          const GeneratorOptions& o) {
  std::set<std::string> names;
  std::map<std::pair<OutputPlace, std::string>, std::string> owner;
  std::vector<PlannedFile> all;
  for (const ResourceSet& set : sets) {
    // PlanResourceSet checks this as well, but the insert below already needs a name that is not
    // null.
    CheckName(set.name);
    if (!names.insert(set.name).second)
      throw std::invalid_argument(std::string("two resource sets are named ") + set.name);
    for (PlannedFile& f : PlanResourceSet(set, o)) {
      // The place is part of the key, so a preview and a run-tree file may share a path. On a
      // clash emplace keeps the first entry, and at->second names its set; two equal paths within
      // one set clash as well.
      const auto [at, fresh] = owner.emplace(std::pair{f.place, f.path}, f.set);
      if (!fresh)
        throw std::invalid_argument(f.path + " is written by both " + at->second + " and " + f.set);
      all.push_back(std::move(f));
    }
  }
  return all;
}

std::vector<std::string> WritePlannedFiles(const std::vector<PlannedFile>& files,
                                           const GeneratorOptions& o) {
  std::vector<std::string> written;
  for (const PlannedFile& f : files) {
    const bool preview = f.place == OutputPlace::kPreview;
    // An empty preview folder switches previews off, and their make functions are not called.
    if (preview && o.preview.empty()) continue;
    const std::string path = (fs::path(preview ? o.preview : o.root) / f.path).string();
    // The bytes are made just before they are written, one file at a time. If a make function
    // throws, the files already written stay and the list of them is lost.
    WriteFileBytes(path, f.make());
    written.push_back(path);
  }
  return written;
}

}  // namespace resources

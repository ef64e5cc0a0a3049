// Turns registered resource sets into the files they make, and writes them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "shell/audio/sound_list.h"
#include "tools/resource_registry.h"
#include "tools/wav_file.h"

namespace resources {

// The synthesised noise of an effect sound.
Pcm MakeEffect(SoundEffect effect);

// One set's files, in the order its fields list them. Throws when the set
// has no usable name or a file name leaves the run tree or the preview folder.
std::vector<PlannedFile> PlanResourceSet(const ResourceSet& set, const GeneratorOptions& o);

// Every set's files. Throws, naming both, when two sets share a name or two
// files share a path.
std::vector<PlannedFile> PlanResourceSets(std::span<const ResourceSet> sets,
                                          const GeneratorOptions& o);

// Makes and writes each file: run-tree files under o.root, previews under
// o.preview (none when it is empty). Returns the paths written.
std::vector<std::string> WritePlannedFiles(const std::vector<PlannedFile>& files,
                                           const GeneratorOptions& o);

}  // namespace resources

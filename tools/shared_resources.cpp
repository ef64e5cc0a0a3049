// The sounds and tunes several tables share, made once for all of them.
#include "shell/audio/shared_sounds.h"
#include "tools/resource_registry.h"

namespace resources {

namespace {

namespace S = shared_sounds;

constexpr TuneFile kTunes[] = {
    {S::kMusic4, {0, 96, 11, 4, 32, true}},
    {S::kMusic3, {-3, 88, 0, 4, 32, true}},
    {S::kMusic2, {2, 104, 26, 0, 33, true}},
    {S::kMusic6a, {5, 92, 65, 4, 32, true}},
};

// "shared" is no game's folder: the names, "../wav/..." and "../midi/...",
// lead out of it to the folders every game reads.
const ResourceRegistrar kRegistered({
    .name = "shared",
    .sounds = S::kSounds,
    .tunes = kTunes,
});

}  // namespace

}  // namespace resources

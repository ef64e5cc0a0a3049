// The sound of the sequencer on the sdl backend: SDL2_mixer's one music
// stream. Without a synthesiser (no patch set configured) nothing loads and
// the sequencer plays silently on its own clock.
#pragma once

#include <string>

namespace platform::detail {

struct MusicTrack;  // a loaded file; null means silent

// Null when the file cannot be sounded (the sdl backend's output loads
// through it; see sound_output.h).
MusicTrack* MusicLoad(const std::string& path);
void MusicFree(MusicTrack* track);
// Starts the track from its beginning, replacing whatever sounds.
void MusicStart(MusicTrack* track);
// Pause and resume act only while this track owns the stream.
void MusicPause(MusicTrack* track);
void MusicResume(MusicTrack* track);
void MusicHalt(MusicTrack* track);

}  // namespace platform::detail

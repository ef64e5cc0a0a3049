// For the tests in real windows (built with casino_e2e_test's REAL_WINDOW,
// which names their artifact folder): the private X server's screen, kept in
// that folder.
#pragma once

#include <string>

#include "platform/platform.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/sheet_picture.h"

// The X server's screen, kept under this name in the artifact folder.
inline Scene GrabArtifact(const std::string& name) {
  platform::MakeDirectories(CASINO_ARTIFACT_DIR);
  return GrabXScreen(std::string(CASINO_ARTIFACT_DIR) + "/" + name);
}

// Shots under this name until one shows what is wanted or the time is up:
// the last one taken. For a state the table keeps once it is reached (a
// loaded machine reaches it later than an idle one).
template <typename Wanted>
Scene GrabArtifactUntil(const std::string& name, DWORD timeoutMs, Wanted wanted) {
  Scene shot;
  WaitUntil(timeoutMs, [&] {
    shot = GrabArtifact(name);
    return wanted(shot);
  });
  return shot;
}

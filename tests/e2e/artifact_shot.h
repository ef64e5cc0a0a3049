// For the tests in real windows (built with casino_e2e_test's REAL_WINDOW,
// which names their artifact folder): the private X server's screen, kept in
// that folder.
#pragma once

#include <string>

#include "platform/platform.h"
#include "tests/e2e/sheet_picture.h"

// The X server's screen, kept under this name in the artifact folder.
inline Scene GrabArtifact(const std::string& name) {
  platform::MakeDirectories(CASINO_ARTIFACT_DIR);
  return GrabXScreen(std::string(CASINO_ARTIFACT_DIR) + "/" + name);
}

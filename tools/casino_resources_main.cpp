// Makes the run tree's resources: every registered set's sprite sheet,
// button map, sounds and music.
// Usage: casino_resources --root DIR [--espeak PROGRAM] [--preview DIR] [--stamp FILE]
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/bmp_writer.h"
#include "tools/resource_plan.h"
#include "tools/resource_registry.h"

int main(int argc, char** argv) {
  using namespace resources;
  GeneratorOptions o;
  std::string stamp;  // lists the files written, once all are written
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--root") && hasValue) o.root = argv[++i];
    else if (!std::strcmp(argv[i], "--espeak") && hasValue) o.espeak = argv[++i];
    else if (!std::strcmp(argv[i], "--preview") && hasValue) o.preview = argv[++i];
    else if (!std::strcmp(argv[i], "--stamp") && hasValue) stamp = argv[++i];
    else {
      std::fprintf(
          stderr,
          "usage: casino_resources --root DIR [--espeak PROGRAM] [--preview DIR] [--stamp FILE]\n");
      return 2;
    }
  }
  if (o.root.empty()) {
    std::fprintf(stderr, "casino_resources: --root is required\n");
    return 2;
  }
  try {
    const std::vector<std::string> written =
        WritePlannedFiles(PlanResourceSets(RegisteredResourceSets(), o), o);
    if (!stamp.empty()) {
      std::string list;
      for (const std::string& path : written) list += path + "\n";
      WriteFileBytes(stamp, std::vector<uint8_t>(list.begin(), list.end()));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "casino_resources: %s\n", e.what());
    return 1;
  }
  return 0;
}

// include_cycles --root DIR [--known FILE] [FOLDER...]: reads the quoted
// includes of every .h and .cpp under the folders (default: the project's
// code folders) and exits 1 when units include each other around a cycle
// that no known edge accounts for, naming each cycle's includes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/include_cycles/include_graph.h"

namespace fs = std::filesystem;
using namespace include_cycles;

namespace {

bool ReadText(const fs::path& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: include_cycles --root DIR [--known FILE] [FOLDER...]\n");
  return 2;
}

struct Options {
  std::string root, knownFile;
  std::vector<std::string> folders;
};

// False when the arguments are not a valid command line.
bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      o->root = argv[++i];
    } else if (std::strcmp(argv[i], "--known") == 0 && i + 1 < argc) {
      o->knownFile = argv[++i];
    } else if (argv[i][0] == '-') {
      return false;
    } else {
      o->folders.push_back(argv[i]);
    }
  }
  if (o->root.empty()) return false;
  if (o->folders.empty()) {
    o->folders = {"platform", "shell", "games", "main_client", "tests", "tools", "bench", "fuzz"};
  }
  return true;
}

// Every .h and .cpp under the folders, by path relative to the root; false
// (after saying which) when one cannot be read.
bool ReadSources(const std::string& root, const std::vector<std::string>& folders,
                 std::map<std::string, std::string>* files) {
  for (const auto& folder : folders) {
    const fs::path base = fs::path(root) / folder;
    std::error_code error;
    if (!fs::is_directory(base, error)) continue;
    for (auto it = fs::recursive_directory_iterator(base, error); !error && it != fs::end(it);
         it.increment(error)) {
      const std::string extension = it->path().extension().string();
      if (!it->is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::string text;
      if (!ReadText(it->path(), &text)) {
        std::fprintf(stderr, "include_cycles: cannot read %s\n", it->path().c_str());
        return false;
      }
      (*files)[fs::relative(it->path(), root).generic_string()] = text;
    }
  }
  return true;
}

// The known edges of the file (none when no file is named); false (after
// saying why) when it cannot be read or has lines of another shape.
bool ReadKnownEdges(const std::string& knownFile, std::vector<KnownEdge>* known) {
  if (knownFile.empty()) return true;
  std::string text;
  if (!ReadText(knownFile, &text)) {
    std::fprintf(stderr, "include_cycles: cannot read %s\n", knownFile.c_str());
    return false;
  }
  std::vector<std::string> errors;
  *known = ParseKnownEdges(text, &errors);
  for (const auto& e : errors) std::fprintf(stderr, "%s: %s\n", knownFile.c_str(), e.c_str());
  return errors.empty();
}

// Prints the known edges that can go and the cycles left; 1 when there are any
// cycles.
int Report(const std::map<std::string, std::string>& files, const std::vector<KnownEdge>& known) {
  const IncludeGraph graph = BuildIncludeGraph(files);
  for (const auto& k : UnusedKnownEdges(graph, known)) {
    std::printf("known edge no longer included (its line can go): %s -> %s\n", k.from.c_str(),
                k.to.c_str());
  }
  const auto cycles = FindCycles(WithoutKnownEdges(graph, known));
  for (const auto& cycle : cycles) {
    std::printf("include cycle:\n");
    for (const auto& edge : cycle) {
      std::printf("  %s -> %s  (%s:%d)\n", edge.from.c_str(), edge.to.c_str(), edge.file.c_str(),
                  edge.line);
    }
  }
  std::printf("%zu files, %zu units, %zu include cycles\n", files.size(), graph.size(),
              cycles.size());
  return cycles.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) return Usage();
  std::map<std::string, std::string> files;
  if (!ReadSources(o.root, o.folders, &files)) return 2;
  if (files.empty()) {
    std::fprintf(stderr, "include_cycles: no sources under %s\n", o.root.c_str());
    return 2;
  }
  std::vector<KnownEdge> known;
  if (!ReadKnownEdges(o.knownFile, &known)) return 2;
  return Report(files, known);
}

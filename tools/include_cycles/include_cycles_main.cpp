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

}  // namespace

int main(int argc, char** argv) {
  std::string root, knownFile;
  std::vector<std::string> folders;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      root = argv[++i];
    } else if (std::strcmp(argv[i], "--known") == 0 && i + 1 < argc) {
      knownFile = argv[++i];
    } else if (argv[i][0] == '-') {
      return Usage();
    } else {
      folders.push_back(argv[i]);
    }
  }
  if (root.empty()) return Usage();
  if (folders.empty()) {
    folders = {"platform", "shell", "games", "main_client", "tests", "tools", "bench", "fuzz"};
  }

  std::map<std::string, std::string> files;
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
        return 2;
      }
      files[fs::relative(it->path(), root).generic_string()] = text;
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "include_cycles: no sources under %s\n", root.c_str());
    return 2;
  }

  std::vector<KnownEdge> known;
  if (!knownFile.empty()) {
    std::string text;
    if (!ReadText(knownFile, &text)) {
      std::fprintf(stderr, "include_cycles: cannot read %s\n", knownFile.c_str());
      return 2;
    }
    std::vector<std::string> errors;
    known = ParseKnownEdges(text, &errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s: %s\n", knownFile.c_str(), e.c_str());
    if (!errors.empty()) return 2;
  }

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

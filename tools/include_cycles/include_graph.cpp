// Reading the quoted includes, building the unit graph and finding its
// cycles (strongly connected groups, one shortest cycle shown for each).
#include "tools/include_cycles/include_graph.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <sstream>

namespace include_cycles {
namespace {

// Strips spaces, tabs and carriage returns, so files with CRLF line ends parse like any other.
// Text that is all blank comes back empty.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Keeps the trailing slash, "p/a.h" giving "p/", so the result can be put straight before an
// include's name. A path without a slash gives "".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// "a/./b/../c" -> "a/c"; empty for a path that leaves the root.
std::string Normal(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream in(path);
  std::string part;
  while (std::getline(in, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // With nothing left to pop the path has climbed above the root. BuildIncludeGraph sees the
      // empty result as naming no file.
      if (parts.empty()) return "";
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

// The target must match exactly in every form; only `from` can hold a wildcard.
bool Accepts(const KnownEdge& known, const IncludeEdge& edge) {
  if (known.to != edge.to) return false;
  // Folders are compared whole, so a unit in "f/sub/" counts as outside "f/" and is accepted for a
  // target there.
  if (known.from == "*") return FolderOf(edge.from) != FolderOf(edge.to);
  if (known.from.size() >= 2 && known.from.compare(known.from.size() - 2, 2, "/*") == 0) {
    return FolderOf(edge.from) == known.from.substr(0, known.from.size() - 1);
  }
  return known.from == edge.from;
}

}  // namespace

// Looks at one line at a time and evaluates no conditions, so an include counts in whichever
// branch of an #if it stands.
std::vector<std::pair<std::string, int>> QuotedIncludes(const std::string& text) {
  std::vector<std::pair<std::string, int>> out;
  std::stringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') continue;
    at = line.find_first_not_of(" \t", at + 1);
    // "#includes" passes this test as well, but the next character found is then the "s" and not a
    // quote, so the line is dropped below.
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"') continue;
    const size_t end = line.find('"', at + 1);
    if (end == std::string::npos || end == at + 1) continue;
    out.emplace_back(line.substr(at + 1, end - at - 1), number);
  }
  return out;
}

std::string UnitOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "tools/v1.2/readme" has no extension and
  // stays whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

IncludeGraph BuildIncludeGraph(const std::map<std::string, std::string>& files) {
  IncludeGraph graph;
  for (const auto& [path, text] : files) {
    const std::string from = UnitOf(path);
    // Makes an entry even for a unit without includes. The searches look units up with at(), which
    // throws for a missing key.
    graph[from];
    for (const auto& [name, line] : QuotedIncludes(text)) {
      std::string target = Normal(name);
      // The root is tried first and wins if both places have the file. In "p/a.cpp", "b.h" is not
      // found from the root and becomes "p/b.h".
      if (!files.count(target)) target = Normal(FolderOf(path) + name);
      if (target.empty() || !files.count(target)) continue;
      const std::string to = UnitOf(target);
      if (to == from) continue;
      // Edges are not merged: a header and its source that both include a unit give two edges,
      // each with its own file and line.
      graph[from].push_back({from, to, path, line});
      graph[to];
    }
  }
  return graph;
}

std::vector<KnownEdge> ParseKnownEdges(const std::string& text, std::vector<std::string>* errors) {
  std::vector<KnownEdge> out;
  std::stringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Without a '#', find returns npos and substr takes the whole line.
    const std::string body = Trim(line.substr(0, line.find('#')));
    if (body.empty()) continue;
    const size_t arrow = body.find("->");
    const std::string from = arrow == std::string::npos ? "" : Trim(body.substr(0, arrow));
    const std::string to = arrow == std::string::npos ? "" : Trim(body.substr(arrow + 2));
    // A bare "*" is refused as a target because Accepts compares targets literally, and a second
    // arrow would leave the edge ambiguous.
    if (from.empty() || to.empty() || to == "*" || to.find("->") != std::string::npos) {
      if (errors)
        errors->push_back("line " + std::to_string(number) + ": not \"from -> to\": " + body);
      continue;
    }
    out.push_back({from, to});
  }
  return out;
}

IncludeGraph WithoutKnownEdges(const IncludeGraph& graph, const std::vector<KnownEdge>& known) {
  IncludeGraph out;
  for (const auto& [unit, edges] : graph) {
    // The unit keeps its entry even when it loses all its edges, so later at() lookups still
    // succeed.
    auto& kept = out[unit];
    for (const auto& edge : edges) {
      const bool accepted = std::any_of(known.begin(), known.end(),
                                        [&](const KnownEdge& k) { return Accepts(k, edge); });
      if (!accepted) kept.push_back(edge);
    }
  }
  return out;
}

namespace {

// Tarjan's bookkeeping for the strongly connected groups.
struct GroupSearch {
  // `index` is the order in which units were entered; `low` is the smallest index a unit is known
  // to reach among those still on the stack. Equal values mark the root of a group.
  std::map<std::string, int> index, low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::set<std::string>> groups;
  int next = 0;
};

void Enter(GroupSearch& s, const std::string& unit) {
  s.index[unit] = s.low[unit] = s.next++;
  s.stack.push_back(unit);
  s.onStack.insert(unit);
}

// Pops the group whose root is `done` off the stack; keeps it if it holds
// more than one unit.
void PopGroup(GroupSearch& s, const std::string& done) {
  std::set<std::string> group;
  for (;;) {
    const std::string top = s.stack.back();
    s.stack.pop_back();
    s.onStack.erase(top);
    group.insert(top);
    if (top == done) break;
  }
  // A lone unit is no cycle here, since BuildIncludeGraph adds no edge from a unit to itself.
  if (group.size() > 1) s.groups.push_back(group);
}

// The groups reachable from `root`, iterative so deep trees need no deep stack.
void SearchFrom(GroupSearch& s, const IncludeGraph& graph, const std::string& root) {
  // Each entry is a unit and the position of its next edge to follow, which takes the place of a
  // recursive call's frame.
  std::vector<std::pair<std::string, size_t>> work{{root, 0}};
  Enter(s, root);
  while (!work.empty()) {
    // Both names refer into `work`, so they must not be used after the push below, which may move
    // its elements.
    auto& [unit, at] = work.back();
    const auto& edges = graph.at(unit);
    if (at < edges.size()) {
      const std::string& to = edges[at++].to;
      if (!s.index.count(to)) {
        Enter(s, to);
        work.push_back({to, 0});
      } else if (s.onStack.count(to)) {
        // A unit already off the stack belongs to a finished group and must not lower this one's
        // value.
        s.low[unit] = std::min(s.low[unit], s.index[to]);
      }
      continue;
    }
    // Copied because pop_back destroys the string that `unit` refers to.
    const std::string done = unit;
    work.pop_back();
    // Hands the result up to the unit that led here, as a returning recursive call would.
    if (!work.empty()) s.low[work.back().first] = std::min(s.low[work.back().first], s.low[done]);
    if (s.low[done] == s.index[done]) PopGroup(s, done);
  }
}

// The groups of more than one unit that reach each other, in order of their
// first unit.
std::vector<std::set<std::string>> StronglyConnectedGroups(const IncludeGraph& graph) {
  GroupSearch s;
  // Units that no earlier root reached still need a search of their own.
  for (const auto& [root, unused] : graph)
    if (!s.index.count(root)) SearchFrom(s, graph, root);
  std::sort(s.groups.begin(), s.groups.end(),
            [](const auto& a, const auto& b) { return *a.begin() < *b.begin(); });
  return s.groups;
}

// The shortest way from the group's first unit back to itself.
std::vector<IncludeEdge> ShortestCycle(const IncludeGraph& graph,
                                       const std::set<std::string>& group) {
  // A breadth-first search from the smallest name; `reachedBy` holds the edge that first reached
  // each unit. The edge pointers refer into `graph`, which stays unchanged throughout.
  const std::string& start = *group.begin();
  std::map<std::string, const IncludeEdge*> reachedBy;
  std::deque<std::string> queue{start};
  const IncludeEdge* closing = nullptr;
  while (!queue.empty() && !closing) {
    const std::string unit = queue.front();
    queue.pop_front();
    for (const auto& edge : graph.at(unit)) {
      // An edge out of the group can never lead back to it.
      if (!group.count(edge.to)) continue;
      if (edge.to == start) {
        closing = &edge;
        break;
      }
      // The first arrival is by a shortest way, so a later one must not replace it.
      if (reachedBy.count(edge.to)) continue;
      reachedBy[edge.to] = &edge;
      queue.push_back(edge.to);
    }
  }
  std::vector<IncludeEdge> cycle;
  // Walks from the closing edge back to the start, so the edges come out last first and are
  // reversed afterwards.
  for (const IncludeEdge* edge = closing; edge;) {
    cycle.push_back(*edge);
    edge = edge->from == start ? nullptr : reachedBy.at(edge->from);
  }
  std::reverse(cycle.begin(), cycle.end());
  return cycle;
}

}  // namespace

std::vector<std::vector<IncludeEdge>> FindCycles(const IncludeGraph& graph) {
  std::vector<std::vector<IncludeEdge>> cycles;
  for (const auto& group : StronglyConnectedGroups(graph))
    cycles.push_back(ShortestCycle(graph, group));
  return cycles;
}

// Needs the full graph: in the result of WithoutKnownEdges the accepted edges are gone and every
// known edge would look unused.
std::vector<KnownEdge> UnusedKnownEdges(const IncludeGraph& graph,
                                        const std::vector<KnownEdge>& known) {
  std::vector<KnownEdge> out;
  for (const auto& k : known) {
    bool used = false;
    for (const auto& [unit, edges] : graph) {
      used = used || std::any_of(edges.begin(), edges.end(),
                                 [&](const IncludeEdge& e) { return Accepts(k, e); });
    }
    if (!used) out.push_back(k);
  }
  return out;
}

}  // namespace include_cycles

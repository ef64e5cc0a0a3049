// The tree's include graph by unit (a header and its source are one unit,
// named by their path without the extension) and the cycles in it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace include_cycles {

// One quoted include: the unit that includes, the unit included, and where.
struct IncludeEdge {
  std::string from;
  std::string to;
  std::string file;
  int line = 0;
};

// Every unit's includes of other units, in file and line order.
using IncludeGraph = std::map<std::string, std::vector<IncludeEdge>>;

// The quoted includes of a file's text with their line numbers; angle-bracket
// includes and lines that are not directives are left out.
std::vector<std::pair<std::string, int>> QuotedIncludes(const std::string& text);

// The unit of a file: its path without the extension.
std::string UnitOf(const std::string& path);

// The graph of the files (path relative to the tree's root -> text). An
// include names a file from the root, else beside the including file;
// includes of files outside the set (system and library headers) and of a
// unit's own header are left out.
IncludeGraph BuildIncludeGraph(const std::map<std::string, std::string>& files);

// An include the check accepts although it closes a cycle: `from` is a unit,
// "folder/*" (any unit directly in that folder) or "*" (any unit outside the
// target's folder).
struct KnownEdge {
  std::string from;
  std::string to;
};

// Lines "from -> to"; '#' starts a comment. A line of another shape is named
// in `errors`.
std::vector<KnownEdge> ParseKnownEdges(const std::string& text, std::vector<std::string>* errors);

// The graph without the known edges.
IncludeGraph WithoutKnownEdges(const IncludeGraph& graph, const std::vector<KnownEdge>& known);

// One cycle for each group of units that reach each other, as the edges that
// close it, starting at the group's first unit by name; groups in name order.
std::vector<std::vector<IncludeEdge>> FindCycles(const IncludeGraph& graph);

// The known edges that name no include of the graph (lines that can go).
std::vector<KnownEdge> UnusedKnownEdges(const IncludeGraph& graph,
                                        const std::vector<KnownEdge>& known);

}  // namespace include_cycles

/*
 * Checks the include graph from text to cycles: reading directives, naming units, resolving
 * includes, finding groups and applying known edges. Files are given as in-memory maps of path to
 * text, and some graphs are built edge by edge, so nothing is read from disk. Cycles are compared
 * as short strings made by the two helpers, which also fixes their starting unit and their order.
 */
#include "tools/include_cycles/include_graph.h"

#include <gtest/gtest.h>

namespace include_cycles {
namespace {

// "a -> b -> c" for a cycle's edges.
std::string Chain(const std::vector<IncludeEdge>& cycle) {
  // Only the first edge gives its `from`; each later edge is taken to start where the one before
  // ended. An empty cycle gives an empty string.
  std::string out = cycle.empty() ? "" : cycle.front().from;
  for (const auto& edge : cycle) out += " -> " + edge.to;
  return out;
}

std::vector<std::string> Chains(const IncludeGraph& graph) {
  std::vector<std::string> out;
  for (const auto& cycle : FindCycles(graph)) out.push_back(Chain(cycle));
  return out;
}

TEST(QuotedIncludes, TakesQuotedDirectivesWithTheirLines) {
  const std::string text =
      "// #include \"commented.h\"\n"
      "#include <vector>\n"
      "#include \"a/b.h\"\n"
      "  #  include   \"c.h\"  // spaced\n"
      "#include \"\"\n"
      "#include \"unterminated.h\n"
      "const char* s = \"#include \\\"in_string.h\\\"\";\n"
      "#includes \"x.h\"\n";
  // Only the third and fourth lines count. The others are a comment, an angle-bracket include, an
  // empty name, a missing end quote, a string in code and a misspelt directive.
  const auto includes = QuotedIncludes(text);
  ASSERT_EQ(includes.size(), 2u);
  EXPECT_EQ(includes[0], std::make_pair(std::string("a/b.h"), 3));
  EXPECT_EQ(includes[1], std::make_pair(std::string("c.h"), 4));
}

TEST(UnitOf, DropsTheExtensionOnly) {
  EXPECT_EQ(UnitOf("shell/kits/game_server.cpp"), "shell/kits/game_server");
  EXPECT_EQ(UnitOf("shell/kits/game_server.h"), "shell/kits/game_server");
  // The only dot is in a folder's name, so nothing may be cut off.
  EXPECT_EQ(UnitOf("tools/v1.2/readme"), "tools/v1.2/readme");
}

TEST(BuildIncludeGraph, JoinsHeaderAndSourceAndResolvesFromRootThenBeside) {
  const IncludeGraph graph = BuildIncludeGraph({
      {"p/a.h", ""},
      {"p/a.cpp", "#include \"p/a.h\"\n#include \"b.h\"\n#include <cstdio>\n#include \"gone.h\"\n"},
      {"p/b.h", "#include \"../p/a.h\"\n"},
  });
  ASSERT_EQ(graph.at("p/a").size(), 1u);  // its own header and unknown files left out
  EXPECT_EQ(graph.at("p/a")[0].to, "p/b");
  EXPECT_EQ(graph.at("p/a")[0].file, "p/a.cpp");
  EXPECT_EQ(graph.at("p/a")[0].line, 2);
  ASSERT_EQ(graph.at("p/b").size(), 1u);
  EXPECT_EQ(graph.at("p/b")[0].to, "p/a");
}

TEST(FindCycles, ASourceThatIncludesBackClosesACycleThroughItsUnit) {
  // No header includes another around a loop, but the units do: the case of
  // two modules that call each other.
  const IncludeGraph graph = BuildIncludeGraph({
      {"x/queue.h", ""},
      {"x/queue.cpp", "#include \"x/queue.h\"\n#include \"x/music.h\"\n"},
      {"x/music.h", ""},
      {"x/music.cpp", "#include \"x/music.h\"\n#include \"x/queue.h\"\n"},
      {"x/leaf.h", ""},
      {"x/user.cpp", "#include \"x/queue.h\"\n#include \"x/leaf.h\"\n"},
  });
  EXPECT_EQ(Chains(graph), std::vector<std::string>{"x/music -> x/queue -> x/music"});
}

TEST(FindCycles, OneShortestCyclePerGroupInNameOrder) {
  IncludeGraph graph;
  auto edge = [&](const std::string& from, const std::string& to) {
    graph[from].push_back({from, to, from + ".cpp", 1});
    // Adds the target as a unit even if it includes nothing, as BuildIncludeGraph does; the search
    // would throw on a missing one such as "s".
    graph[to];
  };
  // Group one: a -> b -> c -> a, and a shortcut c -> a kept short by b -> a.
  edge("a", "b");
  edge("b", "c");
  edge("c", "a");
  edge("b", "a");
  // Group two, reached from group one but not back.
  edge("c", "m");
  edge("m", "n");
  edge("n", "m");
  // No cycle: a diamond.
  edge("p", "q");
  edge("p", "r");
  edge("q", "s");
  edge("r", "s");
  // From "a" the search reaches "b", whose edge back to "a" closes the cycle in two steps, before
  // the way through "c" is tried. The diamond's units form groups of one and are dropped.
  EXPECT_EQ(Chains(graph), (std::vector<std::string>{"a -> b -> a", "m -> n -> m"}));
}

TEST(FindCycles, ALongChainNeedsNoDeepStack) {
  IncludeGraph graph;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    // The remainder makes the last unit include "u0", turning the chain into a single ring of all
    // n units. A recursive search would nest 100000 calls deep here.
    const std::string from = "u" + std::to_string(i), to = "u" + std::to_string((i + 1) % n);
    graph[from].push_back({from, to, from, 1});
  }
  const auto cycles = FindCycles(graph);
  ASSERT_EQ(cycles.size(), 1u);
  EXPECT_EQ(cycles[0].size(), static_cast<size_t>(n));
}

TEST(KnownEdges, ParsedWithCommentsAndBadLinesNamed) {
  std::vector<std::string> errors;
  const auto known = ParseKnownEdges(
      "# header\n"
      "a/b -> a/c   # why\n"
      "\n"
      "* -> f/frame\n"
      "no arrow here\n"
      "x -> *\n"
      " -> y\n",
      &errors);
  ASSERT_EQ(known.size(), 2u);
  EXPECT_EQ(known[0].from, "a/b");
  EXPECT_EQ(known[0].to, "a/c");
  EXPECT_EQ(known[1].from, "*");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("line 5"), std::string::npos);
}

TEST(KnownEdges, AcceptedEdgesBreakCyclesAndWildcardsKeepToTheirFolders) {
  IncludeGraph graph;
  auto edge = [&](const std::string& from, const std::string& to) {
    graph[from].push_back({from, to, from + ".cpp", 1});
    graph[to];
  };
  edge("f/frame", "r/restore");
  edge("r/restore", "f/frame");  // outside f/: the wildcard takes it
  edge("f/frame", "f/setup");
  edge("f/setup", "f/frame");  // inside f/: it does not
  edge("k/server", "r/playback");
  edge("r/playback", "k/server");
  edge("g/view", "g/client");
  edge("g/client", "g/view");
  edge("g/sub/dice", "g/client");  // not directly in g/
  edge("g/client", "g/sub/dice");
  const std::vector<KnownEdge> known = {
      {"*", "f/frame"}, {"k/server", "r/playback"}, {"k/server", "r/gone"}, {"g/*", "g/client"}};
  // One accepted direction is enough to break a two-unit cycle, so the pairs of "r/restore",
  // "k/server" and "g/view" vanish. The two that remain rely on edges the wildcards do not cover.
  EXPECT_EQ(Chains(WithoutKnownEdges(graph, known)),
            (std::vector<std::string>{"f/frame -> f/setup -> f/frame",
                                      "g/client -> g/sub/dice -> g/client"}));
  // Takes the graph before the known edges are removed. Three entries each match an include there,
  // and only the one to "r/gone" matches none.
  const auto unused = UnusedKnownEdges(graph, known);
  ASSERT_EQ(unused.size(), 1u);
  EXPECT_EQ(unused[0].to, "r/gone");
}

}  // namespace
}  // namespace include_cycles

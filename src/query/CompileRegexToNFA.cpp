#include "query/CompileRegexToNFA.hpp"

#include <cstdint>
#include <unordered_map>

#include "query/ConstructionGraph.hpp"
#include "query/ThompsonsConstruction.hpp"

namespace varn {

using ThompsonsConstruction_detail::ConstructionGraph;
using ThompsonsConstruction_detail::Node;
using ThompsonsConstruction_detail::NodeHash;
using ThompsonsConstruction_detail::ThompsonsConstruction;

// Builds the merged Thompson fragment, drops the intermediate nodes that only
// pass empty transitions along, and numbers the remaining nodes in order of
// discovery from the start node (so the initial state is 0).
// Time: O(length^2) in the worst case, linear for expressions without
// high-degree nodes. Invariant: the graph owns every node, so leaving by an
// exception frees them all.
NFA CompileRegexToNFA(std::string const& regex) {
  ConstructionGraph graph;
  ThompsonsConstruction fragment(regex, {0, regex.size()}, graph);
  Node* start = fragment.start();
  Node* final = fragment.final();
  for (Node* p : graph.reachable(start)) {
    if (p != start && p != final) graph.bypass(p);
  }
  NFA nfa;
  std::unordered_map<Node*, std::uint64_t, NodeHash> state;
  auto nodes = graph.reachable(start);
  auto number = [&](Node* n) {
    std::uint64_t s = nfa.add_vertex();
    nfa.add_edge(s, s, ' ');
    state.emplace(n, s);
  };
  for (Node* n : nodes) number(n);
  if (!state.contains(final)) number(final);  // only when no word is accepted
  for (Node* n : nodes) {
    for (auto const& [t, labels] : n->out) {
      for (char c : labels) nfa.add_edge(state.at(n), state.at(t), c);
    }
  }
  nfa.set_initial(state.at(start));
  nfa.set_final(state.at(final));
  return nfa;
}

}  // namespace varn

#pragma once
// Searches of a matching graph: a path match is a walk from a root to a vertex
// at the pattern's leaf; a cycle match also ends at the domain it started from.

#include <functional>
#include <vector>

#include "pattern/MatchingGraph.hpp"

namespace varn {

using MatchVertex = MatchingGraph::Vertex;
using MatchPredicate = std::function<bool(MatchVertex const& start, MatchVertex const& current)>;

bool QueryCycleMatch(MatchingGraph const& graph);
bool QueryPathMatch(MatchingGraph const& graph);
std::vector<MatchVertex> CycleMatch(MatchingGraph const& graph);
std::vector<MatchVertex> PathMatch(MatchingGraph const& graph);
// Depth-first search from start (largest neighbour first) for the first vertex
// that accept(start, vertex) holds for; the walk from start to it, or empty.
// A start outside the graphs throws std::out_of_range; an empty accept throws
// std::bad_function_call; whatever accept throws ends the search and propagates.
std::vector<MatchVertex> FindPath(MatchingGraph const& graph, MatchVertex const& start, MatchPredicate const& accept);

}  // namespace varn

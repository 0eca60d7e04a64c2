#include "pattern/MatchQueries.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace varn {
namespace {

// Visited marks and parents of matching graph vertices, keyed by
// domain * positions + position: flat arrays with a run stamp while the
// product is small (no clearing between runs), hash tables beyond that.
class SearchMarks {
 public:
  SearchMarks(std::uint64_t domains, std::uint64_t positions) : positions_(positions) {
    dense_ = positions != 0 && domains <= kDenseLimit / positions;
    if (dense_) {
      stamps_.assign(domains * positions, 0);
      parents_.resize(domains * positions);
    }
  }

  // Forgets every mark (a fresh search).
  void reset() {
    if (dense_) {
      ++stamp_;
    } else {
      visited_.clear();
      parentMap_.clear();
    }
  }

  std::uint64_t key(MatchVertex const& v) const { return v.first * positions_ + v.second; }
  MatchVertex vertex(std::uint64_t key) const { return {key / positions_, key % positions_}; }

  bool visited(std::uint64_t k) const { return dense_ ? stamps_[k] == stamp_ : visited_.count(k) != 0; }
  void visit(std::uint64_t k) {
    if (dense_) {
      stamps_[k] = stamp_;
    } else {
      visited_.insert(k);
    }
  }
  void setParent(std::uint64_t k, std::uint64_t parent) {
    if (dense_) {
      parents_[k] = parent;
    } else {
      parentMap_[k] = parent;
    }
  }
  std::uint64_t parent(std::uint64_t k) const { return dense_ ? parents_[k] : parentMap_.at(k); }

 private:
  static constexpr std::uint64_t kDenseLimit = std::uint64_t{1} << 20;
  std::uint64_t positions_;
  bool dense_ = false;
  std::uint32_t stamp_ = 1;
  std::vector<std::uint32_t> stamps_;
  std::vector<std::uint64_t> parents_;
  std::unordered_set<std::uint64_t> visited_;
  std::unordered_map<std::uint64_t, std::uint64_t> parentMap_;
};

// Depth-first search with an explicit stack; neighbours are pushed in
// ascending order, so the largest is explored first, and a pushed vertex
// takes the latest parent. Each vertex is expanded at most once.
// Time: O(R + E_R) for the R vertices and E_R edges reachable from start.
// Invariant: the parent of a vertex is fixed once it is visited, and parents
// are visited before their children, so following parents ends at start (the
// one vertex that is its own parent).
template <class Accept>
std::vector<MatchVertex> depthFirst(MatchingGraph const& graph, MatchVertex const& start, Accept&& accept,
                                    SearchMarks& marks) {
  std::vector<std::uint64_t> stack{marks.key(start)};
  marks.setParent(stack.back(), stack.back());
  std::vector<MatchVertex> neighbours;
  while (!stack.empty()) {
    std::uint64_t const k = stack.back();
    stack.pop_back();
    if (marks.visited(k)) continue;
    marks.visit(k);
    MatchVertex const v = marks.vertex(k);
    if (accept(start, v)) {
      std::vector<MatchVertex> walk{v};
      for (std::uint64_t at = k; marks.parent(at) != at;) {
        at = marks.parent(at);
        walk.push_back(marks.vertex(at));
      }
      std::reverse(walk.begin(), walk.end());
      return walk;
    }
    neighbours.clear();
    graph.appendAdjacencies(v, neighbours);
    for (auto const& w : neighbours) {
      std::uint64_t const kw = marks.key(w);
      if (marks.visited(kw)) continue;
      stack.push_back(kw);
      marks.setParent(kw, k);
    }
  }
  return {};
}

}  // namespace

std::vector<MatchVertex> FindPath(MatchingGraph const& graph, MatchVertex const& start, MatchPredicate const& accept) {
  graph.checkVertex(start, "FindPath");
  SearchMarks marks(graph.searchgraph().size(), graph.patterngraph().size());
  return depthFirst(graph, start, accept, marks);
}

// One search per root. The marks are kept from one failed search to the
// next: acceptance does not depend on the start, so every vertex a failed
// search visited reaches no leaf vertex, and skipping it changes neither
// whether nor which walk a later search finds (the live vertices are popped
// in the same order). Time: O(V_M + E_M) over the whole matching graph.
std::vector<MatchVertex> PathMatch(MatchingGraph const& graph) {
  SearchGraph const sg = graph.searchgraph();
  PatternGraph const pg = graph.patterngraph();
  if (pg.size() == 0) return {};
  std::uint64_t const root = pg.root();
  std::uint64_t const leaf = pg.leaf();
  SearchMarks marks(sg.size(), pg.size());
  auto atLeaf = [leaf](MatchVertex const&, MatchVertex const& v) { return v.second == leaf; };
  for (std::uint64_t i = 0; i < sg.size(); ++i) {
    if (!graph.matchesAt(i, root)) continue;
    auto walk = depthFirst(graph, {i, root}, atLeaf, marks);
    if (!walk.empty()) return walk;
  }
  return {};
}

// One fresh search per domain matching both the root and the leaf, accepting
// only the leaf vertex of that domain. Time: O(V * (V_M + E_M)) at worst.
std::vector<MatchVertex> CycleMatch(MatchingGraph const& graph) {
  SearchGraph const sg = graph.searchgraph();
  PatternGraph const pg = graph.patterngraph();
  if (pg.size() == 0) return {};
  std::uint64_t const root = pg.root();
  std::uint64_t const leaf = pg.leaf();
  SearchMarks marks(sg.size(), pg.size());
  for (std::uint64_t i = 0; i < sg.size(); ++i) {
    if (!graph.matchesAt(i, root) || !graph.matchesAt(i, leaf)) continue;
    marks.reset();
    MatchVertex const target{i, leaf};
    auto walk = depthFirst(graph, {i, root}, [&target](MatchVertex const&, MatchVertex const& v) { return v == target; }, marks);
    if (!walk.empty()) return walk;
  }
  return {};
}

bool QueryCycleMatch(MatchingGraph const& graph) { return !CycleMatch(graph).empty(); }
bool QueryPathMatch(MatchingGraph const& graph) { return !PathMatch(graph).empty(); }

}  // namespace varn

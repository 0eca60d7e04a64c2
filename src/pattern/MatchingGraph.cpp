#include "pattern/MatchingGraph.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "common/Check.hpp"
#include "pattern/MatchingRelation.hpp"

namespace varn {

MatchingGraph::MatchingGraph() : data_(std::make_shared<MatchingGraph_>()) {}

MatchingGraph::MatchingGraph(SearchGraph const& sg, PatternGraph const& pg)
    : data_(std::make_shared<MatchingGraph_>(MatchingGraph_{pg, sg})) {}

void MatchingGraph::checkVertex(Vertex const& v, char const* method) const {
  checkIndex(v.first, data_->searchgraph_.size(), method);
  checkIndex(v.second, data_->patterngraph_.size(), method);
}

bool MatchingGraph::matchesAt(std::uint64_t d, std::uint64_t q) const {
  return MatchingRelation::matches(data_->searchgraph_.labelAt(d), data_->patterngraph_.labelAt(q));
}

bool MatchingGraph::query(Vertex const& v) const {
  checkVertex(v, "MatchingGraph.query");
  return matchesAt(v.first, v.second);
}

// For each search graph target t of d (ascending): (t, q) when t matches q,
// and (t, c) when the edge's event moves the pattern from q to c and t
// matches c. Time: O(out-degree of d), two hash look-ups per target.
void MatchingGraph::appendAdjacencies(Vertex const& v, std::vector<Vertex>& out) const {
  SearchGraph const& sg = data_->searchgraph_;
  PatternGraph const& pg = data_->patterngraph_;
  auto const [d, q] = v;
  std::size_t const first = out.size();
  std::uint64_t const stateLabel = pg.labelAt(q);
  for (std::uint64_t t : sg.adjacenciesAt(d)) {
    std::uint64_t const targetLabel = sg.labelAt(t);
    bool const stays = MatchingRelation::matches(targetLabel, stateLabel);
    std::uint64_t const c = pg.consumeAt(q, sg.eventAt(d, t));
    bool const advances = c != PatternGraph::NoState && MatchingRelation::matches(targetLabel, pg.labelAt(c));
    if (stays && advances && c < q) {
      out.emplace_back(t, c);
      out.emplace_back(t, q);
    } else {
      if (stays) out.emplace_back(t, q);
      if (advances) out.emplace_back(t, c);
    }
  }
  // Out-lists are ascending, so this only matters for lists with repeats.
  if (!std::is_sorted(out.begin() + first, out.end())) std::sort(out.begin() + first, out.end());
}

std::vector<MatchingGraph::Vertex> MatchingGraph::adjacencies(Vertex const& v) const {
  checkVertex(v, "MatchingGraph.adjacencies");
  std::vector<Vertex> out;
  appendAdjacencies(v, out);
  return out;
}

std::vector<MatchingGraph::Vertex> MatchingGraph::roots() const {
  std::vector<Vertex> result;
  PatternGraph const& pg = data_->patterngraph_;
  if (pg.size() == 0) return result;  // a default pattern graph has no root state
  std::uint64_t const r = pg.root();
  for (std::uint64_t i = 0; i < data_->searchgraph_.size(); ++i) {
    if (matchesAt(i, r)) result.emplace_back(i, r);
  }
  return result;
}

std::string MatchingGraph::graphviz() const { return graphviz_with_highlighted_path({}); }

// Depth-first collection of the vertices reachable from the roots, numbered
// in ascending order. Time: O((R + E_R) log R) for R reachable vertices and
// E_R edges among them.
std::string MatchingGraph::graphviz_with_highlighted_path(std::vector<Vertex> const& path) const {
  std::set<Vertex> vertices;
  std::set<std::pair<Vertex, Vertex>> edges;
  for (std::size_t i = 0; i < path.size(); ++i) {
    checkVertex(path[i], "MatchingGraph.graphviz_with_highlighted_path");
    vertices.insert(path[i]);
    if (i + 1 < path.size()) edges.emplace(path[i], path[i + 1]);
  }
  std::set<Vertex> reached;
  std::vector<Vertex> stack = roots();
  std::vector<Vertex> next;
  while (!stack.empty()) {
    Vertex const v = stack.back();
    stack.pop_back();
    if (!reached.insert(v).second) continue;
    next.clear();
    appendAdjacencies(v, next);
    for (auto const& w : next) {
      if (!reached.count(w)) stack.push_back(w);
    }
  }
  std::map<Vertex, std::uint64_t> number;
  for (auto const& v : reached) number.emplace_hint(number.end(), v, number.size());
  std::string text = "digraph {\n";
  for (auto const& [v, n] : number) {
    text += std::to_string(n) + "[label=\"(" + std::to_string(v.first) + "," + std::to_string(v.second) + ")\"";
    if (vertices.count(v)) text += " color=red";
    text += "];\n";
  }
  for (auto const& [v, n] : number) {
    next.clear();
    appendAdjacencies(v, next);
    for (auto const& w : next) {
      text += std::to_string(n) + " -> " + std::to_string(number.at(w));
      if (edges.count({v, w})) text += " [color=red]";
      text += ";\n";
    }
  }
  text += "}\n";
  return text;
}

}  // namespace varn

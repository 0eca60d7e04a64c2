/*
 * Keeps, per vertex, a map from label to a set of targets, so a second edge with the same source,
 * label and target adds nothing. adjacencies checks the vertex and throws std::invalid_argument,
 * unlabelled_adjacencies merges every label's set through it, and graphviz writes all vertices
 * before the edges.
 */
#include "graph/LabelledMultidigraph.hpp"

#include <stdexcept>

#include "common/Check.hpp"

namespace varn {

std::uint64_t LabelledMultidigraph::add_vertex() {
  adjacencies_.emplace_back();
  return adjacencies_.size() - 1;
}

void LabelledMultidigraph::add_edge(std::uint64_t source, std::uint64_t target, char label) {
  checkIndex(source, adjacencies_.size(), "LabelledMultidigraph::add_edge");
  // operator[] creates the label's set on first use; the target is inserted as given.
  adjacencies_[source][label].insert(target);
}

std::uint64_t LabelledMultidigraph::num_vertices() const { return adjacencies_.size(); }

LabelledMultidigraph::Adjacency const& LabelledMultidigraph::adjacencies(std::uint64_t v) const {
  if (v >= adjacencies_.size()) {
    throw std::invalid_argument("LabelledMultidigraph::adjacencies: vertex out of range");
  }
  return adjacencies_[v];
}

LabelledMultidigraph::Targets LabelledMultidigraph::unlabelled_adjacencies(std::uint64_t v) const {
  Targets result;
  // For labels a -> {1, 2} and b -> {2, 3} the union is {1, 2, 3}: one entry per target however
  // many labels reach it.
  for (auto const& [label, targets] : adjacencies(v)) {
    result.insert(targets.begin(), targets.end());
  }
  return result;
}

std::string LabelledMultidigraph::graphviz() const {
  std::string s = "digraph G {\n";
  for (std::uint64_t v = 0; v < adjacencies_.size(); ++v) {
    s += std::to_string(v) + " [label=\"" + std::to_string(v) + "\"];\n";
  }
  for (std::uint64_t u = 0; u < adjacencies_.size(); ++u) {
    for (auto const& [label, targets] : adjacencies_[u]) {
      for (std::uint64_t w : targets) {
        s += std::to_string(u) + " -> " + std::to_string(w) + "[label=\"" + label + "\"]\n";
      }
    }
  }
  s += "}\n";
  return s;
}

}  // namespace varn

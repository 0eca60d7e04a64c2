#include "pattern/SearchGraph.hpp"

#include <set>
#include <unordered_set>
#include <utility>

#include "common/Check.hpp"
#include "pattern/LabelWord.hpp"

namespace varn {

SearchGraph::SearchGraph() : data_(std::make_shared<SearchGraph_>()) {}

SearchGraph::SearchGraph(std::vector<std::uint64_t> const& labels, std::uint64_t dimension)
    : data_(std::make_shared<SearchGraph_>()) {
  SearchGraph_& g = *data_;
  g.dimension_ = dimension;
  g.labels_ = labels;
  std::uint64_t const n = labels.size();
  g.digraph_.resize(n);
  g.edge_events_.resize(n);
  for (std::uint64_t i = 1; i < n; ++i) {
    g.digraph_.add_edge(i - 1, i);
    g.edge_events_[i - 1][i] = labels[i] & ~labels[i - 1];
  }
  // The callables live in the record they read, so a plain pointer to it
  // cannot dangle (a shared one would keep the record alive forever).
  SearchGraph_ const* self = data_.get();
  g.vertexInformation_ = [self](std::uint64_t i) {
    return "[Vertex " + std::to_string(i) + "; Label " + std::to_string(self->labels_[i]) + "]";
  };
  g.edgeInformation_ = [self, dimension](std::uint64_t i, std::uint64_t j) {
    auto const& map = self->edge_events_[i];
    auto found = map.find(j);
    std::uint64_t const event = found == map.end() ? 0 : found->second;
    std::uint64_t const a = self->labels_[i];
    std::uint64_t const b = self->labels_[j];
    return "Transition from " + std::to_string(i) + " to " + std::to_string(j) + " in searchgraph.\n" +
           std::to_string(i) + " has label " + vertexLabelString(a, dimension) + "(" + std::to_string(a) + ")\n" +
           std::to_string(j) + " has label " + vertexLabelString(b, dimension) + "(" + std::to_string(b) + ")\n" +
           "(" + std::to_string(i) + ", " + std::to_string(j) + ") has label " +
           edgeLabelString(event, dimension) + "(" + std::to_string(event) + ")\n";
  };
}

std::uint64_t SearchGraph::label(std::uint64_t v) const {
  checkIndex(v, size(), "SearchGraph.label");
  return data_->labels_[v];
}

std::vector<std::uint64_t> const& SearchGraph::adjacencies(std::uint64_t v) const {
  checkIndex(v, size(), "SearchGraph.adjacencies");
  return data_->digraph_.adjacencies(v);
}

std::uint64_t SearchGraph::event(std::uint64_t s, std::uint64_t t) const {
  checkIndex(s, size(), "SearchGraph.event");
  checkIndex(t, size(), "SearchGraph.event");
  return eventAt(s, t);
}

std::string SearchGraph::graphviz() const { return graphviz_with_highlighted_path({}); }

// Time: O(V * d + E * d + |path|).
std::string SearchGraph::graphviz_with_highlighted_path(std::vector<std::uint64_t> const& path) const {
  SearchGraph_ const& g = *data_;
  std::uint64_t const d = g.dimension_;
  std::unordered_set<std::uint64_t> vertices;
  std::set<std::pair<std::uint64_t, std::uint64_t>> edges;
  for (std::size_t i = 0; i < path.size(); ++i) {
    checkIndex(path[i], size(), "SearchGraph.graphviz_with_highlighted_path");
    vertices.insert(path[i]);
    if (i + 1 < path.size()) edges.emplace(path[i], path[i + 1]);
  }
  std::string text = "digraph {\n";
  for (std::uint64_t i = 0; i < size(); ++i) {
    text += std::to_string(i) + "[label=\"" + std::to_string(i) + ":" + vertexLabelString(g.labels_[i], d) + "\"";
    if (vertices.count(i)) text += " color=red";
    text += "];\n";
  }
  for (std::uint64_t j = 0; j < size(); ++j) {
    for (std::uint64_t t : g.digraph_.adjacencies(j)) {
      text += std::to_string(j) + " -> " + std::to_string(t) + " [label=\"" + edgeLabelString(eventAt(j, t), d) + "\"";
      if (edges.count({j, t})) text += " color=red";
      text += "];\n";
    }
  }
  text += "}\n";
  return text;
}

std::string SearchGraph::vertexInformation(std::uint64_t v) const {
  checkIndex(v, size(), "SearchGraph.vertexInformation");
  return data_->vertexInformation_(v);
}

std::string SearchGraph::edgeInformation(std::uint64_t s, std::uint64_t t) const {
  checkIndex(s, size(), "SearchGraph.edgeInformation");
  checkIndex(t, size(), "SearchGraph.edgeInformation");
  return data_->edgeInformation_(s, t);
}

}  // namespace varn

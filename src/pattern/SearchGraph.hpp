#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dynamics/DomainGraph.hpp"
#include "graph/Digraph.hpp"

namespace varn {

// A graph whose vertices carry label words and whose edges carry events
// (edge label words), in which patterns are searched.
struct SearchGraph_ {
  Digraph digraph_;                    // every out-list ascending
  std::vector<std::uint64_t> labels_;  // label word of each vertex
  // Per source: target -> event of the edge.
  std::vector<std::unordered_map<std::uint64_t, std::uint64_t>> edge_events_;
  std::uint64_t dimension_ = 0;
  std::function<std::string(std::uint64_t)> vertexInformation_;
  std::function<std::string(std::uint64_t, std::uint64_t)> edgeInformation_;
};

// Search graph handle: copies share the record; every constructor installs a
// fresh one. Vertex numbers at or above size() throw std::out_of_range.
class SearchGraph {
 public:
  SearchGraph();
  // The whole domain graph (vertex = domain), self-loops dropped.
  explicit SearchGraph(DomainGraph const& graph);
  // The domains of one Morse set (vertex k = k-th domain of the set), self-loops
  // kept, with information texts. A Morse set number out of range throws std::out_of_range.
  SearchGraph(DomainGraph const& graph, std::uint64_t morse_set);
  // As above without information texts or self-loops, the named variables
  // masked out of labels and events; an unknown name throws std::runtime_error.
  SearchGraph(DomainGraph const& graph, std::vector<std::string> const& names);
  SearchGraph(DomainGraph const& graph, std::uint64_t morse_set, std::vector<std::string> const& names);
  // A path 0 -> 1 -> ... through the labels; edge i-1 -> i carries the bits
  // newly set at step i.
  SearchGraph(std::vector<std::uint64_t> const& labels, std::uint64_t dimension);

  std::uint64_t size() const { return data_->labels_.size(); }
  std::uint64_t dimension() const { return data_->dimension_; }
  std::uint64_t label(std::uint64_t v) const;
  std::vector<std::uint64_t> const& adjacencies(std::uint64_t v) const;
  // 0 when s -> t is not an edge.
  std::uint64_t event(std::uint64_t s, std::uint64_t t) const;
  std::string graphviz() const;
  std::string graphviz_with_highlighted_path(std::vector<std::uint64_t> const& path) const;
  // Empty callables (graphs not built from a Morse set or a label series)
  // throw std::bad_function_call.
  std::string vertexInformation(std::uint64_t v) const;
  std::string edgeInformation(std::uint64_t s, std::uint64_t t) const;

  // Unchecked forms for the matching graph's inner loops (vertices < size()).
  std::uint64_t labelAt(std::uint64_t v) const { return data_->labels_[v]; }
  std::vector<std::uint64_t> const& adjacenciesAt(std::uint64_t v) const { return data_->digraph_.adjacencies(v); }
  std::uint64_t eventAt(std::uint64_t s, std::uint64_t t) const {
    auto const& map = data_->edge_events_[s];
    auto found = map.find(t);
    return found == map.end() ? 0 : found->second;
  }

 private:
  std::shared_ptr<SearchGraph_> data_;
};

}  // namespace varn

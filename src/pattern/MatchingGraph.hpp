#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pattern/PatternGraph.hpp"
#include "pattern/SearchGraph.hpp"

namespace varn {

struct MatchingGraph_ {
  PatternGraph patterngraph_;
  SearchGraph searchgraph_;
};

// The product of a search graph and a pattern graph under the matching rule,
// never stored: every question is answered from the two graphs. A vertex is
// (domain, position). Vertices whose domain or position lies outside the two
// graphs throw std::out_of_range (domain, position and vertex are pure).
class MatchingGraph {
 public:
  using Vertex = std::pair<std::uint64_t, std::uint64_t>;

  MatchingGraph();
  MatchingGraph(SearchGraph const& sg, PatternGraph const& pg);

  SearchGraph searchgraph() const { return data_->searchgraph_; }
  PatternGraph patterngraph() const { return data_->patterngraph_; }
  bool query(Vertex const& v) const;
  std::vector<Vertex> adjacencies(Vertex const& v) const;
  std::vector<Vertex> roots() const;
  std::uint64_t domain(Vertex const& v) const { return v.first; }
  std::uint64_t position(Vertex const& v) const { return v.second; }
  Vertex vertex(std::uint64_t domain, std::uint64_t position) const { return {domain, position}; }
  std::string graphviz() const;
  std::string graphviz_with_highlighted_path(std::vector<Vertex> const& path) const;

  // Throws std::out_of_range unless v lies within the two graphs.
  void checkVertex(Vertex const& v, char const* method) const;
  // Unchecked: appends the out-neighbours of a vertex within the graphs, ascending.
  void appendAdjacencies(Vertex const& v, std::vector<Vertex>& out) const;
  // Unchecked vertex match of domain d with state q.
  bool matchesAt(std::uint64_t d, std::uint64_t q) const;

 private:
  std::shared_ptr<MatchingGraph_> data_;
};

}  // namespace varn

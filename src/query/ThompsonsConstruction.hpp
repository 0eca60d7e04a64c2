#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "query/ConstructionGraph.hpp"

namespace varn::ThompsonsConstruction_detail {

// The fragment of the automaton built for a range of a regular expression: a
// start node and a final node (possibly the same node), living in the graph of
// the compilation.
class ThompsonsConstruction {
 public:
  // Builds the fragment of regex[range.first, range.second). Throws
  // std::invalid_argument on an unbalanced "(", a postfix operator with nothing
  // before it, or a range without any non-empty alternative.
  ThompsonsConstruction(std::string const& regex, std::pair<std::size_t, std::size_t> range,
                        ConstructionGraph& graph);
  ThompsonsConstruction(Node* start, Node* final);

  Node* start() const;
  Node* final() const;

 private:
  Node* start_;
  Node* final_;
};

}  // namespace varn::ThompsonsConstruction_detail

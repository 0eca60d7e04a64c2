#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pattern/Pattern.hpp"

namespace varn {

// The automaton of a pattern: one state per closed set of events.
struct PatternGraph_ {
  std::uint64_t root_ = 0;       // no event consumed
  std::uint64_t leaf_ = 0;       // every event consumed
  std::uint64_t size_ = 0;       // number of states
  std::uint64_t dimension_ = 0;  // number of variables
  std::vector<std::uint64_t> labels_;
  // Per state: edge label word -> next state.
  std::vector<std::unordered_map<std::uint64_t, std::uint64_t>> transitions_;
};

// Pattern graph handle: copies share the record; construction from a pattern
// installs a fresh one. State numbers at or above size() throw std::out_of_range.
class PatternGraph {
 public:
  static constexpr std::uint64_t NoState = ~std::uint64_t{0};

  PatternGraph();
  explicit PatternGraph(Pattern const& pattern);

  std::uint64_t root() const { return data_->root_; }
  std::uint64_t leaf() const { return data_->leaf_; }
  std::uint64_t size() const { return data_->size_; }
  std::uint64_t dimension() const { return data_->dimension_; }
  std::uint64_t label(std::uint64_t state) const;
  // The state reached from state by the transition keyed edge_label, or NoState.
  std::uint64_t consume(std::uint64_t state, std::uint64_t edge_label) const;

  // Unchecked forms for the matching graph's inner loops (state < size()).
  std::uint64_t labelAt(std::uint64_t state) const { return data_->labels_[state]; }
  std::uint64_t consumeAt(std::uint64_t state, std::uint64_t edge_label) const {
    auto const& map = data_->transitions_[state];
    auto found = map.find(edge_label);
    return found == map.end() ? NoState : found->second;
  }

  std::string graphviz() const;
  std::string graphviz_with_highlighted_path(std::vector<std::uint64_t> const& path) const;

 private:
  std::shared_ptr<PatternGraph_> data_;
};

}  // namespace varn

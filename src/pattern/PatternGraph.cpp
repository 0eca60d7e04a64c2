#include "pattern/PatternGraph.hpp"

#include <map>
#include <set>
#include <unordered_set>
#include <utility>

#include "common/Check.hpp"
#include "pattern/LabelWord.hpp"

namespace varn {

PatternGraph::PatternGraph() : data_(std::make_shared<PatternGraph_>()) {}

// Depth-first traversal of the closed sets of events, from the full set (the
// leaf, state 0) down to the empty set (the root), each set keyed by its
// maximal elements. Removing a maximal event x from the set of key W gives
// the set keyed maximal(W - x + parents(x)); its label is W's label with x's
// variable flipped, and the transition into W is keyed by the direction bits
// of that variable in W's label (its direction after the event).
// Invariant: a key is expanded exactly once (the table of keys), so states are
// numbered in the order the traversal first meets them.
// Time: O(S * n * (n^2 + log S)) for S states and n events (maximal is quadratic).
PatternGraph::PatternGraph(Pattern const& pattern) : data_(std::make_shared<PatternGraph_>()) {
  PatternGraph_& g = *data_;
  Poset const poset = pattern.poset();
  std::uint64_t const n = poset.size();
  std::uint64_t const d = pattern.dimension();
  std::vector<std::uint64_t> variables(n);
  for (std::uint64_t x = 0; x < n; ++x) variables[x] = pattern.event(x);  // one event per poset vertex
  g.dimension_ = d;
  g.leaf_ = g.size_++;
  g.labels_.push_back(pattern.label());
  g.transitions_.emplace_back();

  std::set<std::uint64_t> all;
  for (std::uint64_t x = 0; x < n; ++x) all.insert(all.end(), x);
  std::map<std::set<std::uint64_t>, std::uint64_t> states;
  std::vector<std::set<std::uint64_t>> stack;
  auto const leafKey = poset.maximal(all);
  states.emplace(leafKey, g.leaf_);
  stack.push_back(leafKey);
  while (!stack.empty()) {
    std::set<std::uint64_t> const key = std::move(stack.back());
    stack.pop_back();
    std::uint64_t const current = states.at(key);
    for (std::uint64_t x : key) {
      std::set<std::uint64_t> smaller = key;
      smaller.erase(x);
      for (std::uint64_t p : poset.parents(x)) smaller.insert(p);
      auto next = poset.maximal(smaller);
      auto [entry, inserted] = states.emplace(std::move(next), g.size_);
      if (inserted) {
        ++g.size_;
        stack.push_back(entry->first);
        g.labels_.push_back(0);
        g.transitions_.emplace_back();
      }
      std::uint64_t const target = entry->second;
      std::uint64_t const mask = variableMask(variables[x], d);
      g.labels_[target] = g.labels_[current] ^ mask;
      g.transitions_[target][mask & g.labels_[current]] = current;
    }
  }
  g.root_ = states.at(std::set<std::uint64_t>{});
}

std::uint64_t PatternGraph::label(std::uint64_t state) const {
  checkIndex(state, data_->size_, "PatternGraph.label");
  return data_->labels_[state];
}

std::uint64_t PatternGraph::consume(std::uint64_t state, std::uint64_t edge_label) const {
  checkIndex(state, data_->size_, "PatternGraph.consume");
  return consumeAt(state, edge_label);
}

std::string PatternGraph::graphviz() const { return graphviz_with_highlighted_path({}); }

// Time: O(S * d + |path|) with hash sets for the highlighted states and edges.
std::string PatternGraph::graphviz_with_highlighted_path(std::vector<std::uint64_t> const& path) const {
  PatternGraph_ const& g = *data_;
  std::uint64_t const d = g.dimension_;
  std::unordered_set<std::uint64_t> states;
  std::set<std::pair<std::uint64_t, std::uint64_t>> edges;
  for (std::size_t i = 0; i < path.size(); ++i) {
    checkIndex(path[i], g.size_, "PatternGraph.graphviz_with_highlighted_path");
    states.insert(path[i]);
    if (i + 1 < path.size()) edges.emplace(path[i], path[i + 1]);
  }
  auto edgeColour = [&](std::uint64_t from, std::uint64_t to) {
    return edges.count({from, to}) ? " color = red" : "";
  };
  std::string text = "digraph {\n";
  for (std::uint64_t j = 0; j < g.size_; ++j) {
    text += std::to_string(j) + "[label=\"" + std::to_string(j) + ":" + vertexLabelString(g.labels_[j], d);
    if (j == g.root_) text += "(root)";
    if (j == g.leaf_) text += "(leaf)";
    text += "\"";
    if (states.count(j)) text += " color=red";
    text += "];\n";
  }
  for (std::uint64_t i = 0; i < g.size_; ++i) {
    auto const& map = g.transitions_[i];
    for (std::uint64_t k = 0; k < 64 && k / 2 < d; ++k) {
      auto found = map.find(labelBit(k));
      if (found == map.end()) continue;
      text += std::to_string(i) + " -> " + std::to_string(found->second) + " [label=\"" +
              edgeLabelString(found->first, d) + "\"" + edgeColour(i, found->second) + "];\n";
    }
    text += std::to_string(i) + " -> " + std::to_string(i) + " [label=\"" + std::string(d, '-') + "\"" +
            edgeColour(i, i) + "];\n";
  }
  text += "}\n";
  return text;
}

}  // namespace varn

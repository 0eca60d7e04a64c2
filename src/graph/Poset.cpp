#include "graph/Poset.hpp"

#include <algorithm>

#include "common/Check.hpp"

namespace varn {
namespace {

// Every descendants list is ascending (closure, permute and fromClosed
// leave it so), so membership is a binary search: no per-vertex hash set to
// build. Time: O(log |descendants(a)|).
bool below(Poset_ const& record, std::uint64_t a, std::uint64_t b) {
  auto const& list = record.descendants_.lists()[a];
  return std::binary_search(list.begin(), list.end(), b);
}

}  // namespace

Poset::Poset() : data_(std::make_shared<Poset_>()) {}

Poset::Poset(Digraph const& graph) { assign(graph); }

Poset::Poset(std::vector<std::vector<std::uint64_t>> const& adjacencies) { assign(Digraph(adjacencies)); }

std::shared_ptr<Poset_> Poset::record(Digraph descendants, Digraph children) {
  Digraph ancestors = descendants.transpose();
  Digraph parents = children.transpose();
  return std::make_shared<Poset_>(std::move(descendants), std::move(children), std::move(ancestors),
                                  std::move(parents));
}

// Closure, then the Hasse diagram of the closure, then both transposes; all
// queries afterwards are lookups.
void Poset::assign(Digraph const& graph) {
  Digraph descendants = graph.transitive_closure();
  Digraph children = descendants.transitive_reduction();
  data_ = record(std::move(descendants), std::move(children));
}

// The closure of a closed graph is the graph itself (a self-loop stays
// exactly where the graph has one), so only the Hasse diagram and the
// transposes remain to compute.
Poset Poset::fromClosed(Digraph const& closed) { return Poset(record(closed, closed.transitive_reduction())); }

std::uint64_t Poset::size() const { return data_->children_.size(); }

std::vector<std::uint64_t> const& Poset::parents(std::uint64_t v) const {
  checkIndex(v, size(), "Poset.parents");
  return data_->parents_.adjacencies(v);
}

std::vector<std::uint64_t> const& Poset::children(std::uint64_t v) const {
  checkIndex(v, size(), "Poset.children");
  return data_->children_.adjacencies(v);
}

std::vector<std::uint64_t> const& Poset::ancestors(std::uint64_t v) const {
  checkIndex(v, size(), "Poset.ancestors");
  return data_->ancestors_.adjacencies(v);
}

std::vector<std::uint64_t> const& Poset::descendants(std::uint64_t v) const {
  checkIndex(v, size(), "Poset.descendants");
  return data_->descendants_.adjacencies(v);
}

// The elements of s with no descendant in s (an element that is its own
// descendant, on a reflexive poset, is never maximal). Time: O(|s|²) binary
// searches.
std::set<std::uint64_t> Poset::maximal(std::set<std::uint64_t> const& s) const {
  std::set<std::uint64_t> result;
  for (auto x : s) {
    checkIndex(x, size(), "Poset.maximal");
    bool dominated = false;
    for (auto y : s) {
      if (below(*data_, x, y)) {
        dominated = true;
        break;
      }
    }
    if (!dominated) result.insert(x);
  }
  return result;
}

bool Poset::compare(std::uint64_t a, std::uint64_t b) const {
  checkIndex(a, size(), "Poset.compare");
  return below(*data_, a, b);
}

// Relabels the four stored relations; nothing is recomputed.
Poset Poset::permute(std::vector<std::uint64_t> const& permutation) const {
  return Poset(std::make_shared<Poset_>(data_->descendants_.permute(permutation), data_->children_.permute(permutation),
                                       data_->ancestors_.permute(permutation), data_->parents_.permute(permutation)));
}

std::string Poset::stringify() const { return data_->children_.stringify(); }

Poset& Poset::parse(std::string const& text) {
  Digraph graph;
  graph.parse(text);
  assign(graph);
  return *this;
}

std::string Poset::graphviz() const { return data_->children_.graphviz(); }

}  // namespace varn

#include "graph/Poset.hpp"

#include "common/Check.hpp"

namespace varn {
namespace {

void fillDescendantSets(Poset_& record) {
  auto const n = record.children_.size();
  record.descendant_sets_.assign(n, {});
  for (std::uint64_t v = 0; v < n; ++v) {
    auto const& targets = record.descendants_.adjacencies(v);
    record.descendant_sets_[v].insert(targets.begin(), targets.end());
  }
}

}  // namespace

Poset::Poset() : data_(std::make_shared<Poset_>()) {}

Poset::Poset(Digraph const& graph) : Poset() { assign(graph); }

Poset::Poset(std::vector<std::vector<std::uint64_t>> const& adjacencies) : Poset() { assign(Digraph(adjacencies)); }

// Closure, then the Hasse diagram of the closure, then both transposes; all
// queries afterwards are lookups.
void Poset::assign(Digraph const& graph) {
  auto record = std::make_shared<Poset_>();
  record->descendants_ = graph.transitive_closure();
  record->children_ = record->descendants_.transitive_reduction();
  record->ancestors_ = record->descendants_.transpose();
  record->parents_ = record->children_.transpose();
  fillDescendantSets(*record);
  data_ = std::move(record);
}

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
// descendant, on a reflexive poset, is never maximal). Time: O(|s|²) lookups.
std::set<std::uint64_t> Poset::maximal(std::set<std::uint64_t> const& s) const {
  std::set<std::uint64_t> result;
  for (auto x : s) {
    checkIndex(x, size(), "Poset.maximal");
    auto const& below = data_->descendant_sets_[x];
    bool dominated = false;
    for (auto y : s) {
      if (below.contains(y)) {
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
  return data_->descendant_sets_[a].contains(b);
}

// Relabels the four stored relations; nothing is recomputed.
Poset Poset::permute(std::vector<std::uint64_t> const& permutation) const {
  Poset result;
  auto& record = *result.data_;
  record.descendants_ = data_->descendants_.permute(permutation);
  record.children_ = data_->children_.permute(permutation);
  record.ancestors_ = data_->ancestors_.permute(permutation);
  record.parents_ = data_->parents_.permute(permutation);
  fillDescendantSets(record);
  return result;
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

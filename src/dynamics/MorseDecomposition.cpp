#include "dynamics/MorseDecomposition.hpp"

#include <bit>
#include <stdexcept>

#include "common/Check.hpp"
#include "graph/StrongComponents.hpp"

namespace varn {

MorseDecomposition::MorseDecomposition() : data_(std::make_shared<MorseDecomposition_>()) {}

// The computing constructors install their record through assign only (no
// empty record built first).
MorseDecomposition::MorseDecomposition(Digraph const& graph) { assign(graph, StrongComponents(graph)); }

MorseDecomposition::MorseDecomposition(Digraph const& graph, Components const& components) {
  assign(graph, components);
}

// Reachability among the r recurrent components, 64 Morse sets at a time.
// Each Morse set k of a block owns one bit; every component carries a word of
// the bits of the Morse sets that reach it. One scan of the components in
// order, OR-ing each component's word into the words of its edges' targets,
// settles every word of the block.
// Invariant: every edge goes from a component to the same or a later one, so
// a component's word is final when the scan reaches it (checked during the
// first block; an edge back to an earlier component is refused).
// Time: O(ceil(r/64) · (|V| + |E|) + r²/64) word operations; no per-pair search.
void MorseDecomposition::assign(Digraph const& graph, Components const& components) {
  auto const& lists = graph.lists();
  std::uint64_t const n = lists.size();
  std::uint64_t const m = components.size();

  std::vector<Component> slices;
  slices.reserve(m);
  std::uint64_t total = 0;
  auto const last = components.end();
  for (auto it = components.begin(); it != last; ++it) {
    slices.push_back(*it);
    total += slices.back().size();
  }
  if (total != n) {
    throw std::invalid_argument("MorseDecomposition: the components hold " + std::to_string(total) +
                                " vertices, the graph " + std::to_string(n));
  }
  std::vector<std::uint64_t> which(n);
  std::vector<std::uint64_t> recurrent;
  for (std::uint64_t c = 0; c < m; ++c) {
    for (auto v : slices[c]) which[v] = c;
    if (components.isRecurrent(c)) recurrent.push_back(c);
  }
  std::uint64_t const r = recurrent.size();

  std::vector<std::vector<std::uint64_t>> reach(r);
  std::vector<std::uint64_t> code(r == 0 ? 0 : m);
  for (std::uint64_t base = 0; base < r; base += 64) {
    bool const firstBlock = base == 0;
    std::fill(code.begin(), code.end(), 0);
    std::uint64_t const end = std::min(base + 64, r);
    for (std::uint64_t k = base; k < end; ++k) code[recurrent[k]] = std::uint64_t{1} << (k - base);
    for (std::uint64_t c = 0; c < m; ++c) {
      std::uint64_t const word = code[c];
      // A zero word adds nothing; the first block still checks every edge.
      if (word == 0 && !firstBlock) continue;
      for (auto u : slices[c]) {
        for (auto w : lists[u]) {
          checkIndex(w, n, "MorseDecomposition: edge target");
          std::uint64_t const target = which[w];
          if (target < c) {
            throw std::invalid_argument("MorseDecomposition: edge " + std::to_string(u) + " -> " +
                                        std::to_string(w) + " goes back to an earlier component");
          }
          code[target] |= word;
        }
      }
    }
    for (std::uint64_t i = 0; i < r; ++i) {
      for (std::uint64_t bits = code[recurrent[i]]; bits != 0; bits &= bits - 1) {
        reach[base + static_cast<std::uint64_t>(std::countr_zero(bits))].push_back(i);
      }
    }
  }

  // reach is closed (a Morse set reaches whatever the sets it reaches reach)
  // and reflexive, so it is the poset's descendants relation as it stands.
  data_ = std::make_shared<MorseDecomposition_>(components, Poset::fromClosed(Digraph(std::move(reach))));
}

Poset MorseDecomposition::poset() const { return data_->poset_; }

Components MorseDecomposition::components() const { return data_->components_; }

ComponentContainer MorseDecomposition::recurrent() const { return data_->components_.recurrentComponents(); }

std::vector<std::uint64_t> MorseDecomposition::morseset(std::uint64_t i) const {
  auto const& sets = data_->components_.recurrentComponents();
  checkIndex(i, sets.size(), "MorseDecomposition.morseset");
  Component const set = sets[static_cast<std::int64_t>(i)];
  return std::vector<std::uint64_t>(set.begin(), set.end());
}

std::string MorseDecomposition::graphviz() const {
  auto const& poset = data_->poset_;
  auto const& sets = data_->components_.recurrentComponents();
  std::string text = "digraph {\n";
  for (std::uint64_t i = 0; i < poset.size(); ++i) {
    text += std::to_string(i) + "[label=\"";
    Component const set = sets[static_cast<std::int64_t>(i)];
    bool first = true;
    for (auto v : set) {
      if (!first) text += ", ";
      first = false;
      text += std::to_string(v);
    }
    text += "\"];\n";
  }
  for (std::uint64_t j = 0; j < poset.size(); ++j) {
    for (auto k : poset.children(j)) text += std::to_string(j) + " -> " + std::to_string(k) + ";\n";
  }
  return text + "}\n";
}

}  // namespace varn

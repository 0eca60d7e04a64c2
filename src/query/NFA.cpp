#include "query/NFA.hpp"

#include <functional>
#include <unordered_map>

namespace varn {

void NFA::set_initial(std::uint64_t state) { initial_ = state; }
void NFA::set_final(std::uint64_t state) { final_ = state; }
std::uint64_t NFA::initial() const { return initial_; }
std::uint64_t NFA::final() const { return final_; }

namespace {

// Pairs of small state numbers: mix all bits (std::hash of an integer is the
// integer itself, which crowds such pairs into few buckets).
struct PairHash {
  std::size_t operator()(std::pair<std::uint64_t, std::uint64_t> const& p) const {
    std::uint64_t h = p.first * 0x9E3779B97F4A7C15ULL + p.second;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
    return h ^ (h >> 31);
  }
};

}  // namespace

// Product construction over the pairs reachable from (initial, initial), plus
// the final pair; states are numbered in order of first sight.
// Time: O(sum over reachable pairs (x, y) of |edges of x| * |edges of y| matched by label).
// Invariant: every pair on the stack already has its product state.
std::pair<NFA, std::vector<std::pair<std::uint64_t, std::uint64_t>>> NFA::intersect(NFA const& a,
                                                                                    NFA const& b) {
  using Pair = std::pair<std::uint64_t, std::uint64_t>;
  NFA c;
  std::vector<Pair> pairs;
  std::unordered_map<Pair, std::uint64_t, PairHash> number;
  std::vector<Pair> stack;
  auto state = [&](std::uint64_t x, std::uint64_t y) {
    auto [it, fresh] = number.try_emplace(Pair{x, y}, 0);
    if (fresh) {
      it->second = c.add_vertex();
      pairs.emplace_back(x, y);
      stack.emplace_back(x, y);
    }
    return it->second;
  };
  c.initial_ = state(a.initial(), b.initial());
  c.final_ = state(a.final(), b.final());
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    std::uint64_t s = number.at(Pair{x, y});
    auto const& ax = a.adjacencies(x);
    auto const& by = b.adjacencies(y);
    // Both maps are in label order: walk them side by side.
    auto i = ax.begin();
    auto j = by.begin();
    SignedByteLess less;
    while (i != ax.end() && j != by.end()) {
      if (less(i->first, j->first)) {
        ++i;
      } else if (less(j->first, i->first)) {
        ++j;
      } else {
        for (std::uint64_t u : i->second) {
          for (std::uint64_t w : j->second) {
            c.add_edge(s, state(u, w), i->first);
          }
        }
        ++i;
        ++j;
      }
    }
  }
  return {std::move(c), std::move(pairs)};
}

std::string NFA::graphviz() const {
  std::string s = "digraph G {\n";
  std::uint64_t n = num_vertices();
  for (std::uint64_t j = 0; j < n; ++j) {
    s += std::to_string(j) + " [label=\"" + std::to_string(j);
    if (j == initial_) s += "(initial)";
    if (j == final_) s += "(final)";
    s += "\"];\n";
  }
  for (std::uint64_t i = 0; i < n; ++i) {
    for (auto const& [label, targets] : adjacencies(i)) {
      for (std::uint64_t t : targets) {
        if (label == ' ' && t == i) continue;  // every state's empty self-loop goes undrawn
        s += std::to_string(i) + " -> " + std::to_string(t) + "[label=\"" + label + "\"]\n";
      }
    }
  }
  s += "}\n";
  return s;
}

}  // namespace varn

#include "graph/Digraph.hpp"

#include <algorithm>
#include <sstream>

#include "common/Check.hpp"
#include "common/Json.hpp"

namespace varn {
namespace {

using Lists = std::vector<std::vector<std::uint64_t>>;

// Most lists handed in are ascending already (built in order); checking is
// cheaper than sorting them again.
void sortLists(Lists& lists) {
  for (auto& list : lists)
    if (!std::is_sorted(list.begin(), list.end())) std::sort(list.begin(), list.end());
}

// Every target must name a vertex before a derived graph indexes by it.
void checkTargets(Lists const& lists, char const* method) {
  auto const n = lists.size();
  for (auto const& list : lists)
    for (auto w : list) checkIndex(w, n, method);
}

}  // namespace

Digraph::Digraph() : data_(std::make_shared<Digraph_>()) {}

Digraph::Digraph(Lists const& adjacencies) : data_(std::make_shared<Digraph_>()) {
  data_->adjacencies_ = adjacencies;
  sortLists(data_->adjacencies_);
}

Digraph::Digraph(Lists&& adjacencies) : data_(std::make_shared<Digraph_>()) {
  data_->adjacencies_ = std::move(adjacencies);
  sortLists(data_->adjacencies_);
}

std::vector<std::uint64_t> const& Digraph::adjacencies(std::uint64_t v) const {
  checkIndex(v, size(), "Digraph.adjacencies");
  return data_->adjacencies_[v];
}

std::uint64_t Digraph::size() const { return data_->adjacencies_.size(); }

void Digraph::resize(std::uint64_t n) { data_->adjacencies_.resize(n); }

std::uint64_t Digraph::add_vertex() {
  data_->adjacencies_.emplace_back();
  return data_->adjacencies_.size() - 1;
}

void Digraph::add_edge(std::uint64_t source, std::uint64_t target) {
  checkIndex(source, size(), "Digraph.add_edge");
  data_->adjacencies_[source].push_back(target);
}

void Digraph::finalize() { sortLists(data_->adjacencies_); }

// Time: O(|V|+|E|). Visiting sources in ascending order appends to each list
// in ascending order, so the result needs no sorting. In-degrees are counted
// first so that every list is allocated once, at its exact size.
Digraph Digraph::transpose() const {
  auto const& lists = data_->adjacencies_;
  checkTargets(lists, "Digraph.transpose");
  Digraph result;
  auto& out = result.data_->adjacencies_;
  out.resize(lists.size());
  std::vector<std::uint64_t> degree(lists.size(), 0);
  for (auto const& list : lists)
    for (auto j : list) ++degree[j];
  for (std::uint64_t j = 0; j < lists.size(); ++j) out[j].reserve(degree[j]);
  for (std::uint64_t i = 0; i < lists.size(); ++i)
    for (auto j : lists[i]) out[j].push_back(i);
  return result;
}

// Removes every edge i -> x that is implied by a two-edge path i -> j -> x
// (j != i, x != j), and every self-loop. Vertices are treated in ascending
// order, and vertex i reads the lists of lower vertices already reduced and of
// higher vertices as given: the result on graphs that are not transitively
// closed depends on this order. On a closed acyclic graph it is the Hasse
// diagram.
// The set R of two-step targets of i is a bit row when the whole graph fits
// in 32 MB of rows (one row per vertex, kept equal to its current list):
// Time O(|E|·|V|/64). Larger graphs stamp R into one array of marks instead:
// Time O(sum over edges i -> j of deg(j)).
Digraph Digraph::transitive_reduction() const {
  Digraph result(data_->adjacencies_);
  auto& lists = result.data_->adjacencies_;
  checkTargets(lists, "Digraph.transitive_reduction");
  std::uint64_t const n = lists.size();
  std::uint64_t const words = (n + 63) / 64;
  std::vector<std::uint64_t> kept;
  auto keep = [&](std::uint64_t i, auto&& implied) {
    kept.clear();
    for (auto x : lists[i])
      if (!implied(x)) kept.push_back(x);
    lists[i] = kept;
  };
  // Distinct targets of i other than i (lists are ascending).
  auto forEachVia = [&](std::uint64_t i, auto&& f) {
    auto const& targets = lists[i];
    for (std::size_t k = 0; k < targets.size(); ++k) {
      auto j = targets[k];
      if (j == i || (k > 0 && targets[k - 1] == j)) continue;
      f(j);
    }
  };
  if (n * words <= (std::uint64_t{1} << 22)) {
    std::vector<std::uint64_t> rows(n * words, 0), reach(words);
    for (std::uint64_t v = 0; v < n; ++v)
      for (auto w : lists[v]) rows[v * words + w / 64] |= std::uint64_t{1} << (w % 64);
    for (std::uint64_t i = 0; i < n; ++i) {
      std::fill(reach.begin(), reach.end(), 0);
      reach[i / 64] |= std::uint64_t{1} << (i % 64);
      forEachVia(i, [&](std::uint64_t j) {
        // j's own self-loop is no two-step path: leave it out of the union.
        auto* row = &rows[j * words];
        auto const mask = std::uint64_t{1} << (j % 64);
        auto const loop = row[j / 64] & mask;
        row[j / 64] &= ~mask;
        for (std::uint64_t k = 0; k < words; ++k) reach[k] |= row[k];
        row[j / 64] |= loop;
      });
      keep(i, [&](std::uint64_t x) { return (reach[x / 64] >> (x % 64)) & 1; });
      auto* row = &rows[i * words];
      std::fill(row, row + words, 0);
      for (auto w : lists[i]) row[w / 64] |= std::uint64_t{1} << (w % 64);
    }
  } else {
    std::vector<std::uint64_t> stamp(n, UINT64_MAX);
    for (std::uint64_t i = 0; i < n; ++i) {
      stamp[i] = i;
      forEachVia(i, [&](std::uint64_t j) {
        for (auto a : lists[j])
          if (a != j) stamp[a] = i;
      });
      keep(i, [&](std::uint64_t x) { return stamp[x] == i; });
    }
  }
  return result;
}

// For each source v, a depth-first search over the edges collects every
// vertex reachable by one or more edges; v itself is kept only when the input
// has the self-loop v -> v (a cycle through v does not add it). Visit marks
// are stamped with the source, so they are never cleared.
// Time: O(sum over v of (reach(v) + edges leaving reach(v)) + sorting), i.e.
// at most O(|V|·|E|), and close to the output size on sparse orders.
Digraph Digraph::transitive_closure() const {
  auto const& lists = data_->adjacencies_;
  checkTargets(lists, "Digraph.transitive_closure");
  auto const n = lists.size();
  Digraph result;
  auto& out = result.data_->adjacencies_;
  out.resize(n);
  std::vector<std::uint64_t> stamp(n, UINT64_MAX);
  std::vector<std::uint64_t> stack;
  for (std::uint64_t v = 0; v < n; ++v) {
    auto& reached = out[v];
    bool selfLoop = false;
    for (auto w : lists[v]) {
      if (w == v) selfLoop = true;
      if (stamp[w] != v) {
        stamp[w] = v;
        stack.push_back(w);
      }
    }
    while (!stack.empty()) {
      auto u = stack.back();
      stack.pop_back();
      reached.push_back(u);
      for (auto w : lists[u]) {
        if (stamp[w] != v) {
          stamp[w] = v;
          stack.push_back(w);
        }
      }
    }
    if (!selfLoop) std::erase(reached, v);
    std::sort(reached.begin(), reached.end());
  }
  return result;
}

Digraph Digraph::permute(std::vector<std::uint64_t> const& permutation) const {
  auto const& lists = data_->adjacencies_;
  auto const n = lists.size();
  if (permutation.size() < n) checkIndex(n - 1, permutation.size(), "Digraph.permute");
  for (std::uint64_t i = 0; i < n; ++i) checkIndex(permutation[i], n, "Digraph.permute");
  checkTargets(lists, "Digraph.permute");
  Digraph result;
  auto& out = result.data_->adjacencies_;
  out.resize(n);
  for (std::uint64_t i = 0; i < n; ++i) {
    // permutation[i] receives exactly the list of i.
    auto& target = out[permutation[i]];
    if (target.empty()) target.reserve(lists[i].size());
    for (auto j : lists[i]) target.push_back(permutation[j]);
  }
  sortLists(out);
  return result;
}

std::string Digraph::stringify() const {
  std::string text = "[";
  bool firstList = true;
  for (auto const& list : data_->adjacencies_) {
    if (!firstList) text += ',';
    firstList = false;
    text += '[';
    bool first = true;
    for (auto w : list) {
      if (!first) text += ',';
      first = false;
      text += std::to_string(w);
    }
    text += ']';
  }
  text += ']';
  return text;
}

// Reads the lists in place. Text that is not JSON leaves the record as it
// was; a type error leaves the lists read so far (unsorted).
void Digraph::parse(std::string const& text) {
  json::Json value = json::parse(text);
  auto& lists = data_->adjacencies_;
  json::read([&] {
    auto const m = value.size();
    lists.clear();
    lists.resize(m);
    for (std::size_t i = 0; i < m; ++i) {
      auto& entry = value[i];
      for (auto& target : entry) lists[i].push_back(json::toUnsigned(target));
    }
  });
  sortLists(lists);
}

std::string Digraph::graphviz() const {
  auto const& lists = data_->adjacencies_;
  std::string text = "digraph {\n";
  for (std::uint64_t v = 0; v < lists.size(); ++v) text += std::to_string(v) + ";\n";
  for (std::uint64_t u = 0; u < lists.size(); ++u)
    for (auto v : lists[u]) text += std::to_string(u) + " -> " + std::to_string(v) + ";\n";
  text += "}\n";
  return text;
}

}  // namespace varn

#include "graph/StrongComponents.hpp"

#include <algorithm>

#include "common/Check.hpp"

namespace varn {
namespace {

struct Scratch {
  std::vector<std::uint8_t> flags;
  std::vector<std::int64_t> discovery;
  std::vector<std::int64_t> work;
  std::vector<std::int64_t> kept;
  std::vector<std::int64_t> lows;
  std::vector<std::uint64_t> componentStack;
};

constexpr std::uint64_t kKeptScratchVertices = std::uint64_t{1} << 16;

Scratch& keptScratch() {
  thread_local Scratch scratch;
  return scratch;
}

}  // namespace

// Tarjan's algorithm with explicit stacks, so the depth of the graph never
// reaches the native call stack. The work stack holds signed entries: v+1
// asks to visit v, -(v+1) finishes v. A visit pushes the finish of v and then
// a visit entry for each unvisited target, so targets are explored
// last-listed first. Invariant: the low stack holds one low value per visited,
// unfinished vertex (plus a sentinel), in visiting order, so its top is the
// low of the vertex being finished and, after the pop, that of its parent.
// Components complete after every component they reach; reversing the output
// lists each component before the components it reaches.
// Time: O(|V|+|E|); the work stack stays within 2|V| + 1 entries through
// compaction (amortised O(1) per push).
Components StrongComponents(Digraph const& graph) {
  auto const& lists = graph.lists();
  auto const n = static_cast<std::uint64_t>(lists.size());
  enum : std::uint8_t { Visited = 1, Assigned = 2, SelfLoop = 4, Kept = 8 };
  // Working arrays come from a per-thread scratch that keeps its capacity
  // between calls (many small graphs in a row allocate nothing here); graphs
  // above kKeptScratchVertices use arrays of their own, so the kept scratch
  // stays small.
  Scratch own;
  Scratch& scratch = n <= kKeptScratchVertices ? keptScratch() : own;
  auto& flags = scratch.flags;
  auto& discovery = scratch.discovery;
  auto& work = scratch.work;
  auto& kept = scratch.kept;
  auto& lows = scratch.lows;
  auto& componentStack = scratch.componentStack;
  flags.assign(n, 0);
  discovery.resize(n);  // written when a vertex is visited, read only after
  work.clear();
  kept.clear();
  lows.assign(1, -1);
  componentStack.clear();
  std::int64_t counter = 0;
  std::vector<std::uint64_t> vertices;
  std::vector<bool> starts;
  std::vector<bool> recurrent;
  vertices.reserve(n);
  starts.reserve(n);
  auto const limit = 2 * n;

  auto vertexOf = [](std::int64_t entry) {
    return static_cast<std::uint64_t>(entry >= 1 ? entry - 1 : -entry - 1);
  };
  // Keeps only the topmost entry of each vertex, in stack order: lower visit
  // entries of a vertex are stale (it is visited before they surface) and its
  // finish entry, when present, lies above all of its visit entries.
  auto compact = [&] {
    kept.clear();
    for (auto it = work.rbegin(); it != work.rend(); ++it) {
      auto v = vertexOf(*it);
      if (flags[v] & Kept) continue;
      flags[v] |= Kept;
      kept.push_back(*it);
    }
    work.assign(kept.rbegin(), kept.rend());
    for (auto entry : kept) flags[vertexOf(entry)] &= ~Kept;
  };
  auto push = [&](std::int64_t entry) {
    work.push_back(entry);
    if (work.size() > limit) compact();
  };

  for (std::uint64_t root = 0; root < n; ++root) {
    if (flags[root] & Visited) continue;
    push(static_cast<std::int64_t>(root) + 1);
    while (!work.empty()) {
      auto const t = work.back();
      work.pop_back();
      if (t >= 1) {
        auto const v = static_cast<std::uint64_t>(t - 1);
        if (flags[v] & Visited) continue;
        push(-t);
        flags[v] |= Visited;
        auto const d = counter++;
        discovery[v] = d;
        auto low = d;
        for (auto w : lists[v]) {
          checkIndex(w, n, "StrongComponents");
          if (w == v) flags[v] |= SelfLoop;
          auto const f = flags[w];
          if (!(f & Visited)) {
            push(static_cast<std::int64_t>(w) + 1);
          } else if (!(f & Assigned)) {
            low = std::min(low, discovery[w]);
          }
        }
        lows.push_back(low);
        componentStack.push_back(v);
      } else {
        auto const v = vertexOf(t);
        auto const b = lows.back();
        lows.pop_back();
        if (b == discovery[v]) {
          recurrent.push_back(componentStack.back() != v || (flags[v] & SelfLoop));
          std::uint64_t x;
          do {
            x = componentStack.back();
            componentStack.pop_back();
            vertices.push_back(x);
            starts.push_back(false);
            flags[x] |= Assigned;
          } while (x != v);
          starts.back() = true;
        }
        lows.back() = std::min(lows.back(), b);
      }
    }
  }
  std::reverse(vertices.begin(), vertices.end());
  std::reverse(starts.begin(), starts.end());
  std::reverse(recurrent.begin(), recurrent.end());
  return Components(std::move(vertices), std::move(starts), std::move(recurrent));
}

}  // namespace varn

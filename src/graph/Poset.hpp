#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graph/Digraph.hpp"

namespace varn {

// The four relations of a partial order, computed once at construction.
struct Poset_ {
  Digraph descendants_;  // transitive closure of the input graph
  Digraph children_;     // transitive reduction of descendants_ (Hasse diagram)
  Digraph ancestors_;    // transpose of descendants_
  Digraph parents_;      // transpose of children_
};

// Partial order on 0 .. n-1 given by a directed graph (u -> v: v below u).
// Copies share the record; assign, parse and the constructors install a
// fresh one.
class Poset {
 public:
  Poset();
  explicit Poset(Digraph const& graph);
  explicit Poset(std::vector<std::vector<std::uint64_t>> const& adjacencies);
  void assign(Digraph const& graph);
  // For a graph that is transitively closed already (v -> w whenever w is
  // reachable from v, lists ascending): it is the descendants relation as it
  // stands, so the closure is not recomputed. The result is the Poset that
  // Poset(closed) would build.
  static Poset fromClosed(Digraph const& closed);

  std::uint64_t size() const;
  std::vector<std::uint64_t> const& parents(std::uint64_t v) const;
  std::vector<std::uint64_t> const& children(std::uint64_t v) const;
  std::vector<std::uint64_t> const& ancestors(std::uint64_t v) const;
  std::vector<std::uint64_t> const& descendants(std::uint64_t v) const;
  std::set<std::uint64_t> maximal(std::set<std::uint64_t> const& s) const;
  bool compare(std::uint64_t a, std::uint64_t b) const;
  Poset permute(std::vector<std::uint64_t> const& permutation) const;

  std::string stringify() const;
  Poset& parse(std::string const& text);
  std::string graphviz() const;

 private:
  // Installs the four relations at once: a default record would build four
  // empty graphs only to replace them.
  explicit Poset(std::shared_ptr<Poset_> record) : data_(std::move(record)) {}
  static std::shared_ptr<Poset_> record(Digraph descendants, Digraph children);

  std::shared_ptr<Poset_> data_;
};

}  // namespace varn

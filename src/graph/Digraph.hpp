#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varn {

// Out-lists of a directed graph on the vertices 0 .. n-1.
struct Digraph_ {
  std::vector<std::vector<std::uint64_t>> adjacencies_;
};

// Directed graph handle: copies share one record. resize, add_vertex,
// add_edge, finalize and parse change the shared record; the operations
// returning a graph build a new one. Out-lists may hold duplicates and
// self-loops; every operation except add_edge leaves them ascending.
class Digraph {
 public:
  Digraph();
  explicit Digraph(std::vector<std::vector<std::uint64_t>> const& adjacencies);
  // Takes the lists over instead of copying them (one allocation per list saved).
  explicit Digraph(std::vector<std::vector<std::uint64_t>>&& adjacencies);

  std::vector<std::uint64_t> const& adjacencies(std::uint64_t v) const;
  std::uint64_t size() const;
  void resize(std::uint64_t n);
  std::uint64_t add_vertex();
  void add_edge(std::uint64_t source, std::uint64_t target);
  void finalize();

  Digraph transpose() const;
  Digraph transitive_reduction() const;
  Digraph transitive_closure() const;
  Digraph permute(std::vector<std::uint64_t> const& permutation) const;

  std::string stringify() const;
  void parse(std::string const& text);
  std::string graphviz() const;

  // All out-lists at once, for algorithms that walk the whole graph.
  std::vector<std::vector<std::uint64_t>> const& lists() const { return data_->adjacencies_; }

 private:
  std::shared_ptr<Digraph_> data_;
};

}  // namespace varn

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace varn {

// Orders labels as signed bytes, whatever the signedness of char on the platform.
struct SignedByteLess {
  bool operator()(char a, char b) const {
    return static_cast<signed char>(a) < static_cast<signed char>(b);
  }
};

// A directed graph whose edges carry a one-byte label; two vertices may be joined
// by several edges as long as their labels differ. Value semantics: copies are deep.
class LabelledMultidigraph {
 public:
  using Targets = std::unordered_set<std::uint64_t>;
  using Adjacency = std::map<char, Targets, SignedByteLess>;

  std::uint64_t add_vertex();
  // The source must exist (IndexError otherwise); the target is not checked.
  void add_edge(std::uint64_t source, std::uint64_t target, char label);
  std::uint64_t num_vertices() const;
  Adjacency const& adjacencies(std::uint64_t v) const;
  Targets unlabelled_adjacencies(std::uint64_t v) const;
  std::string graphviz() const;

 private:
  std::vector<Adjacency> adjacencies_;
};

}  // namespace varn

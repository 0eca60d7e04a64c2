#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dynamics/Annotation.hpp"
#include "graph/Poset.hpp"
#include "module/TypedObject.hpp"

namespace varn {

struct MorseGraph_ {
  Poset poset_;                                                  // in canonical vertex numbering
  std::unordered_map<std::uint64_t, Annotation> vertex_annotations_;
  std::vector<std::uint64_t> permutation_;                       // Morse set i -> vertex permutation_[i]
};

// The poset of a parameter's Morse sets with one annotation per Morse set, in
// canonical vertex order; written as JSON, as Graphviz text and digested as
// the SHA-256 of the Graphviz text. Copies share the record; constructors and
// assign install a fresh one, parse edits it in place.
class MorseGraph {
 public:
  MorseGraph();
  // From a DomainGraph (its own decomposition is computed).
  explicit MorseGraph(TypedObject const& graph);
  // From a MorseDecomposition and a DomainGraph, in either order.
  MorseGraph(TypedObject const& a, TypedObject const& b);
  MorseGraph(Poset const& poset, std::unordered_map<std::uint64_t, Annotation> const& annotations);
  void assign(TypedObject const& a, TypedObject const& b);

  Poset poset() const;
  // The annotation of vertex v; std::out_of_range when v has none.
  Annotation annotation(std::uint64_t v) const;
  std::unordered_map<std::uint64_t, Annotation> const& annotations() const;
  std::vector<std::uint64_t> permutation() const;
  std::string SHA256() const;
  std::string stringify() const;
  MorseGraph& parse(std::string const& text);
  std::string graphviz() const;

 private:
  // Puts the vertices of record into canonical order.
  static void canonicalize(MorseGraph_& record);

  std::shared_ptr<MorseGraph_> data_;
};

}  // namespace varn

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graph/Components.hpp"
#include "graph/Digraph.hpp"
#include "graph/Poset.hpp"
#include "module/TypedObject.hpp"

namespace varn {

struct MorseDecomposition_ {
  Components components_;  // strong components of the graph, in reachability order
  Poset poset_;            // reflexive order on the Morse sets 0 .. r-1
};

// The recurrent strong components (Morse sets) of a transition graph, ordered
// by reachability. Morse set i is the i-th recurrent component in component
// order. Copies share the record; assign installs a fresh one.
class MorseDecomposition : public TypedObject {
 public:
  MorseDecomposition();
  explicit MorseDecomposition(Digraph const& graph);
  MorseDecomposition(Digraph const& graph, Components const& components);
  // components must partition the graph's vertices so that every edge goes
  // from a component to the same or a later one (StrongComponents' order);
  // std::invalid_argument otherwise.
  void assign(Digraph const& graph, Components const& components);

  Poset poset() const;
  Components components() const;
  // A copy of the components' recurrent container: it points into the
  // components' record, which components() keeps alive.
  ComponentContainer recurrent() const;
  std::vector<std::uint64_t> morseset(std::uint64_t i) const;
  std::string graphviz() const;
  std::string type() const final { return "MorseDecomposition"; }

 private:
  std::shared_ptr<MorseDecomposition_> data_;
};

}  // namespace varn

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graph/LabelledMultidigraph.hpp"

namespace varn {

// A nondeterministic automaton: a labelled multidigraph whose edges are
// transitions, with one initial and one final state (they may coincide).
// The space label " " marks empty transitions. Value semantics: copies are deep.
// Neither state field is checked against the number of states.
class NFA : public LabelledMultidigraph {
 public:
  void set_initial(std::uint64_t state);
  void set_final(std::uint64_t state);
  std::uint64_t initial() const;
  std::uint64_t final() const;

  // The product automaton, and for each of its states the pair it stands for.
  static std::pair<NFA, std::vector<std::pair<std::uint64_t, std::uint64_t>>> intersect(NFA const& a,
                                                                                         NFA const& b);

  std::string graphviz() const;

 private:
  std::uint64_t initial_ = 0;
  std::uint64_t final_ = 0;
};

}  // namespace varn

#pragma once

#include "graph/Components.hpp"
#include "graph/Digraph.hpp"

namespace varn {

// Strongly connected components of graph, listed so that a component comes
// before every component it reaches; a component is recurrent when it holds a
// cycle (more than one vertex, or a self-loop).
Components StrongComponents(Digraph const& graph);

}  // namespace varn

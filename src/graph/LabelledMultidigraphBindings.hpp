#pragma once
// Conversions shared by the bindings of the labelled graphs and automata.
// A label byte crosses to Python as the one character whose code point is the
// byte (0 to 255), which is also how a one-character str arrives as a byte, so
// every label round-trips; texts holding label bytes are decoded the same way.

#include <string>

#include "graph/LabelledMultidigraph.hpp"
#include "module/binding.hpp"

namespace varn::bindings {

py::str labelText(char label);
py::dict adjacencyDict(LabelledMultidigraph::Adjacency const& adjacency);
py::str labelledText(std::string const& text);

}  // namespace varn::bindings

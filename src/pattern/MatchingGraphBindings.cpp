/*
 * Exposes the matching graph to Python under the same names; checked methods throw
 * std::out_of_range, which pybind11 raises as IndexError.
 */
#include "module/binding.hpp"
#include "module/registration.hpp"
#include "pattern/MatchingGraph.hpp"

namespace varn::bindings {

void registerMatchingGraph(py::module_& m) {
  // domain, position and vertex only split or pair numbers without checks, so vertex can build a
  // pair that query or adjacencies then reject.
  py::class_<MatchingGraph, std::shared_ptr<MatchingGraph>>(m, "MatchingGraph")
      .def(py::init<>())
      .def(py::init<SearchGraph const&, PatternGraph const&>())
      .def("searchgraph", &MatchingGraph::searchgraph)
      .def("patterngraph", &MatchingGraph::patterngraph)
      .def("query", &MatchingGraph::query)
      .def("adjacencies", &MatchingGraph::adjacencies)
      .def("roots", &MatchingGraph::roots)
      .def("domain", &MatchingGraph::domain)
      .def("position", &MatchingGraph::position)
      .def("vertex", &MatchingGraph::vertex)
      .def("graphviz", &MatchingGraph::graphviz)
      .def("graphviz_with_highlighted_path", &MatchingGraph::graphviz_with_highlighted_path);
}

}  // namespace varn::bindings

/*
 * Registers SearchGraph with Python: all six constructors, the checked accessors, the Graphviz
 * exporters and the information texts.
 */
#include "module/binding.hpp"
#include "module/registration.hpp"
#include "pattern/SearchGraph.hpp"

namespace varn::bindings {

void registerSearchGraph(py::module_& m) {
  // pybind11 tries the overloads in the listed order, so (DomainGraph, int) reaches the Morse-set
  // constructor and (DomainGraph, list of str) reaches the masking one. Only the checked accessors
  // are bound; labelAt, adjacenciesAt and eventAt are available from C++ only.
  py::class_<SearchGraph, std::shared_ptr<SearchGraph>>(m, "SearchGraph")
      .def(py::init<>())
      .def(py::init<DomainGraph const&>())
      .def(py::init<DomainGraph const&, std::uint64_t>())
      .def(py::init<DomainGraph const&, std::vector<std::string> const&>())
      .def(py::init<DomainGraph const&, std::uint64_t, std::vector<std::string> const&>())
      .def(py::init<std::vector<std::uint64_t> const&, std::uint64_t>())
      .def("size", &SearchGraph::size)
      .def("dimension", &SearchGraph::dimension)
      .def("label", &SearchGraph::label)
      .def("adjacencies", &SearchGraph::adjacencies)
      .def("event", &SearchGraph::event)
      .def("graphviz", &SearchGraph::graphviz)
      .def("graphviz_with_highlighted_path", &SearchGraph::graphviz_with_highlighted_path)
      .def("vertexInformation", &SearchGraph::vertexInformation)
      .def("edgeInformation", &SearchGraph::edgeInformation);
}

}  // namespace varn::bindings

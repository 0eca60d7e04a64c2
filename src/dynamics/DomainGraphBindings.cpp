/*
 * Registers DomainGraph with the Python module as a shared_ptr-held subclass of TypedObject and
 * forwards each listed method unchanged; __str__ returns the same text as graphviz.
 */
#include "dynamics/DomainGraph.hpp"
#include "module/binding.hpp"
#include "module/registration.hpp"

namespace varn::bindings {

void registerDomainGraph(py::module_& m) {
  // Both label overloads share one Python name, and pybind11 tries them in registration order,
  // picking the one whose argument count (one or two integers) fits the call.
  py::class_<DomainGraph, TypedObject, std::shared_ptr<DomainGraph>>(m, "DomainGraph")
      .def(py::init<>())
      .def(py::init<Parameter const&>())
      .def("parameter", &DomainGraph::parameter)
      .def("digraph", &DomainGraph::digraph)
      .def("dimension", &DomainGraph::dimension)
      .def("coordinates", &DomainGraph::coordinates)
      .def("label", py::overload_cast<std::uint64_t>(&DomainGraph::label, py::const_))
      .def("label", py::overload_cast<std::uint64_t, std::uint64_t>(&DomainGraph::label, py::const_))
      .def("direction", &DomainGraph::direction)
      .def("regulator", &DomainGraph::regulator)
      .def("annotate", &DomainGraph::annotate)
      .def("graphviz", &DomainGraph::graphviz)
      .def("__str__", &DomainGraph::graphviz);
}

}  // namespace varn::bindings

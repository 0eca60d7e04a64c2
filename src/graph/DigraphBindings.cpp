/*
 * Exposes Digraph to Python method for method; since copies of the handle share one record,
 * resize, add_vertex, add_edge, finalize and parse act on the record every copy sees. Only the
 * copying list constructor is bound, not the one that takes the lists over.
 */
#include "graph/Digraph.hpp"
#include "module/binding.hpp"
#include "module/registration.hpp"

namespace varn::bindings {

void registerDigraph(py::module_& m) {
  py::class_<Digraph, std::shared_ptr<Digraph>>(m, "Digraph")
      .def(py::init<>())
      .def(py::init<std::vector<std::vector<std::uint64_t>> const&>())
      .def("adjacencies", &Digraph::adjacencies)
      .def("size", &Digraph::size)
      .def("resize", &Digraph::resize)
      .def("add_vertex", &Digraph::add_vertex)
      .def("add_edge", &Digraph::add_edge)
      .def("finalize", &Digraph::finalize)
      .def("transpose", &Digraph::transpose)
      .def("transitive_reduction", &Digraph::transitive_reduction)
      .def("transitive_closure", &Digraph::transitive_closure)
      .def("permute", &Digraph::permute)
      .def("stringify", &Digraph::stringify)
      .def("parse", &Digraph::parse)
      .def("graphviz", &Digraph::graphviz);
}

}  // namespace varn::bindings

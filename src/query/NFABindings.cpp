/*
 * Makes the automaton class usable from Python: registerNFA binds its members on the given module,
 * turning adjacency maps into dictionaries and graphviz output into text through helpers from the
 * graph bindings.
 */
#include "graph/LabelledMultidigraphBindings.hpp"
#include "module/binding.hpp"
#include "module/registration.hpp"
#include "query/NFA.hpp"

namespace varn::bindings {

void registerNFA(py::module_& m) {
  // Instances are held by std::shared_ptr, so Python objects own their automaton through that
  // holder.
  py::class_<NFA, std::shared_ptr<NFA>>(m, "NFA")
      .def(py::init<>())
      .def("add_vertex", &NFA::add_vertex)
      .def("add_edge", &NFA::add_edge)
      .def("num_vertices", &NFA::num_vertices)
      .def("adjacencies", [](NFA const& a, std::uint64_t v) { return adjacencyDict(a.adjacencies(v)); })
      .def("unlabelled_adjacencies", &NFA::unlabelled_adjacencies)
      .def("set_initial", &NFA::set_initial)
      .def("set_final", &NFA::set_final)
      .def("initial", &NFA::initial)
      .def("final", &NFA::final)
      .def_static("intersect", &NFA::intersect)
      .def("graphviz", [](NFA const& a) { return labelledText(a.graphviz()); });
}

}  // namespace varn::bindings

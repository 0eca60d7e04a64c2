/*
 * Exposes MorseGraph to Python with its four constructors, accessors, text forms and pickling. A
 * pickle holds only the poset and the annotations, so unpickling rebuilds the graph through the
 * canonicalizing constructor.
 */
#include "dynamics/MorseGraph.hpp"
#include "module/binding.hpp"
#include "module/registration.hpp"

namespace varn::bindings {

// Two-argument calls try the Poset-and-annotations constructor before the pair of TypedObjects,
// because pybind11 tries overloads in registration order.
void registerMorseGraph(py::module_& m) {
  using Annotations = std::unordered_map<std::uint64_t, Annotation>;
  // TypedObject arguments arrive as references to the Python object's own
  // DomainGraph or MorseDecomposition, so their dynamic type is kept.
  py::class_<MorseGraph, std::shared_ptr<MorseGraph>>(m, "MorseGraph")
      .def(py::init<>())
      .def(py::init<Poset const&, Annotations const&>())
      .def(py::init<TypedObject const&, TypedObject const&>())
      .def(py::init<TypedObject const&>())
      .def("assign", &MorseGraph::assign)
      .def("poset", &MorseGraph::poset)
      .def("annotation", &MorseGraph::annotation)
      .def("permutation", &MorseGraph::permutation)
      .def("SHA256", &MorseGraph::SHA256)
      .def("__str__", &MorseGraph::stringify)
      .def("stringify", &MorseGraph::stringify)
      // The returned object shares the receiver's record.
      .def("parse", [](MorseGraph& self, std::string const& text) { return MorseGraph(self.parse(text)); })
      .def("graphviz", &MorseGraph::graphviz)
      .def(py::pickle([](MorseGraph const& self) { return py::make_tuple(self.poset(), self.annotations()); },
                      [](py::tuple const& state) {
                        checkPickleState(state, 2, "MorseGraph");
                        auto const annotations = state[1].cast<Annotations>();
                        // This constructor runs canonicalize again, so permutation() of an
                        // unpickled graph is computed afresh from the stored poset rather than
                        // copied from the pickled object.
                        return MorseGraph(state[0].cast<Poset>(), annotations);
                      }));
}

}  // namespace varn::bindings

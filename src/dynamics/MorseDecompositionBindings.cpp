/*
 * Exposes MorseDecomposition to Python with its three constructors and accessors. Only recurrent
 * needs a wrapper, because the container it returns reads vertex storage owned by the components'
 * record.
 */
#include "dynamics/MorseDecomposition.hpp"
#include "module/binding.hpp"
#include "module/registration.hpp"

namespace varn::bindings {

void registerMorseDecomposition(py::module_& m) {
  py::class_<MorseDecomposition, TypedObject, std::shared_ptr<MorseDecomposition>>(m, "MorseDecomposition")
      .def(py::init<>())
      .def(py::init<Digraph const&>())
      .def(py::init<Digraph const&, Components const&>())
      .def("poset", &MorseDecomposition::poset)
      .def("components", &MorseDecomposition::components)
      // The container points into the components' record; the Python object
      // keeps that record alive.
      .def("recurrent",
           [](MorseDecomposition const& self) {
             // components() returns a handle that shares the record, so its storage can be handed
             // on together with the container.
             auto const components = self.components();
             return keepingAlive(self.recurrent(), components.storage());
           })
      .def("morseset", &MorseDecomposition::morseset)
      .def("graphviz", &MorseDecomposition::graphviz);
}

}  // namespace varn::bindings

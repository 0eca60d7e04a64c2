/*
 * Exposes Poset to Python, with pickling that stores only the stringify text of the Hasse diagram
 * and rebuilds everything else on load.
 */
#include "graph/Poset.hpp"
#include "module/binding.hpp"
#include "module/registration.hpp"

namespace varn::bindings {

void registerPoset(py::module_& m) {
  py::class_<Poset, std::shared_ptr<Poset>>(m, "Poset")
      .def(py::init<>())
      .def(py::init<std::vector<std::vector<std::uint64_t>> const&>())
      .def(py::init<Digraph const&>())
      .def("size", &Poset::size)
      .def("parents", &Poset::parents)
      .def("children", &Poset::children)
      .def("ancestors", &Poset::ancestors)
      .def("descendants", &Poset::descendants)
      .def("maximal", &Poset::maximal)
      .def("compare", &Poset::compare)
      .def("permute", &Poset::permute)
      .def("stringify", &Poset::stringify)
      // The returned object shares the record the receiver now holds.
      .def("parse", [](Poset& self, std::string const& text) { return Poset(self.parse(text)); })
      .def("graphviz", &Poset::graphviz)
      .def(py::pickle([](Poset const& self) { return py::make_tuple(self.stringify()); },
                      [](py::tuple const& state) {
                        // The state must be a one-entry tuple before its entry is read.
                        checkPickleState(state, 1, "Poset");
                        Poset poset;
                        // parse runs assign, which recomputes closure, reduction and both
                        // transposes from the stored children lists.
                        poset.parse(state[0].cast<std::string>());
                        return poset;
                      }));
}

}  // namespace varn::bindings

/*
 * Exposes OrderParameter to Python through pybind11, built from a size and rank or from a
 * permutation list, with lookup, inverse, text conversion, adjacent swaps and equality. Pickling
 * keeps only the size and the rank.
 */
#include <pybind11/operators.h>

#include "module/binding.hpp"
#include "module/registration.hpp"
#include "parameter/OrderParameter.hpp"

namespace varn::bindings {

void registerOrderParameter(py::module_& m) {
  py::class_<OrderParameter, std::shared_ptr<OrderParameter>>(m, "OrderParameter")
      .def(py::init<>())
      .def(py::init<std::uint64_t, std::uint64_t>())
      .def(py::init<std::vector<std::uint64_t> const&>())
      .def("__call__", &OrderParameter::operator())
      .def("inverse", &OrderParameter::inverse)
      .def("permutation", &OrderParameter::permutation)
      .def("index", &OrderParameter::index)
      .def("size", &OrderParameter::size)
      .def("stringify", &OrderParameter::stringify)
      .def("parse", &OrderParameter::parse)
      .def("adjacencies", &OrderParameter::adjacencies)
      .def(py::self == py::self)
      .def("__str__", &OrderParameter::stringify)
      .def(py::pickle([](OrderParameter const& p) { return py::make_tuple(p.size(), p.index()); },
                      [](py::tuple const& state) {
                        checkPickleState(state, 2, "OrderParameter");
                        // The rank is stored as given, so the restored object keeps the same
                        // index() and compares equal to the pickled one, which equality judges by
                        // index and size.
                        return OrderParameter(state[0].cast<std::uint64_t>(), state[1].cast<std::uint64_t>());
                      }));
}

}  // namespace varn::bindings

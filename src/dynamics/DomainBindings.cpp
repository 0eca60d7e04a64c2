/*
 * Exposes Domain to Python under a shared_ptr holder, one method per C++ member; a dimension
 * outside the range raises IndexError through checkIndex.
 */
#include "dynamics/Domain.hpp"
#include "module/binding.hpp"
#include "module/registration.hpp"

namespace varn::bindings {

void registerDomain(py::module_& m) {
  // The iterator reads the live coordinates vector, and keep_alive holds the Domain for as long as
  // the iterator exists.
  py::class_<Domain, std::shared_ptr<Domain>>(m, "Domain")
      .def(py::init<>())
      .def(py::init<std::vector<uint64_t> const&>())
      .def("size", &Domain::size)
      .def("index", &Domain::index)
      .def("setIndex", &Domain::setIndex)
      .def("left", &Domain::left)
      .def("right", &Domain::right)
      .def("isMin", &Domain::isMin)
      .def("isMax", &Domain::isMax)
      .def("isValid", &Domain::isValid)
      // Advances in place and hands Python a separate copy of the result.
      .def("preincrement", [](Domain& d) -> Domain { return d.preincrement(); })
      .def(
          "__iter__",
          [](Domain const& d) { return py::make_iterator(d.coordinates().begin(), d.coordinates().end()); },
          py::keep_alive<0, 1>())
      .def("__str__", &Domain::str);
}

}  // namespace varn::bindings

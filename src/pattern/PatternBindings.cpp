/*
 * Exposes Pattern to Python under the name Pattern, with its default constructor, a constructor
 * from a poset, an event list and two integers, its accessors, and load, stringify and parse.
 */
#include "module/binding.hpp"
#include "module/registration.hpp"
#include "pattern/Pattern.hpp"

namespace varn::bindings {

void registerPattern(py::module_& m) {
  // The shared_ptr holder lets Python and C++ code hold the same Pattern object.
  py::class_<Pattern, std::shared_ptr<Pattern>>(m, "Pattern")
      .def(py::init<>())
      .def(py::init<Poset const&, std::vector<std::uint64_t> const&, std::uint64_t, std::uint64_t>())
      .def("load", &Pattern::load)
      .def("label", &Pattern::label)
      .def("dimension", &Pattern::dimension)
      .def("poset", &Pattern::poset)
      .def("event", &Pattern::event)
      .def("stringify", &Pattern::stringify)
      .def("parse", &Pattern::parse);
}

}  // namespace varn::bindings

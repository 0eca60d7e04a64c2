/*
 * Exposes the relation's dimension and its two label-string writers to Python.
 */
#include "module/binding.hpp"
#include "module/registration.hpp"
#include "pattern/MatchingRelation.hpp"

namespace varn::bindings {

void registerMatchingRelation(py::module_& m) {
  // assign changes the dimension in place, so every Python reference to this object shows labels
  // at the new width.
  py::class_<MatchingRelation, std::shared_ptr<MatchingRelation>>(m, "MatchingRelation")
      .def(py::init<>())
      .def(py::init<std::uint64_t>())
      .def("assign", &MatchingRelation::assign)
      .def("dimension", &MatchingRelation::dimension)
      .def("vertex_labelstring", &MatchingRelation::vertex_labelstring)
      .def("edge_labelstring", &MatchingRelation::edge_labelstring);
}

}  // namespace varn::bindings

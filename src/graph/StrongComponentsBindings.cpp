/*
 * Exposes StrongComponents to Python as a module function of the same name.
 */
#include "graph/StrongComponents.hpp"
#include "module/binding.hpp"
#include "module/registration.hpp"

namespace varn::bindings {

void registerStrongComponents(py::module_& m) { m.def("StrongComponents", &StrongComponents); }

}  // namespace varn::bindings

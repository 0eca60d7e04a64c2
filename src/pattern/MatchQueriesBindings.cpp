#include <pybind11/functional.h>

#include "module/binding.hpp"
#include "module/registration.hpp"
#include "pattern/MatchQueries.hpp"

namespace varn::bindings {

// A Python predicate that raises ends the search: its error_already_set
// unwinds the search and pybind11 restores the original exception. None
// arrives as an empty function, whose call throws std::bad_function_call.
void registerMatchQueries(py::module_& m) {
  m.def("QueryCycleMatch", &QueryCycleMatch);
  m.def("QueryPathMatch", &QueryPathMatch);
  m.def("CycleMatch", &CycleMatch);
  m.def("PathMatch", &PathMatch);
  m.def("FindPath", &FindPath);
}

}  // namespace varn::bindings

// Entries of the registration table whose classes have not been written yet
// register nothing. Each is a weak definition: the real one, in the class's
// own bindings file, takes its place at link time.

#include "module/registration.hpp"

#define VARN_PENDING(name) \
  __attribute__((weak)) void name(py::module_&) {}

namespace varn::bindings {
VARN_PENDING(registerSingleGeneQuery)
}  // namespace varn::bindings

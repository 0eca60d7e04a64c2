/*
 * Exposes CompileRegexToNFA to Python as a module function of the same name.
 */
#include "module/binding.hpp"
#include "module/registration.hpp"
#include "query/CompileRegexToNFA.hpp"

namespace varn::bindings {

void registerCompileRegexToNFA(py::module_& m) { m.def("CompileRegexToNFA", &CompileRegexToNFA); }

}  // namespace varn::bindings

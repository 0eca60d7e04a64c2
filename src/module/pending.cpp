// Entries of the registration table whose classes have not been written yet
// register nothing. Each is a weak definition: the real one, in the class's
// own bindings file, takes its place at link time.

#include "module/registration.hpp"

#define VARN_PENDING(name) \
  __attribute__((weak)) void name(py::module_&) {}

namespace varn::bindings {
VARN_PENDING(registerAnnotation)
VARN_PENDING(registerMorseDecomposition)
VARN_PENDING(registerMorseGraph)
VARN_PENDING(registerDigraph)
VARN_PENDING(registerPoset)
VARN_PENDING(registerComponents)
VARN_PENDING(registerStrongComponents)
VARN_PENDING(registerLabelledMultidigraph)
VARN_PENDING(registerLogicParameter)
VARN_PENDING(registerNetwork)
VARN_PENDING(registerOrderParameter)
VARN_PENDING(registerParameter)
VARN_PENDING(registerParameterGraph)
VARN_PENDING(registerParameterSampler)
VARN_PENDING(registerDomain)
VARN_PENDING(registerDomainGraph)
VARN_PENDING(registerMatchingGraph)
VARN_PENDING(registerMatchingRelation)
VARN_PENDING(registerPattern)
VARN_PENDING(registerPatternGraph)
VARN_PENDING(registerMatchQueries)
VARN_PENDING(registerSearchGraph)
VARN_PENDING(registerNFA)
VARN_PENDING(registerSingleGeneQuery)
VARN_PENDING(registerCompileRegexToNFA)
}  // namespace varn::bindings

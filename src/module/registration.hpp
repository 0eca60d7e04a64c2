/*
 * Declares one registration function per table entry, each adding its classes or functions to the
 * module it is given; module.cpp calls them in this same order. Each one needs a definition at
 * link time, either in a bindings file or as a weak empty definition from pending.cpp.
 */
#pragma once
// One registration function per entry of the module's table, called in order
// by the entry point (module.cpp).

#include <pybind11/pybind11.h>

namespace varn::bindings {

namespace py = pybind11;

void registerTypedObject(py::module_& m);
void registerAnnotation(py::module_& m);
void registerMorseDecomposition(py::module_& m);
void registerMorseGraph(py::module_& m);
void registerDigraph(py::module_& m);
void registerPoset(py::module_& m);
void registerComponents(py::module_& m);
void registerStrongComponents(py::module_& m);
void registerLabelledMultidigraph(py::module_& m);
void registerLogicParameter(py::module_& m);
void registerNetwork(py::module_& m);
void registerOrderParameter(py::module_& m);
void registerParameter(py::module_& m);
void registerParameterGraph(py::module_& m);
void registerConfiguration(py::module_& m);
void registerConfigurationFunction(py::module_& m);
void registerParameterSampler(py::module_& m);
void registerDomain(py::module_& m);
void registerDomainGraph(py::module_& m);
void registerMatchingGraph(py::module_& m);
void registerMatchingRelation(py::module_& m);
void registerPattern(py::module_& m);
void registerPatternGraph(py::module_& m);
void registerMatchQueries(py::module_& m);
void registerSearchGraph(py::module_& m);
void registerNFA(py::module_& m);
// Has a weak empty definition in pending.cpp; the one in ComputeSingleGeneQueryBindings.cpp, which
// binds NewComputeSingleGeneQuery, overrides it at link time.
void registerSingleGeneQuery(py::module_& m);
void registerCompileRegexToNFA(py::module_& m);

}  // namespace varn::bindings

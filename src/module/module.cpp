// Entry point of the extension: version check, module creation, registration.

#include <Python.h>

#include <cstring>

#include "module/registration.hpp"
#include "module/version.hpp"

namespace varn::bindings {

// Adds every class and function in a fixed order; TypedObject comes first so that any later class
// naming it as its pybind11 base finds it already registered. A throw from any step ends
// initialisation in the handlers of PyInit__varn.
static void registerModule(py::module_& m) {
  registerTypedObject(m);             // 1
  registerAnnotation(m);              // 2
  registerMorseDecomposition(m);      // 3
  registerMorseGraph(m);              // 4
  registerDigraph(m);                 // 5
  registerPoset(m);                   // 6
  registerComponents(m);              // 7
  registerStrongComponents(m);        // 8
  registerLabelledMultidigraph(m);    // 9
  registerLogicParameter(m);          // 10
  registerNetwork(m);                 // 11
  registerOrderParameter(m);          // 12
  registerParameter(m);               // 13
  registerParameterGraph(m);          // 14
  registerConfiguration(m);           // 15
  registerConfigurationFunction(m);   // 16
  registerParameterSampler(m);        // 17
  registerDomain(m);                  // 18
  registerDomainGraph(m);             // 19
  registerMatchingGraph(m);           // 20
  registerMatchingRelation(m);        // 21
  registerPattern(m);                 // 22
  registerPatternGraph(m);            // 23
  registerMatchQueries(m);            // 24
  registerSearchGraph(m);             // 25
  registerNFA(m);                     // 26
  registerSingleGeneQuery(m);         // 27
  registerCompileRegexToNFA(m);       // 28
}

}  // namespace varn::bindings

// Single-phase initialisation, written out (rather than PYBIND11_MODULE) so
// that the version check and its message are our own.
extern "C" PYBIND11_EXPORT PyObject* PyInit__varn() {
  // The version test runs before pybind11 is touched, so a mismatched interpreter gets only an
  // ImportError and a null result.
  char const* version = Py_GetVersion();
  if (!varn::bindings::versionMatches(version)) {
    PyErr_Format(PyExc_ImportError,
                 "Python version mismatch: module was compiled for Python %s, but the interpreter "
                 "version is incompatible: %s.",
                 varn::bindings::compiledVersion, version);
    return nullptr;
  }
  pybind11::detail::get_internals();
  // Static because the interpreter keeps a pointer to the module definition for the module's whole
  // life.
  static pybind11::module_::module_def definition;
  auto m = pybind11::module_::create_extension_module("_varn", nullptr, &definition);
  try {
    varn::bindings::registerModule(m);
    return m.ptr();
  } catch (pybind11::error_already_set& e) {
    // The pending Python error becomes the cause of a new ImportError; returning null then tells
    // the interpreter the import failed.
    pybind11::raise_from(e, PyExc_ImportError, "initialization failed");
    return nullptr;
  } catch (std::exception const& e) {
    // Any other C++ exception is turned into an ImportError carrying its what() text.
    PyErr_SetString(PyExc_ImportError, e.what());
    return nullptr;
  }
}

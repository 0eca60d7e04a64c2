#pragma once
// Helpers shared by the bindings files.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <stdexcept>
#include <string>

namespace varn::bindings {

namespace py = pybind11;

// The one check of a pickled state: its tuple must have the expected length.
inline void checkPickleState(py::tuple const& state, std::size_t expected, char const* className) {
  if (state.size() != expected) {
    throw std::runtime_error(std::string("Unpickling ") + className + " object: Invalid state!");
  }
}

}  // namespace varn::bindings

/*
 * Exposes the sampler to Python, default or network-built, held by shared pointer; each sample
 * call advances that one object's seeded generator.
 */
#include "module/binding.hpp"
#include "module/registration.hpp"
#include "parameter/ParameterSampler.hpp"

namespace varn::bindings {

void registerParameterSampler(py::module_& m) {
  py::class_<ParameterSampler, std::shared_ptr<ParameterSampler>>(m, "ParameterSampler")
      .def(py::init<>())
      .def(py::init<Network const&>())
      .def("sample", &ParameterSampler::sample);
}

}  // namespace varn::bindings

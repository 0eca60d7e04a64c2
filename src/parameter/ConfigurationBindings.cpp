/*
 * Exposes Configuration and the configuration() accessor to Python, sharing ownership through
 * shared_ptr; calling Configuration() from Python makes a separate instance.
 */
#include "module/binding.hpp"
#include "module/registration.hpp"
#include "parameter/Configuration.hpp"

namespace varn::bindings {

void registerConfiguration(py::module_& m) {
  py::class_<Configuration, std::shared_ptr<Configuration>>(m, "Configuration")
      .def(py::init<>())
      .def("set_path", &Configuration::set_path)
      .def("get_path", &Configuration::get_path);
}

void registerConfigurationFunction(py::module_& m) { m.def("configuration", &configuration); }

}  // namespace varn::bindings

/*
 * Exposes LogicParameter to Python through pybind11: the default and three-argument constructors,
 * evaluation through __call__ on an input combination and an output index, text and hex
 * conversions, adjacencies, sizes and equality. Pickling stores the input count, the output count
 * and the hex text, and unpickling passes them back to the three-argument constructor.
 */
#include <pybind11/operators.h>

#include "module/binding.hpp"
#include "module/registration.hpp"
#include "parameter/LogicParameter.hpp"

namespace varn::bindings {

void registerLogicParameter(py::module_& m) {
  using Combination = std::vector<bool>;
  py::class_<LogicParameter, std::shared_ptr<LogicParameter>>(m, "LogicParameter")
      .def(py::init<>())
      .def(py::init<std::uint64_t, std::uint64_t, std::string const&>())
      .def("__call__", py::overload_cast<Combination const&, std::uint64_t>(&LogicParameter::operator(), py::const_))
      .def("bin", &LogicParameter::bin)
      .def("stringify", &LogicParameter::stringify)
      .def("parse", &LogicParameter::parse)
      .def("hex", &LogicParameter::hex)
      .def("adjacencies", &LogicParameter::adjacencies)
      .def("numInputs", &LogicParameter::numInputs)
      .def("numOutputs", &LogicParameter::numOutputs)
      .def(py::self == py::self)
      .def("__str__", &LogicParameter::stringify)
      .def(py::pickle(
          [](LogicParameter const& p) { return py::make_tuple(p.numInputs(), p.numOutputs(), p.hex()); },
          [](py::tuple const& state) {
            // The state is checked before the casts below read items 0 to 2.
            checkPickleState(state, 3, "LogicParameter");
            return LogicParameter(state[0].cast<std::uint64_t>(), state[1].cast<std::uint64_t>(),
                                  state[2].cast<std::string>());
          }));
}

}  // namespace varn::bindings

/*
 * Registers Parameter with a Python module through pybind11, exposing its constructors, the Domain
 * overloads of attracting and absorbing, its text forms and accessors, and pickle support.
 * Pickling packs the logic list, the order list and the network into a three-item tuple, and
 * unpickling rebuilds a Parameter from those same three items.
 */
#include "dynamics/Domain.hpp"
#include "module/binding.hpp"
#include "module/registration.hpp"
#include "parameter/Parameter.hpp"

namespace varn::bindings {

void registerParameter(py::module_& m) {
  using Logics = std::vector<LogicParameter>;
  using Orders = std::vector<OrderParameter>;
  // Python objects hold the Parameter through a std::shared_ptr; partialorders gets the default
  // type "" when Python omits it.
  py::class_<Parameter, std::shared_ptr<Parameter>>(m, "Parameter")
      .def(py::init<>())
      .def(py::init<Logics const&, Orders const&, Network const&>())
      .def(py::init<Network const&>())
      .def("attracting", py::overload_cast<Domain const&>(&Parameter::attracting, py::const_))
      .def("absorbing", py::overload_cast<Domain const&, int, int>(&Parameter::absorbing, py::const_))
      .def("regulator", &Parameter::regulator)
      .def("labelling", &Parameter::labelling)
      .def("network", &Parameter::network)
      .def("stringify", &Parameter::stringify)
      .def("parse", &Parameter::parse)
      .def("input_polynomial", &Parameter::input_polynomial)
      .def("output_threshold", &Parameter::output_threshold)
      .def("partialorders", &Parameter::partialorders, py::arg("type") = "")
      .def("logic", &Parameter::logic)
      .def("order", &Parameter::order)
      .def("__str__", &Parameter::stringify)
      .def(py::pickle(
          [](Parameter const& p) { return py::make_tuple(p.logic(), p.order(), p.network()); },
          [](py::tuple const& state) {
            // Runs before any item is cast; 3 is the number of items the pickling lambda above
            // packs.
            checkPickleState(state, 3, "Parameter");
            // Items are cast in the order they were packed: logic list, order list, network.
            return Parameter(state[0].cast<Logics>(), state[1].cast<Orders>(), state[2].cast<Network>());
          }));
}

}  // namespace varn::bindings

/*
 * Exposes Network to Python through pybind11, with a constructor that takes either specification
 * text or a file name, the node and edge queries, and the Graphviz drawing with the default
 * palette. The pickled state is the specification text alone, and unpickling parses that text into
 * a fresh network.
 */
#include "module/binding.hpp"
#include "module/registration.hpp"
#include "parameter/Network.hpp"

namespace varn::bindings {

void registerNetwork(py::module_& m) {
  py::class_<Network, std::shared_ptr<Network>>(m, "Network")
      .def(py::init<>())
      .def(py::init<std::string const&>())
      .def("load", &Network::load)
      .def("assign", &Network::assign)
      .def("size", &Network::size)
      .def("index", &Network::index)
      .def("name", &Network::name)
      .def("inputs", &Network::inputs)
      .def("outputs", &Network::outputs)
      .def("logic", &Network::logic)
      .def("essential", &Network::essential)
      .def("interaction", &Network::interaction)
      .def("pos_edge_blowup", &Network::pos_edge_blowup)
      .def("num_thresholds", &Network::num_thresholds)
      .def("order", &Network::order)
      .def("domains", &Network::domains)
      .def("specification", &Network::specification)
      .def("graphviz", py::overload_cast<>(&Network::graphviz, py::const_))
      .def(py::pickle([](Network const& network) { return py::make_tuple(network.specification()); },
                      [](py::tuple const& state) {
                        checkPickleState(state, 1, "Network");
                        // The state is always specification text, never a file name.
                        Network network;
                        // assign would treat text with no ':' in it, such as an empty
                        // specification, as a file name, while parse always reads it as text.
                        network.parse(state[0].cast<std::string>());
                        return network;
                      }));
}

}  // namespace varn::bindings

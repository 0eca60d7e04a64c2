/*
 * Registers ParameterGraph with a Python module, exposing its size, per-node counts, parameter and
 * index lookups, and adjacencies. The pickled state is the network alone.
 */
#include "module/binding.hpp"
#include "module/registration.hpp"
#include "parameter/ParameterGraph.hpp"

namespace varn::bindings {

void registerParameterGraph(py::module_& m) {
  // An omitted adjacency type is passed as "", which adjacencies reads as "pre".
  py::class_<ParameterGraph, std::shared_ptr<ParameterGraph>>(m, "ParameterGraph")
      .def(py::init<>())
      .def(py::init<Network const&>())
      .def("size", &ParameterGraph::size)
      .def("dimension", &ParameterGraph::dimension)
      .def("logicsize", &ParameterGraph::logicsize)
      .def("ordersize", &ParameterGraph::ordersize)
      .def("factorgraph", &ParameterGraph::factorgraph)
      .def("parameter", &ParameterGraph::parameter)
      .def("index", &ParameterGraph::index)
      .def("adjacencies", &ParameterGraph::adjacencies, py::arg("index"), py::arg("type") = "")
      .def("network", &ParameterGraph::network)
      .def("fixedordersize", &ParameterGraph::fixedordersize)
      .def("reorderings", &ParameterGraph::reorderings)
      .def("__str__", &ParameterGraph::str)
      .def(py::pickle([](ParameterGraph const& g) { return py::make_tuple(g.network()); },
                      [](py::tuple const& state) {
                        checkPickleState(state, 1, "ParameterGraph");
                        // The Network constructor calls assign, which rereads the logic files
                        // under the configured path, so the restored graph reflects those files at
                        // load time.
                        return ParameterGraph(state[0].cast<Network>());
                      }));
}

}  // namespace varn::bindings

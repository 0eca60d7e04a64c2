// varn._engine: the native inner loop of the varn package's parameter sweep.
// It links the same core library as _varn but registers only Sweep.
#include "engine/Sweep.hpp"

#include <pybind11/pybind11.h>

namespace py = pybind11;

PYBIND11_MODULE(_engine, m) {
  m.doc() = "Chunked Morse graph computation for parameter sweeps";
  py::class_<varn::Sweep, std::shared_ptr<varn::Sweep>>(m, "Sweep")
      .def(py::init<std::string const&, std::string const&>(), py::arg("specification"), py::arg("data_path"),
           py::call_guard<py::gil_scoped_release>())
      .def("size", &varn::Sweep::size)
      .def("dimension", &varn::Sweep::dimension)
      .def("specification", &varn::Sweep::specification)
      .def("logic_digest", &varn::Sweep::logicDigest)
      // (begin, [graph position per index], [(sha256, json, graphviz, vertices, annotations, stable)])
      .def(
          "compute",
          [](varn::Sweep const& sweep, std::uint64_t begin, std::uint64_t end) {
            varn::SweepChunk chunk;
            {
              py::gil_scoped_release release;
              chunk = sweep.compute(begin, end);
            }
            py::list graph_of(chunk.graph_of.size());
            for (std::size_t k = 0; k < chunk.graph_of.size(); ++k) graph_of[k] = py::int_(chunk.graph_of[k]);
            py::list graphs(chunk.graphs.size());
            for (std::size_t k = 0; k < chunk.graphs.size(); ++k) {
              auto const& g = chunk.graphs[k];
              graphs[k] = py::make_tuple(g.sha256, g.json, g.graphviz, g.vertices, g.annotations, g.stable);
            }
            return py::make_tuple(chunk.begin, graph_of, graphs);
          },
          py::arg("begin"), py::arg("end"));
}

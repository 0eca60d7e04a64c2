/*
 * Registers PatternGraph with Python: the default and from-Pattern constructors, the root, leaf,
 * size and dimension accessors, the checked label and consume lookups, and the Graphviz exporters.
 */
#include "module/binding.hpp"
#include "module/registration.hpp"
#include "pattern/PatternGraph.hpp"

namespace varn::bindings {

void registerPatternGraph(py::module_& m) {
  // label and consume check state numbers and throw std::out_of_range, which pybind11 turns into a
  // Python IndexError.
  py::class_<PatternGraph, std::shared_ptr<PatternGraph>>(m, "PatternGraph")
      .def(py::init<>())
      .def(py::init<Pattern const&>())
      .def("root", &PatternGraph::root)
      .def("leaf", &PatternGraph::leaf)
      .def("size", &PatternGraph::size)
      .def("dimension", &PatternGraph::dimension)
      .def("label", &PatternGraph::label)
      .def("consume", &PatternGraph::consume)
      .def("graphviz", &PatternGraph::graphviz)
      .def("graphviz_with_highlighted_path", &PatternGraph::graphviz_with_highlighted_path);
}

}  // namespace varn::bindings

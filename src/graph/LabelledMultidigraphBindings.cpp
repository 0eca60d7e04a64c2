/*
 * Converts labelled-graph results into Python objects, mapping each label byte to the character
 * with the same code point.
 */
#include "graph/LabelledMultidigraphBindings.hpp"

#include "module/registration.hpp"

namespace varn::bindings {

py::str labelText(char label) {
  // The cast through unsigned char keeps bytes above 127 at 128 to 255 instead of giving negative
  // ordinals.
  return py::reinterpret_steal<py::str>(
      PyUnicode_FromOrdinal(static_cast<unsigned char>(label)));
}

py::dict adjacencyDict(LabelledMultidigraph::Adjacency const& adjacency) {
  py::dict result;  // insertion order keeps the label order
  // The map orders labels as signed bytes, so labels from 128 to 255 land in the dict before those
  // from 0 to 127.
  for (auto const& [label, targets] : adjacency) {
    py::set set;
    for (std::uint64_t t : targets) set.add(py::int_(t));
    result[labelText(label)] = set;
  }
  return result;
}

py::str labelledText(std::string const& text) {
  // Latin-1 maps every byte to the code point of equal value, the same rule labelText uses, so
  // label bytes inside the graphviz text read back as their label characters.
  return py::reinterpret_steal<py::str>(
      PyUnicode_DecodeLatin1(text.data(), static_cast<Py_ssize_t>(text.size()), nullptr));
}

void registerLabelledMultidigraph(py::module_& m) {
  py::class_<LabelledMultidigraph, std::shared_ptr<LabelledMultidigraph>>(m, "LabelledMultidigraph")
      .def(py::init<>())
      .def("add_vertex", &LabelledMultidigraph::add_vertex)
      .def("add_edge", &LabelledMultidigraph::add_edge)
      .def("num_vertices", &LabelledMultidigraph::num_vertices)
      .def("adjacencies",
           [](LabelledMultidigraph const& g, std::uint64_t v) { return adjacencyDict(g.adjacencies(v)); })
      .def("unlabelled_adjacencies", &LabelledMultidigraph::unlabelled_adjacencies)
      .def("graphviz", [](LabelledMultidigraph const& g) { return labelledText(g.graphviz()); });
}

}  // namespace varn::bindings

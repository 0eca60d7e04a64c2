#include <pybind11/functional.h>

#include "module/binding.hpp"
#include "module/registration.hpp"
#include "parameter/ComputeSingleGeneQuery.hpp"

namespace varn::bindings {

// The labeller crosses as a Python callable: it receives the full parameter
// number as an int and must return a one-character str (pybind11's conversion
// to char; a longer text is its ValueError). An exception it raises reaches
// the caller of __call__ unchanged.
void registerSingleGeneQuery(py::module_& m) {
  py::class_<ComputeSingleGeneQuery, std::shared_ptr<ComputeSingleGeneQuery>>(m, "NewComputeSingleGeneQuery")
      .def(py::init<Network const&, std::string const&, ComputeSingleGeneQuery::Labeller>())
      .def("__call__", &ComputeSingleGeneQuery::operator())
      .def("full_parameter_index", &ComputeSingleGeneQuery::full_parameter_index)
      .def("reduced_parameter_index", &ComputeSingleGeneQuery::reduced_parameter_index)
      .def("number_of_gene_parameters", &ComputeSingleGeneQuery::number_of_gene_parameters)
      .def("number_of_reduced_parameters", &ComputeSingleGeneQuery::number_of_reduced_parameters);
}

}  // namespace varn::bindings

/*
 * Registers TypedObject for Python, held by shared_ptr, with its virtual type() exposed as type.
 */
#include "module/TypedObject.hpp"
#include "module/binding.hpp"
#include "module/registration.hpp"

namespace varn::bindings {

void registerTypedObject(py::module_& m) {
  py::class_<TypedObject, std::shared_ptr<TypedObject>>(m, "TypedObject").def("type", &TypedObject::type);
}

}  // namespace varn::bindings

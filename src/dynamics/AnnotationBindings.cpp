#include "dynamics/Annotation.hpp"
#include "module/binding.hpp"
#include "module/registration.hpp"

namespace varn::bindings {

namespace {

// Iterator position by index over a shared record: strings appended or a
// parse made during the iteration are seen, and no pointer into the record's
// vector is kept across calls (appending may move its storage).
struct AnnotationCursor {
  Annotation annotation;
  uint64_t i = 0;
  std::string const& operator*() const { return annotation[i]; }
  AnnotationCursor& operator++() {
    ++i;
    return *this;
  }
};
struct AnnotationEnd {};
bool operator==(AnnotationCursor const& cursor, AnnotationEnd) { return cursor.i >= cursor.annotation.size(); }

}  // namespace

void registerAnnotation(py::module_& m) {
  py::class_<Annotation, std::shared_ptr<Annotation>>(m, "Annotation")
      .def(py::init<>())
      .def("size", &Annotation::size)
      .def("begin", &Annotation::begin)
      .def("end", &Annotation::end)
      .def(
          "__iter__", [](Annotation const& a) { return py::make_iterator(AnnotationCursor{a, 0}, AnnotationEnd{}); },
          py::keep_alive<0, 1>())
      .def("__getitem__", &Annotation::at)
      .def("append", &Annotation::append)
      .def("stringify", &Annotation::stringify)
      .def("parse", [](Annotation& a, std::string const& text) -> Annotation { return a.parse(text); })
      .def("str", &Annotation::str)
      .def(py::pickle([](Annotation const& a) { return py::make_tuple(a.stringify()); },
                      [](py::tuple const& state) {
                        checkPickleState(state, 1, "Annotation");
                        Annotation a;
                        a.parse(state[0].cast<std::string>());
                        return a;
                      }));
}

}  // namespace varn::bindings

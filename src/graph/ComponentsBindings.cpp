/*
 * Registers the component types with Python so that no view it hands out can outlive the record
 * its positions point into. Each begin, end, container or yielded Component is wrapped by
 * keepingAlive together with an owner: the Components record through storage(), or the container's
 * own holder. Iteration runs through OwningComponentIterator, which attaches that same owner to
 * every Component it yields.
 */
#include <sstream>

#include "graph/Components.hpp"
#include "module/binding.hpp"
#include "module/registration.hpp"

namespace varn::bindings {
namespace {

// Walks components and hands each to Python together with a shared reference
// to the record its vertices live in: a Component object stays valid after
// the Components or container it came from is gone.
struct OwningComponentIterator {
  ComponentIterator position;
  std::shared_ptr<void const> owner;

  // Each dereference computes the Component for the current index and pairs it with the shared
  // owner, so a Component kept after the loop still holds its record.
  std::shared_ptr<Component> operator*() const { return keepingAlive(*position, owner); }
  OwningComponentIterator& operator++() {
    ++position;
    return *this;
  }
  // Only positions are compared, which for a fun_iterator means indices; the owner plays no part
  // in reaching the end.
  bool operator==(OwningComponentIterator const& other) const { return position == other.position; }
};

py::iterator iterateComponents(ComponentIterator begin, ComponentIterator end, std::shared_ptr<void const> owner) {
  // Both ends carry the owner, so either one alone pins the record.
  return py::make_iterator(OwningComponentIterator{std::move(begin), owner},
                           OwningComponentIterator{std::move(end), owner});
}

}  // namespace

void registerComponents(py::module_& m) {
  using Position = std::vector<std::uint64_t>::const_iterator;
  // The shared_ptr holder lets the aliased pointers from keepingAlive come back as Component
  // objects, with the bundled owner inside their control block.
  py::class_<Component, std::shared_ptr<Component>>(m, "Component")
      .def(py::init<>())
      .def(py::init<Position, Position>())
      .def("begin", &Component::begin)
      .def("end", &Component::end)
      .def("size", &Component::size)
      .def("__iter__", [](Component const& self) { return py::make_iterator(self.begin(), self.end()); },
           py::keep_alive<0, 1>());

  // Registered without methods: it only gives the begin and end results a Python type.
  py::class_<ComponentIterator, std::shared_ptr<ComponentIterator>>(m, "ComponentIterator");

  // A container from Python owns (through its holder) the record it reads.
  py::class_<ComponentContainer, std::shared_ptr<ComponentContainer>>(m, "ComponentContainer")
      .def(py::init<>())
      .def("begin",
           [](std::shared_ptr<ComponentContainer> const& self) { return keepingAlive(self->begin(), self); })
      .def("end", [](std::shared_ptr<ComponentContainer> const& self) { return keepingAlive(self->end(), self); })
      .def("size", &ComponentContainer::size)
      .def("__iter__",
           [](std::shared_ptr<ComponentContainer> const& self) {
             // Here the owner is the container's holder, not a Components handle.
             return iterateComponents(self->begin(), self->end(), self);
           },
           py::keep_alive<0, 1>());

  // storage() pins the record the handle holds at call time, so the views outlive both the Python
  // object and any later assign on that handle.
  py::class_<Components, std::shared_ptr<Components>>(m, "Components")
      .def(py::init<>())
      .def(py::init<std::vector<std::uint64_t> const&, std::vector<bool> const&, std::vector<bool> const&>())
      .def("begin", [](Components const& self) { return keepingAlive(self.begin(), self.storage()); })
      .def("end", [](Components const& self) { return keepingAlive(self.end(), self.storage()); })
      .def("size", &Components::size)
      .def("__iter__",
           [](Components const& self) { return iterateComponents(self.begin(), self.end(), self.storage()); },
           py::keep_alive<0, 1>())
      .def("recurrentComponents",
           [](Components const& self) { return keepingAlive(self.recurrentComponents(), self.storage()); })
      .def("isRecurrent", &Components::isRecurrent)
      .def("whichComponent", &Components::whichComponent)
      .def("ptr", [](Components const& self) { return static_cast<std::uint64_t>(self.ptr()); })
      .def("__str__", [](Components const& self) {
        std::ostringstream text;
        text << self;
        return text.str();
      });
}

}  // namespace varn::bindings

#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "graph/Range.hpp"

namespace varn {

// One component: a slice of the vertex list of its Components record.
using Component = Range<std::vector<std::uint64_t>::const_iterator>;
using ComponentIterator = fun_iterator<Component>;
// Lazy sequence of components by index.
using ComponentContainer = Range<ComponentIterator>;

// Partition of 0 .. n-1 into components, grouped in vertices_. The two
// containers call into the record that holds them, so the record is never
// copied or moved once built.
struct Components_ {
  std::vector<std::uint64_t> vertices_;
  std::vector<std::uint64_t> which_component_;
  std::vector<bool> component_start_;
  std::vector<bool> recurrent_flags_;
  std::vector<std::uint64_t> component_begin_;
  std::vector<std::uint64_t> recurrent_indices_;
  ComponentContainer all_components_;
  ComponentContainer recurrent_components_;

  Components_() = default;
  Components_(Components_ const&) = delete;
  Components_& operator=(Components_ const&) = delete;
};

// Handle on a partition into numbered components, each flagged recurrent or
// not. Copies share the record; assign installs a fresh one. The Component
// and ComponentContainer views it hands out point into the record: they stay
// valid while some handle (or storage() owner) keeps the record alive.
class Components {
 public:
  Components();
  // The lists are taken by value: a caller that moves them in saves the copies.
  Components(std::vector<std::uint64_t> vertices, std::vector<bool> component_start, std::vector<bool> recurrent);
  void assign(std::vector<std::uint64_t> vertices, std::vector<bool> component_start, std::vector<bool> recurrent);

  std::uint64_t size() const;
  ComponentIterator begin() const;
  ComponentIterator end() const;
  ComponentContainer const& recurrentComponents() const;
  bool isRecurrent(std::uint64_t i) const;
  std::uint64_t whichComponent(std::uint64_t v) const;

  // The record, as an owner that keeps the handed-out views valid.
  std::shared_ptr<void const> storage() const { return data_; }
  // Identifies the shared record.
  std::uintptr_t ptr() const { return reinterpret_cast<std::uintptr_t>(data_.get()); }

  friend std::ostream& operator<<(std::ostream& stream, Components const& components);

 private:
  std::shared_ptr<Components_> data_;
};

}  // namespace varn

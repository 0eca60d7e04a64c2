/*
 * Stores a partition of graph vertices into components as one flat vertex list cut by start flags,
 * with one recurrence flag per component. assign checks the lists, builds a fresh record of
 * component boundaries, recurrent indices and a vertex-to-component table, and installs
 * iterator-based containers that yield each component as a view into the record's vertex list.
 * Copies share one record, and assign replaces it whole.
 */
#include "graph/Components.hpp"

#include <stdexcept>

#include "common/Check.hpp"

namespace varn {
namespace {

// The lists must describe a partition: vertices a permutation of 0 .. n-1,
// one start flag per vertex with the first one set, and one recurrence flag
// per component. Views and the vertex lookup index by these values, so
// inconsistent lists are refused rather than read out of bounds.
void checkPartition(std::vector<std::uint64_t> const& vertices, std::vector<bool> const& start,
                    std::vector<bool> const& recurrent) {
  // n is both the vertex count and the exclusive bound on vertex numbers.
  auto const n = vertices.size();
  if (start.size() != n) {
    throw std::invalid_argument("Components.assign: " + std::to_string(start.size()) + " start flags for " +
                                std::to_string(n) + " vertices");
  }
  std::vector<bool> seen(n);
  for (auto v : vertices) {
    // checkIndex rejects any value >= n. Together with the duplicate test, this makes vertices a
    // permutation, because n distinct values below n cover 0 .. n-1.
    checkIndex(v, n, "Components.assign");
    if (seen[v]) throw std::invalid_argument("Components.assign: vertex " + std::to_string(v) + " listed twice");
    seen[v] = true;
  }
  if (n > 0 && !start[0]) throw std::invalid_argument("Components.assign: the first start flag must be true");
  std::uint64_t starts = 0;
  // Each true flag opens a component, so the count of true flags is the component count m. For
  // example, flags 1,0,1 over three listed vertices make two components: the first two vertices,
  // then the third.
  for (bool flag : start) starts += flag;
  if (starts != recurrent.size()) {
    throw std::invalid_argument("Components.assign: " + std::to_string(starts) + " components but " +
                                std::to_string(recurrent.size()) + " recurrence flags");
  }
}

}  // namespace

// Even an empty record gets its sentinel start flag and empty containers, so begin() == end() and
// size() is 0.
Components::Components() { assign({}, {}, {}); }

Components::Components(std::vector<std::uint64_t> vertices, std::vector<bool> component_start,
                       std::vector<bool> recurrent) {
  assign(std::move(vertices), std::move(component_start), std::move(recurrent));
}

// Time: O(n + m). The containers' functions point at the record itself,
// which lives on the heap and is never moved.
void Components::assign(std::vector<std::uint64_t> vertices, std::vector<bool> component_start,
                        std::vector<bool> recurrent) {
  checkPartition(vertices, component_start, recurrent);
  auto record = std::make_shared<Components_>();
  auto& r = *record;
  r.vertices_ = std::move(vertices);
  r.component_start_ = std::move(component_start);
  r.recurrent_flags_ = std::move(recurrent);
  auto const n = r.vertices_.size();
  auto const m = r.recurrent_flags_.size();
  // The sentinel true at position n closes the last component, so component_begin_ holds m+1
  // offsets and component i spans [begin[i], begin[i+1]). With flags 1,0,1 and n = 3, the offsets
  // are 0, 2, 3.
  r.component_start_.push_back(true);
  r.which_component_.resize(n);
  r.component_begin_.reserve(m + 1);
  for (std::uint64_t k = 0; k <= n; ++k)
    if (r.component_start_[k]) r.component_begin_.push_back(k);
  std::uint64_t recurrentCount = 0;
  for (std::uint64_t i = 0; i < m; ++i) recurrentCount += r.recurrent_flags_[i];
  r.recurrent_indices_.reserve(recurrentCount);
  for (std::uint64_t i = 0; i < m; ++i)
    if (r.recurrent_flags_[i]) r.recurrent_indices_.push_back(i);

  // The lambdas capture a raw pointer rather than the shared_ptr: capturing the shared_ptr would
  // make the record hold a handle to itself and never be freed.
  Components_ const* self = record.get();
  auto component = [self](std::int64_t i) {
    auto const base = self->vertices_.begin();
    return Component(base + self->component_begin_[i], base + self->component_begin_[i + 1]);
  };
  auto recurrentComponent = [self, component](std::int64_t k) {
    return component(static_cast<std::int64_t>(self->recurrent_indices_[k]));
  };
  auto const r_count = static_cast<std::int64_t>(r.recurrent_indices_.size());
  // all_components_ runs over i = 0 .. m-1. recurrent_components_ runs over k = 0 .. r-1 and maps
  // k to the k-th recurrent component in list order.
  r.all_components_ = ComponentContainer(ComponentIterator(component, 0), ComponentIterator(component, m));
  r.recurrent_components_ =
      ComponentContainer(ComponentIterator(recurrentComponent, 0), ComponentIterator(recurrentComponent, r_count));

  // Every vertex appears in exactly one component's span, so each slot of which_component_ is
  // written once.
  for (std::uint64_t i = 0; i < m; ++i)
    for (auto k = r.component_begin_[i]; k < r.component_begin_[i + 1]; ++k) r.which_component_[r.vertices_[k]] = i;
  data_ = std::move(record);
}

// Counts components (m), not vertices.
std::uint64_t Components::size() const { return data_->recurrent_flags_.size(); }

ComponentIterator Components::begin() const { return data_->all_components_.begin(); }

ComponentIterator Components::end() const { return data_->all_components_.end(); }

ComponentContainer const& Components::recurrentComponents() const { return data_->recurrent_components_; }

bool Components::isRecurrent(std::uint64_t i) const {
  checkIndex(i, size(), "Components.isRecurrent");
  return data_->recurrent_flags_[i];
}

// v is a vertex number in 0 .. n-1, not a position in the vertex list.
std::uint64_t Components::whichComponent(std::uint64_t v) const {
  checkIndex(v, data_->which_component_.size(), "Components.whichComponent");
  return data_->which_component_[v];
}

// Prints the components in list order as nested brackets, for example [[0,2],[1]].
std::ostream& operator<<(std::ostream& stream, Components const& components) {
  stream << '[';
  bool firstComponent = true;
  for (auto it = components.begin(); it != components.end(); ++it) {
    if (!firstComponent) stream << ',';
    firstComponent = false;
    stream << '[';
    bool first = true;
    for (auto v : *it) {
      if (!first) stream << ',';
      first = false;
      stream << v;
    }
    stream << ']';
  }
  return stream << ']';
}

}  // namespace varn

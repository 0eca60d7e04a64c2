/*
 * Implements Domain's walk over a rectangular grid. assign derives the mixed-radix weights and the
 * cell count, refusing any product that overflows. setIndex decodes a linear index into
 * coordinates, and preincrement carries coordinates upward while bumping the index. Neighbour and
 * boundary queries check only that the dimension argument is in range, not the grid edge, and
 * callers stop the walk with isValid.
 */
#include "dynamics/Domain.hpp"

#include <stdexcept>

#include "common/Check.hpp"

namespace varn {

namespace {

// a * b, refusing results that do not fit: a wrapped weight or cell count
// would make isValid and the neighbour indices silently wrong.
uint64_t checkedProduct(uint64_t a, uint64_t b) {
  uint64_t product;
  if (__builtin_mul_overflow(a, b, &product)) {
    throw std::overflow_error("Domain: the number of cells does not fit in 64 bits");
  }
  return product;
}

}  // namespace

Domain::Domain(std::vector<uint64_t> const& limits) { assign(limits); }

void Domain::assign(std::vector<uint64_t> const& limits) {
  std::vector<uint64_t> weights(limits.size());
  // weights[d] is the product of the limits before d: limits {3, 4} give weights {1, 3} and a
  // count of 12.
  uint64_t count = 1;
  for (std::size_t d = 0; d < limits.size(); ++d) {
    weights[d] = count;
    count = checkedProduct(count, limits[d]);
  }
  // Members change only after every product has succeeded, so an overflow leaves the previous grid
  // untouched.
  limits_ = limits;
  weights_ = std::move(weights);
  dimension_ = limits.size();
  cell_coordinates_.assign(dimension_, 0);
  index_ = 0;
  cell_count_ = count;
}

void Domain::setIndex(uint64_t i) {
  index_ = i;
  for (uint64_t d = 0; d < dimension_; ++d) {
    // A grid with an empty dimension has no cells; its coordinates stay 0
    // rather than dividing by zero.
    if (limits_[d] == 0) {
      cell_coordinates_[d] = 0;
      continue;
    }
    // Limits {3, 4} and i = 7 give 7 % 3 = 1, then 7 / 3 = 2 and 2 % 4 = 2: coordinates (1, 2).
    cell_coordinates_[d] = i % limits_[d];
    i /= limits_[d];
  }
}

uint64_t Domain::left(uint64_t d) const {
  checkIndex(d, dimension_, "Domain.left");
  return index_ - weights_[d];
}

uint64_t Domain::right(uint64_t d) const {
  checkIndex(d, dimension_, "Domain.right");
  return index_ + weights_[d];
}

bool Domain::isMin(uint64_t d) const {
  checkIndex(d, dimension_, "Domain.isMin");
  return cell_coordinates_[d] == 0;
}

bool Domain::isMax(uint64_t d) const {
  checkIndex(d, dimension_, "Domain.isMax");
  return cell_coordinates_[d] + 1 == limits_[d];
}

Domain& Domain::preincrement() {
  for (uint64_t d = 0; d < dimension_; ++d) {
    // Carry as in an odometer: with limits {3, 4}, (2, 0) at index 2 becomes (0, 1) at index 3.
    if (++cell_coordinates_[d] < limits_[d]) break;
    cell_coordinates_[d] = 0;
  }
  ++index_;
  return *this;
}

uint64_t Domain::operator[](uint64_t d) const {
  checkIndex(d, dimension_, "Domain[]");
  return cell_coordinates_[d];
}

std::string Domain::str() const {
  std::string text = "[";
  for (uint64_t d = 0; d < dimension_; ++d) {
    if (d > 0) text += ",";
    text += "[" + std::to_string(cell_coordinates_[d]) + "," + std::to_string(cell_coordinates_[d] + 1) + "]";
  }
  return text + "]";
}

std::ostream& operator<<(std::ostream& out, Domain const& domain) { return out << domain.str(); }

}  // namespace varn

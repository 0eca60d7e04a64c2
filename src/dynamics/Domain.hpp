#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace varn {

// A multi-index over the cells of a rectangular grid, walked in mixed-radix
// order with dimension 0 varying fastest. The current cell is kept both as
// coordinates and as the linear index sum_d coordinates[d] * weights[d], the
// numbering of the domain graph's vertices.
class Domain {
 public:
  // No dimensions, index 0 and no cells: not valid until given limits.
  Domain() = default;
  explicit Domain(std::vector<uint64_t> const& limits);

  // Positions the domain at index 0 of a grid with these limits.
  void assign(std::vector<uint64_t> const& limits);

  // Number of dimensions (not of cells).
  uint64_t size() const { return dimension_; }
  uint64_t index() const { return index_; }
  void setIndex(uint64_t i);

  // Index of the neighbour one step lower / higher in dimension d; not checked
  // against the boundary (test isMin / isMax first).
  uint64_t left(uint64_t d) const;
  uint64_t right(uint64_t d) const;
  bool isMin(uint64_t d) const;
  bool isMax(uint64_t d) const;
  bool isValid() const { return index_ < cell_count_; }

  // Advances to the next cell; past the last one the coordinates wrap to zero
  // and the index equals the cell count.
  Domain& preincrement();

  std::vector<uint64_t> const& coordinates() const { return cell_coordinates_; }
  std::vector<uint64_t> const& limits() const { return limits_; }
  uint64_t operator[](uint64_t d) const;

  // The current cell as a list of unit intervals: [[0,1],[2,3]].
  std::string str() const;

 private:
  std::vector<uint64_t> cell_coordinates_;
  std::vector<uint64_t> limits_;
  std::vector<uint64_t> weights_;
  uint64_t index_ = 0;
  uint64_t cell_count_ = 0;
  uint64_t dimension_ = 0;
};

std::ostream& operator<<(std::ostream& out, Domain const& domain);

}  // namespace varn

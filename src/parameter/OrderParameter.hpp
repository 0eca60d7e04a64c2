#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varn {

struct OrderParameter_ {
  std::vector<std::uint64_t> permutation_values;
  std::vector<std::uint64_t> inverse_values;  // inverse_values[p[i]] = i
  std::uint64_t rank = 0;                     // the index as given (not reduced mod m!)
  std::uint64_t length = 0;
};

// The order of one node's thresholds: a permutation of 0..m-1, also named by
// its lexicographic rank. A handle: copies share one record; assign installs a
// fresh one.
class OrderParameter {
 public:
  OrderParameter();
  OrderParameter(std::uint64_t m, std::uint64_t k);
  explicit OrderParameter(std::vector<std::uint64_t> const& permutation);
  // The permutation of size m with rank k mod m!; index() stays k.
  void assign(std::uint64_t m, std::uint64_t k);
  // Rejects lists that are not permutations of 0..m-1: a value >= m throws
  // std::out_of_range, a repeated value std::invalid_argument.
  void assign(std::vector<std::uint64_t> const& permutation);

  // p[i] and inverse[j]; arguments >= size() throw std::out_of_range.
  std::uint64_t operator()(std::uint64_t i) const;
  std::uint64_t inverse(std::uint64_t j) const;
  std::vector<std::uint64_t> const& permutation() const;
  std::uint64_t index() const;
  std::uint64_t size() const;

  std::string stringify() const;  // [p0,p1,...]
  void parse(std::string const& text);
  std::vector<OrderParameter> adjacencies() const;

  // Equal index and equal size.
  bool operator==(OrderParameter const& other) const;

 private:
  std::shared_ptr<OrderParameter_> data_;
};

}  // namespace varn

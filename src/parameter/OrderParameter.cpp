#include "parameter/OrderParameter.hpp"

#include "common/Check.hpp"

#include <sstream>
#include <stdexcept>

namespace varn {
namespace {

std::vector<std::uint64_t> inverseOf(std::vector<std::uint64_t> const& p) {
  std::vector<std::uint64_t> inverse(p.size());
  for (std::uint64_t i = 0; i < p.size(); ++i) inverse[p[i]] = i;
  return inverse;
}

}  // namespace

OrderParameter::OrderParameter() : data_(std::make_shared<OrderParameter_>()) {}

OrderParameter::OrderParameter(std::uint64_t m, std::uint64_t k) : OrderParameter() { assign(m, k); }

OrderParameter::OrderParameter(std::vector<std::uint64_t> const& permutation) : OrderParameter() {
  assign(permutation);
}

// Rank to permutation through the factorial digits of k (the Lehmer code read
// from the right). Time: O(m^2). Invariant: after round i the last i+1 entries
// are a permutation of 0..i.
void OrderParameter::assign(std::uint64_t m, std::uint64_t k) {
  auto record = std::make_shared<OrderParameter_>();
  record->length = m;
  record->rank = k;
  std::vector<std::uint64_t> digits;
  for (std::uint64_t a = k, b = 1; a != 0; ++b) {
    digits.push_back(a % b);
    a /= b;
  }
  digits.resize(m, 0);  // dropping digits reduces k modulo m!
  auto& p = record->permutation_values;
  p.assign(m, 0);
  for (std::uint64_t i = 0; i < m; ++i) p[m - 1 - i] = digits[i];
  for (std::uint64_t i = 0; i < m; ++i) {
    for (std::uint64_t j = 0; j < i; ++j) {
      if (p[m - 1 - j] >= digits[i]) ++p[m - 1 - j];
    }
  }
  record->inverse_values = inverseOf(p);
  data_ = std::move(record);
}

// Permutation to lexicographic rank: sum over t of (#later smaller values) *
// (m-1-t)!, in unsigned 64-bit arithmetic. Time: O(m^2).
void OrderParameter::assign(std::vector<std::uint64_t> const& permutation) {
  std::uint64_t const m = permutation.size();
  std::vector<bool> seen(m, false);
  for (auto value : permutation) {
    checkIndex(value, m, "OrderParameter: permutation value");
    if (seen[value]) {
      throw std::invalid_argument("OrderParameter: value " + std::to_string(value) +
                                  " occurs twice in the permutation");
    }
    seen[value] = true;
  }
  auto record = std::make_shared<OrderParameter_>();
  record->permutation_values = permutation;
  record->length = m;
  std::uint64_t rank = 0;
  std::uint64_t factorial = 1;  // (m-1-t)!, built from the right
  for (std::uint64_t t = m; t-- > 0;) {
    std::uint64_t smaller = 0;
    for (std::uint64_t s = t + 1; s < m; ++s) smaller += permutation[s] < permutation[t];
    rank += smaller * factorial;
    factorial *= (m - t);
  }
  record->rank = rank;
  record->inverse_values = inverseOf(permutation);
  data_ = std::move(record);
}

std::uint64_t OrderParameter::operator()(std::uint64_t i) const {
  checkIndex(i, data_->length, "OrderParameter::__call__");
  return data_->permutation_values[i];
}

std::uint64_t OrderParameter::inverse(std::uint64_t j) const {
  checkIndex(j, data_->length, "OrderParameter::inverse");
  return data_->inverse_values[j];
}

std::vector<std::uint64_t> const& OrderParameter::permutation() const { return data_->permutation_values; }

std::uint64_t OrderParameter::index() const { return data_->rank; }

std::uint64_t OrderParameter::size() const { return data_->length; }

std::string OrderParameter::stringify() const {
  std::string out = "[";
  for (std::size_t i = 0; i < data_->permutation_values.size(); ++i) {
    if (i) out += ",";
    out += std::to_string(data_->permutation_values[i]);
  }
  return out + "]";
}

// Every non-digit becomes a blank; the blank-separated numbers are read until
// none is left (a number too large for 64 bits ends the reading).
void OrderParameter::parse(std::string const& text) {
  std::string cleaned = text;
  for (char& ch : cleaned) {
    if (ch < '0' || ch > '9') ch = ' ';
  }
  std::istringstream stream(cleaned);
  std::vector<std::uint64_t> values;
  std::uint64_t value = 0;
  while (stream >> value) values.push_back(value);
  assign(values);
}

std::vector<OrderParameter> OrderParameter::adjacencies() const {
  std::vector<OrderParameter> result;
  auto p = data_->permutation_values;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    std::swap(p[i], p[i + 1]);
    result.emplace_back(p);
    std::swap(p[i], p[i + 1]);
  }
  return result;
}

bool OrderParameter::operator==(OrderParameter const& other) const {
  return data_->rank == other.data_->rank && data_->length == other.data_->length;
}

}  // namespace varn

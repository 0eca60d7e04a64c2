#pragma once
// Light views used to hand out slices of storage owned elsewhere.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>

namespace varn {

// Half-open pair of positions [begin_, end_).
template <class I>
class Range {
 public:
  Range() = default;
  Range(I begin, I end) : begin_(begin), end_(end) {}
  I begin() const { return begin_; }
  I end() const { return end_; }
  std::uint64_t size() const { return static_cast<std::uint64_t>(end_ - begin_); }
  decltype(auto) operator[](std::int64_t offset) const { return begin_[offset]; }

 private:
  I begin_{};
  I end_{};
};

// Random-access position over values computed on demand: dereferencing calls
// the function with the current index.
template <class T>
class fun_iterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = T;
  using difference_type = std::int64_t;
  using pointer = void;
  using reference = T;

  fun_iterator() = default;
  fun_iterator(std::function<T(std::int64_t)> function, std::int64_t index)
      : function_(std::move(function)), index_(index) {}

  T operator*() const { return function_(index_); }
  T operator[](std::int64_t offset) const { return function_(index_ + offset); }
  fun_iterator& operator++() { ++index_; return *this; }
  fun_iterator operator++(int) { auto old = *this; ++index_; return old; }
  fun_iterator& operator--() { --index_; return *this; }
  fun_iterator operator--(int) { auto old = *this; --index_; return old; }
  fun_iterator& operator+=(std::int64_t n) { index_ += n; return *this; }
  fun_iterator& operator-=(std::int64_t n) { index_ -= n; return *this; }
  fun_iterator operator+(std::int64_t n) const { return fun_iterator(function_, index_ + n); }
  fun_iterator operator-(std::int64_t n) const { return fun_iterator(function_, index_ - n); }
  std::int64_t operator-(fun_iterator const& other) const { return index_ - other.index_; }
  bool operator==(fun_iterator const& other) const { return index_ == other.index_; }
  std::strong_ordering operator<=>(fun_iterator const& other) const { return index_ <=> other.index_; }
  std::int64_t index() const { return index_; }

 private:
  std::function<T(std::int64_t)> function_;
  std::int64_t index_ = 0;
};

// A copy of a view bundled with a shared reference to the storage it points
// into, so the view stays valid as long as the returned pointer lives.
template <class View>
std::shared_ptr<View> keepingAlive(View view, std::shared_ptr<void const> owner) {
  struct Held {
    std::shared_ptr<void const> owner;
    View view;
  };
  auto held = std::make_shared<Held>(Held{std::move(owner), std::move(view)});
  return std::shared_ptr<View>(held, &held->view);
}

}  // namespace varn

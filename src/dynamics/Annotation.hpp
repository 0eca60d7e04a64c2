#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace varn {

struct Annotation_ {
  std::vector<std::string> annotations_;
};

// An ordered list of short texts describing a Morse set. Copies share one
// record; append and parse change it in place.
class Annotation {
 public:
  using const_iterator = std::vector<std::string>::const_iterator;

  Annotation();

  uint64_t size() const;
  const_iterator begin() const;
  const_iterator end() const;
  // String i; i must be below size() (not checked here, see at()).
  std::string const& operator[](uint64_t i) const;
  // String i, raising std::out_of_range for i >= size().
  std::string const& at(uint64_t i) const;
  void append(std::string const& s);

  // ["FP { 0, 1 }","FC"]: the strings in double quotes, unescaped.
  std::string stringify() const;
  // Replaces the strings by those of a JSON text; returns the receiver.
  Annotation& parse(std::string const& text);
  // {"FP { 0, 1 }", "FC"}
  std::string str() const;

 private:
  std::shared_ptr<Annotation_> data_;
};

std::ostream& operator<<(std::ostream& out, Annotation const& annotation);

}  // namespace varn

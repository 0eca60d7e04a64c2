#include "dynamics/Annotation.hpp"

#include "common/Check.hpp"
#include "common/Json.hpp"

namespace varn {

Annotation::Annotation() : data_(std::make_shared<Annotation_>()) {}

uint64_t Annotation::size() const { return data_->annotations_.size(); }

Annotation::const_iterator Annotation::begin() const { return data_->annotations_.begin(); }

Annotation::const_iterator Annotation::end() const { return data_->annotations_.end(); }

std::string const& Annotation::operator[](uint64_t i) const { return data_->annotations_[i]; }

std::string const& Annotation::at(uint64_t i) const {
  checkIndex(i, size(), "Annotation.__getitem__");
  return data_->annotations_[i];
}

void Annotation::append(std::string const& s) { data_->annotations_.push_back(s); }

std::string Annotation::stringify() const {
  std::string text = "[";
  bool first = true;
  for (auto const& s : data_->annotations_) {
    if (!first) text += ",";
    first = false;
    text += "\"" + s + "\"";
  }
  return text + "]";
}

// Iterating a JSON value yields the elements of an array, the member values
// of an object, nothing for null and the value itself otherwise; each must be
// a string. Strings read before a failing element stay in the record.
Annotation& Annotation::parse(std::string const& text) {
  json::Json value = json::parse(text);
  auto& strings = data_->annotations_;
  strings.clear();
  json::read([&] {
    for (auto& element : value) strings.push_back(element.get<std::string>());
  });
  return *this;
}

std::string Annotation::str() const {
  std::string text = "{";
  bool first = true;
  for (auto const& s : data_->annotations_) {
    if (!first) text += ", ";
    first = false;
    text += "\"" + s + "\"";
  }
  return text + "}";
}

std::ostream& operator<<(std::ostream& out, Annotation const& annotation) { return out << annotation.str(); }

}  // namespace varn

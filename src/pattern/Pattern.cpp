/*
 * Builds, reads and writes patterns: a poset of events, each event's variable, the final label
 * word and the dimension, kept in one shared record. load reads a whole file into a string and
 * hands it to parse, which fills a new record from JSON; stringify writes the same members back in
 * that JSON form.
 */
#include "pattern/Pattern.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/Check.hpp"
#include "common/Json.hpp"

namespace varn {

Pattern::Pattern() : data_(std::make_shared<Pattern_>()) {}

Pattern::Pattern(Poset const& poset, std::vector<std::uint64_t> const& events, std::uint64_t label,
                 std::uint64_t dimension)
    : data_(std::make_shared<Pattern_>(Pattern_{poset, events, label, dimension})) {}

void Pattern::load(std::string const& filename) {
  std::ifstream file(filename);
  if (!file.good()) throw std::runtime_error("Problem loading pattern specification file " + filename);
  std::stringstream text;
  text << file.rdbuf();
  parse(text.str());
}

std::uint64_t Pattern::label() const { return data_->label_; }
std::uint64_t Pattern::dimension() const { return data_->dimension_; }
Poset Pattern::poset() const { return data_->poset_; }

std::uint64_t Pattern::event(std::uint64_t e) const {
  checkIndex(e, data_->events_.size(), "Pattern.event");
  return data_->events_[e];
}

std::string Pattern::stringify() const {
  std::string text = "{\"poset\":" + data_->poset_.stringify() + ",\"events\":[";
  for (std::size_t e = 0; e < data_->events_.size(); ++e) {
    if (e) text += ",";
    text += std::to_string(data_->events_[e]);
  }
  text += "],\"label\":" + std::to_string(data_->label_) + ",\"dimension\":" + std::to_string(data_->dimension_) + "}";
  return text;
}

void Pattern::parse(std::string const& text) {
  // Copies of this handle made before the call keep the old record; only this handle sees the new
  // one.
  data_ = std::make_shared<Pattern_>();
  Pattern_& record = *data_;
  json::Json value = json::parse(text);
  // Non-const subscripts: a missing member reads as null.
  std::string const posetText = json::read([&] { return json::dump(value["poset"]); });
  record.poset_.parse(posetText);
  json::read([&] {
    // A poset that fails to parse leaves events, label and dimension unset; a failed event read
    // stops the list partway.
    for (auto const& event : value["events"]) record.events_.push_back(json::toUnsigned(event));
    record.label_ = json::toUnsigned(value["label"]);
    record.dimension_ = json::toUnsigned(value["dimension"]);
  });
}

}  // namespace varn

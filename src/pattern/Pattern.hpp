#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graph/Poset.hpp"

namespace varn {

// A partial order of extremum events with the label word of the final state.
struct Pattern_ {
  Poset poset_;                       // vertex e is event e
  std::vector<std::uint64_t> events_;  // events_[e]: the variable of event e
  std::uint64_t label_ = 0;            // label word after all events
  std::uint64_t dimension_ = 0;        // number of variables
};

// Pattern handle: copies share the record; the constructor from parts, parse
// and load install a fresh one.
class Pattern {
 public:
  Pattern();
  Pattern(Poset const& poset, std::vector<std::uint64_t> const& events, std::uint64_t label,
          std::uint64_t dimension);

  // Reads the file and parses its text; an unreadable file leaves the receiver unchanged.
  void load(std::string const& filename);

  std::uint64_t label() const;
  std::uint64_t dimension() const;
  Poset poset() const;
  // Events at or above the number of events throw std::out_of_range.
  std::uint64_t event(std::uint64_t e) const;
  std::uint64_t events() const { return data_->events_.size(); }

  // {"poset":<Hasse diagram>,"events":[...],"label":L,"dimension":d}
  std::string stringify() const;
  // Installs a fresh record first, so a failed read leaves what was read so far.
  void parse(std::string const& text);

 private:
  std::shared_ptr<Pattern_> data_;
};

}  // namespace varn

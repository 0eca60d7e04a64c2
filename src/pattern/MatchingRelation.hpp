#pragma once

#include <cstdint>
#include <string>

namespace varn {

// The dimension under which label words are shown; the matching rule itself
// is applied by MatchingGraph and the match queries.
class MatchingRelation {
 public:
  MatchingRelation() = default;
  explicit MatchingRelation(std::uint64_t dimension) : dimension_(dimension) {}
  void assign(std::uint64_t dimension) { dimension_ = dimension; }
  std::uint64_t dimension() const { return dimension_; }
  std::string vertex_labelstring(std::uint64_t label) const;
  std::string edge_labelstring(std::uint64_t label) const;

  // The vertex match: every bit of the search label is permitted by the pattern label.
  static bool matches(std::uint64_t searchLabel, std::uint64_t patternLabel) {
    return (searchLabel & patternLabel) == searchLabel;
  }

 private:
  std::uint64_t dimension_ = 0;
};

}  // namespace varn

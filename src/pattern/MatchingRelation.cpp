/*
 * Shows label words at the stored dimension through the shared writers; the default dimension 0
 * gives empty strings.
 */
#include "pattern/MatchingRelation.hpp"

#include "pattern/LabelWord.hpp"

namespace varn {

std::string MatchingRelation::vertex_labelstring(std::uint64_t label) const {
  return vertexLabelString(label, dimension_);
}

std::string MatchingRelation::edge_labelstring(std::uint64_t label) const {
  return edgeLabelString(label, dimension_);
}

}  // namespace varn

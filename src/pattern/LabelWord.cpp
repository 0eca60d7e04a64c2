/*
 * Writes a label word as d characters, reading bit k and bit k + d for variable k.
 */
#include "pattern/LabelWord.hpp"

namespace varn {

std::string vertexLabelString(std::uint64_t label, std::uint64_t d) {
  std::string text(d, '*');
  for (std::uint64_t k = 0; k < d; ++k) {
    if (label & labelBit(k)) {
      text[k] = 'D';
    } else if (label & labelBit(k + d)) {
      text[k] = 'I';
    }
  }
  return text;
}

std::string edgeLabelString(std::uint64_t label, std::uint64_t d) {
  std::string text(d, '-');
  for (std::uint64_t k = 0; k < d; ++k) {
    bool const decreasing = label & labelBit(k);
    bool const increasing = label & labelBit(k + d);
    // Both bits give '*'; neither keeps the '-' the string starts with.
    if (decreasing && increasing) {
      text[k] = '*';
    } else if (decreasing) {
      text[k] = 'M';
    } else if (increasing) {
      text[k] = 'm';
    }
  }
  return text;
}

}  // namespace varn

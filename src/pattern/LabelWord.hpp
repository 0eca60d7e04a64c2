#pragma once
// Label words: bit v is the "D" (decreasing) bit of variable v, bit v + d its
// "I" (increasing) bit. The one place that writes their two text forms and
// builds their masks; every class of the pattern subsystem uses these.

#include <cstdint>
#include <string>

namespace varn {

// The word with bit k set; 0 for k >= 64, so dimensions above 32 never shift
// past the word (such bits read as unset).
inline std::uint64_t labelBit(std::uint64_t k) { return k < 64 ? std::uint64_t{1} << k : 0; }

// Bits v and v + d: both directions of variable v.
inline std::uint64_t variableMask(std::uint64_t v, std::uint64_t d) { return labelBit(v) | labelBit(v + d); }

// d characters: "D" if the D bit is set, else "I" if the I bit is, else "*".
std::string vertexLabelString(std::uint64_t label, std::uint64_t d);

// d characters: "-" neither bit, "M" D bit only, "m" I bit only, "*" both.
std::string edgeLabelString(std::uint64_t label, std::uint64_t d);

}  // namespace varn

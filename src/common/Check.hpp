#pragma once
// One range check for every argument the library validates.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace varn {

// Throws std::out_of_range (Python IndexError) naming the method and the value
// unless value < bound.
inline void checkIndex(std::uint64_t value, std::uint64_t bound, char const* method) {
  if (value >= bound) {
    throw std::out_of_range(std::string(method) + ": index " + std::to_string(value) +
                            " out of range (size " + std::to_string(bound) + ")");
  }
}

}  // namespace varn

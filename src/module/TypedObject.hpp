#pragma once

#include <string>

namespace varn {

// Polymorphic base of DomainGraph and MorseDecomposition, so that one
// parameter can accept either; type() names the concrete class.
class TypedObject {
 public:
  virtual ~TypedObject() = default;
  virtual std::string type() const = 0;
};

}  // namespace varn

#pragma once

#include <cctype>

namespace varn::bindings {

inline constexpr char const compiledVersion[] = "3.12";

// The interpreter's version text must begin with "3.12" not followed by a
// digit: "3.12.4 (main, ...)" passes, "3.120" and "3.11.9" do not.
inline bool versionMatches(char const* version) {
  for (int i = 0; i < 4; ++i) {
    if (version[i] != compiledVersion[i]) return false;
  }
  return !std::isdigit(static_cast<unsigned char>(version[4]));
}

}  // namespace varn::bindings

#pragma once
// The one door through which every JSON text is read.
//
// nlohmann json 3 throws exceptions of its own types; the rest of varn (and
// Python, through the binding layer) expects the standard ones:
//   parse errors      -> std::invalid_argument ("parse error - unexpected '...'")
//   type errors       -> std::domain_error     ("cannot use operator[] with array", ...)
//   missing values    -> std::out_of_range
// Wrap every read of a parsed value in json::read so that conversions and
// subscripts are translated too, not only the parse itself.
//
// Note: never subscript a *const* json object with a missing key (that is an
// assertion in the library); subscript a non-const value, which reads null.

#include <nlohmann/json.hpp>
#include <cstdint>
#include <string>
#include <utility>

namespace varn::json {

using Json = nlohmann::json;

// Throws the standard exception that corresponds to a library exception.
[[noreturn]] void rethrowStandard(nlohmann::json::exception const& error);
// The same, with the text being parsed, to name the offending token.
[[noreturn]] void rethrowStandard(nlohmann::json::exception const& error, std::string const* text);

// Runs f (which reads JSON values) and translates the library's exceptions.
template <class F>
decltype(auto) read(F&& f) {
  try {
    return std::forward<F>(f)();
  } catch (nlohmann::json::exception const& error) {
    rethrowStandard(error);
  }
}

// Parses a whole text as one JSON value.
Json parse(std::string const& text);

// The library's conversion of a number to an unsigned 64-bit integer (floats
// are truncated, negative integers wrap), except that a float whose truncation
// has no such value is refused with std::domain_error instead of being
// converted (undefined behaviour). Call inside json::read.
std::uint64_t toUnsigned(Json const& value);

// Compact text of a value (no blanks), as nested values are handed on.
std::string dump(Json const& value);

}  // namespace varn::json

#include "common/Json.hpp"

#include <stdexcept>

namespace varn::json {
namespace {

// The library prefixes each message with "[json.exception.<kind>.<id>] ".
std::string withoutPrefix(std::string const& message) {
  if (message.rfind("[json.exception.", 0) == 0) {
    auto close = message.find("] ");
    if (close != std::string::npos) return message.substr(close + 2);
  }
  return message;
}

// The offending token of a parse error: "last read: 'tru'" or "unexpected '}'"
// in the library's message, else the character at the error position; empty
// at the end of the input. The message becomes "parse error - unexpected 'tru'".
std::string parseMessage(nlohmann::json::parse_error const& error, std::string const* text) {
  std::string const message = error.what();
  std::string token;
  for (auto const* marker : {"last read: '", "unexpected '"}) {
    auto at = message.find(marker);
    if (at == std::string::npos) continue;
    auto begin = at + std::char_traits<char>::length(marker);
    auto end = message.find('\'', begin);
    if (end != std::string::npos) token = message.substr(begin, end - begin);
    break;
  }
  if (token.empty() && text && message.find("end of input") == std::string::npos && error.byte >= 1 &&
      error.byte <= text->size()) {
    token = text->substr(error.byte - 1, 1);
  }
  return "parse error - unexpected '" + token + "'";
}

// "cannot use operator[] with a numeric argument with object" loses the
// middle words: "cannot use operator[] with object".
std::string typeMessage(std::string message) {
  for (auto const* infix : {"a numeric argument with ", "a string argument with "}) {
    auto at = message.find(infix);
    if (at != std::string::npos) message.erase(at, std::string(infix).size());
  }
  return message;
}

}  // namespace

std::uint64_t toUnsigned(Json const& value) {
  if (value.is_number_float()) {
    double const number = value.get<double>();
    // Truncation toward zero lands in [0, 2^64) exactly for (-1, 2^64); NaN fails both.
    if (!(number > -1.0 && number < 18446744073709551616.0)) {
      throw std::domain_error("number " + value.dump() + " is out of range of an unsigned 64-bit integer");
    }
  }
  return value.get<std::uint64_t>();
}

void rethrowStandard(nlohmann::json::exception const& error) { rethrowStandard(error, nullptr); }

void rethrowStandard(nlohmann::json::exception const& error, std::string const* text) {
  std::string message = withoutPrefix(error.what());
  if (auto const* parseError = dynamic_cast<nlohmann::json::parse_error const*>(&error)) {
    throw std::invalid_argument(parseMessage(*parseError, text));
  }
  if (dynamic_cast<nlohmann::json::type_error const*>(&error)) throw std::domain_error(typeMessage(message));
  if (dynamic_cast<nlohmann::json::out_of_range const*>(&error)) throw std::out_of_range(message);
  if (dynamic_cast<nlohmann::json::invalid_iterator const*>(&error)) throw std::domain_error(message);
  throw std::runtime_error(message);
}

Json parse(std::string const& text) {
  try {
    return Json::parse(text);
  } catch (nlohmann::json::exception const& error) {
    rethrowStandard(error, &text);
  }
}

std::string dump(Json const& value) { return value.dump(); }

}  // namespace varn::json

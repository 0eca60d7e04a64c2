#include "parameter/LogicParameter.hpp"

#include "common/Check.hpp"

#include <sstream>
#include <stdexcept>

namespace varn {

unsigned LogicParameter::digitValue(char ch) {
  int const fromZero = static_cast<std::int8_t>(static_cast<unsigned char>(ch) - '0');
  unsigned const value = fromZero < 10 ? static_cast<unsigned>(static_cast<unsigned char>(ch) - '0')
                                       : static_cast<unsigned>(static_cast<unsigned char>(ch) - 55);
  return value & 0xFU;
}

LogicParameter::LogicParameter() : data_(std::make_shared<LogicParameter_>()) {}

LogicParameter::LogicParameter(std::uint64_t n, std::uint64_t m, std::string const& hex) : LogicParameter() {
  assign(n, m, hex);
}

// Reads the code from its last digit to its first, four table bits a digit,
// then cuts or pads the table to 2^n * m bits. Time: O(L + 2^n m).
void LogicParameter::assign(std::uint64_t n, std::uint64_t m, std::string const& hex) {
  if (m != 0 && (n >= 64 || (std::uint64_t{1} << n) > UINT64_MAX / m)) {
    throw std::length_error("LogicParameter: a table of 2^" + std::to_string(n) + " x " + std::to_string(m) +
                            " bits is too large");
  }
  auto record = std::make_shared<LogicParameter_>();
  record->hex_code = hex;
  record->input_count = n;
  record->output_count = m;
  std::uint64_t const bits = m == 0 ? 0 : (std::uint64_t{1} << n) * m;
  record->table.reserve(std::min<std::uint64_t>(bits, 4 * hex.size()));
  for (auto ch = hex.rbegin(); ch != hex.rend() && record->table.size() < bits; ++ch) {
    unsigned const v = digitValue(*ch);
    for (int b = 0; b < 4; ++b) record->table.push_back(((v >> b) & 1U) != 0);
  }
  record->table.resize(bits, false);
  data_ = std::move(record);
}

bool LogicParameter::operator()(std::vector<bool> const& input_combination, std::uint64_t bin) const {
  // Flags beyond the inputs make the combination >= 2^n.
  std::uint64_t c = 0;
  for (std::size_t i = 0; i < input_combination.size(); ++i) {
    if (!input_combination[i]) continue;
    if (i >= data_->input_count) {
      throw std::out_of_range("LogicParameter::__call__: input " + std::to_string(i) +
                              " is on, but the logic has " + std::to_string(data_->input_count) + " inputs");
    }
    c |= std::uint64_t{1} << i;
  }
  return (*this)(c, bin);
}

bool LogicParameter::operator()(std::uint64_t input_combination, std::uint64_t bin) const {
  auto const& d = *data_;
  checkIndex(input_combination, d.output_count == 0 ? 0 : d.table.size() / d.output_count,
             "LogicParameter::__call__");
  checkIndex(bin, d.output_count, "LogicParameter::__call__");
  return d.table[d.output_count * input_combination + bin];
}

std::uint64_t LogicParameter::bin(std::uint64_t input_combination) const {
  auto const& d = *data_;
  std::uint64_t const m = d.output_count;
  // With m = 0 there is no table; the combination is still checked against 2^n.
  std::uint64_t const combinations = d.input_count >= 64 ? UINT64_MAX : std::uint64_t{1} << d.input_count;
  checkIndex(input_combination, combinations, "LogicParameter::bin");
  std::uint64_t count = 0;
  while (count < m && d.table[m * input_combination + count]) ++count;
  return count;
}

std::string LogicParameter::stringify() const {
  return "[" + std::to_string(data_->input_count) + "," + std::to_string(data_->output_count) + ",\"" +
         data_->hex_code + "\"]";
}

// Everything but '0'..'9' and 'A'..'F' becomes a blank; then n, m and the code
// are read as blank-separated words (a failed read leaves 0 or the empty text).
void LogicParameter::parse(std::string const& text) {
  std::string cleaned = text;
  for (char& ch : cleaned) {
    bool const keep = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
    if (!keep) ch = ' ';
  }
  std::istringstream stream(cleaned);
  std::uint64_t n = 0;
  std::uint64_t m = 0;
  std::string word;
  stream >> n >> m >> word;
  assign(n, m, word);
}

std::string const& LogicParameter::hex() const { return data_->hex_code; }

// Every code at Hamming distance one, flipping bits from the most significant
// bit of the first digit to the least of the last. Time: O(L^2).
std::vector<LogicParameter> LogicParameter::adjacencies() const {
  static constexpr char digits[] = "0123456789ABCDEF";
  auto const& d = *data_;
  std::vector<LogicParameter> result;
  result.reserve(4 * d.hex_code.size());
  std::string code(d.hex_code.size(), '0');
  for (std::size_t i = 0; i < code.size(); ++i) code[i] = digits[digitValue(d.hex_code[i])];
  for (std::size_t i = 0; i < code.size(); ++i) {
    unsigned const v = digitValue(code[i]);
    for (int b = 3; b >= 0; --b) {
      std::string neighbour = code;
      neighbour[i] = digits[v ^ (1U << b)];
      result.emplace_back(d.input_count, d.output_count, neighbour);
    }
  }
  return result;
}

std::uint64_t LogicParameter::numInputs() const { return data_->input_count; }

std::uint64_t LogicParameter::numOutputs() const { return data_->output_count; }

bool LogicParameter::operator==(LogicParameter const& other) const {
  return data_->hex_code == other.data_->hex_code && data_->input_count == other.data_->input_count &&
         data_->output_count == other.data_->output_count;
}

}  // namespace varn

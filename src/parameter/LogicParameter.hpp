#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varn {

// Truth table of one node: bit m*c + b says whether the target lies above
// threshold b under input combination c (bit i of c = input i on).
struct LogicParameter_ {
  std::string hex_code;  // exactly as passed to assign
  std::vector<bool> table;
  std::uint64_t input_count = 0;
  std::uint64_t output_count = 0;
};

// The logic of one node, named by a hexadecimal code. A handle: copies share
// one record; assign installs a fresh one.
class LogicParameter {
 public:
  LogicParameter();
  LogicParameter(std::uint64_t n, std::uint64_t m, std::string const& hex);
  // Throws std::length_error when 2^n * m does not fit in 64 bits.
  void assign(std::uint64_t n, std::uint64_t m, std::string const& hex);

  // table[m*c + bin], c built from the flags (flag i = input i on).
  // Combinations >= 2^n and bins >= m throw std::out_of_range.
  bool operator()(std::vector<bool> const& input_combination, std::uint64_t bin) const;
  bool operator()(std::uint64_t input_combination, std::uint64_t bin) const;
  // Number of leading true bits among the m bits of combination c.
  std::uint64_t bin(std::uint64_t input_combination) const;

  std::string stringify() const;  // [n,m,"HEX"]
  void parse(std::string const& text);
  std::string const& hex() const;
  std::vector<LogicParameter> adjacencies() const;
  // The value of one code character: only its low four bits count, so no
  // character is rejected ('a'..'f' read like 'A'..'F').
  static unsigned digitValue(char ch);
  std::uint64_t numInputs() const;
  std::uint64_t numOutputs() const;

  // Equal codes (as texts), equal n, equal m.
  bool operator==(LogicParameter const& other) const;

 private:
  std::shared_ptr<LogicParameter_> data_;
};

}  // namespace varn

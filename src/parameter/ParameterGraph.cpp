#include "parameter/ParameterGraph.hpp"

#include "common/Check.hpp"
#include "parameter/Configuration.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace varn {
namespace {

// The lines of a logic resource file, without their LF or CR LF ends; a final
// newline does not make an empty last line.
std::vector<std::string> readCodes(std::string const& filename) {
  std::ifstream file(filename, std::ios::binary);
  std::error_code ignored;
  if (!file || std::filesystem::is_directory(filename, ignored)) {
    throw std::runtime_error("Error: Could not find logic resource " + filename + ".\n");
  }
  std::string contents;
  file.seekg(0, std::ios::end);
  auto const length = file.tellg();
  if (length > 0) {
    contents.resize(static_cast<std::size_t>(length));
    file.seekg(0, std::ios::beg);
    file.read(contents.data(), length);
    contents.resize(static_cast<std::size_t>(file.gcount()));
  }
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < contents.size()) {
    auto end = contents.find('\n', begin);
    if (end == std::string::npos) end = contents.size();
    std::size_t stop = end;
    if (stop > begin && contents[stop - 1] == '\r') --stop;
    lines.emplace_back(contents, begin, stop - begin);
    begin = end + 1;
  }
  return lines;
}

// filePosition[H]: the place of the node's H-th input in its file, where the
// r repressing inputs come first and the activating ones after them, each
// group in the node's own order.
std::vector<std::uint64_t> filePositions(Network const& network, std::uint64_t node) {
  auto const& inputs = network.inputs(node);
  std::uint64_t repressing = 0;
  for (auto s : inputs) repressing += network.interaction(s, node) ? 0 : 1;
  std::vector<std::uint64_t> positions;
  positions.reserve(inputs.size());
  std::uint64_t nextRepressing = 0;
  std::uint64_t nextActivating = repressing;
  for (auto s : inputs) positions.push_back(network.interaction(s, node) ? nextActivating++ : nextRepressing++);
  return positions;
}

// Rewrites a code from file input order to the node's input order: bit c of
// the result is bit c' of the line, c' holding bit filePosition[H] where c
// holds bit H. Bits above the 2^n table bits stay where they are, and the
// result has as many (upper-case) digits as the line.
// Time: O(2^n n + L) for n inputs and L digits.
std::string toInputOrder(std::string const& line, std::vector<std::uint64_t> const& filePosition) {
  static constexpr char digits[] = "0123456789ABCDEF";
  if (filePosition.size() >= 64) throw std::length_error("ParameterGraph: a node has 64 or more inputs");
  std::uint64_t const bitCount = 4 * line.size();
  auto lineBit = [&](std::uint64_t k) {
    return k < bitCount && ((LogicParameter::digitValue(line[line.size() - 1 - k / 4]) >> (k % 4)) & 1U) != 0;
  };
  std::vector<bool> bits(bitCount);
  std::uint64_t const table = std::uint64_t{1} << filePosition.size();
  for (std::uint64_t k = 0; k < bitCount; ++k) {
    if (k >= table) {
      bits[k] = lineBit(k);
      continue;
    }
    std::uint64_t fileCombination = 0;
    for (std::uint64_t h = 0; h < filePosition.size(); ++h) {
      if ((k >> h) & 1U) fileCombination |= std::uint64_t{1} << filePosition[h];
    }
    bits[k] = lineBit(fileCombination);
  }
  std::string code(line.size(), '0');
  for (std::uint64_t d = 0; d < line.size(); ++d) {
    unsigned v = 0;
    for (unsigned b = 0; b < 4; ++b) v |= (bits[4 * d + b] ? 1U : 0U) << b;
    code[line.size() - 1 - d] = digits[v];
  }
  return code;
}

// a * b, or std::overflow_error when the product leaves 64 bits.
std::uint64_t countProduct(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    throw std::overflow_error("ParameterGraph: the number of parameters of this network exceeds 2^64 - 1");
  }
  return product;
}

}  // namespace

ParameterGraph::ParameterGraph() : data_(std::make_shared<ParameterGraph_>()) {}

ParameterGraph::ParameterGraph(Network const& network) : ParameterGraph() { assign(network); }

// Reads one logic file per node, rewrites the codes of nodes whose inputs are
// not listed repressors first, and sets up the mixed-radix weights.
// Time: O(total file size), plus O(2^n n) per code of a reordered node.
void ParameterGraph::assign(Network const& network) {
  std::string const folder = configuration()->get_path() + "/logic";
  auto record = std::make_shared<ParameterGraph_>();
  record->network = network;
  record->reorderings = 1;
  record->fixedordersize = 1;
  std::uint64_t const n = network.size();
  bool anyEmpty = false;
  for (std::uint64_t d = 0; d < n; ++d) {
    std::uint64_t const inputs = network.inputs(d).size();
    record->order_counts.push_back(1);
    record->order_parameters.emplace_back(1);
    std::uint64_t activating = 0;
    for (auto s : network.inputs(d)) activating += network.interaction(s, d) ? 1 : 0;
    std::string const filename = folder + "/" + std::to_string(inputs) + "_1_" + std::to_string(inputs - activating) +
                                 "n_" + std::to_string(activating) + "p" + (network.essential(d) ? "_E" : "") +
                                 ".dat";
    std::vector<std::string> codes = readCodes(filename);
    auto const positions = filePositions(network, d);
    bool inFileOrder = true;
    for (std::uint64_t h = 0; h < positions.size(); ++h) inFileOrder = inFileOrder && positions[h] == h;
    if (!inFileOrder) {
      for (auto& code : codes) code = toInputOrder(code, positions);
    }
    std::unordered_map<std::string, std::uint64_t> where;
    where.reserve(codes.size());
    for (std::uint64_t k = 0; k < codes.size(); ++k) where[codes[k]] = k;
    record->logic_counts.push_back(codes.size());
    record->logic_parameters.emplace_back(codes.size());
    anyEmpty = anyEmpty || codes.empty();
    record->logic_codes.push_back(std::move(codes));
    record->logic_code_positions.push_back(std::move(where));
  }
  // An empty file makes the product zero whatever the other counts are.
  if (anyEmpty) {
    record->fixedordersize = 0;
  } else {
    for (auto count : record->logic_counts) record->fixedordersize = countProduct(record->fixedordersize, count);
  }
  for (auto count : record->order_counts) record->reorderings = countProduct(record->reorderings, count);
  record->parameter_count = countProduct(record->reorderings, record->fixedordersize);
  record->logic_weights.assign(n, 1);
  record->order_weights.assign(n, 1);
  for (std::uint64_t d = 1; d < n; ++d) {
    // Cannot overflow: each weight divides a product checked above (or the
    // graph is empty and its weights are never used).
    record->logic_weights[d] = record->logic_weights[d - 1] * record->logic_counts[d - 1];
    record->order_weights[d] = record->order_weights[d - 1] * record->order_counts[d - 1];
  }
  data_ = std::move(record);
}

std::uint64_t ParameterGraph::size() const { return data_->parameter_count; }

std::uint64_t ParameterGraph::dimension() const { return data_->network.size(); }

std::uint64_t ParameterGraph::logicsize(std::uint64_t node) const {
  checkIndex(node, data_->logic_counts.size(), "ParameterGraph::logicsize");
  return data_->logic_counts[node];
}

std::uint64_t ParameterGraph::ordersize(std::uint64_t node) const {
  checkIndex(node, data_->order_counts.size(), "ParameterGraph::ordersize");
  return data_->order_counts[node];
}

std::vector<std::string> const& ParameterGraph::factorgraph(std::uint64_t node) const {
  checkIndex(node, data_->logic_codes.size(), "ParameterGraph::factorgraph");
  return data_->logic_codes[node];
}

// Mixed-radix decoding: logic digits (node 0 least significant) from
// index mod fixedordersize, order digits from index div fixedordersize.
// Time: O(N) digits; a logic table is built the first time its code is used.
Parameter ParameterGraph::parameter(std::uint64_t index) const {
  auto& g = *data_;
  if (index >= g.parameter_count) throw std::runtime_error("ParameterGraph::parameter Index out of bounds");
  std::uint64_t const n = g.network.size();
  std::vector<LogicParameter> logic;
  std::vector<OrderParameter> order;
  logic.reserve(n);
  order.reserve(n);
  std::uint64_t logicRest = index % g.fixedordersize;
  std::uint64_t orderRest = index / g.fixedordersize;
  for (std::uint64_t d = 0; d < n; ++d) {
    std::uint64_t const digit = logicRest % g.logic_counts[d];
    logicRest /= g.logic_counts[d];
    auto& cached = g.logic_parameters[d][digit];
    if (!cached) cached.emplace(g.network.inputs(d).size(), 1, g.logic_codes[d][digit]);
    logic.push_back(*cached);
  }
  for (std::uint64_t d = 0; d < n; ++d) {
    std::uint64_t const digit = orderRest % g.order_counts[d];
    orderRest /= g.order_counts[d];
    auto& cached = g.order_parameters[d][digit];
    if (!cached) cached.emplace(1, digit);
    order.push_back(*cached);
  }
  return Parameter(std::move(logic), std::move(order), g.network);
}

// The number of a parameter: one hash lookup of each node's code text. A
// parameter with another number of nodes, a code missing from a node's file
// or an order digit past the node's order count is not in the graph.
// Time: O(N) lookups.
std::uint64_t ParameterGraph::index(Parameter const& parameter) const {
  auto const& g = *data_;
  std::uint64_t const n = g.network.size();
  auto const& logic = parameter.logic();
  auto const& order = parameter.order();
  if (logic.size() != n || order.size() != n) return notFound;
  std::uint64_t logicNumber = 0;
  std::uint64_t orderNumber = 0;
  for (std::uint64_t d = 0; d < n; ++d) {
    auto found = g.logic_code_positions[d].find(logic[d].hex());
    if (found == g.logic_code_positions[d].end()) return notFound;
    logicNumber += found->second * g.logic_weights[d];
  }
  for (std::uint64_t d = 0; d < n; ++d) {
    std::uint64_t const digit = order[d].index();
    if (digit >= g.order_counts[d]) return notFound;
    orderNumber += digit * g.order_weights[d];
  }
  std::uint64_t const result = logicNumber + orderNumber * g.fixedordersize;
  return result < g.parameter_count ? result : notFound;
}

// Parameters that differ from index at one node: in its order (one adjacent
// swap) unless type is "fixedorder", or in its logic (one flipped code bit,
// kept when the node's file holds the new code). A logic neighbour's number
// differs from index only in the node's digit.
// Time: O(N (L + 4L) ) for codes of L digits, plus the order neighbours.
std::vector<std::uint64_t> ParameterGraph::adjacencies(std::uint64_t index, std::string const& type) const {
  std::string const kind = type.empty() ? "pre" : type;
  if (kind != "pre" && kind != "fixedorder" && kind != "codim1") throw std::runtime_error("Invalid adjacency type!");
  auto const& g = *data_;
  Parameter const p = parameter(index);
  std::uint64_t const n = g.network.size();
  std::vector<LogicParameter> logic = p.logic();
  std::vector<OrderParameter> order = p.order();
  std::vector<std::uint64_t> result;
  if (kind != "fixedorder") {
    for (std::uint64_t d = 0; d < n; ++d) {
      OrderParameter const own = order[d];
      for (auto const& candidate : own.adjacencies()) {
        if (kind == "codim1") {
          // Keep a swap of thresholds k1 < k2 only when no combination of the
          // node's inputs tells the two apart.
          auto const& a = own.permutation();
          auto const& b = candidate.permutation();
          std::vector<std::uint64_t> differ;
          for (std::uint64_t k = 0; k < a.size(); ++k) {
            if (a[k] != b[k]) differ.push_back(k);
          }
          if (differ.size() != 2) throw std::runtime_error("Invalid adjacent order!");
          bool same = true;
          std::uint64_t const combinations = std::uint64_t{1} << logic[d].numInputs();
          for (std::uint64_t t = 0; same && t < combinations; ++t) {
            same = logic[d](t, differ[0]) == logic[d](t, differ[1]);
          }
          if (!same) continue;
        }
        order[d] = candidate;
        std::uint64_t const number = this->index(Parameter(logic, order, g.network));
        if (number != notFound) result.push_back(number);
        order[d] = own;
      }
    }
  }
  std::uint64_t rest = index % g.fixedordersize;
  for (std::uint64_t d = 0; d < n; ++d) {
    std::uint64_t const digit = rest % g.logic_counts[d];
    rest /= g.logic_counts[d];
    std::uint64_t const base = index - digit * g.logic_weights[d];
    for (auto const& candidate : logic[d].adjacencies()) {
      auto found = g.logic_code_positions[d].find(candidate.hex());
      if (found != g.logic_code_positions[d].end()) result.push_back(base + found->second * g.logic_weights[d]);
    }
  }
  std::sort(result.begin(), result.end());
  return result;
}

Network const& ParameterGraph::network() const { return data_->network; }

std::uint64_t ParameterGraph::fixedordersize() const { return data_->fixedordersize; }

std::uint64_t ParameterGraph::reorderings() const { return data_->reorderings; }

std::string ParameterGraph::str() const {
  return "(ParameterGraph: " + std::to_string(size()) + " parameters, " + std::to_string(dimension()) + " nodes)";
}

}  // namespace varn

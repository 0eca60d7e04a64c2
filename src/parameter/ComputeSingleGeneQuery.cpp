#include "parameter/ComputeSingleGeneQuery.hpp"

#include "common/Check.hpp"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace varn {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of a logic code, read as std::stoull(code, nullptr, 16) reads it,
// but independent of the process locale: leading blanks skipped, an optional
// '+' or '-', an optional "0x"/"0X" prefix (taken only when a hexadecimal
// digit follows it), then the longest run of hexadecimal digits; whatever
// follows is ignored. As in the standard conversion, '-' negates the value
// modulo 2^64. No digit: std::invalid_argument "invalid stoull argument"; a
// value of more than 64 bits: std::out_of_range "stoull argument out of range".
std::uint64_t hexCodeValue(std::string const& code) {
  std::size_t i = 0;
  while (i < code.size() && isBlank(code[i])) ++i;
  bool negative = false;
  if (i < code.size() && (code[i] == '+' || code[i] == '-')) {
    negative = code[i] == '-';
    ++i;
  }
  if (i + 2 < code.size() && code[i] == '0' && (code[i + 1] == 'x' || code[i + 1] == 'X') &&
      hexDigit(code[i + 2]) >= 0) {
    i += 2;
  }
  if (i >= code.size() || hexDigit(code[i]) < 0) throw std::invalid_argument("invalid stoull argument");
  std::uint64_t value = 0;
  for (; i < code.size() && hexDigit(code[i]) >= 0; ++i) {
    if (value >> 60 != 0) throw std::out_of_range("stoull argument out of range");
    value = (value << 4) | static_cast<std::uint64_t>(hexDigit(code[i]));
  }
  return negative ? std::uint64_t{0} - value : value;
}

}  // namespace

// Edges of the single-bit growth order: (u, v) for every pair of codes with
// value(v) = value(u) plus one bit that value(u) lacks, u ascending and, for
// one u, v ascending; then (m - 1, m) to the extra final vertex.
// Time: O(m * 64 + E log E) through a table from value to vertices, instead of
// comparing all m^2 pairs (logic files of six inputs hold 10^5 to 10^7 codes).
// Invariant: every code is read in file order before any edge is formed, so a
// code that cannot be read fails before anything else, as a pairwise scan in
// file order would.
ComputeSingleGeneQuery::ComputeSingleGeneQuery(Network const& network_, std::string const& gene, Labeller labeller_)
    : network(network_), parameter_graph(network_) {
  if (!labeller_) throw std::invalid_argument("ComputeSingleGeneQuery: the labeller is empty");
  dimension = parameter_graph.dimension();
  digit_sizes.reserve(2 * dimension);
  for (std::uint64_t d = 0; d < dimension; ++d) digit_sizes.push_back(parameter_graph.logicsize(d));
  for (std::uint64_t d = 0; d < dimension; ++d) digit_sizes.push_back(parameter_graph.ordersize(d));
  digit_weights.assign(2 * dimension, 1);
  // Wraps only past a zero count (a node with an empty file), where the graph
  // has no parameters and every index is refused.
  for (std::uint64_t i = 1; i < 2 * dimension; ++i) digit_weights[i] = digit_weights[i - 1] * digit_sizes[i - 1];

  gene_name = gene;
  gene_index = network.index(gene);
  gene_parameter_count = digit_sizes[gene_index];
  // The extra final vertex hangs on vertex m - 1 and the reduced count divides
  // by m: a gene without codes has no automaton to offer.
  if (gene_parameter_count == 0) {
    throw std::invalid_argument("ComputeSingleGeneQuery: gene " + gene + " has no logic codes (its logic file is empty)");
  }
  reduced_parameter_count = parameter_graph.size() / gene_parameter_count;
  gene_codes = parameter_graph.factorgraph(gene_index);
  labeller = std::move(labeller_);

  std::uint64_t const m = gene_parameter_count;
  std::vector<std::uint64_t> values;
  values.reserve(m);
  for (auto const& code : gene_codes) values.push_back(hexCodeValue(code));
  std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> byValue;  // vertices ascending
  byValue.reserve(m);
  for (std::uint64_t v = 0; v < m; ++v) byValue[values[v]].push_back(v);

  vertices.reserve(m + 1);
  std::vector<std::uint64_t> targets;
  for (std::uint64_t u = 0; u < m; ++u) {
    vertices.push_back(u);
    targets.clear();
    for (unsigned bit = 0; bit < 64; ++bit) {
      std::uint64_t const mask = std::uint64_t{1} << bit;
      if ((values[u] & mask) != 0) continue;
      auto found = byValue.find(values[u] | mask);
      if (found != byValue.end()) targets.insert(targets.end(), found->second.begin(), found->second.end());
    }
    std::sort(targets.begin(), targets.end());
    for (auto v : targets) edges.emplace_back(u, v);
  }
  vertices.push_back(m);
  edges.emplace_back(m - 1, m);
}

std::uint64_t ComputeSingleGeneQuery::geneWeight() const { return digit_weights[gene_index]; }

// For the last node this is the weight of the first order digit, which equals
// fixedordersize().
std::uint64_t ComputeSingleGeneQuery::nextWeight() const { return digit_weights[gene_index + 1]; }

// Time: O(m + E) plus one labeller call per edge.
NFA ComputeSingleGeneQuery::operator()(std::uint64_t reduced) const {
  checkIndex(reduced, reduced_parameter_count, "NewComputeSingleGeneQuery.__call__");
  NFA automaton;
  for (auto v : vertices) {
    automaton.add_vertex();
    automaton.add_edge(v, v, ' ');
  }
  for (auto const& [u, v] : edges) automaton.add_edge(u, v, labeller(full_parameter_index(reduced, u)));
  automaton.set_initial(0);
  automaton.set_final(gene_parameter_count);
  return automaton;
}

// Inserts digit p at the gene's place: the digits below the gene keep their
// weights, those above move up by one gene digit. With r < size / m and
// p < m the result stays below size(), so nothing overflows.
std::uint64_t ComputeSingleGeneQuery::full_parameter_index(std::uint64_t reduced, std::uint64_t gene_parameter) const {
  checkIndex(reduced, reduced_parameter_count, "NewComputeSingleGeneQuery.full_parameter_index");
  checkIndex(gene_parameter, gene_parameter_count, "NewComputeSingleGeneQuery.full_parameter_index");
  std::uint64_t const w = geneWeight();
  return reduced % w + reduced / w * nextWeight() + gene_parameter * w;
}

std::pair<std::uint64_t, std::uint64_t> ComputeSingleGeneQuery::reduced_parameter_index(std::uint64_t full) const {
  checkIndex(full, parameter_graph.size(), "NewComputeSingleGeneQuery.reduced_parameter_index");
  std::uint64_t const w = geneWeight();
  return {full % w + full / nextWeight() * w, full / w % gene_parameter_count};
}

std::uint64_t ComputeSingleGeneQuery::number_of_gene_parameters() const { return gene_parameter_count; }

std::uint64_t ComputeSingleGeneQuery::number_of_reduced_parameters() const { return reduced_parameter_count; }

}  // namespace varn

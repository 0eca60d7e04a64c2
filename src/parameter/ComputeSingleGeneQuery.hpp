#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "parameter/Network.hpp"
#include "parameter/ParameterGraph.hpp"
#include "query/NFA.hpp"

namespace varn {

// Splits every parameter number of a network into the logic digit of one gene
// (the gene parameter) and all other digits (the reduced parameter), and for
// a reduced parameter builds the automaton of the gene's logic codes ordered
// by single-bit growth: code u leads to code v when v is u with one more bit
// set. Transitions are labelled by a caller's function of the full parameter
// number; one extra final state follows the last code.
class ComputeSingleGeneQuery {
 public:
  using Labeller = std::function<char(std::uint64_t)>;

  // Builds the network's parameter graph (reading the logic resource files).
  // Throws std::out_of_range for a gene that is no node, std::invalid_argument
  // for a gene whose logic file holds no code or for an empty labeller, and
  // "invalid stoull argument" (std::invalid_argument) or "stoull argument out
  // of range" (std::out_of_range) for a code that is not a hexadecimal number
  // of at most 64 bits.
  ComputeSingleGeneQuery(Network const& network, std::string const& gene, Labeller labeller);

  // The automaton for reduced parameter r < number_of_reduced_parameters():
  // states 0 ... m, initial 0, final m, an empty self-loop on every state, and
  // one transition per edge labelled by the labeller (called once per edge,
  // in edge order). Throws std::out_of_range for a larger r.
  NFA operator()(std::uint64_t reduced) const;

  // The full number with gene digit p (< m) inserted into reduced number r
  // (< number_of_reduced_parameters()); std::out_of_range otherwise.
  std::uint64_t full_parameter_index(std::uint64_t reduced, std::uint64_t gene_parameter) const;
  // (reduced number, gene digit) of a full number f < the graph's size();
  // std::out_of_range otherwise.
  std::pair<std::uint64_t, std::uint64_t> reduced_parameter_index(std::uint64_t full) const;

  std::uint64_t number_of_gene_parameters() const;
  std::uint64_t number_of_reduced_parameters() const;

 private:
  Network network;
  ParameterGraph parameter_graph;
  std::uint64_t dimension = 0;
  std::string gene_name;
  std::uint64_t gene_index = 0;
  std::uint64_t gene_parameter_count = 0;
  std::uint64_t reduced_parameter_count = 0;
  std::vector<std::uint64_t> digit_sizes;    // logic counts of all nodes, then order counts
  std::vector<std::uint64_t> digit_weights;  // mixed-radix weight of each digit
  std::vector<std::string> gene_codes;
  std::vector<std::uint64_t> vertices;  // 0 ... m
  std::vector<std::pair<std::uint64_t, std::uint64_t>> edges;
  Labeller labeller;

  std::uint64_t geneWeight() const;      // w: the weight of the gene's digit
  std::uint64_t nextWeight() const;      // w': the weight of the digit after it
};

}  // namespace varn

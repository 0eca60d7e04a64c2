#pragma once

#include "parameter/Network.hpp"
#include "parameter/Parameter.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace varn {

struct ParameterGraph_ {
  Network network;
  std::uint64_t parameter_count = 0;  // fixedordersize * reorderings
  std::uint64_t reorderings = 0;      // product of the order counts
  std::uint64_t fixedordersize = 0;   // product of the logic counts
  std::vector<std::uint64_t> logic_weights;
  std::vector<std::uint64_t> order_weights;
  std::vector<std::vector<std::string>> logic_codes;  // per node, in file order (node's input order)
  std::vector<std::unordered_map<std::string, std::uint64_t>> logic_code_positions;
  std::vector<std::uint64_t> logic_counts;
  std::vector<std::uint64_t> order_counts;  // always 1
  // Logic and order parameters built on first use, one per (node, digit):
  // their records never change, so every parameter of the graph shares them.
  std::vector<std::vector<std::optional<LogicParameter>>> logic_parameters;
  std::vector<std::vector<std::optional<OrderParameter>>> order_parameters;
};

// Numbers every parameter of a network: one logic code per node, read from
// the node's logic resource file, and one threshold order per node, in a
// mixed-radix system (logic digits, node 0 least significant, then order
// digits). A handle: copies share one record; assign installs a fresh one.
class ParameterGraph {
 public:
  // Returned by index for a parameter that is not in the graph.
  static constexpr std::uint64_t notFound = UINT64_MAX;

  ParameterGraph();
  explicit ParameterGraph(Network const& network);
  // Reads the logic files under configuration().get_path() + "/logic".
  void assign(Network const& network);

  std::uint64_t size() const;
  std::uint64_t dimension() const;
  // Node numbers >= dimension() throw std::out_of_range.
  std::uint64_t logicsize(std::uint64_t node) const;
  std::uint64_t ordersize(std::uint64_t node) const;
  std::vector<std::string> const& factorgraph(std::uint64_t node) const;
  Parameter parameter(std::uint64_t index) const;
  std::uint64_t index(Parameter const& parameter) const;
  // Numbers of the parameters that differ from index at one node, ascending.
  std::vector<std::uint64_t> adjacencies(std::uint64_t index, std::string const& type) const;
  Network const& network() const;
  std::uint64_t fixedordersize() const;
  std::uint64_t reorderings() const;
  std::string str() const;

 private:
  std::shared_ptr<ParameterGraph_> data_;
};

}  // namespace varn

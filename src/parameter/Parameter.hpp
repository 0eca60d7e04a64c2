#pragma once

#include "parameter/LogicParameter.hpp"
#include "parameter/Network.hpp"
#include "parameter/OrderParameter.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varn {

class Domain;

struct Parameter_ {
  std::vector<LogicParameter> logic_list;  // one per node
  std::vector<OrderParameter> order_list;  // one per node
  Network network;
};

// One point of a network's combinatorial parameter space: a logic and a
// threshold order per node, with the network. A handle: copies share one
// record; parse changes the shared record in place.
//
// Every node has one threshold, so a domain is a vector of 0/1 coordinates and
// input s of node j is "on" in a domain exactly when x_s = 1. The logic codes
// already encode repressing inputs (a repressed node's code is true where its
// repressor is off), so neither the edge signs nor the order parameters enter
// the input combination: attracting, absorbing and labelling all read a domain
// the same way, and agree bit for bit.
class Parameter {
 public:
  // Label words hold bits j and N + j for N nodes, so N may not exceed this.
  static constexpr std::uint64_t maxNodes = 32;

  Parameter();
  Parameter(std::vector<LogicParameter> const& logic, std::vector<OrderParameter> const& order,
            Network const& network);
  Parameter(std::vector<LogicParameter>&& logic, std::vector<OrderParameter>&& order, Network const& network);
  explicit Parameter(Network const& network);

  // The input combination of node j in a domain: bit H is set when the H-th
  // input of j (in the network's inputs order) has coordinate above 0.
  std::uint64_t combination(std::vector<std::uint64_t> const& coordinates, std::uint64_t node) const;

  // True when, in every dimension, the flow points into the domain through
  // both walls. Holds exactly when labelling()[domain] is 0.
  bool attracting(Domain const& domain) const;
  bool attracting(std::vector<std::uint64_t> const& coordinates, std::vector<std::uint64_t> const& limits) const;
  // True when the flow in dimension node leaves the domain through its lower
  // wall (direction -1) or its upper wall (any other direction).
  bool absorbing(Domain const& domain, int node, int direction) const;
  bool absorbing(std::vector<std::uint64_t> const& coordinates, int node, int direction) const;
  // The target whose edge uses the given threshold of variable.
  std::uint64_t regulator(std::uint64_t variable, std::uint64_t threshold) const;
  // One label word per domain (bit j: flow towards lower x_j; bit N + j:
  // towards higher x_j). Throws std::invalid_argument for more than maxNodes
  // nodes or lists without one entry per node.
  std::vector<std::uint64_t> labelling() const;
  Network const& network() const;

  std::string stringify() const;
  void parse(std::string const& text);
  std::string input_polynomial(std::uint64_t combination, std::uint64_t node) const;
  std::string output_threshold(std::uint64_t position, std::uint64_t node) const;
  std::string partialorders(std::string const& type) const;

  std::vector<LogicParameter> const& logic() const;
  std::vector<OrderParameter> const& order() const;

 private:
  // Throws std::invalid_argument unless both lists have one entry per node.
  void checkShape(char const* method) const;

  std::shared_ptr<Parameter_> data_;
};

}  // namespace varn
